/*
 * Checks that the medal case designer saves, resets and reloads its profile, refuses another
 * designer's profile, and that the main window's case button follows the decorations held. The
 * CaseProfile fixture makes the hidden designer windows once for the whole suite. Before each test
 * it gives the main window a program version, a program folder and one decoration, then resets the
 * designer's profile. User messages are collected and every question is answered no. CaseStandIn
 * takes the designer's place behind the main window and only counts the calls that reach it.
 */
#include "case/CaseLook.h"
#include "case/FormCase.h"
#include "platform/ColorEdit.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "shell/DesignerLink.h"
#include "shell/Form1.h"
#include "support/DesignerWindowSuite.h"
#include "support/ProfileFolder.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

// The windows outlive each test, so SetUp puts them back into a known state before every test.
class CaseProfile : public DesignerWindowSuite<TFormCase, FormCase> {
protected:
    static void SetUpTestSuite() { createWindows(DesignerScreen::Hidden); }
    void SetUp() override {
        Form1->ProgramVersion = QStringLiteral("2b3");
        Form1->ProgramDir = BuiltProgramDir();
        Form1->setDecorationValue(QStringLiteral("GS"), 1);
        FormCase->show();
        // Resetting here keeps settings changed by an earlier test out of the next one's saved
        // file.
        FormCase->Button_ResetProfileClick();
    }
    void TearDown() override { FormCase->hide(); }

    // Profiles are saved into this folder and loaded from it, and file dialogs are answered from
    // it.
    ProfileFolder folder;
    QStringList messages;
    // The second callback answers every question with false.
    ScopedUserMessages capture{[this](const QString& text) { messages << text; },
                               [](const QString&) { return false; }};
};

} // namespace

TEST_F(CaseProfile, SavedSettingsComeBackAndResetGivesTheDefaults) {
    const QString defaults = folder.save(w(), "untitled.kmc");
    EXPECT_TRUE(defaults.contains(QStringLiteral("type=case\r\n")));
    // Lines end in CR LF, and the lining colour is written as a hex value after a dollar sign.
    EXPECT_TRUE(defaults.contains(
        QStringLiteral("[Case]\r\nlining=$00441D18\r\nframe=0\r\nglass=1\r\nnameplate=1\r\n")))
        << defaults.toStdString();

    w().ColorEdit_Lining->setSelectedColor(QColor(90, 10, 20));
    w().ComboBox_Frame->setCurrentIndex(4);
    w().CheckBox_Glass->setChecked(false);
    w().CheckBox_Plate->setChecked(false);
    // The camera and the picture width are saved as well; after the load they are checked to have
    // come back.
    w().TrackBar_CamX->setValue(-1200);
    w().SpinEdit_Width->setValue(800);
    const QString changed = folder.save(w(), "mine.kmc");
    // The spaces only split the expected hex for reading and are removed before the match.
    EXPECT_TRUE(changed.contains(QStringLiteral("[Case]\r\nlining=$0014 0A5A\r\nframe=4").remove(u' ')));

    w().Button_ResetProfileClick();
    EXPECT_EQ(w().ColorEdit_Lining->selectedColor(), DefaultLiningColour);
    EXPECT_EQ(w().ComboBox_Frame->currentIndex(), 0);
    EXPECT_TRUE(w().CheckBox_Glass->isChecked());
    EXPECT_TRUE(w().CheckBox_Plate->isChecked());
    // After a reset, the saved file is the same, byte for byte, as the one saved with the
    // defaults.
    EXPECT_EQ(folder.save(w(), "again.kmc"), defaults);

    folder.answerDialogsWith(QStringLiteral("mine.kmc"));
    w().Button_LoadProfileClick();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(w().ColorEdit_Lining->selectedColor(), QColor(90, 10, 20));
    EXPECT_EQ(w().ComboBox_Frame->currentIndex(), 4);
    EXPECT_FALSE(w().CheckBox_Glass->isChecked());
    EXPECT_FALSE(w().CheckBox_Plate->isChecked());
    EXPECT_EQ(w().TrackBar_CamX->value(), -1200);
    EXPECT_EQ(w().SpinEdit_Width->value(), 800);
    EXPECT_EQ(w().SpinEdit_Height->value(), 600);
    // The plate follows its check box in the layout the preview shows.
    EXPECT_EQ(w().currentLayout().find(CaseItemKind::NamePlate), nullptr);
}

TEST_F(CaseProfile, AnotherDesignersProfileIsRefused) {
    // The file names the right program and version but the duty type, so its Case section must not
    // be applied.
    folder.load(w(), "duty.kdu",
                "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n[Case]\r\nframe=3\r\n");
    EXPECT_EQ(messages,
              QStringList{QStringLiteral(
                  "The file you attempted to open is not a KAV2 medal case profile. Process aborted.")});
    // The frame stays at the default, so nothing from the refused file reached the controls.
    EXPECT_EQ(w().ComboBox_Frame->currentIndex(), 0);
}

namespace {

// Records what the main window asked of the medal case designer.
class CaseStandIn : public DesignerLink {
public:
    void showDesignerModal() override { ++opened; }
    void Button_RaytraceClick(QObject*) override { ++rendered; }
    int opened = 0;
    int rendered = 0;
};

} // namespace

// The button follows the decorations: disabled with its reason while there is nothing to show,
// enabled by any medal, order, star, ribbon or honor-guard rank; a click opens the designer, and
// with the right button held renders at once.
TEST(CaseButton, EnabledByAnyDecorationAndOpensTheDesigner) {
    MainWindowForTest main;
    CaseStandIn stand;
    Form1->setCaseDesigner(&stand);
    QPushButton* button = Form1->Button_Case;
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), QLatin1String(CaseNeedsDecorationHint));
    QStringList messages;
    {
        ScopedUserMessages capture([&](const QString& text) { messages << text; });
        // A direct call still reaches the handler, which reports that there is nothing to show and
        // opens nothing.
        Form1->Button_CaseClick();
    }
    EXPECT_EQ(messages, QStringList{QLatin1String(CaseNothingToShowMessage)});
    EXPECT_EQ(stand.opened + stand.rendered, 0);

    const struct {
        const char* field;
        int value;
    } holdings[] = {{"PC", 1}, {"GOE", 1}, {"OoR", 1}, {"CoB", 1}, {"MoT_GH", 3}, {"DFC", 2}, {"OV", 5}};
    for (const auto& held : holdings) {
        Form1->setDecorationValue(QLatin1String(held.field), held.value);
        EXPECT_TRUE(button->isEnabled()) << held.field;
        Form1->setDecorationValue(QLatin1String(held.field), 0);
        EXPECT_FALSE(button->isEnabled()) << held.field;
    }
    Form1->setFCHG(3);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->toolTip().contains(QStringLiteral("medal case")));

    // Set, a click opens the designer; cleared, a click goes straight to the render.
    Form1->OpenDesignerOnClick = true;
    button->click();
    EXPECT_EQ(stand.opened, 1);
    Form1->OpenDesignerOnClick = false; // released with the right button held
    button->click();
    EXPECT_EQ(stand.rendered, 1);
    Form1->setFCHG(0);
    EXPECT_FALSE(button->isEnabled());
    Form1->setCaseDesigner(nullptr);
}
