#include "config/FileNameEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(FileNameEdit, BrowseTakesAnExistingProgramOnly) {
    QTemporaryDir dir;
    const QString program = dir.filePath("povray");
    {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    FileNameEdit edit;
    edit.setText(dir.filePath("missing"));
    edit.show();
    QStringList changes;
    QObject::connect(&edit, &FileNameEdit::textChanged, [&](const QString& t) { changes << t; });

    edit.browseButton()->click();
    QFileDialog* dialog = edit.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(dialog->filter() & QDir::Executable);
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());

    // A name that does not exist is refused with a warning, and the dialog stays open.
    QString warning;
    QTimer::singleShot(0, [&warning] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->close();
        }
    });
    dialog->selectFile(dir.filePath("nothing-here"));
    static_cast<QDialog*>(dialog)->accept();
    EXPECT_TRUE(warning.contains("nothing-here")) << warning.toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(changes.isEmpty());

    dialog->selectFile(program);
    static_cast<QDialog*>(dialog)->accept();
    EXPECT_EQ(changes, QStringList{program});
    EXPECT_EQ(edit.text(), program);
}
