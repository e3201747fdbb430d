/*
 * Checks that the duty designer's profiles pass through the window intact. A reset window saves
 * text equal to the stored default, and loaded text sets each control. A profile of another kind,
 * or of an older version that is declined, leaves the controls alone, and a reset undoes any
 * edits. One hidden window serves the whole suite; each test shows it and resets the profile
 * first. A scoped capture collects every message and every question so tests can count them, and
 * every question is answered no.
 */
#include "designer/DesignerProfile.h"
#include "duty/FormDuty.h"
#include "platform/ColorEdit.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "support/DesignerWindowSuite.h"
#include "support/ProfileFolder.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

// The duty designer as the program has it: created once, shown while a test runs.
class DutyProfile : public DesignerWindowSuite<TFormDuty, FormDuty> {
protected:
    static void SetUpTestSuite() { createWindows(DesignerScreen::Hidden); }
    void SetUp() override {
        // Set before the reset so the window's own profile text carries this version; the loads
        // below write the same version into their System section so they are read without a
        // question.
        Form1->ProgramVersion = QStringLiteral("2b3");
        Form1->ProgramDir = BuiltProgramDir();
        FormDuty->show();
        // Each test starts from the default profile, the state the first test compares with
        // DefaultProfile.
        FormDuty->Button_ResetProfileClick();
    }
    void TearDown() override { FormDuty->hide(); }

    ProfileFolder folder;
    QStringList messages;
    QStringList questions;
    ScopedUserMessages capture{[this](const QString& text) { messages << text; },
                               [this](const QString& text) {
                                   questions << text;
                                   // Answering no to every question, so a profile of an older
                                   // version is not loaded, as the fourth test expects.
                                   return false;
                               }};
};

// Reference text of a freshly reset duty profile; saves are compared with it, and the load test
// builds its input from it by string replacement.
const QString DefaultProfile = ResetProfileText("duty");

} // namespace

TEST_F(DutyProfile, SavedDefaultsReadAsDocumented) {
    EXPECT_EQ(folder.save(w(), "untitled.kdu"), DefaultProfile);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DutyProfile, LoadSetsEveryControlAndTheHeightFollows) {
    QString text = DefaultProfile;
    // Only these six keys change; every other line stays as the reset window saved it.
    text.replace("resolution=640", "resolution=800")
        .replace("positionx=-2608", "positionx=-1000")
        .replace("lookatz=28", "lookatz=50")
        .replace("background=$00000020", "background=clNavy")
        .replace("cloth=0", "cloth=3")
        .replace("shadowless=0", "shadowless=1");
    folder.load(w(), "p.kdu", text.toLatin1());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(w().SpinEdit_Width->value(), 800);
    // The height follows the width rather than a key of its own: 800 gives 1066, four thirds of it
    // rounded down.
    EXPECT_EQ(w().SpinEdit_Height->value(), 1066);
    EXPECT_EQ(w().TrackBar_CamX->value(), -1000);
    // Camera values are kept in tenths: positionx -1000 shows as X: -100, and lookatz 50 as Z: 5.
    EXPECT_EQ(w().Label_Cam_Pos_X->text(), QStringLiteral("X: -100"));
    EXPECT_EQ(w().Label_Cam_Target_Z->text(), QStringLiteral("Z: 5"));
    // The colour name clNavy is read as pure blue at 128.
    EXPECT_EQ(w().ColorEdit_Bg->selectedColor(), QColor(0, 0, 128));
    EXPECT_EQ(w().ComboBox_Cloth->currentIndex(), 3);
    EXPECT_TRUE(w().CheckBox_Shadowless->isChecked());
}

TEST_F(DutyProfile, MissingCameraSectionGivesTheDesignedView) {
    w().TrackBar_CamY->setValue(-5000);
    w().TrackBar_TargetX->setValue(300);
    folder.load(w(), "p.kdu",
                "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n[POV-Ray]\r\nquality=4\r\n");
    // Keys left out take the designed view and override the values set above: -13311 tenths is the
    // camera Y of -1331.1, the target X goes to 0, and the width falls back to 640.
    EXPECT_EQ(w().TrackBar_CamY->value(), -13311);
    EXPECT_EQ(w().TrackBar_TargetX->value(), 0);
    EXPECT_EQ(w().SpinEdit_Quality->value(), 4);
    EXPECT_EQ(w().SpinEdit_Width->value(), 640);
}

TEST_F(DutyProfile, OtherKindsAndDeclinedVersionsChangeNothing) {
    folder.load(w(), "helmet.khs",
                "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=helmet\r\n[POV-Ray]\r\nquality=1\r\n");
    EXPECT_EQ(
        messages,
        QStringList{"The file you attempted to open is not a KAV2 duty uniform profile. Process aborted."});

    folder.load(w(), "old.kdu",
                "[System]\r\nname=KAV2\r\nversion=2b2\r\ntype=duty\r\n[POV-Ray]\r\nquality=1\r\n");
    // The older version asks exactly one question; declining it leaves quality at the 9 set by the
    // reset.
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(w().SpinEdit_Quality->value(), 9);

    // An empty dialog answer stands for a cancel, so neither click reads or writes a file, and no
    // further message is added to the one from the helmet profile.
    folder.answerDialogsWith(QString()); // cancelled
    w().Button_LoadProfileClick();
    w().Button_SaveProfileClick();
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(DutyProfile, ResetRestoresColoursViewAndOptions) {
    w().ColorEdit_SpotLight->setSelectedColor(Qt::red);
    w().TrackBar_LightZ->setValue(0);
    w().SpinEdit_Width->setValue(1280);
    w().CheckBox_Mosaic->setChecked(true);
    w().ComboBox_Cloth->setCurrentIndex(2);
    w().Button_ResetProfileClick();
    EXPECT_EQ(folder.save(w(), "reset.kdu"), DefaultProfile);
}
