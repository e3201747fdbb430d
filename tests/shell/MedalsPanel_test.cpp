// The medals panel: one group box per decoration, variants that follow their check box, counts
// held within their limits, and the decoration values read and written by the vocabulary.

#include "MemberProfileWindowFixture.h"
#include "platform/SpeedButton.h"
#include "platform/SpinEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vocabulary::DecorationKind;

// Every test here starts with the medals tab clicked, so the list and its group boxes exist before
// any row is chosen. The helpers below pick a list row and report which decoration groups would
// show.
class MedalsPanelTest : public ShellWindowTest {
protected:
    void SetUp() override {
        ShellWindowTest::SetUp();
        form->Tab_Medals->click(); // the panel is made at its tab's first show
        ASSERT_NE(form->ListBox_Medals, nullptr);
    }
    // Selects the row, then runs the list's click handler as a user's click does. The tests pass
    // -1 to leave no row chosen.
    void selectMedal(int row) {
        form->ListBox_Medals->selectRow(row);
        form->ListBox_MedalsClick();
    }
    // Returns the object names of the groups that would show, in findChildren order. isVisibleTo
    // judges visibility relative to the panel, so the answer does not depend on whether the main
    // window itself is on screen.
    std::vector<QString> visibleGroups() const {
        std::vector<QString> shown;
        for (QGroupBox* box : form->Group_Medals->findChildren<QGroupBox*>())
            if (box->isVisibleTo(form->Group_Medals))
                shown.push_back(box->objectName());
        return shown;
    }
};

TEST_F(MedalsPanelTest, EachListItemShowsOnlyItsGroup) {
    // With no row chosen yet, every group is hidden.
    EXPECT_TRUE(visibleGroups().empty());
    // The list has one row per MedalGroups() entry, in the same order, so row i must show the
    // group the vocabulary names at index i.
    ASSERT_EQ(form->ListBox_Medals->count(), 17);
    for (int row = 0; row < 17; ++row) {
        selectMedal(row);
        // Exactly one group shows per row, so the previous row's group must be hidden again, not
        // only the new one shown.
        EXPECT_EQ(visibleGroups(),
                  std::vector<QString>{vocabulary::Text(vocabulary::MedalGroups()[row].groupBox)});
    }
    // Going from row 0 straight to row 11 checks that the first group is hidden again and that row
    // 11 is the Iron Star row, whose group is Group_IS.
    selectMedal(0);
    selectMedal(11);
    EXPECT_EQ(visibleGroups(), std::vector<QString>{QStringLiteral("Group_IS")});
    EXPECT_EQ(form->ListBox_Medals->item(11)->text(), QStringLiteral("Iron Star (IS)"));
    // Choosing row -1 hides whatever group was showing.
    selectMedal(-1);
    EXPECT_TRUE(visibleGroups().empty());
}

TEST_F(MedalsPanelTest, EveryCaptionReadsWholeInTheDefaultFont) {
    // Check boxes, variant buttons and count labels show their whole caption without a squeezed
    // face, so neighbours look alike ("with Rubidium Scimitar (LoC-RS)", "Commendation of Bravery").
    for (QGroupBox* box : form->Group_Medals->findChildren<QGroupBox*>()) {
        // Each group box lies wholly inside the panel's own rectangle, so no group is cut off at
        // the panel's edge.
        EXPECT_TRUE(form->Group_Medals->rect().contains(box->geometry())) << box->objectName().toStdString();
        for (QWidget* control : box->findChildren<QWidget*>()) {
            // Only buttons and labels carry captions here; spin edits and other children are
            // skipped.
            if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLabel*>(control))
                continue;
            // A size hint wider than the control would mean its caption is clipped; equal or
            // narrower means it reads whole.
            EXPECT_LE(control->sizeHint().width(), control->width()) << control->objectName().toStdString();
            // Comparing font stretch with the form's catches a condensed face used to make a long
            // caption fit.
            EXPECT_EQ(control->font().stretch(), form->font().stretch())
                << control->objectName().toStdString();
            // The control must also sit inside its group box, so widening it for its caption did
            // not push it past the box's edge.
            EXPECT_TRUE(box->rect().contains(control->geometry())) << control->objectName().toStdString();
        }
    }
}

