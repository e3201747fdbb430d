/*
 * Drives the helmet designer window through its controls and checks what reaches its material
 * library, pictures, labels and saved profiles. One suite-wide setup builds the main window over a
 * scratch program folder and a hidden designer, and binds the designer's nametag edit as the main
 * window's callsign edit. Each test then shows the window with auto-refresh on and the profile
 * reset, and hides it again afterwards, so the shared window carries no state across tests beyond
 * what a test leaves in it. Messages to the user are captured into a list instead of shown, and
 * every question is recorded and answered yes.
 */
#include "designer/DesignerProfile.h"
#include "helmet/FormHelmet.h"
#include "platform/ColorEdit.h"
#include "platform/PathEdit.h"
#include "platform/SpeedButton.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "support/DesignerWindowSuite.h"
#include "support/ProfileFolder.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Types text into a control as the keyboard does.
void Type(QWidget* control, const QString& text) {
    // Sends only a key press carrying the character's text, with key code 0 and no release. The
    // nametag test relies on this route, rather than setText, to have the edit's per-key limits
    // applied.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &press);
    }
}

// Goes through QColor so that expected values are built the same way the designer builds its scene
// colours from 8-bit channels.
scene3d::Color4 Rgb(int r, int g, int b) {
    return scene3d::ColorFromQColor(QColor(r, g, b));
}

// The helmet designer as the program has it: created once in a private program folder, shown
// while a test runs.
class HelmetWindow : public DesignerWindowSuite<TFormHelmet, FormHelmet> {
protected:
    // The program folder must exist before the main window is given its path, and the version,
    // folder and position and rank indices are all set before the designer is created, so creation
    // sees them.
    static void SetUpTestSuite() {
        program = new ScratchProgramDir;
        createMainWindow();
        Form1->ProgramVersion = QStringLiteral("2b3");
        Form1->ProgramDir = program->path();
        Form1->PositionIndex = 0;
        Form1->RankIndex = 0;
        createDesigner(DesignerScreen::Hidden);
        // From here on the main window's callsign reads and writes the nametag edit; the nametag
        // and hidden-callsign tests depend on this binding.
        Form1->setCallsignEdit(FormHelmet->Edit_Nametag);
    }
    static void TearDownTestSuite() {
        // Unbound before the suite teardown destroys the designer, so the main window is not left
        // pointing at its edit.
        Form1->setCallsignEdit(nullptr);
        DesignerWindowSuite::TearDownTestSuite();
        // The scratch folder goes last, after both windows that read files from it.
        delete program;
        program = nullptr;
    }
    // The indices are reset before showing because showing loads the stripes for the current
    // position and rank. Auto-refresh is turned on before the profile reset, so the reset
    // repaints. Messages are cleared last, so only what the test itself causes is counted.
    void SetUp() override {
        Form1->PositionIndex = 0;
        Form1->RankIndex = 0;
        w().show();
        w().CheckBox_Autorefresh->setChecked(true);
        w().Button_ResetProfileClick();
        messages.clear();
    }
    void TearDown() override { w().hide(); }
    // Returns a reference into the live library entry, so a test reads the values as they stand
    // after each change.
    static scene3d::Material& material(int index) { return w().GLMaterialLibrary.material(index)->material; }

    // Shared by every test in the suite; created in SetUpTestSuite and deleted in
    // TearDownTestSuite.
    static inline ScratchProgramDir* program = nullptr;
    QStringList messages;
    QStringList questions;
    // Lives for one test. It routes messages into the list, records questions and always answers
    // them with true.
    ScopedUserMessages capture{[this](const QString& text) { messages << text; },
                               [this](const QString& text) {
                                   questions << text;
                                   return true;
                               }};
    // A fresh folder per test for profiles, pictures and scripted dialog answers.
    ProfileFolder folder;
};

} // namespace

