/*
 * Drives the dress-uniform designer window through the main window's member record and checks the
 * 3D preview it builds: loaded meshes, visible mesh objects, materials, positions and the ribbon
 * scene text. DressWindow creates the main window and the hidden designer once per suite. Before
 * each test it clears the member and resets the saber controls, and after each test it hides the
 * window. A test sets Form1's decorations, position, rank and badge, then calls show() to rebuild
 * the preview, and show() fails the test on any user message. The last test renders from the main
 * window without showing the designer and reads back data/dress.pov from a scratch program
 * directory.
 */
#include "designer/RenderPipeline.h"
#include "dress/DressRibbons.h"
#include "dress/FormDress.h"
#include "platform/ColorText.h"
#include "platform/ProgramPaths.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "shell/MemberVocabulary.h"
#include "support/DesignerWindowSuite.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// One window for the whole suite, as in the program: created once, shown and hidden many times.
class DressWindow : public DesignerWindowSuite<TFormDress, FormDress> {
protected:
    // Runs once for the suite: the main window first, since the designer reads the member from
    // Form1, then the program directory of the built program, then the designer itself.
    static void SetUpTestSuite() {
        createMainWindow();
        SetProgramDirectory(BuiltProgramDir());
        createDesigner(DesignerScreen::Hidden);
    }
    void SetUp() override {
        // The one window keeps its state between tests, so each test starts from an empty member
        // and default saber controls.
        clearMember();
        FormDress->Button_ResetSaberClick();
    }
    void TearDown() override { FormDress->hide(); }

    // Zeroes every decoration the vocabulary lists, then the badge, position and rank. It does not
    // touch the window, so the preview changes only at the next show().
    static void clearMember() {
        for (const vocabulary::Decoration& decoration : vocabulary::Decorations())
            Form1->setDecorationValue(decoration, 0);
        Form1->setFCHG(0);
        Form1->PositionIndex = 0;
        Form1->RankIndex = 0;
    }
    // Shows the window for the member as the main window now holds it.
    void show() {
        // Hiding first makes the following show() a real show even when the window is already
        // visible, so the preview is always rebuilt from the record.
        FormDress->hide();
        FormDress->show();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    }
    QStringList messages;
    // User messages raised while the fixture lives are collected here rather than shown, so show()
    // and tests can require that none came.
    ScopedUserMessages capture{[this](const QString& text) { messages << text; }};
};

QString LoadedMesh(const scene3d::FreeForm* mesh) {
    // The file name of the mesh last loaded, without its folder or last extension, for example
    // rank24.
    return QFileInfo(mesh->lastLoadedFilename()).completeBaseName();
}

std::vector<int> VisibleObjects(const scene3d::FreeForm* form) {
    // Indices of the visible mesh objects, in order, so a set of shown parts compares as one
    // vector.
    std::vector<int> visible;
    for (int i = 0; i < form->meshObjectCount(); ++i)
        if (form->meshObject(i)->visible())
            visible.push_back(i);
    return visible;
}

QString MaterialOf(const scene3d::FreeForm* form, int object) {
    // The material name of the object's first face group.
    return form->meshObject(object)->faceGroup(0)->materialName;
}

float MeanY(const scene3d::MeshObject* object) {
    // The mean height of an object's vertices, summed in double so rounding stays well below the
    // 1e-4 tolerances used.
    double sum = 0;
    for (const QVector3D& v : object->vertices)
        sum += v.y();
    return static_cast<float>(sum / static_cast<double>(object->vertices.size()));
}

QColor Diffuse(int entry) {
    // The diffuse colour of a library entry, as a QColor that can be compared with TextToColor
    // text.
    return scene3d::ToQColor(FormDress->GLMatLib.material(entry)->material.diffuse);
}

} // namespace

TEST_F(DressWindow, CreationAddsTheDesignersMaterialsAfterTheMeshes) {
    const scene3d::MaterialLibrary& library = w().GLMatLib;
    // Entries up to 96 are checked below, so at least 97 must exist. Entry 96 has no name, and
    // entry 60 carries a ribbon picture.
    ASSERT_GE(library.count(), 97);
    const std::pair<int, const char*> named[] = {{23, "braid"},     {27, "copper"}, {32, "ic_cloth"},
                                                 {35, "cloth_red"}, {36, "gs"},     {40, "ism"},
                                                 {41, "moi"},       {49, "mot-rh"}, {95, "ov-19e"}};
    for (const auto& [index, name] : named)
        EXPECT_EQ(library.material(index)->name(), QLatin1String(name)) << index;
    EXPECT_TRUE(library.material(96)->name().isEmpty());
    EXPECT_FALSE(library.material(60)->material.texture.image.isNull()); // a ribbon picture
    EXPECT_EQ(w().windowTitle(), QStringLiteral("KAV2  Rendering Options - Dress Uniform"));
}

