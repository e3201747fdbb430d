#pragma once

#include <QPointer>
#include <QWidget>

class QFileDialog;
class QLineEdit;
class QToolButton;

// A file name field with a browse button. The browse dialog shows folders and the executable
// files in them and accepts only an existing file; the chosen file's full path replaces the text.
class FileNameEdit : public QWidget {
    Q_OBJECT
public:
    explicit FileNameEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* browseButton() const { return m_browse; }
    // The browse dialog while it is open, else null.
    QFileDialog* dialog() const;

    void setDialogTitle(const QString& title) { m_dialogTitle = title; }
    // Opens the browse dialog (window-modal) in the folder of the current file name.
    void browse();

signals:
    void textChanged(const QString& text);

private:
    QLineEdit* m_edit;
    QToolButton* m_browse;
    QString m_dialogTitle;
    QPointer<QFileDialog> m_dialog;
};
