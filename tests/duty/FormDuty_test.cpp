/*
 * Drives the duty uniform designer through its controls, synthetic mouse, key and wheel events,
 * and the scene objects it exposes. It checks that mesh choices follow the member's position and
 * rank, and that materials and light colours match the colour edits. It also checks that each kind
 * of navigation keeps camera, track bars and labels in step. One window is created for the suite
 * and reused; SetUp ends any mouse navigation and resets camera and light, so tests do not see
 * each other's moves. Track bars hold tenths of a scene unit, so a bar at -2608 places the camera
 * at -260.8.
 */
#include "designer/ScrambledMesh.h"
#include "duty/DutyPreview.h"
#include "duty/FormDuty.h"
#include "platform/ColorEdit.h"
#include "platform/PlatformError.h"
#include "platform/ProgramPaths.h"
#include "platform/SpinEdit.h"
#include "shell/Form1.h"
#include "support/DesignerWindowSuite.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtMath>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// One window for the whole suite, as in the program: created once, shown and hidden many times.
class DutyWindow : public DesignerWindowSuite<TFormDuty, FormDuty> {
protected:
    static void SetUpTestSuite() { createWindows(DesignerScreen::Hidden); }
    void SetUp() override {
        // Each test starts from the designed view, window shown, no navigation.
        FormDuty->show();
        // Ends any mouse navigation a previous test left open, before the view and light are
        // reset.
        FormDuty->GLSceneViewerMouseUp();
        FormDuty->Button_ResetCamClick();
        FormDuty->Button_ResetLightClick();
    }
    void TearDown() override { FormDuty->hide(); }

    // Gathers label texts in the given order, so a single list comparison reports every mismatched
    // label at once.
    static QStringList labelTexts(std::initializer_list<QLabel*> labels) {
        QStringList texts;
        for (QLabel* label : labels)
            texts << label->text();
        return texts;
    }
    // The local and global points are built from the same position in the viewer, and sendEvent
    // delivers synchronously, so the handler has run before this returns.
    static void sendMouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* view = w().GLSceneViewer;
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, held, modifiers);
        QApplication::sendEvent(view, &event);
    }
    // A drag from `from` by `offset`, in `moves` equal moves, released at the end.
    static void drag(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint from, QPoint offset,
                     int moves) {
        // The press reports the button both as the cause and as held; moves report it only as held
        // and carry the modifiers; the release reports nothing held.
        sendMouse(QEvent::MouseButtonPress, button, button, from);
        for (int i = 1; i <= moves; ++i)
            sendMouse(QEvent::MouseMove, Qt::NoButton, button, from + offset * i / moves, modifiers);
        // Released at the drag's end point, so the release adds no further movement.
        sendMouse(QEvent::MouseButtonRelease, button, Qt::NoButton, from + offset * 1);
    }
    static QVector3D cameraPosition() { return w().GLCamera_Main->position(); }
    static QVector3D lightPosition() { return w().GLCamera_Light->position(); }
    // Where the camera looks, in degrees: round the vertical, and up from the horizontal.
    static QVector3D lookHeading() {
        const QVector3D d = w().GLCamera_Main->direction();
        return {float(qRadiansToDegrees(std::atan2(d.y(), d.x()))), 0, 0};
    }
    static QVector3D lookElevation() {
        // Clamped because rounding can push a normalised z just past 1, and asin would then give
        // NaN.
        const float z = std::clamp(w().GLCamera_Main->direction().z(), -1.0f, 1.0f);
        return {float(qRadiansToDegrees(std::asin(z))), 0, 0};
    }
    // Key presses go straight to the viewer, the widget that handles navigation keys.
    static void sendKey(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w().GLSceneViewer, &event);
    }
};

// The file base name of the last mesh loaded, for example cyl2 for a file cyl2.3dt.
QString LoadedMesh(const scene3d::FreeForm* mesh) {
    return QFileInfo(mesh->lastLoadedFilename()).completeBaseName();
}

// Distance between two points, used as the test of closeness for turns and orbits.
bool Close(const QVector3D& a, const QVector3D& b, float tolerance) {
    return (a - b).length() <= tolerance;
}

