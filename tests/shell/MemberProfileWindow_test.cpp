/*
 * Tests the main window's member record end to end: saving, New, opening, refusing files, and the
 * questions asked before unsaved work is lost. Each test acts through the form's click handlers
 * and the fixture's list helper, steering file dialogs through chosenFile and questions through
 * answerYes. It then checks the form, the saved INI text read back through IniFile, and the
 * recorded messages, questions and dialogs. saveNewOpen chains Save Profile, New and Open Profile
 * on one file, so each field's round trip is compared against a snapshot taken before saving. A
 * small DesignerLink subclass lets the exit tests mark designer settings as unsaved.
 */
#include "MemberProfileWindowFixture.h"
#include "shell/DesignerLink.h"
#include <functional>

#include "platform/IniFile.h"
#include "platform/SpinEdit.h"
#include "shell/ImportPanel.h"
#include "shell/MemberVocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

class MemberProfileWindow : public ShellWindowTest {
protected:
    // Saves through "Save Profile", then New, then opens through "Open Profile".
    MemberProfile saveNewOpen(const QString& name = "member.kav") {
        // Both dialogs return chosenFile, so Save writes and Open reads the same file.
        chosenFile = scratch.file("settings/" + name);
        form->Button_saveClick();
        form->Button_newClick(form->Button_new);
        // New must leave position and rank at -1, the name "Unknown" and every decoration at 0, so
        // any field restored after Open can only come from the file.
        const MemberProfile afterNew = MemberProfileFromForm(*form);
        EXPECT_EQ(afterNew.position, -1);
        EXPECT_EQ(afterNew.rank, -1);
        EXPECT_EQ(afterNew.name, "Unknown");
        EXPECT_EQ(afterNew.decorations, std::vector<int>(afterNew.decorations.size(), 0));
        form->Button_openClick();
        return MemberProfileFromForm(*form);
    }
};

TEST_F(MemberProfileWindow, SaveNewOpenFindsEveryFieldAsItWas) {
    form->Pos01->setChecked(true);
    form->Rank04->setChecked(true);
    // In kTestFleet these rows are Relentless, its second wing Wing II, and that wing's third
    // squadron Talon.
    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick);
    click(form->ListBox_Wing, 1, &TForm1::ListBox_WingClick);
    click(form->ListBox_Squad, 2, &TForm1::ListBox_SquadClick);
    // The name holds a newline, a '#' and a backslash, which must come back unchanged from the
    // saved file.
    form->MemberName = "Anna #1\nVell\\x41";
    form->setCallsign("VIXEN");
    int n = 0;
    // Each decoration gets 1 + (its position modulo its maximum), so values cycle through
    // 1..maximum and stay in range. A decoration at position 2 with maximum 6 gets 1 + 2 = 3; one
    // with maximum 1 always gets 1.
    for (const vocabulary::Decoration& d : vocabulary::Decorations())
        form->setDecorationValue(d, 1 + (n++ % d.maximum));
    form->setFCHG(17);
    const MemberProfile before = MemberProfileFromForm(*form);

    const MemberProfile after = saveNewOpen();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_TRUE(questions.isEmpty());
    ExpectSameRecord(after, before);
    EXPECT_TRUE(form->Pos01->isChecked());
    EXPECT_TRUE(form->Rank04->isChecked());
    EXPECT_EQ(form->ShipName(), "Relentless");
    EXPECT_EQ(form->WingName(), "Wing II");
    EXPECT_EQ(form->SquadName(), "Talon");
    EXPECT_TRUE(form->Button_Dress->isEnabled());

    // Only Save and Open show a dialog; New does not, so exactly two are recorded.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].title, "Save uniform settings");
    // Save proposes untitled.kav in the program's settings folder.
    EXPECT_EQ(dialogs[0].fileName, "untitled.kav");
    EXPECT_EQ(dialogs[0].directory, scratch.file("settings/"));
    EXPECT_EQ(dialogs[1].title, "Load uniform settings");
}