TEST_F(DressWindow, DecoratedCommodoreShowsEverythingTheRecordSays) {
    Form1->PositionIndex = 4; // COM, no ship chosen
    Form1->RankIndex = 6;
    Form1->setDecorationValue("MoI", 1);
    Form1->setDecorationValue("MoT_RH", 2);
    Form1->setDecorationValue("MoT_GH", 1);
    Form1->setDecorationValue("GS", 1);
    Form1->setDecorationValue("ISM", 12);
    Form1->setDecorationValue("IC", 1);
    Form1->setDecorationValue("GOE", 1);
    Form1->setDecorationValue("MoH", 1);
    Form1->setFCHG(7);
    show();

    // Ribbons: the short row of three, the plaque at the lowest row.
    EXPECT_EQ(w().RibbonList, QStringList({"moi", "mot-rh", "mot-gh"}));
    EXPECT_TRUE(w().GLFreeForm_Ribbons->visible());
    // The three ribbons take mesh objects 24 to 26, with mot-rh in the middle. One rack row puts
    // the plaque at z 213.127, the same figure the scene's RANKTRANSLATE carries.
    EXPECT_EQ(VisibleObjects(w().GLFreeForm_Ribbons), (std::vector<int>{24, 25, 26}));
    EXPECT_EQ(MaterialOf(w().GLFreeForm_Ribbons, 25), QStringLiteral("mot-rh"));
    EXPECT_EQ(w().RackRows, 1);
    EXPECT_NEAR(w().GLFreeForm_Rank->position().z(), 213.127f, 1e-3);
    EXPECT_FLOAT_EQ(w().GLFreeForm_Rank->pitchAngle(), 18.894f);
    // Rank insignia: rank 6 recolours objects 5 and 6.
    EXPECT_EQ(LoadedMesh(w().GLFreeForm_Rank), QStringLiteral("rank24"));
    EXPECT_EQ(MaterialOf(w().GLFreeForm_Rank, 5), QStringLiteral("rankblue"));
    EXPECT_EQ(MaterialOf(w().GLFreeForm_Rank, 6), QStringLiteral("rankblue"));
    EXPECT_NE(MaterialOf(w().GLFreeForm_Rank, 7), QStringLiteral("rankblue"));

    // Hanging medals: GS and ISM in a row of two; ISM with one gold device.
    const auto& gs = w().MedalForms[0];
    const auto& ism = w().MedalForms[4];
    EXPECT_TRUE(gs.ribbon->visible() && gs.medal->visible());
    EXPECT_TRUE(ism.ribbon->visible() && ism.medal->visible());
    EXPECT_FALSE(w().MedalForms[1].ribbon->visible());
    EXPECT_FALSE(w().MedalForms[3].medal->visible());
    // The two hanging medals of the row sit at x 39.41 and 62.893.
    EXPECT_NEAR(gs.ribbon->position().x(), 39.41f, 1e-3);
    EXPECT_NEAR(ism.ribbon->position().x(), 62.893f, 1e-3);
    EXPECT_NEAR(ism.medal->position().z(), 115.2f + 1.3f, 1e-3);
    EXPECT_EQ(MaterialOf(ism.ribbon, 0), QStringLiteral("ism"));
    EXPECT_EQ(MaterialOf(gs.ribbon, 1), QStringLiteral("gold"));
    EXPECT_TRUE(VisibleObjects(gs.devices).empty());
    EXPECT_EQ(VisibleObjects(ism.devices), (std::vector<int>{0}));
    EXPECT_EQ(MaterialOf(ism.devices, 0), QStringLiteral("gold"));

    // Neck orders share one ribbon; the medal of honor; the badge of rank 7; the dagger.
    EXPECT_EQ(LoadedMesh(w().GLFreeForm_NeckMedals), QStringLiteral("icgoe_neck"));
    EXPECT_TRUE(w().GLFreeForm_IC->visible() && w().GLFreeForm_GOE->visible());
    EXPECT_NEAR(w().GLFreeForm_IC->position().x(), -7.635f, 1e-3);
    EXPECT_TRUE(w().GLFreeForm_MoH->visible());
    EXPECT_FALSE(w().GLFreeForm_OoR->visible());
    // Badge 7 shows objects 0, 5, 7, 18 and 19, with 19 in silver, and puts a picture on material
    // 16.
    EXPECT_EQ(VisibleObjects(w().GLFreeForm_FCHG), (std::vector<int>{0, 5, 7, 18, 19}));
    EXPECT_EQ(MaterialOf(w().GLFreeForm_FCHG, 19), QStringLiteral("silver"));
    EXPECT_FALSE(w().GLMatLib.material(16)->material.texture.image.isNull());
    EXPECT_TRUE(w().GLFreeForm_Dagger->visible());
    // A right-handed member with GOE wears the dagger on the left.
    EXPECT_EQ(LoadedMesh(w().GLFreeForm_Dagger), QStringLiteral("dagger_left"));
    EXPECT_FALSE(w().GLFreeForm_Saber->visible());

    // The commodore's uniform: gold trim, collar picture with the two ship-coloured objects.
    EXPECT_EQ(Diffuse(4), TextToColor("0x000C73A1"));
    EXPECT_EQ(Diffuse(0), TextToColor("0x001C1C1C"));
    // Collar objects 0, 2 and 3 show, and dress object 8 shows in place of 7.
    EXPECT_EQ(VisibleObjects(w().GLFreeForm_Collar), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Diffuse(20), TextToColor("0x002F382F"));
    EXPECT_FALSE(w().GLFreeForm_Dress->meshObject(7)->visible());
    EXPECT_TRUE(w().GLFreeForm_Dress->meshObject(8)->visible());
    EXPECT_EQ(LoadedMesh(w().GLFreeForm_Pad), QStringLiteral("pad"));

    // Showing again for a member with nothing takes it all away.
    clearMember();
    // Position 22 with rank 15 has nothing to show: the dress and trim colours change, and the
    // plaque mesh becomes rank26.
    Form1->PositionIndex = 22;
    Form1->RankIndex = 15;
    show();
    EXPECT_FALSE(w().GLFreeForm_Ribbons->visible());
    EXPECT_TRUE(w().RibbonSceneText.isEmpty());
    for (const auto& medal : w().MedalForms)
        EXPECT_FALSE(medal.ribbon->visible() || medal.medal->visible());
    for (scene3d::FreeForm* form : {w().GLFreeForm_NeckMedals, w().GLFreeForm_IC, w().GLFreeForm_GOE,
                                    w().GLFreeForm_MoH, w().GLFreeForm_Dagger})
        EXPECT_FALSE(form->visible()) << form->name().toStdString();
    EXPECT_TRUE(VisibleObjects(w().GLFreeForm_FCHG).empty());
    EXPECT_TRUE(VisibleObjects(w().GLFreeForm_Collar).empty());
    EXPECT_FALSE(w().GLFreeForm_Dress->meshObject(8)->visible());
    EXPECT_EQ(Diffuse(0), TextToColor("0x00909090"));
    EXPECT_EQ(Diffuse(4), TextToColor("0x00101010"));
    EXPECT_EQ(LoadedMesh(w().GLFreeForm_Rank), QStringLiteral("rank26"));
}