// Readable vector text for failure messages; std::to_string gives six decimals.
std::string Text(const QVector3D& v) {
    return "(" + std::to_string(v.x()) + ", " + std::to_string(v.y()) + ", " + std::to_string(v.z()) + ")";
}

// Checks each component separately, so a failure names the axis that is off.
void ExpectNear(const QVector3D& actual, const QVector3D& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}

} // namespace

// Positions 0 to 11 fill the four slots in different mixes of the two cylinder meshes; 21, 22 and
// -1 hide every slot.
TEST_F(DutyWindow, CodeCylindersFollowThePosition) {
    // Per slot, left to right: '1' cyl1, '2' cyl2, '-' hidden.
    struct Case {
        int position;
        const char* slotsShown;
    };
    const Case cases[] = {
        {0, "--1-"},  {1, "--2-"},  {2, "-2--"},  {3, "-11-"},  {4, "-12-"},
        {5, "-22-"},  {6, "-212"},  {7, "212-"},  {8, "1111"},  {9, "2112"},
        {10, "2122"}, {11, "2222"}, {21, "----"}, {22, "----"}, {-1, "----"},
    };
    for (const Case& c : cases) {
        Form1->PositionIndex = c.position;
        // FormShow is called directly to apply the new position without hiding and showing the
        // window.
        w().FormShow();
        const auto cylinders = w().cylinderSlots();
        for (int slot = 0; slot < 4; ++slot) {
            const char shown = c.slotsShown[slot];
            EXPECT_EQ(cylinders[slot]->visible(), shown != '-')
                << "position " << c.position << " slot " << slot;
            if (shown != '-') {
                // The mesh is checked only for shown slots, since a hidden slot may keep an older
                // mesh, as the next test shows.
                EXPECT_EQ(LoadedMesh(cylinders[slot]), QStringLiteral("cyl%1").arg(shown))
                    << "position " << c.position << " slot " << slot;
            }
        }
    }
}

TEST_F(DutyWindow, HiddenSlotKeepsItsMeshUntilShownAgain) {
    Form1->PositionIndex = 11; // FC: cyl2 everywhere
    FormDuty->hide();
    FormDuty->show();         // opening the window runs FormShow
    Form1->PositionIndex = 0; // FM: only the third slot, cyl1
    FormDuty->hide();
    FormDuty->show();
    const auto cylinders = w().cylinderSlots();
    // Slot 0 was hidden under FM but still holds the cyl2 mesh loaded under FC; hiding a slot
    // neither unloads nor replaces its mesh.
    EXPECT_FALSE(cylinders[0]->visible());
    EXPECT_EQ(LoadedMesh(cylinders[0]), QStringLiteral("cyl2"));
    EXPECT_EQ(LoadedMesh(cylinders[2]), QStringLiteral("cyl1"));
    Form1->PositionIndex = 11;
    FormDuty->hide();
    FormDuty->show();
    // Back under FC, all four slots are visible again, each with cyl2.
    for (scene3d::FreeForm* cylinder : cylinders) {
        EXPECT_TRUE(cylinder->visible());
        EXPECT_EQ(LoadedMesh(cylinder), QStringLiteral("cyl2"));
    }
}

