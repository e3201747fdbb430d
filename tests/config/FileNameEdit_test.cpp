#include "config/FileNameEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& path, bool executable) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// The names the open dialog's file list shows for its folder, once it shows every name in `awaited`
// (or after ten seconds); a little longer, so that what comes late is listed as well.
QStringList ListedNames(QFileDialog& dialog, const QStringList& awaited) {
    auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!list)
        return {};
    const auto names = [list] {
        QStringList shown;
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            shown << list->model()->index(row, 0, list->rootIndex()).data().toString();
        return shown;
    };
    QElapsedTimer clock;
    clock.start();
    const auto showsAll = [&] {
        const QStringList shown = names();
        return std::all_of(awaited.begin(), awaited.end(),
                           [&shown](const QString& name) { return shown.contains(name); });
    };
    while (clock.elapsed() < 10000 && !showsAll())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    clock.start();
    while (clock.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return names();
}

} // namespace

TEST(FileNameEdit, BrowseTakesAnExistingProgramOnly) {
    QTemporaryDir dir;
    const QString program = dir.filePath("povray");
    WriteFile(program, true);
    FileNameEdit edit;
    edit.setText(dir.filePath("missing"));
    edit.show();
    QStringList changes;
    QObject::connect(&edit, &FileNameEdit::textChanged, [&](const QString& t) { changes << t; });

    edit.browseButton()->click();
    QFileDialog* dialog = edit.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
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

// The browse dialog lists the folders and the programs of its folder, whether the field names a
// program there or a file that is missing, and leaves out the files that cannot be run.
TEST(FileNameEdit, BrowseListsFoldersAndPrograms) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("bin")));
    WriteFile(dir.filePath("povray"), true);
    WriteFile(dir.filePath("render-helper"), true);
    WriteFile(dir.filePath("notes.txt"), false);
    for (const char* fieldText : {"povray", "missing"}) {
        SCOPED_TRACE(fieldText);
        FileNameEdit edit;
        edit.setText(dir.filePath(QLatin1String(fieldText)));
        edit.show();
        edit.browseButton()->click();
        ASSERT_NE(edit.dialog(), nullptr);
        const QStringList listed = ListedNames(*edit.dialog(), {"bin", "povray", "render-helper"});
        EXPECT_TRUE(listed.contains("bin")) << listed.join(", ").toStdString();
        EXPECT_TRUE(listed.contains("povray")) << listed.join(", ").toStdString();
        EXPECT_TRUE(listed.contains("render-helper")) << listed.join(", ").toStdString();
        EXPECT_FALSE(listed.contains("notes.txt")) << listed.join(", ").toStdString();
        edit.dialog()->reject();
    }
}

// With no file name yet the dialog opens in /usr/bin and lists the programs there.
TEST(FileNameEdit, BrowseWithoutANameListsTheSystemsPrograms) {
    FileNameEdit edit;
    edit.show();
    edit.browseButton()->click();
    ASSERT_NE(edit.dialog(), nullptr);
    const QStringList listed = ListedNames(*edit.dialog(), {"sh"});
    EXPECT_TRUE(listed.contains("sh")) << listed.join(", ").toStdString();
    edit.dialog()->reject();
}
