#include "config/FileNameEdit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QToolButton>

namespace {

// Lets through the folders and the files that can be run. The file model's own permission filter
// cannot say this: it hides every entry that has a permission the filter leaves out, so asking it
// for executables hides all that is readable, folders too.
class ProgramsAndFolders : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QFileInfo entry = files->fileInfo(files->index(row, 0, parent));
        return entry.isDir() || entry.isExecutable();
    }
};

} // namespace

FileNameEdit::FileNameEdit(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_browse(new QToolButton(this)),
      m_dialogTitle(QStringLiteral("Select a program")) {
    m_browse->setText(QStringLiteral("..."));
    m_browse->setToolTip(QStringLiteral("Browse for the program"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_browse);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &FileNameEdit::textChanged);
    connect(m_browse, &QToolButton::clicked, this, &FileNameEdit::browse);
}

QString FileNameEdit::text() const {
    return m_edit->text();
}

void FileNameEdit::setText(const QString& text) {
    m_edit->setText(text);
}

QFileDialog* FileNameEdit::dialog() const {
    return m_dialog.data();
}

void FileNameEdit::browse() {
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    const QFileInfo current(text());
    const QString folder = current.absoluteDir().exists() && !text().isEmpty() ? current.absolutePath()
                                                                               : QStringLiteral("/usr/bin");
    m_dialog = new QFileDialog(this, m_dialogTitle, folder);
    m_dialog->setObjectName(QStringLiteral("FileNameEditDialog"));
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Only the program's own dialog can hide the files that cannot be run.
    m_dialog->setOption(QFileDialog::DontUseNativeDialog);
    m_dialog->setFileMode(QFileDialog::ExistingFile);
    m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
    m_dialog->setNameFilter(QStringLiteral("Executable programs (*)"));
    m_dialog->setProxyModel(new ProgramsAndFolders(m_dialog));
    if (current.isFile())
        m_dialog->selectFile(current.fileName());
    connect(m_dialog, &QFileDialog::fileSelected, this,
            [this](const QString& file) { setText(QFileInfo(file).absoluteFilePath()); });
    m_dialog->open();
}