// Ranks map onto five plate meshes. The listed objects take the row's blank material, blue for
// ranks up to 8 and red from 9, and every other object keeps the material its file gives. Rank -1
// is treated like rank 0.
TEST_F(DutyWindow, RankPlateBlanksThePlacesTheRankDoesNotFill) {
    struct Case {
        int rank;
        const char* plate;
        std::vector<int> blanked;
        const char* material;
    };
    const Case cases[] = {
        {-1, "rank22", {3}, "blue"},      {0, "rank22", {3}, "blue"},         {1, "rank22", {}, "blue"},
        {2, "rank23", {4, 5}, "blue"},    {3, "rank23", {4}, "blue"},         {4, "rank23", {}, "blue"},
        {5, "rank24", {5, 6, 7}, "blue"}, {6, "rank24", {5, 6}, "blue"},      {7, "rank24", {5}, "blue"},
        {8, "rank24", {}, "blue"},        {9, "rank25", {8, 9}, "red"},       {10, "rank25", {8}, "red"},
        {11, "rank25", {}, "red"},        {12, "rank26", {9, 10, 11}, "red"}, {13, "rank26", {9, 10}, "red"},
        {14, "rank26", {9}, "red"},       {15, "rank26", {}, "red"},
    };
    for (const Case& c : cases) {
        Form1->RankIndex = c.rank;
        w().FormShow();
        const scene3d::FreeForm& plate = *w().GLFreeForm_Rank;
        ASSERT_EQ(LoadedMesh(&plate), QLatin1String(c.plate)) << "rank " << c.rank;
        // What the plate's file itself gives each mesh object.
        scene3d::MaterialLibrary library;
        scene3d::FreeForm reference;
        reference.setMaterialLibrary(&library);
        // A separate copy of the same plate, with its own material library, supplies the file's
        // own materials to compare against.
        LoadScrambledMesh(reference, ProgramFile(QStringLiteral("data/") + QLatin1String(c.plate)));
        // Equal counts ensure every object index below exists in both meshes.
        ASSERT_EQ(plate.meshObjectCount(), reference.meshObjectCount());
        for (int i = 0; i < plate.meshObjectCount(); ++i) {
            const bool blank = std::find(c.blanked.begin(), c.blanked.end(), i) != c.blanked.end();
            const QString expected =
                blank ? QLatin1String(c.material) : reference.meshObject(i)->faceGroup(0)->materialName;
            EXPECT_EQ(plate.meshObject(i)->faceGroup(0)->materialName, expected)
                << "rank " << c.rank << " object " << i;
        }
    }
    // Both blank materials must be present in the window's library once the plates have been
    // shown.
    EXPECT_GE(w().GLMatLib.indexOf(QStringLiteral("blue")), 0);
    EXPECT_GE(w().GLMatLib.indexOf(QStringLiteral("red")), 0);
}

// Materials are looked up by index, so this pins their places in the library. The second call
// checks that a show with new position and rank meshes leaves the creation colours as they were.
TEST_F(DutyWindow, CreationColoursSurviveTheMeshLoadsOfShow) {
    const auto check = [] {
        const scene3d::MaterialLibrary& lib = w().GLMatLib;
        // At least 11 materials, so that index 10 below exists.
        ASSERT_GE(lib.count(), 11);
        const scene3d::Material& blankBlue = lib.material(5)->material;
        ExpectNear(blankBlue.diffuse.toVector3D(), QVector3D(8, 20, 64) / 255.0f);
        const scene3d::Material& glass = lib.material(3)->material;
        // Glass is drawn as transparency blending with alpha 0.1.
        EXPECT_FLOAT_EQ(glass.diffuse.w(), 0.1f);
        EXPECT_EQ(glass.blendingMode, scene3d::BlendingMode::Transparency);
        EXPECT_EQ(lib.material(0)->material.faceCulling, scene3d::FaceCulling::None);
        ExpectNear(lib.material(0)->material.diffuse.toVector3D(), QVector3D(0x2F, 0x38, 0x2F) / 255.0f);
        const scene3d::Material& redPlace = lib.material(10)->material;
        ExpectNear(redPlace.diffuse.toVector3D(),
                   QVector3D(0xAA, 0x14, 0x0C) / 255.0f); // $000C14AA: red 0xAA
        EXPECT_EQ(redPlace.shininess, 128);
        EXPECT_EQ(lib.material(1)->material.shininess, 64);
    };
    check();
    Form1->PositionIndex = 8;
    Form1->RankIndex = 15;
    w().FormShow();
    check();
}

