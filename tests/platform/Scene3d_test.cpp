/*
 * Checks the scene3d types directly, with nothing drawn. It covers a SceneObject's orientation set
 * as absolute angles, as relative rotations and as direction and up vectors, and the placing of
 * children in a parent's frame. It also covers camera orbiting, the view and projection matrices,
 * Navigator moves, material lookup, colour conversion, texture alpha and revisions, mesh
 * bookkeeping and a viewer holding a camera. Each test builds fresh objects, so no state carries
 * from one test to the next. The Near helper compares vectors by distance, so results of
 * floating-point trigonometry pass within a small tolerance.
 */
#include "platform/scene3d/Scene3d.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace scene3d;

namespace {

::testing::AssertionResult Near(const QVector3D& actual, const QVector3D& expected, float tolerance = 1e-4f) {
    // The length of the difference is compared, so one tolerance covers all three components
    // together. For example, (1, 0.00005, 0.00005) against (1, 0, 0) differs by about 0.00007 and
    // passes at the default 1e-4.
    if ((actual - expected).length() <= tolerance)
        return ::testing::AssertionSuccess();
    // Both vectors are printed, so a failing check shows which component is off.
    return ::testing::AssertionFailure()
           << "(" << actual.x() << ", " << actual.y() << ", " << actual.z() << ") is not (" << expected.x()
           << ", " << expected.y() << ", " << expected.z() << ")";
}

} // namespace

TEST(SceneObjectTest, AbsoluteAnglesRotateAboutTheCurrentLocalAxes) {
    // Each case has a name, a sequence of setter calls applied to a fresh object, and the unit
    // direction and up expected afterwards.
    struct Case {
        const char* what;
        void (*apply)(SceneObject&);
        QVector3D direction, up;
    };
    // A default object looks along +z with up along +y, as the last case shows. Each setter
    // rotates by the difference between the new angle and the stored one, about that axis as it
    // currently stands.
    const Case cases[] = {
        {"pitch 90 raises the direction to up",
         [](SceneObject& o) { o.setPitchAngle(90); },
         {0, 1, 0},
         {0, 0, -1}},
        {"turn 90 swings the direction to +x",
         [](SceneObject& o) { o.setTurnAngle(90); },
         {1, 0, 0},
         {0, 1, 0}},
        {"roll 90 tilts up to -x", [](SceneObject& o) { o.setRollAngle(90); }, {0, 0, 1}, {-1, 0, 0}},
        {"turn then pitch: pitch about the turned right axis",
         [](SceneObject& o) {
             // After the turn the direction is +x and the right axis has moved with it. The pitch
             // of 90 therefore tips the direction to +y and carries up to -x rather than to -z.
             o.setTurnAngle(90);
             o.setPitchAngle(90);
         },
         {0, 1, 0},
         {-1, 0, 0}},
        {"pitch then turn: turn about the pitched up axis",
         [](SceneObject& o) {
             // Pitching first leaves up at -z. The turn about that axis then swings the direction
             // from +y to +x, while up stays at -z.
             o.setPitchAngle(90);
             o.setTurnAngle(90);
         },
         {1, 0, 0},
         {0, 0, -1}},
        {"setting an angle again to its value changes nothing",
         [](SceneObject& o) {
             // Trace: 0 to 30 rotates by 30, 30 to 30 rotates by nothing, and 30 to 90 rotates by
             // the remaining 60. The object ends the same as after a single pitch of 90.
             o.setPitchAngle(30);
             o.setPitchAngle(30);
             o.setPitchAngle(90);
         },
         {0, 1, 0},
         {0, 0, -1}},
        {"setting the old angle back undoes a change",
         [](SceneObject& o) {
             // Going to -40 and back to 0 rotates by -40 and then +40 about the same roll axis,
             // which restores the start.
             o.setRollAngle(-40);
             o.setRollAngle(0);
         },
         {0, 0, 1},
         {0, 1, 0}},
    };
    // A new object for each case keeps one case's stored angles from leaking into the next.
    for (const Case& c : cases) {
        SceneObject o;
        c.apply(o);
        EXPECT_TRUE(Near(o.direction(), c.direction)) << c.what;
        EXPECT_TRUE(Near(o.up(), c.up)) << c.what;
    }
}