TEST_F(HelmetWindow, CreationSetsUpMaterialsFloorAndPictures) {
    // Nine materials, indexed 0 to 8; the checks below split them into textured ones, the plain
    // dark material 5 and the visor 8.
    EXPECT_EQ(w().GLMaterialLibrary.count(), 9);
    EXPECT_EQ(w().NametagPicture.size(), QSize(720, 264));
    EXPECT_EQ(w().MainColourPixel.size(), QSize(1, 1));
    EXPECT_EQ(w().HelmetTexture.format(), QImage::Format_RGB32);
    for (int textured : {0, 2, 3, 4, 6, 7}) {
        EXPECT_FALSE(material(textured).texture.disabled) << textured;
        EXPECT_EQ(material(textured).texture.mode, scene3d::TextureMode::Modulate) << textured;
    }
    EXPECT_TRUE(material(5).texture.disabled);
    EXPECT_EQ(material(5).diffuse, Rgb(24, 24, 24));
    // The visor: smoked, glossy and blended over what lies behind it.
    EXPECT_TRUE(material(8).texture.disabled);
    EXPECT_EQ(material(8).blendingMode, scene3d::BlendingMode::Transparency);
    EXPECT_LT(material(8).diffuse.w(), 0.9f);
    EXPECT_GT(material(8).diffuse.w(), 0.5f);
    EXPECT_EQ(material(8).specular, Rgb(255, 255, 255));
    for (int decorated : {6, 7}) {
        EXPECT_EQ(material(decorated).texture.imageAlpha, scene3d::ImageAlpha::SuperBlackTransparent);
        EXPECT_EQ(material(decorated).blendingMode, scene3d::BlendingMode::Transparency);
        EXPECT_EQ(material(decorated).diffuse, Rgb(32, 32, 32));
    }
    // The floor and the view take the background colour; the light its colour.
    EXPECT_EQ(w().GLPlane->width(), 200);
    // The reset in SetUp sets the background colour, which here is 69, 79, 112.
    EXPECT_EQ(w().GLPlane->material.diffuse, Rgb(69, 79, 112)); // after the reset of SetUp
    EXPECT_EQ(w().GLPlane->material.ambient, Rgb(69, 79, 112));
    EXPECT_EQ(w().GLSceneViewer->backgroundColor(), Rgb(69, 79, 112));
    // A font that is not installed keeps its name.
    EXPECT_EQ(w().NametagFontName(), QStringLiteral("Impact"));
    // The default logo 1 picture is resolved inside the scratch program folder.
    EXPECT_EQ(w().Edit_Logo1_Filename->text(), program->file("data/misc/implogo.gif"));
}

