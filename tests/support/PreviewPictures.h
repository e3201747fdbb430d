#pragma once

// The live preview of a designer window, for the drawing tests that run under a real display.

#include <QImage>
#include <QString>

#include <vector>

namespace scene3d {
class MaterialLibrary;
class SceneViewer;
} // namespace scene3d

// Lets the events run until the shown view has made its OpenGL context, for five seconds at most.
void WaitForOpenGL(const scene3d::SceneViewer& view);

// The view drawn as it stands, in 32-bit RGB (a null picture without OpenGL).
QImage PreviewPicture(scene3d::SceneViewer& view);

// The pixels of the view where the material `name` shows, deep inside its part (the four
// neighbours show it too), one flag per pixel row by row: the material is made a flat green for one
// picture, then put back. Empty when the library has no such material.
std::vector<bool> MaterialPlace(scene3d::SceneViewer& view, scene3d::MaterialLibrary& library,
                                const QString& name);