TEST(SceneObjectTest, RelativeRotationsAndTheStoredAngles) {
    SceneObject o;
    o.pitch(90);
    EXPECT_TRUE(Near(o.direction(), {0, 1, 0}));
    EXPECT_FLOAT_EQ(o.pitchAngle(), 90);

    SceneObject t;
    t.turn(90); // the other way round from TurnAngle
    EXPECT_TRUE(Near(t.direction(), {-1, 0, 0}));
    // The relative turn is stored with its sign flipped, so setting the turn angle back to 0
    // rotates by +90 and undoes the turn.
    EXPECT_FLOAT_EQ(t.turnAngle(), -90);
    t.setTurnAngle(0);
    EXPECT_TRUE(Near(t.direction(), {0, 0, 1}));

    SceneObject r;
    // A relative roll of 90 moves up to +x, the opposite sense of setRollAngle(90) in the test
    // above. Setting the roll angle to 0 still restores +y.
    r.roll(90);
    EXPECT_TRUE(Near(r.up(), {1, 0, 0}));
    r.setRollAngle(0);
    EXPECT_TRUE(Near(r.up(), {0, 1, 0}));

    SceneObject n;
    // 190 is stored as 190 - 360 = -170.
    n.setPitchAngle(190);
    EXPECT_FLOAT_EQ(n.pitchAngle(), -170);
}

TEST(SceneObjectTest, DirectionAndUpStayAtRightAngles) {
    SceneObject o;
    o.setUp({0, 1, 1}); // direction follows, tilted back
    EXPECT_TRUE(Near(o.up(), QVector3D(0, 1, 1).normalized()));
    EXPECT_TRUE(Near(o.direction(), QVector3D(0, -1, 1).normalized()));
    // Trace: the old up (0, 1, 1) less its projection 2/3 · (1, 1, 1) onto the new direction is
    // (-2/3, 1/3, 1/3), which is proportional to (-2, 1, 1).
    o.setDirection({1, 1, 1});
    EXPECT_NEAR(QVector3D::dotProduct(o.direction(), o.up()), 0, 1e-5);
    EXPECT_NEAR(o.direction().length(), 1, 1e-5);
    EXPECT_TRUE(
        Near(o.up(), QVector3D(-2, 1, 1).normalized())); // the old up, less its share along the direction
    // A direction along the current up (or an up along the direction) still gives unit vectors
    // at right angles.
    o.setUp(o.direction());
    EXPECT_NEAR(QVector3D::dotProduct(o.direction(), o.up()), 0, 1e-5);
    // A length of 5 is scaled down to 1. Up is rebuilt at right angles to the new +z direction.
    o.setDirection({0, 0, 5});
    EXPECT_TRUE(Near(o.direction(), {0, 0, 1}));
    EXPECT_NEAR(QVector3D::dotProduct(o.direction(), o.up()), 0, 1e-5);
    EXPECT_NEAR(o.up().length(), 1, 1e-5);
}

TEST(SceneObjectTest, ChildrenArePlacedInTheirParentsFrame) {
    Scene scene;
    auto* parent = scene.objects().addNewChild<DummyCube>("parent");
    parent->setPosition(10, 0, 0);
    parent->setTurnAngle(90); // direction +x, local x axis -z
    parent->setScale(2);
    auto* child = parent->addNewChild<SceneObject>("child");
    child->setPosition(0, 0, 5);
    // The child's local z runs along the parent's direction +x, scaled by 2. So (0, 0, 5) lands at
    // 10 + 2 · 5 = 20 on x.
    EXPECT_TRUE(Near(child->absolutePosition(), {20, 0, 0}));
    child->setPosition(1, 0, 0);
    // Local x maps to the parent's -z, scaled by 2, which gives (10, 0, -2).
    EXPECT_TRUE(Near(child->absolutePosition(), {10, 0, -2}));
    // The child's own default direction, +z, is carried by the parent's turn to +x.
    EXPECT_TRUE(Near(child->absoluteDirection(), {1, 0, 0}));
    child->setAbsolutePosition({10, 4, 0});
    // The inverse mapping: (10, 4, 0) less the parent's (10, 0, 0) is (0, 4, 0). The turn about y
    // leaves that unchanged, and halving it for the scale gives (0, 2, 0).
    EXPECT_TRUE(Near(child->position(), {0, 2, 0}));
    // Lookup by name finds a nested child, not only objects in the root list.
    EXPECT_EQ(scene.findObject("child"), child);
    // A nested object reports the scene that its root list belongs to.
    EXPECT_EQ(child->scene(), &scene);
}