TEST_F(HelmetWindow, ShowingLoadsTheStripesOfPositionAndRank) {
    // Position 2 with rank 3 and position 0 with rank 8 map to named stripes; rank 9 or position
    // -1 fall back to NIL.
    const struct {
        int position;
        int rank;
        const char* file;
    } cases[] = {{2, 3, "CMDR_CM"}, {0, 8, "FM_GN"}, {0, 9, "NIL"}, {-1, 3, "NIL"}};
    for (const auto& c : cases) {
        // Hidden and shown again for each case, since only showing reloads the stripes.
        w().hide();
        Form1->PositionIndex = c.position;
        Form1->RankIndex = c.rank;
        w().show();
        EXPECT_EQ(w().PosRankFile, QLatin1String(c.file));
        const QImage expected(program->file(QStringLiteral("data/helmet stripes/%1.gif").arg(c.file)), "GIF");
        ASSERT_FALSE(expected.isNull()) << c.file;
        // Both sides are converted to RGB32 so the comparison ignores the format the GIF loaded
        // in.
        EXPECT_EQ(material(7).texture.image.convertToFormat(QImage::Format_RGB32),
                  expected.convertToFormat(QImage::Format_RGB32))
            << c.file;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    // After a fresh showing, neither the main colour nor the nametag is left marked for
    // repainting.
    EXPECT_FALSE(w().MainColourDirty);
    EXPECT_FALSE(w().NametagDirty);
}

TEST_F(HelmetWindow, AutoRefreshOffWaitsForTheButton) {
    // With auto-refresh off the refresh button is enabled, and a colour change only marks the main
    // colour dirty: no paint, and the texture stays the same image.
    w().CheckBox_Autorefresh->setChecked(false);
    EXPECT_TRUE(w().Button_Refresh->isEnabled());
    const int paints = w().helmetTexturePaints();
    const QImage before = material(3).texture.image;
    w().ColorEdit_Main->setSelectedColor(QColor(200, 30, 30));
    EXPECT_TRUE(w().MainColourDirty);
    EXPECT_EQ(w().helmetTexturePaints(), paints);
    EXPECT_EQ(material(3).texture.image, before);

    w().Button_Refresh->click();
    // Two clicks give one paint: the second finds nothing dirty.
    w().Button_Refresh->click();
    EXPECT_EQ(w().helmetTexturePaints(), paints + 1);
    EXPECT_EQ(QColor(w().MainColourPixel.pixel(0, 0)), QColor(200, 30, 30));
    // Both the one-pixel main colour picture and the helmet texture at 1,1 now carry the new
    // colour.
    EXPECT_EQ(QColor(material(3).texture.image.pixel(1, 1)), QColor(200, 30, 30));

    // Turning auto-refresh back on repaints what became out of date meanwhile.
    w().Edit_Nametag->setText(QStringLiteral("ACE"));
    const int nametags = w().nametagPaints();
    // Turning auto-refresh on disables the button and paints the nametag that changed while it was
    // off, exactly once.
    w().CheckBox_Autorefresh->setChecked(true);
    EXPECT_FALSE(w().Button_Refresh->isEnabled());
    EXPECT_EQ(w().nametagPaints(), nametags + 1);
    EXPECT_FALSE(w().NametagDirty);

    // With auto-refresh on a change repaints at once, once.
    w().ColorEdit_Main->setSelectedColor(QColor(20, 60, 160));
    // Two paints in all since the count was taken: the refresh above and this change.
    EXPECT_EQ(w().helmetTexturePaints(), paints + 2);
    EXPECT_EQ(QColor(material(3).texture.image.pixel(1, 1)), QColor(20, 60, 160));
}

TEST_F(HelmetWindow, ResetsRefreshOnceAtTheirEnd) {
    w().ColorEdit_Main->setSelectedColor(QColor(200, 30, 30));
    const int paints = w().helmetTexturePaints();
    // A reset touches many controls but paints the helmet texture once, and it brings the
    // background back to 69, 79, 112 on both the control and the floor.
    w().Button_ResetProfile->click();
    EXPECT_EQ(w().helmetTexturePaints(), paints + 1);
    EXPECT_EQ(w().ColorEdit_Bg->selectedColor(), QColor(69, 79, 112));
    EXPECT_EQ(w().GLPlane->material.diffuse, Rgb(69, 79, 112));
}

TEST_F(HelmetWindow, NametagIsUpperCaseAndAtMostTwelveCharacters) {
    w().Edit_Nametag->clear();
    // Fourteen typed characters: they are upper-cased and cut at twelve, so "1x" is dropped and
    // "MAVERICK ONE" remains, which the callsign reads back through the bound edit.
    Type(w().Edit_Nametag, QStringLiteral("maverick one1x"));
    EXPECT_EQ(w().Edit_Nametag->text(), QStringLiteral("MAVERICK ONE"));
    EXPECT_EQ(Form1->Callsign(), QStringLiteral("MAVERICK ONE"));

    w().Edit_Nametag->clear();
    // An empty nametag must leave the picture all black; the loops stop at the first pixel that is
    // not.
    bool black = true;
    for (int y = 0; y < w().NametagPicture.height() && black; ++y)
        for (int x = 0; x < w().NametagPicture.width() && black; ++x)
            black = qGray(w().NametagPicture.pixel(x, y)) == 0;
    EXPECT_TRUE(black);
}

TEST_F(HelmetWindow, CallsignSetWhileHiddenReachesTheNextShowing) {
    w().hide();
    // Set while the window is hidden, the callsign is painted once when the window is next shown.
    Form1->setCallsign(QStringLiteral("GHOST"));
    const int nametags = w().nametagPaints();
    w().show();
    EXPECT_EQ(w().nametagPaints(), nametags + 1);
}

TEST_F(HelmetWindow, SurfaceLevelsReachLabelsAndMaterials) {
    // Values are hundredths: 40 shows as 0.4 and 7 as 0.07. An ambient of 0.4 gives 102 in every
    // channel on materials 0 to 7.
    w().TrackBar_ambient->setValue(40);
    w().TrackBar_specular->setValue(100);
    w().TrackBar_roughness->setValue(50);
    w().TrackBar_reflection->setValue(7);
    EXPECT_EQ(w().Label_ambient->text(), QStringLiteral("ambient: 0.4"));
    EXPECT_EQ(w().Label_roughness->text(), QStringLiteral("roughness: 0.5"));
    EXPECT_EQ(w().Label_reflection->text(), QStringLiteral("reflection: 0.07"));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(material(i).ambient, Rgb(102, 102, 102)) << i;
    for (int i : {0, 2, 4, 7, 3, 6}) {
        EXPECT_EQ(material(i).specular, Rgb(255, 255, 255)) << i;
        EXPECT_EQ(material(i).shininess, 64) << i;
    }
    // Material 5 keeps its own dark specular and a shininess of 128 whatever the track bars say.
    EXPECT_EQ(material(5).specular, Rgb(24, 24, 24));
    EXPECT_EQ(material(5).shininess, 128);

    w().Button_ResetSurface->click();
    // After a surface reset the ambient is 0.3, which reaches material 0 as 76 in every channel,
    // with a shininess of 126.
    EXPECT_EQ(w().Label_ambient->text(), QStringLiteral("ambient: 0.3"));
    EXPECT_EQ(material(0).ambient, Rgb(76, 76, 76));
    EXPECT_EQ(material(0).shininess, 126);
}

TEST_F(HelmetWindow, DecorationColourFollowsTheLogoModes) {
    // The decoration colour reaches the stripes (7), material 6 and logo 1 (2) while logo 1 is in
    // stencil mode. Logo 2 (4), in its default squadron-patch mode, stays white and keys out its
    // top-left colour with nearest filtering.
    w().ColorEdit_Deco->setSelectedColor(QColor(0, 0, 255));
    EXPECT_EQ(material(7).diffuse, Rgb(0, 0, 255));
    EXPECT_EQ(material(6).diffuse, Rgb(0, 0, 255));
    EXPECT_EQ(material(2).diffuse, Rgb(0, 0, 255)); // logo 1 in stencil mode
    EXPECT_EQ(material(4).diffuse, Rgb(255, 255, 255));
    EXPECT_EQ(material(2).texture.imageAlpha, scene3d::ImageAlpha::SuperBlackTransparent);
    EXPECT_EQ(material(4).texture.imageAlpha, scene3d::ImageAlpha::TopLeftPointColorTransparent);
    EXPECT_EQ(material(4).texture.magFilter, scene3d::MagFilter::Nearest);
}

TEST_F(HelmetWindow, LogoModesEnableTheFileAndFallBackWhenItIsMissing) {
    // Defaults: the logo 1 file field is enabled but read-only, and logo 2's field and load button
    // are disabled.
    EXPECT_TRUE(w().Edit_Logo1_Filename->isEnabled());
    EXPECT_FALSE(w().Edit_Logo2_Filename->isEnabled());
    EXPECT_FALSE(w().Button_Logo2_LoadPic->isEnabled());
    EXPECT_TRUE(w().Edit_Logo1_Filename->isReadOnly());

    // A PNG with a transparent corner in mode 1, on logo 2: flattened onto the main colour.
    QImage png(6, 6, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    png.setPixel(3, 3, qRgba(255, 255, 0, 255));
    ASSERT_TRUE(png.save(folder.path("crest.png"), "PNG"));
    w().Tab_Logo2->click();
    EXPECT_TRUE(w().GroupBox_Logo2_Mode->isVisible());
    EXPECT_FALSE(w().GroupBox_Logo1_Mode->isVisible());
    w().ComboBox_Logo2_Mode->setCurrentIndex(LogoTransparentBackground);
    EXPECT_TRUE(w().Edit_Logo2_Filename->isEnabled());
    ASSERT_TRUE(w().SetLogoFile(2, folder.path("crest.png")));
    EXPECT_EQ(QColor(material(4).texture.image.pixel(0, 0)), QColor(10, 10, 10));
    w().ColorEdit_Main->setSelectedColor(QColor(0, 90, 0));
    EXPECT_EQ(QColor(material(4).texture.image.pixel(0, 0)), QColor(0, 90, 0));
    // Setting logo 2 leaves logo 1's file as it was.
    EXPECT_EQ(w().Edit_Logo1_Filename->text(), program->file("data/misc/implogo.gif"));

    // A picture that has gone: reported, and the logo falls back to the fallback patch.
    QFile::remove(folder.path("crest.png"));
    // After the picture is deleted, a logo 1 mode change is enough for logo 2's missing file to be
    // reported once and replaced by the fallback patch.
    w().ComboBox_Logo1_Mode->setCurrentIndex(LogoTransparentBackground);
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Texture file %1 not found!").arg(folder.path("crest.png"))});
    EXPECT_EQ(w().Edit_Logo2_Filename->text(), program->file("data/squads/fallback.png"));

    // A name the scene could not hold is refused and changes nothing.
    EXPECT_FALSE(w().SetLogoFile(2, QStringLiteral("/tmp/a\nb.png")));
    EXPECT_EQ(w().Edit_Logo2_Filename->text(), program->file("data/squads/fallback.png"));
}

TEST_F(HelmetWindow, HomogeneousBackgroundHidesTheFloor) {
    // Checking homogeneous background hides the floor, and resetting the point of view shows it
    // again.
    w().CheckBox_Homo->setChecked(true);
    EXPECT_FALSE(w().GLPlane->visible());
    w().Button_ResetPOVClick();
    EXPECT_TRUE(w().GLPlane->visible());
}

TEST_F(HelmetWindow, ProfileSavedAndLoadedInKeyOrder) {
    folder.answerDialogsWith("mine.khs");
    w().Button_SaveProfile->click();
    const QString text = folder.text("mine.khs");
    // Lines end in CRLF. The main colour is written in hex, white by name, and the font by its
    // name.
    EXPECT_TRUE(text.contains(QStringLiteral("main=$000A0A0A\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("light=clWhite\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("font=Impact\r\n")));
    const char* order[] = {"type=helmet",
                           "[Colours]",
                           "main=",
                           "decoration=",
                           "background=",
                           "light=",
                           "[Surface properties]",
                           "ambient=",
                           "reflection=",
                           "[Nametag]",
                           "text=DV VK",
                           "font=",
                           "[Camera]",
                           "[Light source]",
                           "[Decorations]",
                           "mode1=2",
                           "file1=",
                           "mode2=0",
                           "file2=",
                           "[POV-Ray]",
                           "resolution=640",
                           "quality=9",
                           "anti-aliasing=1",
                           "shadowless=0",
                           "homogenousbg=0",
                           "mosaicpreview=0"};
    // Each key must be found at or after the previous one. The max keeps a missing key, found at
    // -1, from moving the search back.
    qsizetype at = 0;
    for (const char* key : order) {
        const qsizetype found = text.indexOf(QLatin1String(key), at);
        EXPECT_GE(found, at) << key;
        at = std::max(at, found);
    }

    // Changed, then loaded back.
    w().ColorEdit_Main->setSelectedColor(QColor(1, 2, 3));
    w().TrackBar_specular->setValue(90);
    w().Edit_Nametag->setText(QStringLiteral("ACE"));
    w().SetNametagFont(QStringLiteral("DejaVu Serif"));
    w().ComboBox_Logo2_Mode->setCurrentIndex(LogoStencilMask);
    w().CheckBox_Homo->setChecked(true);
    w().TrackBar_CamX->setValue(100);
    const int paints = w().helmetTexturePaints();
    w().Button_LoadProfile->click();
    EXPECT_EQ(w().ColorEdit_Main->selectedColor(), QColor(10, 10, 10));
    EXPECT_EQ(w().TrackBar_specular->value(), 50);
    EXPECT_EQ(w().Edit_Nametag->text(), QStringLiteral("DV VK"));
    EXPECT_EQ(w().NametagFontName(), QStringLiteral("Impact"));
    // Mode 0 loads back as squadron patch, which disables logo 2's file field again.
    EXPECT_EQ(w().ComboBox_Logo2_Mode->currentIndex(), LogoSquadronPatch);
    EXPECT_FALSE(w().Edit_Logo2_Filename->isEnabled());
    EXPECT_FALSE(w().CheckBox_Homo->isChecked());
    EXPECT_TRUE(w().GLPlane->visible());
    // The camera's x of 21.7 comes back at the track bar's hundredths as 2170.
    EXPECT_EQ(w().TrackBar_CamX->value(), 2170);
    EXPECT_EQ(w().helmetTexturePaints(), paints + 1); // one refresh at the end of the load
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(HelmetWindow, ProfileWithoutDecorationsAndOfAnotherKind) {
    // The profile names only a main colour; colour names such as clRed are read, and the missing
    // decorations take their default modes.
    folder.offer("old.khs",
                 "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=helmet\r\n[Colours]\r\nmain=clRed\r\n");
    w().Button_LoadProfile->click();
    EXPECT_EQ(w().ColorEdit_Main->selectedColor(), QColor(255, 0, 0));
    EXPECT_EQ(w().ComboBox_Logo1_Mode->currentIndex(), LogoStencilMask);
    EXPECT_EQ(w().ComboBox_Logo2_Mode->currentIndex(), LogoSquadronPatch);
    const QString implogo = program->file("data/implogo.gif");
    // The default logo 1 here is looked for directly under data/. If it is not there, it is
    // reported and the fallback patch is used instead.
    if (QFile::exists(implogo)) {
        EXPECT_EQ(w().Edit_Logo1_Filename->text(), implogo);
    } else {
        EXPECT_EQ(messages, QStringList{QStringLiteral("Texture file %1 not found!").arg(implogo)});
        EXPECT_EQ(w().Edit_Logo1_Filename->text(), program->file("data/squads/fallback.png"));
    }

    messages.clear();
    // A profile whose type is not helmet is refused with one message, and the main colour stays
    // red from the previous load.
    folder.offer("duty.khs",
                 "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n[Colours]\r\nmain=clBlue\r\n");
    w().Button_LoadProfile->click();
    EXPECT_EQ(messages,
              QStringList{QStringLiteral(
                  "The file you attempted to open is not a KAV2 helmet profile. Process aborted.")});
    EXPECT_EQ(w().ColorEdit_Main->selectedColor(), QColor(255, 0, 0));
}

// The logo, mode and font controls show their texts whole or elided where a user can still read
// them: the logo field keeps the file's name and gives the whole path as its tooltip.
TEST_F(HelmetWindow, LogoModeAndFontTextsCanBeRead) {
    const QString deep =
        program->path() + QStringLiteral("data/misc/a folder with a rather long name/implogo.gif");
    // A long path: the field elides it but keeps the file's name at the end, and the tooltip holds
    // the whole path with native separators.
    FormHelmet->Edit_Logo1_Filename->setText(deep);
    auto* field = qobject_cast<PathEdit*>(FormHelmet->Edit_Logo1_Filename);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->toolTip(), QDir::toNativeSeparators(deep));
    const QString shown = field->shownText();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/implogo.gif"))) << shown.toStdString();
    EXPECT_LE(field->fontMetrics().horizontalAdvance(shown), field->width());

    // Every mode reads whole in its box.
    for (QComboBox* mode : {FormHelmet->ComboBox_Logo1_Mode, FormHelmet->ComboBox_Logo2_Mode}) {
        // Each mode box must be at least 20 pixels wider than its widest item text.
        int widest = 0;
        for (int i = 0; i < mode->count(); ++i)
            widest = std::max(widest, mode->fontMetrics().horizontalAdvance(mode->itemText(i)));
        EXPECT_GE(mode->width(), widest + 20) << mode->objectName().toStdString();
    }
    // The open font list has room for each whole name and a sample beside it.
    QComboBox* fonts = FormHelmet->FontComboBox;
    int longestName = 0;
    for (int i = 0; i < fonts->count(); ++i)
        longestName = std::max(longestName, fonts->fontMetrics().horizontalAdvance(fonts->itemText(i)));
    // The font popup must leave 150 pixels beside the longest font name for its sample.
    EXPECT_GE(fonts->view()->minimumWidth(), longestName + 150);
    // The window is shared by the whole suite, so the long path is reset here and does not reach
    // later tests.
    FormHelmet->Button_ResetDecorationsClick();
}

TEST_F(HelmetWindow, ProfileLogosAreResolvedBesideItOrRefused) {
    QImage logo(6, 6, QImage::Format_RGB32);
    logo.fill(Qt::black);
    logo.setPixel(3, 3, qRgb(255, 255, 255));
    QDir().mkpath(folder.path("pics"));
    ASSERT_TRUE(logo.save(folder.path("pics/wolf.gif"), "PNG"));
    const QString fifo = folder.path("pipe.png");
    // A named pipe with mode 0600; opening it to read could block, so it has to be refused as not
    // a file.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // A relative name is the profile's own neighbour, wherever the program was started.
    folder.load(w(), "rel.khs",
                "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=helmet\r\n[Decorations]\r\nmode1=1\r\n"
                "file1=pics/wolf.gif\r\n");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(w().Edit_Logo1_Filename->text(), folder.path("pics/wolf.gif"));
    const QString before = w().Edit_Logo2_Filename->text();

    // A type the renderer does not read, and a FIFO: refused with a message, the field as it was.
    const QString hostile = folder.path(R"(evil.gif #fopen F "pwned" write #write(F "hi") #fclose F)");
    WriteAll(hostile, "GIF89a");
    messages.clear();
    folder.load(w(), "bad.khs",
                "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=helmet\r\n[Decorations]\r\nmode1=2\r\nfile1=" +
                    hostile.toUtf8() + "\r\nmode2=2\r\nfile2=" + fifo.toUtf8() + "\r\n");
    // Exactly two messages, in logo order. Neither logo field changes: logo 1 keeps wolf.gif and
    // logo 2 keeps its earlier file.
    ASSERT_EQ(messages.size(), 2) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("is not of a type the renderer reads")));
    EXPECT_EQ(messages[1], fifo + QStringLiteral(" is not a file"));
    EXPECT_EQ(w().Edit_Logo1_Filename->text(), folder.path("pics/wolf.gif"));
    EXPECT_EQ(w().Edit_Logo2_Filename->text(), before);

    // Chosen in the dialog: the same refusal.
    messages.clear();
    // The dialog path through SetLogoFile applies the same check to the pipe, returns false and
    // leaves the field unchanged.
    EXPECT_FALSE(w().SetLogoFile(1, fifo));
    EXPECT_EQ(messages, QStringList{fifo + QStringLiteral(" is not a file")});
    EXPECT_EQ(w().Edit_Logo1_Filename->text(), folder.path("pics/wolf.gif"));
}