TEST_F(MedalsPanelTest, VariantsFollowTheirCheckBoxAndKeepTheChoice) {
    selectMedal(12);
    // Variant 3 is chosen while the LoC check box is still clear; the variants stay hidden until
    // the box is checked.
    form->Radio_LoC3->setChecked(true);
    EXPECT_TRUE(form->Radio_LoC1->isHidden());
    // Checking the box shows all six variants inside Group_LoC and keeps variant 3, so the value
    // reads 3.
    form->CheckBox_LoC->setChecked(true);
    for (QRadioButton* radio : {form->Radio_LoC1, form->Radio_LoC2, form->Radio_LoC3, form->Radio_LoC4,
                                form->Radio_LoC5, form->Radio_LoC6})
        EXPECT_TRUE(form->Group_LoC->isAncestorOf(radio) && !radio->isHidden());
    EXPECT_TRUE(form->Radio_LoC3->isChecked());
    EXPECT_EQ(form->decorationValue(QStringLiteral("LoC")), 3);
    // Clearing the box hides the variants but leaves variant 3 chosen. The value reads 0 because
    // an unchecked decoration counts as not held, whatever variant is chosen.
    form->CheckBox_LoC->setChecked(false);
    EXPECT_TRUE(form->Radio_LoC3->isHidden());
    EXPECT_TRUE(form->Radio_LoC3->isChecked());
    EXPECT_EQ(form->decorationValue(QStringLiteral("LoC")), 0);

    // The OV spin edit and its echelon label start hidden and appear with the check box. Checked
    // with no echelon entered, the value reads 1.
    EXPECT_TRUE(form->SpinEdit_OV->isHidden());
    EXPECT_TRUE(form->Label_Echelon->isHidden());
    form->CheckBox_OV->setChecked(true);
    EXPECT_FALSE(form->SpinEdit_OV->isHidden());
    EXPECT_FALSE(form->Label_Echelon->isHidden());
    EXPECT_EQ(form->decorationValue(QStringLiteral("OV")), 1);
}

TEST_F(MedalsPanelTest, GradeSetFromCodeShowsItsVariant) {
    // Setting grade 4 from code checks the box, chooses and shows the fourth variant, and reads
    // back 4.
    form->setDecorationValue(QStringLiteral("MoI"), 4);
    EXPECT_TRUE(form->CheckBox_MoI->isChecked());
    EXPECT_TRUE(form->Radio_MoI4->isChecked());
    EXPECT_FALSE(form->Radio_MoI4->isHidden());
    EXPECT_EQ(form->decorationValue(QStringLiteral("MoI")), 4);

    // Outside the range: held, with the variant it had.
    form->setDecorationValue(QStringLiteral("DFC"), 9);
    // Grade 9 is past DFC's variants, so the box is checked but the variant stays as it was, and
    // the value reads 1.
    EXPECT_TRUE(form->CheckBox_DFC->isChecked());
    EXPECT_EQ(form->decorationValue(QStringLiteral("DFC")), 1);
}

TEST_F(MedalsPanelTest, CountsAndEchelonAreHeldWithinTheirLimits) {
    // Each pair is the value set and the value expected back. GS holds 0 to 99, so 150 reads 99,
    // -5 reads 0, and 42, 99 and 0 read as set.
    const std::pair<int, int> counts[] = {{150, 99}, {-5, 0}, {42, 42}, {99, 99}, {0, 0}};
    for (const auto& [set, stored] : counts) {
        form->setDecorationValue(QStringLiteral("GS"), set);
        EXPECT_EQ(form->decorationValue(QStringLiteral("GS")), stored) << set;
    }
    // An OV echelon of 25 checks the box and is held at 19; setting 0 then clears the box and
    // reads 0.
    form->setDecorationValue(QStringLiteral("OV"), 25);
    EXPECT_TRUE(form->CheckBox_OV->isChecked());
    EXPECT_EQ(form->decorationValue(QStringLiteral("OV")), 19);
    form->setDecorationValue(QStringLiteral("OV"), 0);
    EXPECT_FALSE(form->CheckBox_OV->isChecked());
    EXPECT_EQ(form->decorationValue(QStringLiteral("OV")), 0);
}