TEST_F(DutyWindow, EmptyPlacesOfThePlateAreDarkerThanFilledOnes) {
    const auto brightness = [](const QString& material) {
        const QVector3D c = w().GLMatLib.materialByName(material)->material.diffuse.toVector3D();
        // Luminance with the Rec. 709 weights for red, green and blue.
        return 0.2126f * c.x() + 0.7152f * c.y() + 0.0722f * c.z();
    };
    for (int rank : {5, 12}) {
        Form1->RankIndex = rank;
        w().FormShow();
        const RankPlateChoice choice = RankPlateFor(rank);
        const scene3d::FreeForm& plate = *w().GLFreeForm_Rank;
        // The first place of the row that the rank blanks is filled; its last blanked one is empty.
        const int filled = rank == 5 ? 2 : 8;
        const QString filledMaterial = plate.meshObject(filled)->faceGroup(0)->materialName;
        const QString blankMaterial =
            plate.meshObject(choice.blankObjects.front())->faceGroup(0)->materialName;
        EXPECT_EQ(blankMaterial, choice.blankMaterial);
        // An empty place must be at most two thirds as bright as a filled one: 1.5 times its
        // brightness still stays below the filled one.
        EXPECT_LT(brightness(blankMaterial) * 1.5f, brightness(filledMaterial)) << "rank " << rank;
    }
}

TEST_F(DutyWindow, CameraTrackBarsMoveTheCameraWhileVisible) {
    // Changes while the window is visible update labels and camera at once.
    w().TrackBar_CamX->setValue(-1000);
    w().TrackBar_TargetZ->setValue(500);
    EXPECT_EQ(w().Label_Cam_Pos_X->text(), QStringLiteral("X: -100"));
    EXPECT_EQ(w().Label_Cam_Target_Z->text(), QStringLiteral("Z: 50"));
    // -1000 tenths give X -100; Y and Z stay at the designed -1331.1 and 209.
    const QVector3D camera(-100, -1331.1f, 209);
    ExpectNear(w().GLCamera_Main->position(), camera);
    // The camera looks from its place to the target (0, -12.8, 50), the target Z bar of 500 being
    // 50 units.
    ExpectNear(w().GLCamera_Main->direction(), (QVector3D(0, -12.8f, 50) - camera).normalized());
    // The camera is kept level: its right vector lies in the horizontal plane.
    EXPECT_NEAR(w().GLCamera_Main->right().z(), 0, 1e-5);

    // Hidden: neither labels nor camera follow.
    FormDuty->hide();
    w().TrackBar_CamX->setValue(3000);
    EXPECT_EQ(w().Label_Cam_Pos_X->text(), QStringLiteral("X: -100"));
    ExpectNear(w().GLCamera_Main->position(), camera);
}

TEST_F(DutyWindow, ResetCameraSetsTheDesignedViewAndLabels) {
    w().TrackBar_CamY->setValue(-5000);
    w().TrackBar_TargetX->setValue(77);
    // A real click on the button, not a direct call, so the button must be connected.
    w().Button_ResetCam->click();
    EXPECT_EQ(labelTexts({w().Label_Cam_Pos_X, w().Label_Cam_Pos_Y, w().Label_Cam_Pos_Z,
                          w().Label_Cam_Target_X, w().Label_Cam_Target_Y, w().Label_Cam_Target_Z}),
              QStringList({"X: -260.8", "Y: -1331.1", "Z: 209", "X: 0", "Y: -12.8", "Z: 2.8"}));
    ExpectNear(w().GLCamera_Main->position(), QVector3D(-260.8f, -1331.1f, 209));
}

TEST_F(DutyWindow, LightTrackBarsMoveTheLightExceptDuringARightDrag) {
    // 10000 tenths give Z 1000, while X and Y stay at the designed 1518.5 and -647.4.
    w().TrackBar_LightZ->setValue(10000);
    EXPECT_EQ(w().Label_Light_Pos_Z->text(), QStringLiteral("Z: 1000"));
    ExpectNear(w().GLCamera_Light->position(), QVector3D(1518.5f, -647.4f, 1000));

    sendMouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {200, 200});
    // A right press switches the viewer to the light's camera for the duration of the drag.
    EXPECT_EQ(w().GLSceneViewer->camera(), w().GLCamera_Light);
    w().TrackBar_LightX->setValue(0);
    EXPECT_EQ(w().Label_Light_Pos_X->text(), QStringLiteral("X: 0"));
    // During the drag the bar updates its label but does not move the light, whose X stays at
    // 1518.5.
    EXPECT_NEAR(w().GLCamera_Light->position().x(), 1518.5f, 1e-3);

    // The drag orbits the light around the uniform and writes its place into the track bars.
    const float distance = w().GLCamera_Light->position().length();
    sendMouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, {160, 200});
    const QVector3D moved = w().GLCamera_Light->position();
    // The orbit keeps the light's distance from the origin to within one part in ten thousand.
    EXPECT_NEAR(moved.length(), distance, distance * 1e-4);
    // The bars are written from the light's new place, converted back to tenths.
    EXPECT_EQ(w().TrackBar_LightX->value(), TrackBarPosition(moved.x(), 0.1));
    EXPECT_EQ(w().TrackBar_LightY->value(), TrackBarPosition(moved.y(), 0.1));
    sendMouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {160, 200});
    // The release returns the viewer to the main camera.
    EXPECT_EQ(w().GLSceneViewer->camera(), w().GLCamera_Main);
}