TEST(CameraTest, MoveAroundTargetKeepsTheDistanceAndMovesByTheAngles) {
    Scene scene;
    auto* target = scene.objects().addNewChild<DummyCube>("target");
    target->setPosition(5, 5, 5);
    auto* camera = scene.objects().addNewChild<Camera>("camera");
    camera->setUp({0, 0, 1});
    camera->setPosition(5, -95, 5);

    camera->moveAroundTarget(10, 0); // no target yet: nothing moves
    EXPECT_TRUE(Near(camera->position(), {5, -95, 5}));

    camera->setTargetObject(target);
    camera->moveAroundTarget(0, 90); // a quarter turn about up
    // A quarter turn about the up axis +z carries the offset (0, -100, 0) to (100, 0, 0), so the
    // camera lands at (105, 5, 5).
    EXPECT_TRUE(Near(camera->position(), {105, 5, 5}, 1e-3f));
    camera->moveAroundTarget(0, -90);
    EXPECT_TRUE(Near(camera->position(), {5, -95, 5}, 1e-3f));
    camera->moveAroundTarget(30, 0); // from level to 30 degrees below
    // Thirty degrees down on an offset of length 100: the horizontal part shrinks to 100 · cos
    // 30°, about 86.6, and the height drops by 100 · sin 30° = 50.
    EXPECT_TRUE(Near(camera->position(), {5, 5 - 100 * std::cos(float(M_PI / 6)), 5 - 50}, 1e-3f));
    camera->moveAroundTarget(500, 0); // stops short of straight below
    // However far the pitch is pushed, the distance to the target stays 100.
    EXPECT_NEAR((camera->position() - target->position()).length(), 100, 1e-3);
    // A z below -94 puts the camera within 1 of the lowest point of the orbit, 5 - 100 = -95.
    EXPECT_LT(camera->position().z(), -94);
    // The orbit leaves the camera's up vector as set, even after the large pitch.
    EXPECT_TRUE(Near(camera->up(), {0, 0, 1}));
}

TEST(CameraTest, ViewLooksAtTheTargetOrAlongTheDirection) {
    Camera camera;
    camera.setPosition(0, -10, 0);
    camera.setUp({0, 0, 1});
    camera.setDirection({0, 1, 0});
    // With no target, the view looks along the direction. The origin, 10 ahead of the camera, maps
    // to 10 along -z in view space.
    EXPECT_TRUE(Near(camera.viewMatrix().map({0, 0, 0}), {0, 0, -10}));
    // (0, -10, 3) lies 3 along up from the camera, so it maps to view +y.
    EXPECT_TRUE(Near(camera.viewMatrix().map({0, -10, 3}), {0, 3, 0}));
    DummyCube target;
    target.setPosition(10, -10, 0);
    // A set target overrides the direction. The target, 10 along +x from the camera, now maps
    // straight ahead to (0, 0, -10).
    camera.setTargetObject(&target);
    EXPECT_TRUE(Near(camera.viewMatrix().map({10, -10, 0}), {0, 0, -10}));
}

TEST(CameraTest, FocalLengthSetsTheViewAngle) {
    Camera camera;
    camera.setFocalLength(115.470054626465f);
    camera.setDepthOfView(4000);
    // 400 x 533 view: near plane 115.47 * 2 * 96 / (25.4 * 533), half width 400 / (2 * 533).
    const float zNear = camera.nearPlane(400, 533);
    EXPECT_NEAR(zNear, 115.470054626465 * 192 / (25.4 * 533), 1e-5);
    // Half the width divided by the near distance gives the tangent of half the horizontal view
    // angle.
    const float tanHalfWidth = (400.0f / (2 * 533)) / zNear;
    const QMatrix4x4 p = camera.projectionMatrix(400, 533);
    // A point on that edge at any depth, here 1000 in front, must land on the right edge of clip
    // space, x = 1.
    const QVector3D edge = p.map(QVector3D(tanHalfWidth * 1000, 0, -1000));
    EXPECT_NEAR(edge.x(), 1, 1e-4);
    // The far plane lies depthOfView beyond the near plane, and a point on it maps to depth 1.
    EXPECT_NEAR(p.map(QVector3D(0, 0, -(zNear + 4000))).z(), 1, 1e-4);
    camera.setFocalLength(0.2f); // never below 1
    EXPECT_FLOAT_EQ(camera.focalLength(), 1);
}

