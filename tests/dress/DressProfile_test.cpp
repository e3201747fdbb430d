/*
 * Checks the dress designer's profile file through its controls. Reset restores defaults that save
 * with a Saber+Dagger section; loading sets the side, saber and camera controls from the text; and
 * a file without that section leaves a right-handed member without saber. A profile of another
 * type is refused with one message. Every user message is captured so that each test can expect
 * none or exactly one.
 */
#include "designer/DesignerProfile.h"
#include "dress/FormDress.h"
#include "platform/ColorEdit.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "support/MainWindowForTest.h"
#include "support/ProfileFolder.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

// The dress designer's profile controls; the profile needs no meshes.
class DressProfile : public ::testing::Test {
protected:
    // Version and program folder are set before the window is built, and the reset gives each test
    // the same starting controls.
    void SetUp() override {
        Form1->ProgramVersion = QStringLiteral("2b3");
        Form1->ProgramDir = BuiltProgramDir();
        window = std::make_unique<TFormDress>();
        window->Button_ResetProfileClick();
    }
    TFormDress& w() { return *window; }

    // Gone in the reverse order: the window first, the message capture last.
    QStringList messages;
    // Collects every user message shown while the test runs.
    ScopedUserMessages capture{[this](const QString& text) { messages << text; }};
    MainWindowForTest mainWindow;
    ProfileFolder folder;
    std::unique_ptr<TFormDress> window;
};

// The expected text of a freshly reset profile, with left=0, right=1, saber=0 and style=0.
const QString DefaultProfile =
    ResetProfileText("dress", "[Saber+Dagger]\r\nleft=0\r\nright=1\r\nsaber=0\r\nstyle=0\r\n");

} // namespace

// Changes colour, side, saber, camera and quality first, so the save proves the reset undid all of
// them.
TEST_F(DressProfile, ResetThenSaveWritesTheSaberSectionBetweenColoursAndCamera) {
    w().ColorEdit_Bg->setSelectedColor(Qt::red);
    w().Radio_left->setChecked(true);
    w().ComboBox_Saber->setCurrentIndex(1);
    w().TrackBar_CamX->setValue(100);
    w().SpinEdit_Quality->setValue(3);
    w().Button_ResetProfileClick();
    EXPECT_EQ(folder.save(w(), "untitled.kdr"), DefaultProfile);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DressProfile, LoadSetsTheSaberControls) {
    QString text = DefaultProfile;
    // The default text holds lookaty=-128, so changing it to -500 checks that the camera target's
    // Y is read too.
    text.replace("left=0", "left=1")
        .replace("right=1", "right=0")
        .replace("saber=0", "saber=1")
        .replace("style=0", "style=1")
        .replace("lookaty=-128", "lookaty=-500");
    folder.load(w(), "p.kdr", text.toLatin1());
    EXPECT_TRUE(w().Radio_left->isChecked());
    EXPECT_FALSE(w().Radio_right->isChecked());
    EXPECT_TRUE(w().CheckBox_Saber->isChecked());
    EXPECT_EQ(w().ComboBox_Saber->currentIndex(), 1);
    EXPECT_EQ(w().TrackBar_TargetY->value(), -500);
}

TEST_F(DressProfile, WithoutSaberSectionTheMemberIsRightHandedWithoutSaber) {
    // These controls are set to non-default values first, so the checks below show the load reset
    // them rather than leaving them as they were.
    w().Radio_left->setChecked(true);
    w().CheckBox_Saber->setChecked(true);
    w().ComboBox_Saber->setCurrentIndex(1);
    folder.load(w(), "old.kdr", "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=dress\r\n");
    EXPECT_FALSE(w().Radio_left->isChecked());
    EXPECT_TRUE(w().Radio_right->isChecked());
    EXPECT_FALSE(w().CheckBox_Saber->isChecked());
    EXPECT_EQ(w().ComboBox_Saber->currentIndex(), 0);
    // A duty profile is refused.
    folder.load(w(), "duty.kdu", "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n");
    EXPECT_EQ(messages, QStringList{"The file you attempted to open is not a KAV2 dress uniform profile. "
                                    "Process aborted."});
}
