#include "designer/DesignerProfile.h"
#include "duty/FormDuty.h"
#include "platform/ColorEdit.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The duty designer as the program has it: created once, shown while a test runs.
class DutyProfile : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!Form1) {
            Form1 = new TForm1;
            ownForm1 = true;
        }
        FormDuty = new TFormDuty;
        FormDuty->setAttribute(Qt::WA_DontShowOnScreen);
        FormDuty->FormCreate();
    }
    static void TearDownTestSuite() {
        delete FormDuty;
        FormDuty = nullptr;
        if (ownForm1) {
            delete Form1;
            Form1 = nullptr;
        }
    }
    void SetUp() override {
        Form1->ProgramVersion = QStringLiteral("2b3");
        Form1->ProgramDir = BuiltProgramDir();
        FormDuty->show();
        FormDuty->Button_ResetProfileClick();
    }
    void TearDown() override { FormDuty->hide(); }

    // The profile dialogs answer with this file.
    void choose(const QString& file) {
        SetProfileFileChooser([file](const ProfileKind&, bool) { return file; });
    }
    ~DutyProfile() override { SetProfileFileChooser({}); }

    static TFormDuty& w() { return *FormDuty; }
    static inline bool ownForm1 = false;
    QTemporaryDir dir;
    QStringList messages;
    QStringList questions;
    ScopedUserMessages capture{[this](const QString& text) { messages << text; },
                               [this](const QString& text) {
                                   questions << text;
                                   return false;
                               }};
};

const char* const DefaultProfile =
    "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n"
    "[Colours]\r\nspotlight=clWhite\r\nenvlight=$006C7680\r\nbackground=$00000020\r\n"
    "[Camera]\r\npositionx=-2608\r\npositiony=-13311\r\npositionz=2090\r\n"
    "lookatx=0\r\nlookaty=-128\r\nlookatz=28\r\n"
    "[Light source]\r\npositionx=15185\r\npositiony=-6474\r\npositionz=17501\r\n"
    "[POV-Ray]\r\nresolution=640\r\nquality=9\r\ncloth=0\r\nanti-aliasing=1\r\n"
    "shadowless=0\r\nmosaicpreview=0\r\n";

} // namespace

TEST_F(DutyProfile, SavedDefaultsReadAsDocumented) {
    choose(dir.filePath("untitled.kdu"));
    w().Button_SaveProfileClick();
    EXPECT_EQ(ReadAll(dir.filePath("untitled.kdu")), QString::fromLatin1(DefaultProfile));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DutyProfile, LoadSetsEveryControlAndTheHeightFollows) {
    QString text = QString::fromLatin1(DefaultProfile);
    text.replace("resolution=640", "resolution=800")
        .replace("positionx=-2608", "positionx=-1000")
        .replace("lookatz=28", "lookatz=50")
        .replace("background=$00000020", "background=clNavy")
        .replace("cloth=0", "cloth=3")
        .replace("shadowless=0", "shadowless=1");
    WriteAll(dir.filePath("p.kdu"), text.toLatin1());
    choose(dir.filePath("p.kdu"));
    w().Button_LoadProfileClick();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(w().SpinEdit_Width->value(), 800);
    EXPECT_EQ(w().SpinEdit_Height->value(), 1066);
    EXPECT_EQ(w().TrackBar_CamX->value(), -1000);
    EXPECT_EQ(w().Label_Cam_Pos_X->text(), QStringLiteral("X: -100"));
    EXPECT_EQ(w().Label_Cam_Target_Z->text(), QStringLiteral("Z: 5"));
    EXPECT_EQ(w().ColorEdit_Bg->selectedColor(), QColor(0, 0, 128));
    EXPECT_EQ(w().ComboBox_Cloth->currentIndex(), 3);
    EXPECT_TRUE(w().CheckBox_Shadowless->isChecked());
}

TEST_F(DutyProfile, MissingCameraSectionGivesTheDesignedView) {
    w().TrackBar_CamY->setValue(-5000);
    w().TrackBar_TargetX->setValue(300);
    WriteAll(dir.filePath("p.kdu"),
             "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n[POV-Ray]\r\nquality=4\r\n");
    choose(dir.filePath("p.kdu"));
    w().Button_LoadProfileClick();
    EXPECT_EQ(w().TrackBar_CamY->value(), -13311);
    EXPECT_EQ(w().TrackBar_TargetX->value(), 0);
    EXPECT_EQ(w().SpinEdit_Quality->value(), 4);
    EXPECT_EQ(w().SpinEdit_Width->value(), 640);
}

TEST_F(DutyProfile, OtherKindsAndDeclinedVersionsChangeNothing) {
    WriteAll(dir.filePath("helmet.khs"),
             "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=helmet\r\n[POV-Ray]\r\nquality=1\r\n");
    choose(dir.filePath("helmet.khs"));
    w().Button_LoadProfileClick();
    EXPECT_EQ(
        messages,
        QStringList{"The file you attempted to open is not a KAV2 duty uniform profile. Process aborted."});

    WriteAll(dir.filePath("old.kdu"),
             "[System]\r\nname=KAV2\r\nversion=2b2\r\ntype=duty\r\n[POV-Ray]\r\nquality=1\r\n");
    choose(dir.filePath("old.kdu"));
    w().Button_LoadProfileClick();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(w().SpinEdit_Quality->value(), 9);

    choose(QString()); // cancelled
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
    choose(dir.filePath("reset.kdu"));
    w().Button_SaveProfileClick();
    EXPECT_EQ(ReadAll(dir.filePath("reset.kdu")), QString::fromLatin1(DefaultProfile));
}
