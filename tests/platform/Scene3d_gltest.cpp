#include "platform/scene3d/Scene3d.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace scene3d;

namespace {

// A square of side 2 centred on the origin in the x/z plane, facing -y (towards the camera).
void AddSquare(FreeForm& mesh, const QString& material, float y = 0) {
    MeshObject* mo = mesh.addMeshObject("square");
    mo->vertices = {{-1, y, -1}, {1, y, -1}, {1, y, 1}, {-1, y, 1}};
    mo->normals.assign(4, QVector3D(0, -1, 0));
    mo->texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mo->faceGroups.push_back({material, {0, 1, 2, 0, 2, 3}});
    mesh.structureChanged();
}

bool Close(QRgb actual, QColor expected, int tolerance = 12) {
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

std::string Text(QRgb c) {
    return "(" + std::to_string(qRed(c)) + ", " + std::to_string(qGreen(c)) + ", " +
           std::to_string(qBlue(c)) + ")";
}

// A camera 10 units in front of the square, looking at it along +y with z up; a white light at
// the camera; a dark blue background.
class SceneViewerGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = scene.objects().addNewChild<Camera>("camera");
        camera->setPosition(0, -10, 0);
        camera->setUp({0, 0, 1});
        camera->setDirection({0, 1, 0});
        camera->setFocalLength(20); // the square fills the middle half of the view
        camera->setDepthOfView(100);
        auto* light = camera->addNewChild<LightSource>("light");
        light->setDiffuse({1, 1, 1, 1});
        light->setSpecular({0, 0, 0, 1});
        mesh = scene.objects().addNewChild<FreeForm>("mesh");
        mesh->setMaterialLibrary(&library);
        viewer = std::make_unique<SceneViewer>(&scene, nullptr, 0);
        viewer->setCamera(camera);
        viewer->resize(64, 64);
        viewer->setBackgroundColor(ColorFromWinColor(0x00400000)); // blue 64
        viewer->setAmbientColor({0, 0, 0, 1});
    }

    QImage render() {
        viewer->show();
        QApplication::processEvents();
        return viewer->renderToImage();
    }

    Scene scene;
    MaterialLibrary library;
    Camera* camera = nullptr;
    FreeForm* mesh = nullptr;
    std::unique_ptr<SceneViewer> viewer;
};

} // namespace

TEST_F(SceneViewerGlTest, DrawsALitColouredMeshOnTheBackground) {
    LibMaterial* red = library.add("red");
    red->material.ambient = {0, 0, 0, 1};
    red->material.diffuse = {1, 0, 0, 1};
    AddSquare(*mesh, "red");
    const QImage image = render();
    ASSERT_FALSE(image.isNull()) << "no OpenGL";
    ASSERT_EQ(image.width(), 64);
    const QRgb centre = image.pixel(32, 32);
    EXPECT_TRUE(Close(centre, QColor(255, 0, 0))) << Text(centre);
    const QRgb corner = image.pixel(1, 1);
    EXPECT_TRUE(Close(corner, QColor(0, 0, 64), 2)) << Text(corner);

    // Colours change without a new upload of the geometry; hiding the object shows the background.
    const int uploads = viewer->geometryUploads();
    red->material.diffuse = {0, 1, 0, 1};
    const QRgb green = render().pixel(32, 32);
    EXPECT_TRUE(Close(green, QColor(0, 255, 0))) << Text(green);
    EXPECT_EQ(viewer->geometryUploads(), uploads);
    mesh->setVisible(false);
    EXPECT_TRUE(Close(render().pixel(32, 32), QColor(0, 0, 64), 2));
    mesh->setVisible(true);
    mesh->meshObject(0)->translate({0, 1, 0});
    render();
    EXPECT_EQ(viewer->geometryUploads(), uploads + 1);
}

TEST_F(SceneViewerGlTest, LightsAndBackFaces) {
    LibMaterial* white = library.add("white");
    white->material.ambient = {0, 0, 0, 1};
    white->material.diffuse = {1, 1, 1, 1};
    AddSquare(*mesh, "white");
    auto* light = static_cast<LightSource*>(scene.findObject("light"));
    light->setDiffuse({0.5f, 0.5f, 0.5f, 1});
    EXPECT_TRUE(Close(render().pixel(32, 32), QColor(128, 128, 128))) << Text(render().pixel(32, 32));
    light->setShining(false);
    viewer->setAmbientColor({0.2f, 0.2f, 0.2f, 1});
    white->material.ambient = {1, 1, 1, 1};
    EXPECT_TRUE(Close(render().pixel(32, 32), QColor(51, 51, 51))) << Text(render().pixel(32, 32));
    // Seen from behind, a culled square vanishes and an unculled one is drawn.
    camera->setPosition(0, 10, 0);
    camera->setDirection({0, -1, 0});
    EXPECT_TRUE(Close(render().pixel(32, 32), QColor(0, 0, 64), 2));
    white->material.faceCulling = FaceCulling::None;
    EXPECT_TRUE(Close(render().pixel(32, 32), QColor(51, 51, 51))) << Text(render().pixel(32, 32));
}

