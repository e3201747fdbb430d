// The helmet mesh in the preview (OpenGL, with the materials set up as the helmet designer sets
// them) and the ray-traced scene, seen from the same default camera, show the helmet in the same
// place: neither mirrored nor differently framed.
#include "HelmetSamplePictures.h"
#include "PovRender.h"
#include "designer/MeshScrambler.h"
#include "designer/ScrambledMesh.h"
#include "platform/GifWriter.h"
#include "platform/scene3d/Scene3d.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#ifdef KAV2_POVRAY

using namespace scene3d;

namespace {

// Main and Background also appear in the POV-Ray values below, each channel divided by 255:
// 200/255 gives 0.784 and 69/255 gives 0.270. Background is both the preview's clear colour and
// what Silhouette compares against.
const QColor Main(200, 20, 20), Decoration(230, 220, 180), Background(69, 78, 112);

// Pixels that differ from the plain background.
std::vector<bool> Silhouette(const QImage& image) {
    // One entry per pixel, row by row, so two masks can be compared index by index only when both
    // pictures are 399 x 343, as both are made here.
    std::vector<bool> mask;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            // A pixel counts as helmet when its channels together differ from the background by
            // more than 24. For example (80, 85, 120) gives 11 + 7 + 8 = 26 and counts.
            mask.push_back(std::abs(qRed(p) - Background.red()) + std::abs(qGreen(p) - Background.green()) +
                               std::abs(qBlue(p) - Background.blue()) >
                           24);
        }
    return mask;
}

} // namespace