TEST_F(DressWindow, RackHeightMovesThePlaqueAndRebuildsTheSameLines) {
    for (const char* field :
         {"MoI", "MoT_BH", "MoT_RH", "MoT_GH", "IS_PW", "IS_GW", "IS_SW", "IS_BW", "IS_PR"})
        Form1->setDecorationValue(field, 1);
    show();
    // Nine ribbons make three rows, which raises the plaque from 213.127 to 217.598.
    EXPECT_EQ(w().RackRows, 3);
    EXPECT_EQ(VisibleObjects(w().GLFreeForm_Ribbons).size(), 9u);
    EXPECT_NEAR(w().GLFreeForm_Rank->position().z(), 217.598f, 1e-3);
    const QString once = w().RibbonSceneText;
    // Building the rack again must give the same text, one line per ribbon, rather than appending
    // to the last build.
    w().BuildRibbonRack();
    EXPECT_EQ(w().RibbonSceneText, once);
    EXPECT_EQ(once.count(u'\n'), 9);
}

TEST_F(DressWindow, BadgeBarsEndAtTheirPlaceWhateverWasShownBefore) {
    // Badge 14 sets the reference heights of bars 18 and 19.
    Form1->setFCHG(14);
    show();
    const float gold18 = MeanY(w().GLFreeForm_FCHG->meshObject(18));
    const float gold19 = MeanY(w().GLFreeForm_FCHG->meshObject(19));
    Form1->setFCHG(3);
    show();
    // Badge 3 raises bar 18 by 1.6 and turns bar 19 bronze.
    EXPECT_NEAR(MeanY(w().GLFreeForm_FCHG->meshObject(18)) - gold18, 1.6f, 1e-4);
    EXPECT_EQ(MaterialOf(w().GLFreeForm_FCHG, 19), QStringLiteral("bronze"));
    EXPECT_EQ(VisibleObjects(w().GLFreeForm_FCHG), (std::vector<int>{0, 3, 18, 19}));
    // Going through badge 0 and back to 14 must return both bars to their first heights, so each
    // show places the bars from a fixed start and does not add to the previous move.
    Form1->setFCHG(0);
    show();
    Form1->setFCHG(14);
    show();
    EXPECT_NEAR(MeanY(w().GLFreeForm_FCHG->meshObject(18)), gold18, 1e-4);
    EXPECT_NEAR(MeanY(w().GLFreeForm_FCHG->meshObject(19)), gold19, 1e-4);
}

