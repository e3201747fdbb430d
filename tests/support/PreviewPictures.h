#pragma once

// The live preview of a designer window, for the drawing tests that run under a real display.

#include <QImage>

namespace scene3d {
class SceneViewer;
}

// Lets the events run until the shown view has made its OpenGL context, for five seconds at most.
void WaitForOpenGL(const scene3d::SceneViewer& view);

// The view drawn as it stands, in 32-bit RGB (a null picture without OpenGL).
QImage PreviewPicture(scene3d::SceneViewer& view);