TEST(HelmetPreviewMatch, PreviewAndRenderShowTheSameHelmet) {
    QTemporaryDir dir;
    // The test later writes helmtex.bmp, nametag.gif and helmet.pov, so it works in a temporary
    // copy and leaves the built data folder unchanged.
    ASSERT_TRUE(CopyFolder(BuiltProgramDir() + QStringLiteral("data"), dir.path()));
    const QString data = dir.path();

    // The preview: mesh, materials as the designer sets them, default camera and light.
    Scene scene;
    MaterialLibrary library;
    auto* mesh = scene.objects().addNewChild<FreeForm>("helmet");
    mesh->setMaterialLibrary(&library);
    QFile meshFile(data + QStringLiteral("/helmet.3dt"));
    ASSERT_TRUE(meshFile.open(QIODevice::ReadOnly));
    LoadMesh3dsBytes(*mesh, UnscrambleMesh(meshFile.readAll()), QStringLiteral("helmet"));
    // The mesh must bring nine materials, because indices 0 to 8 are set below.
    ASSERT_EQ(library.count(), 9);
    const auto grey = [](int level) {
        // Integer division first: grey(30) is 7650/100 = 76, so 76/255 ≈ 0.298, and grey(50) is
        // 127/255 ≈ 0.498. These match &AMBIENT& 0.3 and &SPECULAR& 0.5 in the scene.
        const float g = static_cast<float>(level * 255 / 100) / 255.0f;
        return Color4(g, g, g, 1);
    };
    // A 1 x 1 texture in Main, modulated by a white diffuse, gives material 0 the plain main
    // colour.
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Main);
    QImage stripes, logo;
    stripes.load(data + QStringLiteral("/helmet stripes/CMDR_CPT.gif"), "GIF");
    logo.load(data + QStringLiteral("/misc/implogo.gif"), "GIF");
    const QImage nametag = SampleNametag(QStringLiteral("DV VK"));
    struct Setting {
        QImage picture;
        ImageAlpha alpha;
        QColor diffuse;
    };
    // Entry i sets material i. Entries 1 and 5 have no picture, so their texture settings stay as
    // loaded.
    const Setting settings[8] = {
        {pixel, ImageAlpha::Default, Qt::white},
        {{}, ImageAlpha::Default, {}},
        {logo, ImageAlpha::SuperBlackTransparent, Decoration},
        {PaintedHelmetTexture(data, Main), ImageAlpha::Default, Qt::white},
        {logo, ImageAlpha::TopLeftPointColorTransparent, Qt::white},
        {{}, ImageAlpha::Default, {}},
        {nametag, ImageAlpha::SuperBlackTransparent, Decoration},
        {stripes, ImageAlpha::SuperBlackTransparent, Decoration},
    };
    for (int i = 0; i < 8; ++i) {
        Material& m = library.material(i)->material;
        m.ambient = grey(30);
        // The specular and shininess set here are skipped for materials 1 and 5; material 5 gets
        // its own values after the loop.
        if (i != 1 && i != 5) {
            m.specular = grey(50);
            m.shininess = 126;
        }
        if (settings[i].picture.isNull())
            continue;
        m.texture.setImage(settings[i].picture);
        m.texture.disabled = false;
        m.texture.mode = TextureMode::Modulate;
        m.texture.imageAlpha = settings[i].alpha;
        m.diffuse = ColorFromQColor(settings[i].diffuse);
        // Materials 2, 4, 6 and 7 carry the images whose black or top-left colour is made
        // transparent, and they are blended as transparent to match.
        if (i == 2 || i == 4 || i >= 6)
            m.blendingMode = BlendingMode::Transparency;
    }
    // Materials 5 and 8 are set after the loop, which reaches only indices 0 to 7.
    Material& gloss = library.material(5)->material;
    gloss.diffuse = gloss.specular = ColorFromQColor(QColor(24, 24, 24));
    gloss.shininess = 128;
    Material& visor = library.material(8)->material;
    visor.ambient = visor.diffuse = Color4(22 / 255.0f, 26 / 255.0f, 30 / 255.0f, 0.78f);
    visor.specular = Color4(1, 1, 1, 1);
    visor.shininess = 128;
    visor.blendingMode = BlendingMode::Transparency;
    mesh->structureChanged();

    auto* camera = scene.objects().addNewChild<Camera>("camera");
    // These are the same numbers as &CAMERA& and &TARGET& below, so changing one set means
    // changing the other.
    const QVector3D position(21.70f, -65.19f, 31.46f), target(-5.68f, -4.45f, 10.52f);
    camera->setPosition(position);
    camera->setUp({0, 0, 1});
    camera->setDirection((target - position).normalized()); // keeps up square to it
    camera->setFocalLength(115.470054626465f);
    camera->setDepthOfView(4000);
    auto* light = scene.objects().addNewChild<LightSource>("light");
    light->setPosition(22.44f, -50.89f, 52.82f);
    light->setDiffuse({1, 1, 1, 1});
    light->setSpecular({1, 1, 1, 1});
    SceneViewer viewer(&scene, nullptr, 0);
    viewer.setCamera(camera);
    // The preview size matches the render size requested below, so the two silhouette masks line
    // up pixel for pixel.
    viewer.resize(399, 343);
    viewer.setBackgroundColor(ColorFromQColor(Background));
    viewer.setAmbientColor({0.15f, 0.15f, 0.15f, 1});
    viewer.setSeparateSpecularColor(true);
    viewer.show();
    // The shown viewer's pending events run before it is drawn to an image.
    QApplication::processEvents();
    const QImage preview = viewer.renderToImage();
    // A null picture means no OpenGL was available, so the test is skipped rather than failed.
    if (preview.isNull())
        GTEST_SKIP() << "no OpenGL";
    ASSERT_EQ(preview.size(), QSize(399, 343));

    // The scene with the same camera and light before the even backdrop.
    PaintedHelmetTexture(data, Main).save(data + QStringLiteral("/helmet/helmtex.bmp"), "BMP");
    SaveGif(nametag, data + QStringLiteral("/helmet/nametag.gif"));
    // Each marker of helmet.tpt is replaced by its value, matched case-sensitively. The colours
    // are the QColors above divided by 255, and the camera, target and light repeat the preview's
    // numbers.
    const std::pair<const char*, const char*> values[] = {
        {"&POSRANKFILE&", "CMDR_CPT"},
        {"&HELMCOLOUR&", "0.784, 0.078, 0.078"},
        {"&DECOCOLOUR&", "0.901, 0.862, 0.705"},
        {"&BGCOLOUR&", "0.270, 0.305, 0.439"},
        {"&LIGHTCOLOUR&", "1, 1, 1"},
        {"&AMBIENT&", "0.3"},
        {"&SPECULAR&", "0.5"},
        {"&ROUGHNESS&", "0.01"},
        {"&REFLECTION&", "0.1"},
        {"&CAMERA&", "21.70, -65.19, 31.46"},
        {"&TARGET&", "-5.68, -4.45, 10.52"},
        {"&LIGHT&", "22.44, -50.89, 52.82"},
        {"&LOGO1STENCIL&", "gif \"./misc/implogo.gif\""},
        {"&LOGO1PIGMENT&", "color rgb <0.901, 0.862, 0.705>"},
        {"&LOGO2STENCIL&", "gif \"./misc/implogo.gif\""},
        {"&LOGO2PIGMENT&", "image_map { gif \"./misc/implogo.gif\" interpolate 2 }"},
        {"&SHADOWLESS&", ""},
        {"&HOMOGENOUS&", "P_backdrop"}};
    // WriteFilledTemplate fails through ASSERT_TRUE inside a helper function, which returns only
    // from the helper, so the fatal failure has to be checked here.
    ASSERT_NO_FATAL_FAILURE(WriteFilledTemplate(data, QStringLiteral("helmet.tpt"),
                                                QStringLiteral("helmet.pov"), values, Qt::CaseSensitive));
    QString log;
    // Quality 9 keeps textures and patterns, which POV-Ray leaves out below 6. On failure, the
    // last 600 characters of its messages are shown.
    const QImage render = RenderSceneIn(data, QStringLiteral("helmet.pov"), 399, 343, &log, 9);
    ASSERT_FALSE(render.isNull()) << log.right(600).toStdString();

    // The pictures are saved only when KAV2_TEST_PICTURES names a folder.
    KeepForALook(preview, QStringLiteral("helmet_preview.png"));
    KeepForALook(render, QStringLiteral("helmet_render.png"));
    const std::vector<bool> a = Silhouette(preview), b = Silhouette(render);
    // The counts are doubles, so the ratios below are not integer divisions.
    double both = 0, either = 0, inPreview = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
        inPreview += a[i];
    }
    // The helmet fills a good part of the view, and the two pictures agree on where.
    EXPECT_GT(inPreview / a.size(), 0.3);
    // Overlap over union. A preview of 40000 helmet pixels and a render of 40000 that share 38000
    // give 38000/42000 ≈ 0.905, which passes; a mirrored or differently framed helmet shares far
    // fewer.
    EXPECT_GT(both / either, 0.9);
}

#endif