TEST_F(DutyWindow, MouseLookTurnsALevelCameraAndSyncsTheTrackBars) {
    const QVector3D position = w().GLCamera_Main->position();
    const QVector3D direction = w().GLCamera_Main->direction();
    sendMouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {200, 260});
    EXPECT_TRUE(w().MouseNavigationInProgress());
    // A move of one pixel on each axis does not turn the view.
    sendMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {201, 261}); // one pixel: no turn
    ExpectNear(w().GLCamera_Main->direction(), direction, 1e-5f);

    sendMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {241, 241});
    const QVector3D turned = w().GLCamera_Main->direction();
    EXPECT_GT((turned - direction).length(), 0.1f);
    // After turning, the camera is still level: its right vector has no vertical part.
    EXPECT_NEAR(w().GLCamera_Main->right().z(), 0, 1e-4);
    ExpectNear(w().GLCamera_Main->position(), position);
    // Track bars: the camera, and the point of the line of sight nearest to the origin.
    const NavVector p{position.x(), position.y(), position.z()};
    const NavVector d{turned.x(), turned.y(), turned.z()};
    // The target bars are set to the point of the new sight line nearest the origin, in tenths,
    // not to the old target.
    const TrackBarTriple lookAt = TrackBarPositions(NearestSightPoint(p, d), 0.1);
    // The camera bars keep the designed -260.8, -1331.1 and 209, because looking around does not
    // move the camera.
    EXPECT_EQ(w().TrackBar_CamX->value(), -2608);
    EXPECT_EQ(w().TrackBar_CamY->value(), -13311);
    EXPECT_EQ(w().TrackBar_CamZ->value(), 2090);
    EXPECT_EQ((TrackBarTriple{w().TrackBar_TargetX->value(), w().TrackBar_TargetY->value(),
                              w().TrackBar_TargetZ->value()}),
              lookAt);
    EXPECT_EQ(w().Label_Cam_Target_X->text(), TrackBarCaption('X', lookAt.x, 0.1));
    // The synced track bars did not move the camera off its turned line of sight.
    ExpectNear(w().GLCamera_Main->direction(), turned, 1e-5f);

    // The release ends the navigation, so keys and drags stop acting as navigation.
    sendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {241, 241});
    EXPECT_FALSE(w().MouseNavigationInProgress());
}

TEST_F(DutyWindow, KeysMoveTheCameraOnlyDuringANavigation) {
    const QVector3D start = w().GLCamera_Main->position();
    const QVector3D forward = w().GLCamera_Main->direction();
    // Without a navigation in progress, W leaves the camera where it is.
    sendKey(Qt::Key_W);
    ExpectNear(w().GLCamera_Main->position(), start);

    sendMouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {200, 260});
    sendKey(Qt::Key_W);
    sendKey(Qt::Key_W);
    // Each step is 4 units: two W steps move 8 forward, and one S takes back 4.
    ExpectNear(w().GLCamera_Main->position(), start + forward * 8);
    sendKey(Qt::Key_S);
    ExpectNear(w().GLCamera_Main->position(), start + forward * 4);
    // E moves along the camera's up and D along its right, 4 units each.
    sendKey(Qt::Key_E);
    const QVector3D up = w().GLCamera_Main->up();
    ExpectNear(w().GLCamera_Main->position(), start + forward * 4 + up * 4);
    sendKey(Qt::Key_D);
    const QVector3D now = w().GLCamera_Main->position();
    ExpectNear(now, start + forward * 4 + up * 4 + w().GLCamera_Main->right() * 4);
    // Key moves are written back into the camera bars, in tenths.
    EXPECT_EQ(w().TrackBar_CamX->value(), TrackBarPosition(now.x(), 0.1));
    EXPECT_EQ(w().TrackBar_CamY->value(), TrackBarPosition(now.y(), 0.1));
    EXPECT_EQ(w().TrackBar_CamZ->value(), TrackBarPosition(now.z(), 0.1));
    sendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {200, 260});
}

