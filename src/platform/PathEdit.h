#pragma once

#include <QLineEdit>

// A read-only field that holds a file's whole path. A path longer than the field is shown with
// its middle left out ("/home/anna/…/misc/implogo.gif"), so that the start and the file's name
// stay readable; the tooltip gives the whole path. The text (what code reads and sets) is the
// whole path as given.
class PathEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PathEdit(QWidget* parent = nullptr);
    // The text as the field shows it at its present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
};
