#include "designer/DesignerProfile.h"
#include "dress/FormDress.h"
#include "platform/ColorEdit.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The dress designer's profile controls; the profile needs no meshes.
class DressProfile : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Form1) {
            Form1 = new TForm1;
            ownForm1 = true;
        }
        Form1->ProgramVersion = QStringLiteral("2b3");
        Form1->ProgramDir = BuiltProgramDir();
        window = std::make_unique<TFormDress>();
        window->Button_ResetProfileClick();
    }
    void TearDown() override {
        window.reset();
        SetProfileFileChooser({});
        if (ownForm1) {
            delete Form1;
            Form1 = nullptr;
            ownForm1 = false;
        }
    }
    void choose(const QString& file) {
        SetProfileFileChooser([file](const ProfileKind&, bool) { return file; });
    }
    TFormDress& w() { return *window; }

    std::unique_ptr<TFormDress> window;
    bool ownForm1 = false;
    QTemporaryDir dir;
    QStringList messages;
    ScopedUserMessages capture{[this](const QString& text) { messages << text; }};
};

const char* const DefaultProfile =
    "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=dress\r\n"
    "[Colours]\r\nspotlight=clWhite\r\nenvlight=$006C7680\r\nbackground=$00000020\r\n"
    "[Saber+Dagger]\r\nleft=0\r\nright=1\r\nsaber=0\r\nstyle=0\r\n"
    "[Camera]\r\npositionx=-2608\r\npositiony=-13311\r\npositionz=2090\r\n"
    "lookatx=0\r\nlookaty=-128\r\nlookatz=28\r\n"
    "[Light source]\r\npositionx=15185\r\npositiony=-6474\r\npositionz=17501\r\n"
    "[POV-Ray]\r\nresolution=640\r\nquality=9\r\ncloth=0\r\nanti-aliasing=1\r\n"
    "shadowless=0\r\nmosaicpreview=0\r\n";

} // namespace

TEST_F(DressProfile, ResetThenSaveWritesTheSaberSectionBetweenColoursAndCamera) {
    w().ColorEdit_Bg->setSelectedColor(Qt::red);
    w().Radio_left->setChecked(true);
    w().ComboBox_Saber->setCurrentIndex(1);
    w().TrackBar_CamX->setValue(100);
    w().SpinEdit_Quality->setValue(3);
    w().Button_ResetProfileClick();
    choose(dir.filePath("untitled.kdr"));
    w().Button_SaveProfileClick();
    EXPECT_EQ(ReadAll(dir.filePath("untitled.kdr")), QString::fromLatin1(DefaultProfile));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DressProfile, LoadSetsTheSaberControls) {
    QString text = QString::fromLatin1(DefaultProfile);
    text.replace("left=0", "left=1")
        .replace("right=1", "right=0")
        .replace("saber=0", "saber=1")
        .replace("style=0", "style=1")
        .replace("lookaty=-128", "lookaty=-500");
    WriteAll(dir.filePath("p.kdr"), text.toLatin1());
    choose(dir.filePath("p.kdr"));
    w().Button_LoadProfileClick();
    EXPECT_TRUE(w().Radio_left->isChecked());
    EXPECT_FALSE(w().Radio_right->isChecked());
    EXPECT_TRUE(w().CheckBox_Saber->isChecked());
    EXPECT_EQ(w().ComboBox_Saber->currentIndex(), 1);
    EXPECT_EQ(w().TrackBar_TargetY->value(), -500);
}

TEST_F(DressProfile, WithoutSaberSectionTheMemberIsRightHandedWithoutSaber) {
    w().Radio_left->setChecked(true);
    w().CheckBox_Saber->setChecked(true);
    w().ComboBox_Saber->setCurrentIndex(1);
    WriteAll(dir.filePath("old.kdr"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=dress\r\n");
    choose(dir.filePath("old.kdr"));
    w().Button_LoadProfileClick();
    EXPECT_FALSE(w().Radio_left->isChecked());
    EXPECT_TRUE(w().Radio_right->isChecked());
    EXPECT_FALSE(w().CheckBox_Saber->isChecked());
    EXPECT_EQ(w().ComboBox_Saber->currentIndex(), 0);
    // A duty profile is refused.
    WriteAll(dir.filePath("duty.kdu"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n");
    choose(dir.filePath("duty.kdu"));
    w().Button_LoadProfileClick();
    EXPECT_EQ(messages, QStringList{"The file you attempted to open is not a KAV2 dress uniform profile. "
                                    "Process aborted."});
}