// The wheel moves the camera along its line of sight as W and S do, several key steps a notch,
// and keeps the view's direction; the track bars show the new place.
TEST_F(DutyWindow, TheWheelMovesTheCameraAlongItsView) {
    const QVector3D start = w().GLCamera_Main->position();
    const QVector3D forward = w().GLCamera_Main->direction();
    const auto wheel = [this](int delta) {
        const QPointF at(200, 260);
        QWheelEvent event(at, w().GLSceneViewer->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w().GLSceneViewer, &event);
    };
    // One 120-unit notch moves as far as WheelKeySteps key steps of 4 units.
    const float notch = 4.0f * WheelKeySteps;
    wheel(120);
    ExpectNear(w().GLCamera_Main->position(), start + forward * notch, 0.2f);
    ExpectNear(w().GLCamera_Main->direction(), forward, 1e-3f);
    const QVector3D placed(w().TrackBar_CamX->value() * 0.1f, w().TrackBar_CamY->value() * 0.1f,
                           w().TrackBar_CamZ->value() * 0.1f);
    // The camera's new place matches the bars times 0.1 within 1e-3.
    ExpectNear(w().GLCamera_Main->position(), placed);
    // Half notches of a fine wheel add up; turning back returns.
    wheel(60);
    // A single half notch leaves the camera where it was; the second one completes a notch.
    ExpectNear(w().GLCamera_Main->position(), start + forward * notch, 0.2f);
    wheel(60);
    ExpectNear(w().GLCamera_Main->position(), start + forward * notch * 2, 0.3f);
    // -240 is two notches back, returning to the start.
    wheel(-240);
    ExpectNear(w().GLCamera_Main->position(), start, 0.4f);
    ExpectNear(w().GLCamera_Main->direction(), forward, 1e-3f);

    // During a navigation it moves as the keys do.
    sendMouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {200, 260});
    const QVector3D held = w().GLCamera_Main->position();
    wheel(-120);
    // During a navigation the wheel moves back along the current direction by one notch.
    ExpectNear(w().GLCamera_Main->position(), held - w().GLCamera_Main->direction() * notch, 0.2f);
    sendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {200, 260});
}

TEST_F(DutyWindow, AltDragOrbitsAroundTheUniformAndLooksAtTheOriginAfterwards) {
    const float distance = w().GLCamera_Main->position().length();
    sendMouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {200, 260});
    // Only the move carries Alt, not the press, and that is enough to orbit instead of look.
    sendMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {100, 240}, Qt::AltModifier);
    const QVector3D orbited = w().GLCamera_Main->position();
    // The camera looks at the uniform it orbits, standing upright.
    ExpectNear(w().GLCamera_Main->direction(), (-orbited).normalized(), 1e-4f);
    EXPECT_NEAR(orbited.length(), distance, distance * 1e-4);
    // The camera moved more than 100 units from the designed place, so an orbit took place.
    EXPECT_GT((orbited - QVector3D(-260.8f, -1331.1f, 209)).length(), 100);
    EXPECT_EQ(w().TrackBar_CamX->value(), TrackBarPosition(orbited.x(), 0.1));

    sendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {100, 240});
    // The release clears any target object and sets the look-at bars to the origin.
    EXPECT_EQ(w().GLCamera_Main->targetObject(), nullptr);
    EXPECT_EQ((TrackBarTriple{w().TrackBar_TargetX->value(), w().TrackBar_TargetY->value(),
                              w().TrackBar_TargetZ->value()}),
              (TrackBarTriple{0, 0, 0}));
    EXPECT_EQ(w().Label_Cam_Target_Y->text(), QStringLiteral("Y: 0"));
    // The camera stands where the track bars put it and looks at the origin.
    const QVector3D placed(w().TrackBar_CamX->value() * 0.1f, w().TrackBar_CamY->value() * 0.1f,
                           w().TrackBar_CamZ->value() * 0.1f);
    ExpectNear(w().GLCamera_Main->position(), placed);
    ExpectNear(w().GLCamera_Main->direction(), (-placed).normalized(), 1e-4f);
}