TEST(NavigatorTest, TurnsAndMovesAboutTheObjectsOwnAxes) {
    Camera camera;
    camera.setUp({0, 0, 1});
    camera.setDirection({0, 1, 0}); // right is +x
    Navigator navigator(&camera);
    navigator.turnHorizontal(90); // positive turns to the right
    EXPECT_TRUE(Near(camera.direction(), {1, 0, 0}));
    navigator.turnHorizontal(-90);
    navigator.turnVertical(90); // positive looks up
    EXPECT_TRUE(Near(camera.direction(), {0, 0, 1}));
    // Looking up carries up onto the old backward direction, -y.
    EXPECT_TRUE(Near(camera.up(), {0, -1, 0}));
    navigator.turnVertical(-90);
    EXPECT_FLOAT_EQ(camera.turnAngle(), 0); // the stored angles stay
    EXPECT_FLOAT_EQ(camera.pitchAngle(), 0);
    // Moves follow the current axes. With both turns undone, forward is +y again.
    navigator.moveForward(10);
    EXPECT_TRUE(Near(camera.position(), {0, 10, 0}));
    // A negative sideways move goes left, along -x.
    navigator.strafeHorizontal(-4);
    EXPECT_TRUE(Near(camera.position(), {-4, 10, 0}));
    // A positive vertical move goes along up, +z.
    navigator.strafeVertical(3);
    EXPECT_TRUE(Near(camera.position(), {-4, 10, 3}));
}

TEST(MaterialTest, LibraryByIndexAndByName) {
    MaterialLibrary lib;
    LibMaterial* a = lib.add("Cloth");
    LibMaterial* b = lib.add("metal");
    EXPECT_EQ(lib.count(), 2);
    EXPECT_EQ(lib.material(0), a);
    // Indexes outside 0 to count - 1 give null on either side.
    EXPECT_EQ(lib.material(2), nullptr);
    EXPECT_EQ(lib.material(-1), nullptr);
    // Names match without regard to case, both for lookup and for the index.
    EXPECT_EQ(lib.materialByName("cloth"), a);
    EXPECT_EQ(lib.indexOf("METAL"), 1);
    // For a name that differs only in case, getOrAdd returns the existing entry instead of adding
    // another, so the count stays 2 until gold is added.
    EXPECT_EQ(lib.getOrAdd("Metal"), b);
    LibMaterial* gold = lib.getOrAdd("gold");
    // A new name is appended at the next index, 2.
    EXPECT_EQ(gold, lib.material(2));
    EXPECT_EQ(lib.materialByName("none"), nullptr);
}

TEST(MaterialTest, WindowsColourNumbers) {
    const Color4 c = ColorFromWinColor(0x002F3850, 0.5f); // blue 0x2F, green 0x38, red 0x50
    EXPECT_FLOAT_EQ(c.x(), 0x50 / 255.0f);
    EXPECT_FLOAT_EQ(c.y(), 0x38 / 255.0f);
    EXPECT_FLOAT_EQ(c.z(), 0x2F / 255.0f);
    // The second argument becomes the alpha unchanged.
    EXPECT_FLOAT_EQ(c.w(), 0.5f);
}

