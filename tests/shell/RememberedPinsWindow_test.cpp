#include "MemberProfileWindowFixture.h"

#include "platform/PlatformError.h"
#include "platform/SpinEdit.h"
#include "shell/ImportPanel.h"

#include <QAction>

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
    void clickName(int row) {
        panel().ListBox_PINs->selectRow(row);
        panel().ListBox_PINsClick();
    }
};

TEST_F(RememberedPinsWindow, ListIsSortedAndAClickPutsThatMembersPin) {
    WriteAll(pinsFile(), "Zed#123\r\n\r\nanna#4567\r\nBo#89\r\nanna#1\r\n");
    form->LoadRememberedPins();
    EXPECT_EQ(listed(), (QStringList{"anna", "anna", "Bo", "Zed"}));
    clickName(2);
    EXPECT_EQ(panel().SpinEdit_PIN->value(), 89);
    clickName(0);
    const int first = panel().SpinEdit_PIN->value();
    clickName(1);
    EXPECT_EQ(QSet<int>({first, panel().SpinEdit_PIN->value()}), QSet<int>({4567, 1}));
}

TEST_F(RememberedPinsWindow, DeleteRemovesTheChosenMemberAndNothingWithoutAChoice) {
    WriteAll(pinsFile(), "Zed#1\nAnna#2\n");
    form->LoadRememberedPins();
    panel().ListBox_PINs->selectRow(-1);
    panel().delete1->trigger();
    EXPECT_EQ(panel().rememberedPins().count(), 2);
    panel().ListBox_PINs->selectRow(1); // Zed
    panel().delete1->trigger();
    EXPECT_EQ(listed(), QStringList{"Anna"});
    panel().ListBox_PINs->selectRow(0);
    panel().delete1Click();
    EXPECT_TRUE(listed().isEmpty());
    form->SaveRememberedPins();
    QFile file(pinsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().isEmpty());
}

TEST_F(RememberedPinsWindow, MissingFileGivesTheDefaultAndABadLineIsReportedWithoutLosingTheRest) {
    QFile::remove(pinsFile());
    form->LoadRememberedPins();
    EXPECT_EQ(listed(), QStringList{RememberedPins::DefaultEntry().name});

    WriteAll(pinsFile(), "Zed#1\nAnna#oops\nBo#3\n");
    EXPECT_THROW(form->LoadRememberedPins(), PlatformError);
    EXPECT_EQ(listed(), (QStringList{"Anna", "Zed"}));
    form->SaveRememberedPins();
    form->LoadRememberedPins(); // the rest of the file was kept
    EXPECT_EQ(listed(), (QStringList{"Anna", "Bo", "Zed"}));
}

TEST_F(RememberedPinsWindow, AListThatCannotBeWrittenIsReported) {
    WriteAll(pinsFile(), "Zed#1\n");
    form->LoadRememberedPins();
    QDir(scratch.file("settings")).removeRecursively();
    messages.clear();
    form->SaveRememberedPins();
    EXPECT_EQ(messages, QStringList{"Unable to write to " + pinsFile()});
}
