// The medals panel: one group box per decoration, variants that follow their check box, counts
// held within their limits, and the decoration values read and written by the vocabulary.

#include "MemberProfileWindowFixture.h"
#include "platform/SpinEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using vocabulary::DecorationKind;

class MedalsPanelTest : public ShellWindowTest {
protected:
    void selectMedal(int row) {
        form->ListBox_Medals->selectRow(row);
        form->ListBox_MedalsClick();
    }
    std::vector<QString> visibleGroups() const {
        std::vector<QString> shown;
        for (QGroupBox* box : form->Group_Medals->findChildren<QGroupBox*>())
            if (box->isVisibleTo(form->Group_Medals))
                shown.push_back(box->objectName());
        return shown;
    }
};

TEST_F(MedalsPanelTest, EachListItemShowsOnlyItsGroup) {
    EXPECT_TRUE(visibleGroups().empty());
    ASSERT_EQ(form->ListBox_Medals->count(), 17);
    for (int row = 0; row < 17; ++row) {
        selectMedal(row);
        EXPECT_EQ(visibleGroups(),
                  std::vector<QString>{vocabulary::Text(vocabulary::MedalGroups()[row].groupBox)});
    }
    selectMedal(0);
    selectMedal(11);
    EXPECT_EQ(visibleGroups(), std::vector<QString>{QStringLiteral("Group_IS")});
    EXPECT_EQ(form->ListBox_Medals->item(11)->text(), QStringLiteral("Iron Star (IS)"));
    selectMedal(-1);
    EXPECT_TRUE(visibleGroups().empty());
}

TEST_F(MedalsPanelTest, EveryCaptionReadsWholeInTheDefaultFont) {
    // Check boxes, variant buttons and count labels show their whole caption without a squeezed
    // face, so neighbours look alike ("with Rubidium Scimitar (LoC-RS)", "Commendation of Bravery").
    for (QGroupBox* box : form->Group_Medals->findChildren<QGroupBox*>()) {
        EXPECT_TRUE(form->Group_Medals->rect().contains(box->geometry())) << box->objectName().toStdString();
        for (QWidget* control : box->findChildren<QWidget*>()) {
            if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLabel*>(control))
                continue;
            EXPECT_LE(control->sizeHint().width(), control->width()) << control->objectName().toStdString();
            EXPECT_EQ(control->font().stretch(), form->font().stretch())
                << control->objectName().toStdString();
            EXPECT_TRUE(box->rect().contains(control->geometry())) << control->objectName().toStdString();
        }
    }
}

TEST_F(MedalsPanelTest, VariantsFollowTheirCheckBoxAndKeepTheChoice) {
    selectMedal(12);
    form->Radio_LoC3->setChecked(true);
    EXPECT_TRUE(form->Radio_LoC1->isHidden());
    form->CheckBox_LoC->setChecked(true);
    for (QRadioButton* radio : {form->Radio_LoC1, form->Radio_LoC2, form->Radio_LoC3, form->Radio_LoC4,
                                form->Radio_LoC5, form->Radio_LoC6})
        EXPECT_TRUE(form->Group_LoC->isAncestorOf(radio) && !radio->isHidden());
    EXPECT_TRUE(form->Radio_LoC3->isChecked());
    EXPECT_EQ(form->decorationValue(QStringLiteral("LoC")), 3);
    form->CheckBox_LoC->setChecked(false);
    EXPECT_TRUE(form->Radio_LoC3->isHidden());
    EXPECT_TRUE(form->Radio_LoC3->isChecked());
    EXPECT_EQ(form->decorationValue(QStringLiteral("LoC")), 0);

    EXPECT_TRUE(form->SpinEdit_OV->isHidden());
    EXPECT_TRUE(form->Label_Echelon->isHidden());
    form->CheckBox_OV->setChecked(true);
    EXPECT_FALSE(form->SpinEdit_OV->isHidden());
    EXPECT_FALSE(form->Label_Echelon->isHidden());
    EXPECT_EQ(form->decorationValue(QStringLiteral("OV")), 1);
}

TEST_F(MedalsPanelTest, GradeSetFromCodeShowsItsVariant) {
    form->setDecorationValue(QStringLiteral("MoI"), 4);
    EXPECT_TRUE(form->CheckBox_MoI->isChecked());
    EXPECT_TRUE(form->Radio_MoI4->isChecked());
    EXPECT_FALSE(form->Radio_MoI4->isHidden());
    EXPECT_EQ(form->decorationValue(QStringLiteral("MoI")), 4);

    // Outside the range: held, with the variant it had.
    form->setDecorationValue(QStringLiteral("DFC"), 9);
    EXPECT_TRUE(form->CheckBox_DFC->isChecked());
    EXPECT_EQ(form->decorationValue(QStringLiteral("DFC")), 1);
}

TEST_F(MedalsPanelTest, CountsAndEchelonAreHeldWithinTheirLimits) {
    const std::pair<int, int> counts[] = {{150, 99}, {-5, 0}, {42, 42}, {99, 99}, {0, 0}};
    for (const auto& [set, stored] : counts) {
        form->setDecorationValue(QStringLiteral("GS"), set);
        EXPECT_EQ(form->decorationValue(QStringLiteral("GS")), stored) << set;
    }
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
        spin->setValue(7);
        spin->findChild<QLineEdit*>()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(form->decorationValue(QStringLiteral("IS_GR")), c.reads) << c.typed;
        EXPECT_EQ(spin->text(), QString::number(c.reads)) << c.typed;
    }
    // Leaving the field settles it too.
    spin->findChild<QLineEdit*>()->setText(QStringLiteral("x9"));
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(spin, &focusOut);
    EXPECT_EQ(spin->text(), QStringLiteral("0"));
    EXPECT_EQ(spin->value(), 0);
}

TEST_F(MedalsPanelTest, EveryDecorationRoundTripsThroughItsControls) {
    int n = 0;
    for (const vocabulary::Decoration& decoration : vocabulary::Decorations()) {
        ++n;
        const int value = decoration.kind == DecorationKind::Count ? n : decoration.maximum;
        form->setDecorationValue(decoration, value);
        EXPECT_EQ(form->decorationValue(decoration), value) << decoration.field;
        QWidget* holder = decoration.kind == DecorationKind::Count
                              ? static_cast<QWidget*>(form->decorationSpinEdit(decoration))
                              : static_cast<QWidget*>(form->decorationCheckBox(decoration));
        EXPECT_EQ(holder->objectName(), vocabulary::Text(decoration.control));
    }
    for (const vocabulary::Decoration& decoration : vocabulary::Decorations()) {
        form->setDecorationValue(decoration, 0);
        EXPECT_EQ(form->decorationValue(decoration), 0) << decoration.field;
    }
    EXPECT_EQ(form->decorationValue(QStringLiteral("NoSuchMedal")), 0);
}

TEST_F(MedalsPanelTest, HonorGuardRankList) {
    ASSERT_EQ(form->ComboBox_FCHG->count(), 21);
    EXPECT_EQ(form->FCHG(), 0);
    EXPECT_EQ(form->ComboBox_FCHG->itemText(15), QStringLiteral("Centurion (2000 Pts)"));
    form->setFCHG(20);
    EXPECT_EQ(form->FCHG(), 20);
    form->setFCHG(21);
    EXPECT_EQ(form->FCHG(), 0);
}

} // namespace