TEST_F(DutyWindow, ColourEditsColourTheLightsAndTheBackground) {
    // The environment lights shine in the edit's colour from the start, as the scene file has
    // it (not the same colour with red and blue swapped).
    const QVector3D env = QVector3D(0x80, 0x76, 0x6C) / 255.0f; // $006C7680
    EXPECT_EQ(w().ColorEdit_EnvLight->colorText(), QStringLiteral("$006C7680"));
    // Light 0 starts in the edit's colour; 0x80 is the red part of the colour text.
    ExpectNear(w().GLLightSources[0]->diffuse().toVector3D(), env);
    w().ColorEdit_EnvLight->setSelectedColor(Qt::green);
    // A new colour from the edit reaches the environment lights, seen here on light 2's specular.
    ExpectNear(w().GLLightSources[2]->specular().toVector3D(), QVector3D(0, 1, 0));
    // Reset Colours brings back the environment colour on every light, diffuse and specular alike.
    w().Button_ResetColours->click();
    for (scene3d::LightSource* light : w().GLLightSources) {
        ExpectNear(light->diffuse().toVector3D(), env);
        ExpectNear(light->specular().toVector3D(), env);
    }
    // The reset background is red at 32 of 255, the same colour the edit shows as $00000020.
    ExpectNear(w().GLSceneViewer->backgroundColor().toVector3D(), QVector3D(32 / 255.0f, 0, 0));
    w().ColorEdit_SpotLight->setSelectedColor(QColor(255, 0, 0));
    // The spot light's diffuse and specular both follow its edit.
    ExpectNear(w().GLLightSource->diffuse().toVector3D(), QVector3D(1, 0, 0));
    ExpectNear(w().GLLightSource->specular().toVector3D(), QVector3D(1, 0, 0));
    w().Button_ResetColours->click();
    ExpectNear(w().GLLightSource->diffuse().toVector3D(), QVector3D(1, 1, 1));
    EXPECT_EQ(w().ColorEdit_Bg->colorText(), QStringLiteral("$00000020"));
}

TEST_F(DutyWindow, WidthDecidesTheHeightAndResetRestoresTheOptions) {
    // 161 is accepted as 160, and the height becomes 213, four thirds of 160 rounded down.
    w().SpinEdit_Width->setValue(161);
    EXPECT_EQ(w().SpinEdit_Width->value(), 160);
    EXPECT_EQ(w().SpinEdit_Height->value(), 213);
    w().SpinEdit_Width->setValue(800);
    EXPECT_EQ(w().SpinEdit_Height->value(), 1066);
    w().SpinEdit_Quality->setValue(3);
    w().CheckBox_AA->setChecked(false);
    w().CheckBox_Mosaic->setChecked(true);
    w().ComboBox_Cloth->setCurrentIndex(4);
    // Reset POV restores width 640, height 853, quality 9, anti-aliasing on, mosaic off and cloth
    // 0.
    w().Button_ResetPOV->click();
    EXPECT_EQ(w().SpinEdit_Width->value(), 640);
    EXPECT_EQ(w().SpinEdit_Height->value(), 853);
    EXPECT_EQ(w().SpinEdit_Quality->value(), 9);
    EXPECT_TRUE(w().CheckBox_AA->isChecked());
    EXPECT_FALSE(w().CheckBox_Mosaic->isChecked());
    EXPECT_EQ(w().ComboBox_Cloth->currentIndex(), 0);
}

TEST_F(DutyWindow, CloseButtonsCloseTheWindow) {
    // Both the button click and a direct call of its handler must hide the window.
    w().Button_Close->click();
    EXPECT_FALSE(w().isVisible());
    w().show();
    w().Button_CloseClick();
    EXPECT_FALSE(w().isVisible());
}

