#include "platform/scene3d/Scene3d.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

#include <functional>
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

namespace {

// A viewer on the screen, inside a window of its own, with a red square turned by 30 degrees so
// that its edges run slanted across the pixels.
class OnScreenViewerTest : public SceneViewerGlTest {
protected:
    void SetUp() override {
        SceneViewerGlTest::SetUp();
        LibMaterial* red = library.add("red");
        red->material.ambient = {0, 0, 0, 1};
        red->material.diffuse = {1, 0, 0, 1};
        AddSquare(*mesh, "red");
        // Turned by 30 degrees about the line of sight.
        const float c = std::cos(0.5236f), s = std::sin(0.5236f);
        for (QVector3D& v : mesh->meshObject(0)->vertices)
            v = QVector3D(c * v.x() - s * v.z(), v.y(), s * v.x() + c * v.z());
        mesh->structureChanged();
        window = std::make_unique<QWidget>();
        window->resize(200, 120);
        smooth = new SceneViewer(&scene, window.get(), 2);
        smooth->setCamera(camera);
        smooth->setGeometry(20, 20, 96, 96);
        smooth->setBackgroundColor(ColorFromWinColor(0x00400000));
        smooth->setAmbientColor({0, 0, 0, 1});
        // Frames come slowly on a busy machine: a longer settle time keeps "moving" and "still"
        // apart however long a frame takes.
        smooth->setSettleMilliseconds(Settle);
        window->show();
        ASSERT_TRUE(waitForFrame()) << "no frame on the screen";
    }

    static constexpr int Settle = 4000;

    // Waits until the picture is still and no further frame comes for a while.
    void settleDown() {
        for (int tries = 0; tries < 100; ++tries) {
            const int frames = smooth->framesPresented();
            wait(Settle + 300);
            if (!smooth->isMoving() && smooth->framesPresented() == frames)
                return;
        }
    }

