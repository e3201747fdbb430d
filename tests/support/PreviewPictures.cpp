/*
 * Works on a scene viewer for picture tests: waits for its OpenGL context, grabs a frame as RGB32,
 * and finds where a material shows by drawing it flat green for one frame and then restoring it.
 */
#include "support/PreviewPictures.h"

#include "platform/scene3d/Material.h"
#include "platform/scene3d/SceneViewer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>

void WaitForOpenGL(const scene3d::SceneViewer& view) {
    QElapsedTimer waited;
    waited.start();
    while (!view.hasOpenGL() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

QImage PreviewPicture(scene3d::SceneViewer& view) {
    return view.renderToImage().convertToFormat(QImage::Format_RGB32);
}

std::vector<bool> MaterialPlace(scene3d::SceneViewer& view, scene3d::MaterialLibrary& library,
                                const QString& name) {
    scene3d::LibMaterial* entry = library.materialByName(name);
    if (!entry)
        return {};
    const scene3d::Material kept = entry->material;
    scene3d::Material& m = entry->material;
    // With black reflectance, green emission and no texture, lighting adds nothing, so the part
    // draws as flat green.
    m.ambient = m.diffuse = m.specular = scene3d::Color4(0, 0, 0, 1);
    m.emission = scene3d::Color4(0, 1, 0, 1);
    m.texture.disabled = true;
    library.notifyChange();
    const QImage green = PreviewPicture(view);
    entry->material = kept;
    library.notifyChange();
    const int w = green.width(), h = green.height();
    auto isGreen = [&](int x, int y) {
        // Clamping makes neighbours outside the picture repeat the edge pixel, so border pixels
        // are judged only by pixels inside the picture.
        const QRgb p = green.pixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
        return qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60;
    };
    std::vector<bool> place(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            place[size_t(y) * w + x] = isGreen(x, y) && isGreen(x - 1, y) && isGreen(x + 1, y) &&
                                       isGreen(x, y - 1) && isGreen(x, y + 1);
    return place;
}