TEST_F(DutyWindow, SlowDragTurnsAsFarAsAFastOneOfTheSameLength) {
    // What each kind of drag moves, and how near a slow drag must come to a fast one; a slow
    // drag is sixty moves of one pixel (or of one pixel and a half), a fast one a single move over
    // the same way. Along one axis, so that the turns of the slow drag add up exactly.
    struct Case {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        QVector3D (*watched)();
        QPoint offset;
        float tolerance;
    };
    // Tolerances differ by kind: turns are in degrees, orbits and light moves in scene units.
    const Case cases[] = {
        {"look around", Qt::LeftButton, Qt::NoModifier, lookHeading, {60, 0}, 0.25f},
        {"look up", Qt::LeftButton, Qt::NoModifier, lookElevation, {0, -60}, 0.25f},
        {"orbit with Alt", Qt::LeftButton, Qt::AltModifier, cameraPosition, {-60, 0}, 1.5f},
        {"orbit with the middle button", Qt::MiddleButton, Qt::NoModifier, cameraPosition, {90, 0}, 1.5f},
        {"light", Qt::RightButton, Qt::NoModifier, lightPosition, {0, 90}, 2.5f},
    };
    for (const Case& c : cases) {
        // SetUp is called by hand so that each drag starts from the designed view and light.
        SetUp();
        const QVector3D before = c.watched();
        drag(c.button, c.modifiers, {200, 260}, c.offset, 1);
        const QVector3D fast = c.watched();
        SetUp();
        // Sixty small moves covering the same distance as the single fast move.
        drag(c.button, c.modifiers, {200, 260}, c.offset, 60);
        const QVector3D slow = c.watched();
        // The fast drag must move more than twenty tolerances, so a drag that does nothing cannot
        // pass the closeness check.
        EXPECT_FALSE(Close(fast, before, c.tolerance * 20)) << c.name << ": the fast drag moves nothing";
        EXPECT_TRUE(Close(slow, fast, c.tolerance))
            << c.name << ": slow " << Text(slow) << ", fast " << Text(fast);
    }
}

TEST_F(DutyWindow, MiddleDragOrbitsAroundTheUniformLikeAnAltDrag) {
    // The navigation help text must mention the middle drag.
    EXPECT_TRUE(w().NavigationHelp->text().contains(QStringLiteral("middle drag")));
    const float distance = cameraPosition().length();
    sendMouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {200, 260});
    EXPECT_TRUE(w().MouseNavigationInProgress());
    sendMouse(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, {100, 240});
    const QVector3D orbited = cameraPosition();
    ExpectNear(w().GLCamera_Main->direction(), (-orbited).normalized(), 1e-4f);
    // The middle-button orbit keeps the camera's distance from the origin, as the Alt orbit does.
    EXPECT_NEAR(orbited.length(), distance, distance * 1e-4);
    EXPECT_GT((orbited - QVector3D(-260.8f, -1331.1f, 209)).length(), 100);
    // Released, it ends as an Alt-drag does: the look-at point goes to the origin.
    sendMouse(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, {100, 240});
    EXPECT_FALSE(w().MouseNavigationInProgress());
    EXPECT_EQ(w().GLCamera_Main->targetObject(), nullptr);
    EXPECT_EQ((TrackBarTriple{w().TrackBar_TargetX->value(), w().TrackBar_TargetY->value(),
                              w().TrackBar_TargetZ->value()}),
              (TrackBarTriple{0, 0, 0}));
}

TEST(DutyWindowCreation, MissingMeshStopsCreationWithAPlatformError) {
    QTemporaryDir empty;
    // An empty program folder has no mesh files, so creation must fail.
    SetProgramDirectory(empty.path());
    // Built directly rather than through the suite, so the shared window is not touched.
    TFormDuty window;
    EXPECT_THROW(window.FormCreate(), PlatformError);
    // Restores the built program folder before the test ends, so later window creation finds its
    // meshes.
    SetProgramDirectory(BuiltProgramDir());
}
