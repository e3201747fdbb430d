#include "support/PreviewPictures.h"

#include "platform/scene3d/SceneViewer.h"

#include <QApplication>
#include <QElapsedTimer>

void WaitForOpenGL(const scene3d::SceneViewer& view) {
    QElapsedTimer waited;
    waited.start();
    while (!view.hasOpenGL() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

QImage PreviewPicture(scene3d::SceneViewer& view) {
    return view.renderToImage().convertToFormat(QImage::Format_RGB32);
}