TEST_F(SceneViewerGlTest, TexturesWithTransparentKeyColours) {
    // Left half black, right half white: super-black makes the left half show the background.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    LibMaterial* decal = library.add("decal");
    decal->material.ambient = {0, 0, 0, 1};
    decal->material.diffuse = {1, 1, 0, 1}; // modulated: white texels show yellow
    decal->material.blendingMode = BlendingMode::Transparency;
    Texture& t = decal->material.texture;
    t.setImage(picture);
    t.disabled = false;
    t.mode = TextureMode::Modulate;
    t.imageAlpha = ImageAlpha::SuperBlackTransparent;
    t.minFilter = MinFilter::Nearest;
    t.magFilter = MagFilter::Nearest;
    AddSquare(*mesh, "decal");
    QImage image = render();
    EXPECT_TRUE(Close(image.pixel(24, 32), QColor(0, 0, 64), 2)) << Text(image.pixel(24, 32));
    EXPECT_TRUE(Close(image.pixel(40, 32), QColor(255, 255, 0))) << Text(image.pixel(40, 32));
    // The top-left colour (black here) is the key: the same picture as before.
    t.imageAlpha = ImageAlpha::TopLeftPointColorTransparent;
    image = render();
    EXPECT_TRUE(Close(image.pixel(24, 32), QColor(0, 0, 64), 2)) << Text(image.pixel(24, 32));
    // An offset of half the picture shifts the white half to the left.
    t.wrap = true;
    t.offset = {0.5f, 0};
    image = render();
    EXPECT_TRUE(Close(image.pixel(24, 32), QColor(255, 255, 0))) << Text(image.pixel(24, 32));
    EXPECT_TRUE(Close(image.pixel(40, 32), QColor(0, 0, 64), 2)) << Text(image.pixel(40, 32));
}

TEST_F(SceneViewerGlTest, AntiAliasedViewDrawsToo) {
    SceneViewer smooth(&scene, nullptr, 2);
    smooth.setCamera(camera);
    smooth.resize(64, 64);
    smooth.setBackgroundColor(ColorFromWinColor(0x00400000));
    LibMaterial* red = library.add("red");
    red->material.diffuse = {1, 0, 0, 1};
    red->material.ambient = {0, 0, 0, 1};
    AddSquare(*mesh, "red");
    smooth.show();
    QApplication::processEvents();
    const QImage image = smooth.renderToImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(Close(image.pixel(32, 32), QColor(255, 0, 0))) << Text(image.pixel(32, 32));
    EXPECT_TRUE(Close(image.pixel(1, 1), QColor(0, 0, 64), 2)) << Text(image.pixel(1, 1));
}

TEST_F(SceneViewerGlTest, SeparateSpecularColourShowsHighlightsOnDarkTextures) {
    QImage black(2, 2, QImage::Format_RGB32);
    black.fill(Qt::black);
    LibMaterial* shiny = library.add("shiny");
    shiny->material.ambient = {0, 0, 0, 1};
    shiny->material.diffuse = {1, 1, 1, 1};
    shiny->material.specular = {1, 1, 1, 1};
    shiny->material.shininess = 0; // the highlight covers the whole lit face
    shiny->material.texture.setImage(black);
    shiny->material.texture.disabled = false;
    shiny->material.texture.mode = TextureMode::Modulate;
    static_cast<LightSource*>(scene.findObject("light"))->setSpecular({1, 1, 1, 1});
    AddSquare(*mesh, "shiny");
    int frames = 0;
    QObject::connect(viewer.get(), &SceneViewer::beforeRender, [&] { ++frames; });
    EXPECT_TRUE(Close(render().pixel(32, 32), QColor(0, 0, 0), 2)); // the texture darkens everything
    viewer->setSeparateSpecularColor(true);
    EXPECT_TRUE(Close(render().pixel(32, 32), QColor(255, 255, 255))) << Text(render().pixel(32, 32));
    EXPECT_GE(frames, 2);
}

TEST_F(SceneViewerGlTest, GlassBlendsWithWhatLiesBehind) {
    LibMaterial* glass = library.add("glass");
    glass->material.ambient = {0, 0, 0, 1};
    glass->material.diffuse = {1, 1, 1, 0.5f};
    glass->material.blendingMode = BlendingMode::Transparency;
    glass->material.faceCulling = FaceCulling::None;
    AddSquare(*mesh, "glass");
    const QRgb c = render().pixel(32, 32);
    EXPECT_TRUE(Close(c, QColor(128, 128, 160))) << Text(c); // half white over blue 64
}