TEST_F(MedalsPanelTest, TypedTextIsSettledWhenReadOrLeft) {
    SpinEdit* spin = form->SpinEdit_IS_GR;
    spin->setValue(7);
    const struct {
        const char* typed;
        int reads;
    } cases[] = {{"abc", 0}, {"", 0}, {"150", 99}, {"-3", 0}, {"12", 12}};
    for (const auto& c : cases) {
        // Starting each case from 7 shows that the read comes from the typed text, not from the
        // value the last case left.
        spin->setValue(7);
        // Writing into the spin edit's inner line edit puts raw text in the field as typing would,
        // before the spin edit settles it.
        spin->findChild<QLineEdit*>()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(form->decorationValue(QStringLiteral("IS_GR")), c.reads) << c.typed;
        // Reading the value also rewrites the field, so the shown text becomes the settled number.
        EXPECT_EQ(spin->text(), QString::number(c.reads)) << c.typed;
    }
    // Leaving the field settles it too.
    spin->findChild<QLineEdit*>()->setText(QStringLiteral("x9"));
    // A focus-out event sent straight to the spin edit acts as leaving the field without moving
    // real focus. "x9" is not a number, so both text and value become 0.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(spin, &focusOut);
    EXPECT_EQ(spin->text(), QStringLiteral("0"));
    EXPECT_EQ(spin->value(), 0);
}

TEST_F(MedalsPanelTest, EveryDecorationRoundTripsThroughItsControls) {
    int n = 0;
    for (const vocabulary::Decoration& decoration : vocabulary::Decorations()) {
        ++n;
        // Counts get their running position in the list (1 for the first decoration, 5 for the
        // fifth), so no two counts share a value. Check-box decorations get their top grade.
        const int value = decoration.kind == DecorationKind::Count ? n : decoration.maximum;
        form->setDecorationValue(decoration, value);
        EXPECT_EQ(form->decorationValue(decoration), value) << decoration.field;
        // The control holding the value is a spin edit for counts and a check box otherwise, and
        // it must carry the object name the vocabulary gives the decoration.
        QWidget* holder = decoration.kind == DecorationKind::Count
                              ? static_cast<QWidget*>(form->decorationSpinEdit(decoration))
                              : static_cast<QWidget*>(form->decorationCheckBox(decoration));
        EXPECT_EQ(holder->objectName(), vocabulary::Text(decoration.control));
    }
    // A second pass sets every decoration to 0 and expects 0 back, so clearing works after each
    // was set.
    for (const vocabulary::Decoration& decoration : vocabulary::Decorations()) {
        form->setDecorationValue(decoration, 0);
        EXPECT_EQ(form->decorationValue(decoration), 0) << decoration.field;
    }
    // A name that no decoration has reads 0.
    EXPECT_EQ(form->decorationValue(QStringLiteral("NoSuchMedal")), 0);
}

TEST_F(MedalsPanelTest, HonorGuardRankList) {
    // The honor guard list has 21 entries, indexes 0 to 20, and a new window starts at 0.
    ASSERT_EQ(form->ComboBox_FCHG->count(), 21);
    EXPECT_EQ(form->FCHG(), 0);
    EXPECT_EQ(form->ComboBox_FCHG->itemText(15), QStringLiteral("Centurion (2000 Pts)"));
    form->setFCHG(20);
    EXPECT_EQ(form->FCHG(), 20);
    // 21 is one past the last entry and reads back as 0.
    form->setFCHG(21);
    EXPECT_EQ(form->FCHG(), 0);
}

// The panel is made at its tab's first show or when the record first needs it; a window that has
// not made it yet still opens, saves and shows a member's decorations as the made panel does.
class MedalsPanelLaterTest : public ShellWindowTest {
protected:
    // Replaces the window with a new one that has run FormCreate but never shown the medals tab.
    // Form1 is pointed at it as SetUp does, and the panel must not exist yet.
    void freshWindow() {
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->FormCreate();
        ASSERT_FALSE(form->medalsPanelMade());
    }
};