TEST(MaterialTest, ImageAlphaModes) {
    QImage picture(3, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(10, 20, 30)); // top-left colour
    picture.setPixel(1, 0, qRgb(0, 0, 0));
    picture.setPixel(2, 0, qRgb(10, 20, 30));
    struct Case {
        ImageAlpha mode;
        int alpha[3];
    };
    // Expected alpha for each pixel. The top-left colour (10, 20, 30) is cleared wherever it
    // appears in the top-left mode, and pure black is cleared in the super-black mode.
    // AlphaFromIntensity gives 20 for (10, 20, 30), which is both its mean and its green value.
    const Case cases[] = {
        {ImageAlpha::Default, {255, 255, 255}},
        {ImageAlpha::TopLeftPointColorTransparent, {0, 255, 0}},
        {ImageAlpha::SuperBlackTransparent, {255, 0, 255}},
        {ImageAlpha::AlphaFromIntensity, {20, 0, 20}},
    };
    for (const Case& c : cases) {
        Texture t;
        t.setImage(picture);
        // The mode is a public field that is set after setImage and still takes effect in
        // imageWithAlpha.
        t.imageAlpha = c.mode;
        const QImage out = t.imageWithAlpha();
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(qAlpha(out.pixel(x, 0)), c.alpha[x]) << static_cast<int>(c.mode) << " pixel " << x;
            // Only alpha may change: in every mode the low 24 colour bits must equal those of the
            // source pixel.
            EXPECT_EQ(out.pixel(x, 0) & 0xFFFFFF, picture.pixel(x, 0) & 0xFFFFFF);
        }
    }
}

TEST(MaterialTest, EveryNewPictureGetsANewRevision) {
    Texture a, b;
    a.setImage(QImage(1, 1, QImage::Format_RGB32));
    b.setImage(QImage(1, 1, QImage::Format_RGB32));
    const auto first = a.imageRevision();
    // Revisions are distinct across textures, not just within one texture.
    EXPECT_NE(first, b.imageRevision());
    a.setImage(QImage(2, 2, QImage::Format_RGB32));
    // A later image gets a larger revision.
    EXPECT_GT(a.imageRevision(), first);
    // A file that cannot be read makes loadImage return false.
    EXPECT_FALSE(a.loadImage("/nonexistent/picture.gif"));
}

TEST(FreeFormTest, MeshObjectsFaceGroupsAndRevisions) {
    FreeForm mesh;
    MeshObject* mo = mesh.addMeshObject("part");
    mo->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // A face group pairs a material name with a flat list of indices; three indices make one
    // triangle.
    mo->faceGroups.push_back({"red", {0, 1, 2}});
    EXPECT_EQ(mesh.meshObject(0), mo);
    EXPECT_EQ(mesh.meshObject(1), nullptr);
    EXPECT_EQ(mo->faceGroup(0)->materialName, "red");
    EXPECT_EQ(mo->faceGroup(1), nullptr);
    EXPECT_EQ(mo->triangleCount(), 1);
    const auto geometry = mo->geometryRevision();
    // Translating moves every vertex and changes the geometry revision, so a holder of the old
    // revision can tell that the vertices changed.
    mo->translate({0, 1.6f, 0});
    EXPECT_TRUE(Near(mo->vertices[2], {0, 2.6f, 0}));
    EXPECT_NE(mo->geometryRevision(), geometry);
    QVector3D lo, hi;
    // The box spans the vertices of the mesh objects. After the shift, its top corner is (1, 2.6,
    // 0).
    ASSERT_TRUE(mesh.boundingBox(lo, hi));
    EXPECT_TRUE(Near(hi, {1, 2.6f, 0}));
    const auto revision = mesh.structureRevision();
    // Calling structureChanged changes the structure revision on demand.
    mesh.structureChanged();
    EXPECT_NE(mesh.structureRevision(), revision);
    const auto uid = mo->uid();
    mesh.clearMeshObjects();
    EXPECT_EQ(mesh.meshObjectCount(), 0);
    EXPECT_NE(mesh.addMeshObject()->uid(), uid); // a new object is never taken for an old one
}

TEST(SceneViewerTest, WorksWithoutDrawing) {
    Scene scene;
    auto* camera = scene.objects().addNewChild<Camera>("cam");
    SceneViewer viewer(&scene);
    viewer.setCamera(camera);
    viewer.setBackgroundColor(ColorFromWinColor(0x200000));
    camera->setPosition(1, 2, 3); // the graph changes whatever the view can do
    EXPECT_TRUE(Near(camera->position(), {1, 2, 3}));
    // The viewer hands back the same camera pointer it was given.
    EXPECT_EQ(viewer.camera(), camera);
}