TEST_F(MemberProfileWindow, EliteCommodoreAndLineRankProfiles) {
    // Elite pilot: no ship, no wing, the elite squadron chosen.
    form->Pos00->setChecked(true);
    form->CheckBox_elite->setChecked(true);
    // With the elite box checked, the squad list offers the elites section, whose row 1 is Red
    // Guard.
    click(form->ListBox_Squad, 1, &TForm1::ListBox_SquadClick);
    const MemberProfile elite = saveNewOpen("elite.kav");
    EXPECT_TRUE(elite.elite);
    EXPECT_TRUE(form->Elite());
    // After reopening, an elite profile leaves the ship list empty and both the ship and wing
    // lists disabled.
    EXPECT_EQ(form->ListBox_Ship->count(), 0);
    EXPECT_FALSE(form->ListBox_Ship->isEnabled());
    EXPECT_FALSE(form->ListBox_Wing->isEnabled());
    EXPECT_TRUE(form->SquadChosen);
    EXPECT_EQ(form->SquadName(), "Red Guard");

    // Commodore keeps the ship; the wing list stays empty and disabled.
    form->Button_newClick(form->Button_new);
    form->Pos04->setChecked(true);
    // Row 1 of the ship list is Harbinger.
    click(form->ListBox_Ship, 1, &TForm1::ListBox_ShipClick);
    form->Rank10->setChecked(true);
    saveNewOpen("commodore.kav");
    EXPECT_TRUE(form->ShipChosen);
    EXPECT_EQ(form->ShipName(), "Harbinger");
    EXPECT_TRUE(form->ListBox_Ship->isEnabled());
    // For a commodore the ship list stays enabled, but no wings are listed.
    EXPECT_EQ(form->ListBox_Wing->count(), 0);
    EXPECT_FALSE(form->ListBox_Wing->isEnabled());

    // Line rank offers SL..GN again after New and Open.
    form->Button_newClick(form->Button_new);
    form->PosLine->setChecked(true);
    saveNewOpen("line.kav");
    EXPECT_TRUE(form->PosLine->isChecked());
    // Line is position index 21. Its rank list shows Rank00, hides Rank09, and has no rank chosen.
    EXPECT_EQ(form->PositionIndex, 21);
    EXPECT_FALSE(form->Rank00->isHidden());
    EXPECT_TRUE(form->Rank09->isHidden());
    EXPECT_EQ(form->RankIndex, -1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(MemberProfileWindow, OpenAppliesStoredValuesThroughTheControls) {
    const QString file = scratch.file("settings/hand.kav");
    // A hand-written profile whose values are past their limits: gs=150, loc=9, ov=25 and fchg=40
    // (beyond the 21 honor guard entries). It has no name key.
    WriteAll(file, "[System]\nname=KAV2\nversion=2b3\ntype=main\n[Name, Position and Rank]\nposition=-1\n"
                   "rank=-1\n[Medals, Ribbons and FCHG]\nmoi=3\ngs=150\nloc=9\nov=25\nfchg=40\n");
    chosenFile = file;
    form->Button_openClick();
    EXPECT_EQ(form->PositionIndex, -1);
    EXPECT_EQ(form->RankIndex, -1);
    // Position -1 leaves every position button clear.
    for (const vocabulary::Position& p : vocabulary::Positions())
        EXPECT_FALSE(form->positionButton(p.index)->isChecked());
    EXPECT_TRUE(form->CheckBox_MoI->isChecked());
    EXPECT_TRUE(form->Radio_MoI3->isChecked());
    EXPECT_FALSE(form->Radio_MoI3->isHidden());
    // GS 150 is held at 99.
    EXPECT_EQ(form->decorationValue("GS"), 99);
    // A grade outside its range marks the decoration held with the variant New chose.
    EXPECT_TRUE(form->CheckBox_LoC->isChecked());
    EXPECT_TRUE(form->Radio_LoC1->isChecked());
    // OV 25 is held at 19, FCHG 40 reads 0, and the missing name leaves New's "Unknown".
    EXPECT_EQ(form->decorationValue("OV"), 19);
    EXPECT_EQ(form->FCHG(), 0);
    EXPECT_EQ(form->MemberName, "Unknown");
}

TEST_F(MemberProfileWindow, RefusesOtherFilesAndAsksAboutOtherVersions) {
    form->Pos02->setChecked(true);
    const QString helmet = scratch.file("settings/helmet.kav");
    // A KAV2 file of type helmet is refused with one message, and the form is left as it was.
    WriteAll(helmet, "[System]\nname=KAV2\nversion=2b3\ntype=helmet\n");
    EXPECT_EQ(OpenMemberProfileFile(*form, helmet), ProfileOpenResult::NotAProfile);
    EXPECT_EQ(messages,
              QStringList{"The file you attempted to open is not a KAV2 profile. Process aborted."});
    EXPECT_EQ(form->PositionIndex, 2); // unchanged

    const QString old = scratch.file("settings/old.kav");
    // Version 2b1 differs from the 2b3 that the other files carry, so opening asks first. "No"
    // returns Declined with position still 2, and "Yes" applies position 5.
    WriteAll(old, "[System]\nname=KAV2\nversion=2b1\ntype=main\n[Name, Position and Rank]\nposition=5\n");
    answerYes = false;
    EXPECT_EQ(OpenMemberProfileFile(*form, old), ProfileOpenResult::Declined);
    EXPECT_EQ(form->PositionIndex, 2);
    answerYes = true;
    EXPECT_EQ(OpenMemberProfileFile(*form, old), ProfileOpenResult::Opened);
    EXPECT_EQ(form->PositionIndex, 5);
    // One question is asked per attempt.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(
        questions[0].startsWith("The file you are attempting to open was created with another version"));

    // A cancelled dialog or a missing file does nothing at all.
    chosenFile.clear();
    form->Button_openClick();
    form->Button_saveClick();
    EXPECT_EQ(OpenMemberProfileFile(*form, scratch.file("settings/none.kav")), ProfileOpenResult::Missing);
    EXPECT_EQ(form->PositionIndex, 5);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(MemberProfileWindow, PositionsTheFleetFileNoLongerHasSelectNothingAndAreReportedOnce) {
    const QString file = scratch.file("settings/stale.kav");
    // ship=7 is past the fleet's two ships, and squad=-3 is negative.
    WriteAll(file, "[System]\nname=KAV2\nversion=2b3\ntype=main\n[Name, Position and Rank]\nposition=0\n"
                   "rank=1\n[Wing and Squadron]\nshipchosen=1\nwingchosen=1\nsquadchosen=1\nship=7\nwing=1\n"
                   "squad=-3\n");
    EXPECT_EQ(OpenMemberProfileFile(*form, file), ProfileOpenResult::Opened);
    // All the stale choices are reported in a single message. Every choice is cleared, while the
    // rank is still applied.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("ship, wing and squadron")) << messages[0].toStdString();
    EXPECT_FALSE(form->ShipChosen);
    EXPECT_FALSE(form->WingChosen);
    EXPECT_FALSE(form->SquadChosen);
    EXPECT_TRUE(form->ListBox_Ship->selectedItems().isEmpty());
    EXPECT_EQ(form->RankIndex, 1);
}

TEST_F(MemberProfileWindow, SaveKeepsUnknownKeysAndReportsAFileThatCannotBeWritten) {
    const QString file = scratch.file("settings/extra.kav");
    // The existing file has a key the program does not write, comment=mine, and a ship value of 4.
    WriteAll(file, "[System]\nname=KAV2\ncomment=mine\n[Wing and Squadron]\nship=4\n");
    form->Pos03->setChecked(true);
    // Saving over it keeps the comment, writes the current position 3 and replaces ship 4 with 0
    // from the current record. The -9 default shows that the key exists.
    ASSERT_TRUE(SaveMemberProfileFile(*form, file));
    const IniFile saved(file);
    EXPECT_EQ(saved.readString("System", "comment", ""), "mine");
    EXPECT_EQ(saved.readInteger("Name, Position and Rank", "position", 0), 3);
    EXPECT_EQ(saved.readInteger("Wing and Squadron", "ship", -9), 0);

    // A path in a folder that does not exist fails with the exact message and leaves no file
    // behind.
    const QString unwritable = scratch.file("no such folder/x.kav");
    EXPECT_FALSE(SaveMemberProfileFile(*form, unwritable));
    EXPECT_EQ(messages, QStringList{"Unable to write to " + unwritable});
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(MemberProfileWindow, NewClearsTheImportTabUnlessTheImportRunsIt) {
    ImportPanel& panel = *form->importPanel;
    panel.Button_importClick(); // with PIN 0: one line in the log
    panel.SpinEdit_PIN->setValue(4711);
    panel.Button_remember->show();
    // New with the import button as sender is the import's own New, so PIN, log and memo are kept.
    form->Button_newClick(panel.Button_import);
    EXPECT_EQ(panel.SpinEdit_PIN->value(), 4711);
    EXPECT_EQ(panel.importLog(), QStringList{"Try entering a PIN first..."});
    EXPECT_EQ(panel.Memo_importlog->toPlainText(), "Try entering a PIN first...");
    // With any other sender, here Button_open, New clears the PIN and the log and hides the
    // remember button.
    form->Button_newClick(form->Button_open);
    EXPECT_EQ(panel.SpinEdit_PIN->value(), 0);
    EXPECT_TRUE(panel.importLog().isEmpty());
    EXPECT_TRUE(panel.Button_remember->isHidden());
}

TEST_F(MemberProfileWindow, AnotherShipLeavesNoStaleChoiceInTheSavedProfile) {
    form->Pos00->setChecked(true);
    form->Rank00->setChecked(true);
    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick);
    click(form->ListBox_Wing, 1, &TForm1::ListBox_WingClick);
    click(form->ListBox_Squad, 0, &TForm1::ListBox_SquadClick);
    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick); // the wing and squadron lists empty

    const MemberProfile after = saveNewOpen();
    // Reads the file that saveNewOpen wrote.
    const IniFile saved(chosenFile);
    // After the second ship click, the saved file records no wing or squadron chosen and wing 0.
    EXPECT_EQ(saved.readString("Wing and Squadron", "wingchosen", "?"), "0");
    EXPECT_EQ(saved.readString("Wing and Squadron", "wing", "?"), "0");
    EXPECT_EQ(saved.readString("Wing and Squadron", "squadchosen", "?"), "0");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString(); // no "the fleet file has changed"
    EXPECT_TRUE(after.shipChosen);
    EXPECT_FALSE(after.wingChosen || after.squadChosen);
    // Reopening with Relentless chosen lists its two wings.
    EXPECT_EQ(form->ListBox_Wing->count(), 2);
}

TEST_F(MemberProfileWindow, NewAsksBeforeDiscardingUnsavedChanges) {
    // A record as New left it is discarded without a question.
    form->Button_new->click();
    EXPECT_TRUE(questions.isEmpty());

    form->Pos01->setChecked(true);
    form->MemberName = "Anna";
    answerYes = false;
    form->Button_new->click();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains("not been saved")) << questions[0].toStdString();
    EXPECT_EQ(form->MemberName, "Anna"); // "No" keeps the record
    EXPECT_TRUE(form->Pos01->isChecked());
    answerYes = true;
    form->Button_new->click();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(form->MemberName, "Unknown");
    EXPECT_FALSE(form->Pos01->isChecked());

    // A saved or opened record is discarded without a question; a change after it is asked about.
    form->MemberName = "Bo";
    chosenFile = scratch.file("settings/bo.kav");
    form->Button_saveClick();
    form->Button_new->click();
    EXPECT_EQ(questions.size(), 2);
    form->Button_openClick();
    EXPECT_EQ(form->MemberName, "Bo");
    form->Button_new->click();
    EXPECT_EQ(questions.size(), 2);
    form->Button_openClick();
    form->setCallsign("ZED");
    form->Button_new->click();
    EXPECT_EQ(questions.size(), 3);

    // Open asks once, before its own New; the import's own New never asks.
    form->setCallsign("ZED");
    form->Button_openClick();
    EXPECT_EQ(questions.size(), 4);
    form->setCallsign("ZED");
    form->Button_newClick(form->importPanel->Button_import);
    EXPECT_EQ(questions.size(), 4);
}