TEST_F(MedalsPanelLaterTest, ProfileOpenedBeforeTheTabIsShownFillsItAndSavesBackTheSame) {
    // The reference record has a position, a rank, one graded decoration, two counts, a held
    // decoration and an honor guard rank.
    form->Pos01->setChecked(true);
    form->Rank04->setChecked(true);
    form->setDecorationValue(QStringLiteral("MoI"), 3);
    form->setDecorationValue(QStringLiteral("GS"), 12);
    form->setDecorationValue(QStringLiteral("OV"), 4);
    form->setDecorationValue(QStringLiteral("CoB"), 1);
    form->setFCHG(7);
    const QString first = scratch.file("settings/first.kav");
    ASSERT_TRUE(SaveMemberProfileFile(*form, first));

    freshWindow();
    // A fresh window's medal case button is disabled; opening a profile with decorations enables
    // it.
    EXPECT_FALSE(form->Button_Case->isEnabled());
    ASSERT_EQ(OpenMemberProfileFile(*form, first), ProfileOpenResult::Opened);
    EXPECT_TRUE(form->Button_Case->isEnabled());
    // Values applied by the open do not count as unsaved changes.
    EXPECT_FALSE(form->recordHasUnsavedChanges());
    const QString second = scratch.file("settings/second.kav");
    ASSERT_TRUE(SaveMemberProfileFile(*form, second));
    // The second save must match the first byte for byte, so nothing is lost or altered by opening
    // into a window whose panel was not made.
    EXPECT_EQ(ReadAll(second), ReadAll(first));

    // The tab shows what was opened, not a panel made anew.
    form->Tab_Medals->click();
    EXPECT_TRUE(form->CheckBox_MoI->isChecked());
    // MoI variant 3 is chosen and shown inside its group, and the OV echelon spin edit shows
    // because its box is checked.
    EXPECT_TRUE(form->Radio_MoI3->isChecked() && form->Radio_MoI3->isVisibleTo(form->Group_MoI));
    EXPECT_EQ(form->SpinEdit_GS->value(), 12);
    EXPECT_TRUE(form->SpinEdit_OV->isVisibleTo(form->Group_OV));
    EXPECT_EQ(form->SpinEdit_OV->value(), 4);
    EXPECT_TRUE(form->CheckBox_CoB->isChecked());
    EXPECT_EQ(form->ComboBox_FCHG->currentIndex(), 7);
    // No message was shown anywhere in the save, open, save and tab sequence.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(MedalsPanelLaterTest, AnHonorGuardRankAloneEnablesTheMedalCase) {
    ASSERT_FALSE(form->medalsPanelMade());
    const QString file = scratch.file("settings/guard.kav");
    // The profile holds only the header and an fchg value, with no decoration at all.
    WriteAll(file, "[System]\nname=KAV2\nversion=2b3\ntype=main\n[Medals, Ribbons and FCHG]\nfchg=5\n");
    ASSERT_EQ(OpenMemberProfileFile(*form, file), ProfileOpenResult::Opened);
    EXPECT_EQ(form->FCHG(), 5);
    // An honor guard rank of 5 on its own is enough to enable the medal case.
    EXPECT_TRUE(form->Button_Case->isEnabled());
}

TEST_F(MedalsPanelLaterTest, ShowingTheTabLeavesNothingUnsaved) {
    ASSERT_FALSE(form->medalsPanelMade());
    // Snapshot of the record before the tab is shown, compared once the panel is made.
    const MemberProfile before = MemberProfileFromForm(*form);
    form->Tab_Medals->click();
    ASSERT_TRUE(form->medalsPanelMade());
    ExpectSameRecord(MemberProfileFromForm(*form), before);
    EXPECT_FALSE(form->recordHasUnsavedChanges());
    // Making the panel does not enable the medal case.
    EXPECT_FALSE(form->Button_Case->isEnabled());
    // New is clicked with its own button as sender and asks nothing, since showing the tab left
    // nothing unsaved.
    form->Button_newClick(form->Button_new);
    EXPECT_TRUE(questions.isEmpty());
}

} // namespace