TEST_F(DressWindow, MedalDevicesFollowTheCount) {
    // SS count mapped to visible devices: 4 gives three, 6 gives one, 3 gives two and 1 gives
    // none. Each show must also hide the devices the case before it showed.
    const std::pair<int, std::vector<int>> counts[] = {{4, {0, 1, 2}}, {6, {0}}, {3, {0, 1}}, {1, {}}};
    for (const auto& [count, shown] : counts) {
        Form1->setDecorationValue("SS", count);
        show();
        EXPECT_EQ(VisibleObjects(w().MedalForms[1].devices), shown) << count;
    }
    // After the last case, count 1, the SS medal sits 0.5 below 115.237.
    EXPECT_NEAR(w().MedalForms[1].medal->position().z(), 115.237f - 0.5f, 1e-3);
}

TEST_F(DressWindow, SaberAndDaggerFollowTheGroup) {
    show();
    EXPECT_FALSE(w().GLFreeForm_Saber->visible());
    w().ComboBox_Saber->setCurrentIndex(1);
    w().Radio_left->setChecked(true);
    EXPECT_FALSE(w().GLFreeForm_Saber->visible()); // no saber without the check box
    w().CheckBox_Saber->setChecked(true);
    EXPECT_TRUE(w().GLFreeForm_Saber->visible());
    EXPECT_EQ(LoadedMesh(w().GLFreeForm_Saber), QStringLiteral("saber2left"));
    EXPECT_FALSE(w().GLFreeForm_Dagger->visible()); // without the grand order
    w().Radio_right->setChecked(true);
    // Right-handed switches the saber mesh to saber2right.
    EXPECT_EQ(LoadedMesh(w().GLFreeForm_Saber), QStringLiteral("saber2right"));

    Form1->setDecorationValue("GOE", 1);
    // Setting GOE in Form1 changes nothing by itself; calling the radio's click handler refreshes
    // the dagger from the record.
    w().Radio_leftClick();
    EXPECT_TRUE(w().GLFreeForm_Dagger->visible());
    EXPECT_EQ(LoadedMesh(w().GLFreeForm_Dagger), QStringLiteral("dagger_left"));
    w().Radio_left->setChecked(true);
    EXPECT_EQ(LoadedMesh(w().GLFreeForm_Dagger), QStringLiteral("dagger_right"));

    // The reset makes the member right-handed with no saber and style 0, and it moves the dagger
    // back to the left.
    w().Button_ResetSaberClick();
    EXPECT_TRUE(w().Radio_right->isChecked());
    EXPECT_FALSE(w().CheckBox_Saber->isChecked());
    EXPECT_EQ(w().ComboBox_Saber->currentIndex(), 0);
    EXPECT_FALSE(w().GLFreeForm_Saber->visible());
    EXPECT_EQ(LoadedMesh(w().GLFreeForm_Dagger), QStringLiteral("dagger_left"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DressWindow, RenderFromTheMainWindowFollowsTheRecordWithoutAShow) {
    show();
    // The ribbon text is empty after showing with no decorations. CoS and CoE are set only after
    // hiding, so the ribbons in the scene must come from the record at render time.
    EXPECT_TRUE(w().RibbonSceneText.isEmpty());
    w().hide();
    Form1->setDecorationValue("CoS", 1);
    Form1->setDecorationValue("CoE", 1);
    ScratchProgramDir program;
    Form1->ProgramDir = program.path();
    Form1->ProgramVersion = QStringLiteral("2b3");
    Form1->PovRayPath = QStringLiteral(KAV2_EXECUTABLE); // any existing program: the render is left out
    // Render settings are shared state, so the saved copy is put back right after the click.
    // sceneOnly ends the render once the scene file is written.
    const RenderSettings saved = CurrentRenderSettings();
    CurrentRenderSettings().sceneOnly = true;
    // The main window's dress button is passed as the sender, so the render runs as if started
    // from the main window.
    w().Button_RaytraceClick(Form1->Button_Dress);
    CurrentRenderSettings() = saved;
    EXPECT_EQ(LastRenderResult().outcome, RenderOutcome::SceneOnly);
    EXPECT_EQ(w().RibbonList, QStringList({"cos", "coe"}));
    const QString scene = ReadAll(program.file("data/dress.pov"));
    EXPECT_TRUE(scene.contains("object { P_r21 texture { T_r_cos } }")) << scene.right(3000).toStdString();
    EXPECT_TRUE(scene.contains("object { P_r22 texture { T_r_coe } }"));
    // The rank rotate text matches the marker text that the scene test expects.
    EXPECT_TRUE(scene.contains("-18.8939990997314,0.351000010967255,7.92899990081787"));
}