namespace {
// A designer whose settings may hold unsaved changes.
class DesignerWithChanges : public DesignerLink {
public:
    explicit DesignerWithChanges(const char* name) : m_name(QLatin1String(name)) {}
    void showDesignerModal() override {}
    void Button_RaytraceClick(QObject*) override {}
    bool hasUnsavedChanges() override { return changed; }
    QString unsavedChangesName() const override { return m_name; }
    bool changed = false;

private:
    QString m_name;
};
} // namespace

// Exit (button, close box or the desktop's close) and Open ask the question New asks before
// unsaved work is lost; "No" keeps everything as it was.
TEST_F(MemberProfileWindow, ExitAndOpenAskBeforeUnsavedWorkIsLost) {
    DesignerWithChanges dress("the dress uniform designer"), duty("the duty uniform designer"),
        helmet("the helmet designer");
    form->setDesigners(&dress, &duty, &helmet);
    // The window is shown so that isVisible tells whether an exit closed it.
    form->show();
    chosenFile = scratch.file("settings/kept.kav");
    // Saving first makes the record match kept.kav, so only the changes made below count.
    form->Button_saveClick();

    // Three ways to end the program, each checked the same way.
    const struct {
        const char* name;
        std::function<void()> act;
    } exits[] = {
        {"Exit", [this] { form->Button_Exit->click(); }},
        {"close box", [this] { form->Mainbar_close->click(); }},
        {"desktop close", [this] { form->close(); }},
    };
    for (const auto& exit : exits) {
        questions.clear();
        form->MemberName = QString::fromLatin1(exit.name); // differs from what was saved last
        answerYes = false;
        exit.act();
        ASSERT_EQ(questions.size(), 1) << exit.name;
        EXPECT_TRUE(questions[0].startsWith("The member record has changes that have not been saved"))
            << questions[0].toStdString();
        EXPECT_TRUE(questions[0].endsWith("exit KAV 2?")) << questions[0].toStdString();
        EXPECT_TRUE(form->isVisible()) << exit.name;

        // Unsaved designer settings are named too, and the record need not have changed.
        form->Button_saveClick();
        dress.changed = true;
        exit.act();
        ASSERT_EQ(questions.size(), 2) << exit.name;
        EXPECT_TRUE(questions[1].startsWith("The dress uniform designer has changes"))
            << questions[1].toStdString();
        EXPECT_TRUE(form->isVisible()) << exit.name;
        dress.changed = false;
    }

    // Open asks about the record only, once a file is chosen; "No" keeps the record.
    questions.clear();
    // With both the record and the dress designer changed, Open asks one question, about the
    // record, and names the chosen file.
    form->MemberName = "Bo";
    dress.changed = true;
    form->Button_openClick();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].endsWith("open kept.kav?")) << questions[0].toStdString();
    EXPECT_EQ(form->MemberName, "Bo");
    answerYes = true;
    form->Button_openClick();
    // The opened record carries "desktop close", the name saved in the last pass of the exit loop.
    EXPECT_EQ(form->MemberName, "desktop close");

    // With nothing unsaved the program ends unasked; "Yes" ends it too.
    dress.changed = false;
    questions.clear();
    // With nothing unsaved, close ends the program without a question.
    form->close();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(form->isVisible());
    form->show();
    // A changed helmet designer is asked about once, and the yes answer lets the window close.
    helmet.changed = true;
    form->close();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(form->isVisible());
    // The designers are locals of this test while the window lives until TearDown, so their
    // pointers are cleared before the designers go out of scope.
    form->setDesigners(nullptr, nullptr, nullptr);
}
