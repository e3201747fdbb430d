// The preview's 3D layer on its own: loading a scrambled mesh, and drawing a frame of the duty
// uniform mesh with six environment lights and a main light (400 x 533, 2x anti-aliasing), the
// first frame (geometry upload) apart from the following ones (cached buffers). A frame here is
// drawn and read back into a picture, so it costs a little more than one shown on screen.
//
//     LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" bench_scene3d [loads] [frames]

#include "designer/ScrambledMesh.h"
#include "platform/scene3d/Scene3d.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace scene3d;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int loads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
    const QString data = QStringLiteral(KAV2_BUILT_PROGRAM_DIR) + "data/";

    Scene scene;
    MaterialLibrary library;
    library.setTexturePath(data);
    auto* mesh = scene.objects().addNewChild<FreeForm>("GLFreeForm_Duty");
    mesh->setMaterialLibrary(&library);
    mesh->setUp({0, 1, 0});

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < loads; ++i)
        LoadScrambledMesh(*mesh, data + "duty");
    const double loadMs = timer.nsecsElapsed() / 1e6 / loads;
    int triangles = 0;
    for (int i = 0; i < mesh->meshObjectCount(); ++i)
        triangles += mesh->meshObject(i)->triangleCount();

    const float lights[6][3] = {{-2600, 2271.51f, 873.55f},    {-2600, -391.369f, 873.55f},
                                {-1000, -2856.398f, 874.013f}, {2600, -2856.398f, 874.13f},
                                {2600, -214.673f, 873.55f},    {2600, 2271.51f, 873.55f}};
    for (const auto& p : lights) {
        auto* light = scene.objects().addNewChild<LightSource>();
        light->setPosition(p[0], p[1], p[2]);
        light->setDiffuse({0.42f, 0.46f, 0.5f, 1});
        light->setSpecular({0.42f, 0.46f, 0.5f, 1});
    }
    auto* camera = scene.objects().addNewChild<Camera>("GLCamera_Main");
    camera->setDepthOfView(4000);
    camera->setFocalLength(115.470054626465f);
    camera->setPosition(-260.8f, -1331.1f, 209);
    camera->setDirection({0.1918f, 0.9696f, -0.1517f});
    camera->setUp({0.0296f, 0.1488f, 0.9884f});
    auto* lightCamera = scene.objects().addNewChild<Camera>("GLCamera_Light");
    lightCamera->setPosition(1518.5f, -647.4f, 1750.1f);
    lightCamera->addNewChild<LightSource>("GLLightSource")->setSpecular({1, 1, 1, 1});

    SceneViewer view(&scene, nullptr, 2);
    view.setCamera(camera);
    view.setAmbientColor({0.15f, 0.15f, 0.15f, 1});
    view.resize(400, 533);
    view.show();
    QApplication::processEvents();

    timer.restart();
    if (view.renderToImage().isNull()) {
        std::printf("no OpenGL: mesh load %.2f ms (%d triangles)\n", loadMs, triangles);
        return 1;
    }
    const double firstMs = timer.nsecsElapsed() / 1e6;
    const int uploads = view.geometryUploads();
    Navigator navigator(camera);
    timer.restart();
    for (int i = 0; i < frames; ++i) {
        navigator.turnHorizontal(i % 2 ? 1 : -1);
        view.renderToImage();
    }
    const double frameMs = timer.nsecsElapsed() / 1e6 / frames;
    std::printf("mesh load %.2f ms (%d triangles); first frame %.1f ms; frame %.1f ms; uploads %d then %d\n",
                loadMs, triangles, firstMs, frameMs, uploads, view.geometryUploads() - uploads);
    return 0;
}
