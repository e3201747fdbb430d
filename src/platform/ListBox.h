#pragma once

#include <QListWidget>

// A list whose click is the user's act only: a mouse click on an item, or a keyboard move of the
// current item. Selections made by the program raise nothing, so the program runs the click
// handler itself where it wants it run.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // Text of the selected item; empty with no selection.
    QString selectedText() const;
    // Selects the row (or nothing for a row outside the list) without raising a click.
    void selectRow(int row);
    // The row of the first item whose text equals text, ignoring case; -1 if there is none.
    int findText(const QString& text) const;
    // Fixed height of every item.
    void setItemHeight(int height);

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