    // Waits until the view has put a frame on the screen (false after a long wait without).
    bool waitForFrame() {
        QEventLoop loop;
        bool swapped = false;
        QObject::connect(smooth, &SceneViewer::frameSwapped, &loop, [&] {
            swapped = true;
            loop.quit();
        });
        QTimer::singleShot(Settle + 8000, &loop, &QEventLoop::quit);
        loop.exec();
        return swapped;
    }
    static void wait(int milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The screen shows a frame a little after it was swapped (the OpenGL driver talks to the
    // display over a connection of its own, and a busy display lags): grabs until `ready` holds or
    // three seconds have passed.
    QImage onScreenWhen(const std::function<bool(const QImage&)>& ready) const {
        QImage picture = onScreen();
        for (int i = 0; i < 60 && !ready(picture); ++i) {
            wait(50);
            picture = onScreen();
        }
        return picture;
    }
    // The view's picture as it stands on the screen.
    QImage onScreen() const {
        const QPoint corner = smooth->mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, corner.x(), corner.y(), smooth->width(), smooth->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Pixels that are neither the background nor the square: the blended edge of an
    // anti-aliased picture.
    static int edgePixels(const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                if (!Close(c, QColor(0, 0, 64), 8) && !Close(c, QColor(255, 0, 0), 8))
                    ++count;
            }
        return count;
    }
    // The native window that shows the view.
    QWindow* surface() const {
        for (QWindow* w : QGuiApplication::allWindows())
            if (w->parent() && w->parent() == window->windowHandle())
                return w;
        return nullptr;
    }

    std::unique_ptr<QWidget> window;
    SceneViewer* smooth = nullptr;
};

} // namespace

TEST_F(OnScreenViewerTest, MovingFramesGoWithoutAntiAliasingAndTheStillPictureIsSmooth) {
    settleDown();
    const QImage still = onScreen();
    EXPECT_TRUE(Close(still.pixel(48, 48), QColor(255, 0, 0))) << Text(still.pixel(48, 48));
    EXPECT_GT(edgePixels(still), 20);

    // Changes following each other closely: the frames after the first are drawn plain.
    const int smoothBefore = smooth->smoothFramesPresented();
    const int framesBefore = smooth->framesPresented();
    for (int i = 0; i < 5; ++i) {
        camera->setPosition(0, -10 + 0.01f * (i % 2), 0);
        ASSERT_TRUE(waitForFrame());
    }
    EXPECT_TRUE(smooth->isMoving());
    EXPECT_LE(smooth->smoothFramesPresented() - smoothBefore, 1);
    EXPECT_EQ(smooth->framesPresented() - framesBefore, 5);
    const int plainLimit = edgePixels(still) / 4;
    EXPECT_LT(edgePixels(onScreenWhen([&](const QImage& p) { return edgePixels(p) < plainLimit; })),
              plainLimit);

    // Once nothing changes any more, the smooth picture follows by itself.
    const int smoothSoFar = smooth->smoothFramesPresented();
    for (int i = 0; i < 5 && smooth->smoothFramesPresented() == smoothSoFar; ++i)
        ASSERT_TRUE(waitForFrame());
    EXPECT_GT(smooth->smoothFramesPresented(), smoothSoFar);
    EXPECT_FALSE(smooth->isMoving());
    EXPECT_GT(edgePixels(onScreenWhen([&](const QImage& p) { return edgePixels(p) > 20; })), 20);
    // The picture for tests and screenshots is the smooth one, or the plain one when asked.
    EXPECT_GT(edgePixels(smooth->renderToImage().convertToFormat(QImage::Format_RGB32)), 20);
    EXPECT_LT(
        edgePixels(smooth->renderToImage(SceneViewer::Smoothing::Fast).convertToFormat(QImage::Format_RGB32)),
        10);
}

TEST_F(OnScreenViewerTest, NothingIsDrawnWhileNothingChanges) {
    settleDown();
    const int frames = smooth->framesPresented();
    wait(1000);
    EXPECT_EQ(smooth->framesPresented(), frames);
    // A change anywhere in the scene draws again.
    mesh->setVisible(false);
    ASSERT_TRUE(waitForFrame());
    const auto background = [](const QImage& p) { return Close(p.pixel(48, 48), QColor(0, 0, 64), 2); };
    EXPECT_TRUE(background(onScreenWhen(background)));
    mesh->setVisible(true);
}

TEST_F(OnScreenViewerTest, InputOfTheNativeWindowReachesTheView) {
    QWindow* native = surface();
    ASSERT_NE(native, nullptr);
    struct Seen : QObject {
        std::vector<std::pair<QEvent::Type, QPoint>> events;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
                e->type() == QEvent::MouseButtonRelease)
                events.emplace_back(e->type(), static_cast<QMouseEvent*>(e)->position().toPoint());
            else if (e->type() == QEvent::KeyPress)
                events.emplace_back(e->type(), QPoint(static_cast<QKeyEvent*>(e)->key(), 0));
            return false;
        }
    } seen;
    smooth->installEventFilter(&seen);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 12), native->mapToGlobal(QPointF(10, 12)),
                      Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), native->mapToGlobal(QPointF(30, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::AltModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier);
    QApplication::sendEvent(native, &press);
    QApplication::sendEvent(native, &move);
    QApplication::sendEvent(native, &key);
    const std::vector<std::pair<QEvent::Type, QPoint>> expected = {{QEvent::MouseButtonPress, {10, 12}},
                                                                   {QEvent::MouseMove, {30, 40}},
                                                                   {QEvent::KeyPress, {Qt::Key_W, 0}}};
    EXPECT_EQ(seen.events, expected);
    EXPECT_TRUE(smooth->isMoving()); // a button is held in the view
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(30, 40), native->mapToGlobal(QPointF(30, 40)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(native, &release);
    EXPECT_FALSE(smooth->isMoving()); // released: the next frame is the smooth one
    smooth->removeEventFilter(&seen);
}

TEST_F(OnScreenViewerTest, ViewKeepsDrawingWhenItsWindowIsMadeAnewOrMoved) {
    // New window flags make the top-level's native window anew, and the view's window with it.
    window->setWindowFlags(window->windowFlags() | Qt::FramelessWindowHint);
    window->show();
    ASSERT_TRUE(waitForFrame());
    EXPECT_TRUE(Close(onScreen().pixel(48, 48), QColor(255, 0, 0))) << Text(onScreen().pixel(48, 48));
    // The view moves into another window that is already on the screen.
    QWidget other;
    other.resize(160, 140);
    other.show();
    smooth->setParent(&other);
    smooth->move(10, 10);
    smooth->show();
    ASSERT_TRUE(waitForFrame());
    EXPECT_TRUE(Close(onScreen().pixel(48, 48), QColor(255, 0, 0))) << Text(onScreen().pixel(48, 48));
    EXPECT_FALSE(smooth->renderToImage().isNull());
    // Closed and gone with its window while on the screen.
    other.hide();
    smooth->setParent(window.get());
    window.reset();
}

TEST_F(OnScreenViewerTest, ANativeAreaInAChildWindowLeavesTheViewOnTop) {
    // A progress window over the view's window draws through a native area of its own (an outside
    // program paints it); the widgets beside the view must stay non-native, or their windows
    // stack over the view's window and it shows blank until something else is raised.
    SceneViewer::prepareApplication();
    auto* beside = new QWidget(window.get());
    beside->setGeometry(120, 20, 60, 60);
    beside->show();
    {
        QDialog progress(window.get());
        auto* area = new QWidget(&progress);
        area->setAttribute(Qt::WA_NativeWindow);
        area->resize(40, 30);
        EXPECT_NE(area->winId(), 0u);
        progress.show();
        wait(300);
    }
    EXPECT_EQ(beside->internalWinId(), 0u);
    const auto red = [](const QImage& p) { return Close(p.pixel(48, 48), QColor(255, 0, 0)); };
    EXPECT_TRUE(red(onScreenWhen(red)));
}
