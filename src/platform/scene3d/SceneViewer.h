#pragma once

#include "platform/scene3d/FreeForm.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/SceneObject.h"

#include <QImage>
#include <QOpenGLWidget>

#include <memory>

namespace scene3d {

class GlRenderer;

// The view of a scene through one of its cameras. Draws meshes with their materials, planes and
// the axes of objects that show them, lit by the scene's shining lights (up to 8) and the
// ambient colour. Geometry is uploaded once per mesh and again when the mesh's structure
// changes; pictures when their texture's image changes. Without an OpenGL context nothing is
// drawn and everything else keeps working.
class SceneViewer : public QOpenGLWidget {
    Q_OBJECT
public:
    // antiAliasingSamples: 0 for none, 2 for the designers' 2x anti-aliasing.
    explicit SceneViewer(Scene* scene, QWidget* parent = nullptr, int antiAliasingSamples = 2);
    ~SceneViewer() override;

    Scene* scene() const { return m_scene; }
    Camera* camera() const { return m_camera; }
    void setCamera(Camera* camera);

    Color4 backgroundColor() const { return m_background; }
    void setBackgroundColor(const Color4& c);
    Color4 ambientColor() const { return m_ambient; }
    void setAmbientColor(const Color4& c);
    // Adds the specular colour after texturing (separate specular colour of the light model).
    bool separateSpecularColor() const { return m_separateSpecular; }
    void setSeparateSpecularColor(bool on);

    // True once a working OpenGL context has been made for this view.
    bool hasOpenGL() const { return m_glReady; }
    // Draws the current scene and returns the picture (a null image without OpenGL).
    QImage renderToImage();
    // Number of geometry uploads so far (mesh objects uploaded); for tests and benchmarks.
    int geometryUploads() const;

signals:
    // Before every frame, with the context current (after the light model is set).
    void beforeRender();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleUpdate();

    Scene* m_scene;
    Camera* m_camera = nullptr;
    Color4 m_background{0, 0, 0, 1};
    Color4 m_ambient{0.2f, 0.2f, 0.2f, 1};
    bool m_separateSpecular = false;
    bool m_glReady = false;
    std::unique_ptr<GlRenderer> m_renderer;
};

} // namespace scene3d
