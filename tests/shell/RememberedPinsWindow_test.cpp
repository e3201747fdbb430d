/*
 * Window tests for the remembered PIN list in the import panel. LoadRememberedPins reads
 * settings/pins.dat into ListBox_PINs sorted by name, clicking a name puts its PIN in
 * SpinEdit_PIN, delete removes the selected entry, and SaveRememberedPins writes the list back. A
 * bad line makes loading throw PlatformError but keeps the lines before it. A failed write is
 * reported through messages, and a file that could not be read is left untouched at save.
 */
#include "MemberProfileWindowFixture.h"

#include "platform/FileWriting.h"
#include "platform/PlatformError.h"
#include "platform/SpinEdit.h"
#include "shell/ImportPanel.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

class RememberedPinsWindow : public ShellWindowTest {
protected:
    ImportPanel& panel() { return *form->importPanel; }
    QString pinsFile() { return scratch.file("settings/pins.dat"); }
    QStringList listed() {
        QStringList names;
        for (int i = 0; i < panel().ListBox_PINs->count(); ++i)
            names << panel().ListBox_PINs->item(i)->text();
        return names;
    }
    // Selects the row, then runs the panel's click handler.
    void clickName(int row) {
        panel().ListBox_PINs->selectRow(row);
        panel().ListBox_PINsClick();
    }
};

TEST_F(RememberedPinsWindow, ListIsSortedAndAClickPutsThatMembersPin) {
    // The blank line is skipped. Sorting puts "anna" before "Bo", so it ignores case, and both
    // "anna" entries are listed.
    WriteAll(pinsFile(), "Zed#123\r\n\r\nanna#4567\r\nBo#89\r\nanna#1\r\n");
    form->LoadRememberedPins();
    EXPECT_EQ(listed(), (QStringList{"anna", "anna", "Bo", "Zed"}));
    // Row 2 is Bo after sorting.
    clickName(2);
    EXPECT_EQ(panel().SpinEdit_PIN->value(), 89);
    clickName(0);
    const int first = panel().SpinEdit_PIN->value();
    clickName(1);
    // The two "anna" rows may come in either order, so their PINs are compared as a set.
    EXPECT_EQ(QSet<int>({first, panel().SpinEdit_PIN->value()}), QSet<int>({4567, 1}));
}

TEST_F(RememberedPinsWindow, DeleteRemovesTheChosenMemberAndNothingWithoutAChoice) {
    WriteAll(pinsFile(), "Zed#1\nAnna#2\n");
    form->LoadRememberedPins();
    // With no row selected, delete removes nothing.
    panel().ListBox_PINs->selectRow(-1);
    panel().delete1->trigger();
    EXPECT_EQ(panel().rememberedPins().count(), 2);
    panel().ListBox_PINs->selectRow(1); // Zed
    panel().delete1->trigger();
    EXPECT_EQ(listed(), QStringList{"Anna"});
    panel().ListBox_PINs->selectRow(0);
    // Calling the handler directly has the same effect as triggering the action.
    panel().delete1Click();
    EXPECT_TRUE(listed().isEmpty());
    // An emptied list saves as an empty file, not as the default entry.
    form->SaveRememberedPins();
    QFile file(pinsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().isEmpty());
}

TEST_F(RememberedPinsWindow, MissingFileGivesTheDefaultAndABadLineIsReportedWithoutLosingTheRest) {
    QFile::remove(pinsFile());
    form->LoadRememberedPins();
    // A missing file gives the single default entry.
    EXPECT_EQ(listed(), QStringList{RememberedPins::DefaultEntry().name});

    WriteAll(pinsFile(), "Zed#1\nAnna#oops\nBo#3\n");
    // Reading stops at "Anna#oops": Zed and Anna are listed and Bo is not.
    EXPECT_THROW(form->LoadRememberedPins(), PlatformError);
    EXPECT_EQ(listed(), (QStringList{"Anna", "Zed"}));
    // Saving after the failed load leaves the file as it is, so the reload finds Bo again.
    form->SaveRememberedPins();
    form->LoadRememberedPins(); // the rest of the file was kept
    EXPECT_EQ(listed(), (QStringList{"Anna", "Bo", "Zed"}));
}

TEST_F(RememberedPinsWindow, AListThatCannotBeWrittenIsReported) {
    WriteAll(pinsFile(), "Zed#1\n");
    form->LoadRememberedPins();
    // Removing the settings folder makes the write fail.
    QDir(scratch.file("settings")).removeRecursively();
    messages.clear();
    form->SaveRememberedPins();
    EXPECT_EQ(messages, QStringList{"Unable to write to " + pinsFile()});
}

// A file the list could not read holds members the list does not show: saving at exit must not
// put the short list in its place. The user is told once, when it is read.
TEST_F(RememberedPinsWindow, AFileThatCouldNotBeReadIsKeptAtExit) {
    // Three paths the loader cannot read as a file: one over MaxSettingsFileBytes, a FIFO and a
    // folder.
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        std::function<bool(const QString&)> unchanged;
    } cases[] = {
        {"too large",
         [](const QString& path) {
             WriteAll(path, "Zed#1\r\n");
             QFile file(path);
             // Growing the file pads it past the limit while its first line stays readable.
             ASSERT_TRUE(file.resize(MaxSettingsFileBytes + 1));
         },
         [](const QString& path) {
             QFile file(path);
             // Unchanged means the same oversized length and the same first line.
             return file.size() == MaxSettingsFileBytes + 1 && file.open(QIODevice::ReadOnly) &&
                    file.read(7) == "Zed#1\r\n";
         }},
        {"a FIFO", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0600), 0); },
         [](const QString& path) {
             struct stat info {};
             // lstat checks the path itself, so the FIFO is still a FIFO and was not replaced.
             return ::lstat(QFile::encodeName(path), &info) == 0 && S_ISFIFO(info.st_mode);
         }},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path + "/inside")); },
         [](const QString& path) { return QFileInfo(path + "/inside").isDir(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the previous case left, whether a file or a folder.
        QFile::remove(pinsFile());
        QDir(pinsFile()).removeRecursively();
        c.make(pinsFile());
        try {
            form->LoadRememberedPins();
            ADD_FAILURE() << "the unread file is not reported";
        } catch (const PlatformError& error) {
            EXPECT_TRUE(error.message().contains(pinsFile())) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains("left as it is")) << error.message().toStdString();
        }
        // After the unreadable file, the list falls back to the default entry.
        EXPECT_EQ(listed(), QStringList{RememberedPins::DefaultEntry().name});
        messages.clear();
        form->SaveRememberedPins();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_TRUE(c.unchanged(pinsFile()));
    }
    // Removes the last case's folder from the scratch area.
    QFile::remove(pinsFile());
    QDir(pinsFile()).removeRecursively();
}
