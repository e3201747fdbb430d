#pragma once

#include "platform/scene3d/FreeForm.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/SceneObject.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;

namespace scene3d {

class GlRenderer;
class SceneSurface;

// The view of a scene through one of its cameras. Draws meshes with their materials, planes and
// the axes of objects that show them, lit by the scene's shining lights (up to 8) and the
// ambient colour. Geometry is uploaded once per mesh and again when the mesh's structure
// changes; pictures when their texture's image changes. Without an OpenGL context nothing is
// drawn and everything else keeps working.
//
// On screen the picture lives in a native window of its own inside the widget, so that a new
// frame is put straight on the screen without the surrounding window being painted again. A frame
// is drawn only when something has changed. While the picture moves (a mouse button held in the
// view, or changes following each other closely) frames are drawn without anti-aliasing; once the
// movement stops the anti-aliased frame follows, so a still picture is always the smooth one.
// Mouse, wheel and key input of the native window reach this widget as if it had them itself.
class SceneViewer : public QWidget {
    Q_OBJECT
public:
    enum class Smoothing { AntiAliased, Fast };

    // antiAliasingSamples: 0 for none, 2 for the designers' 2x anti-aliasing.
    explicit SceneViewer(Scene* scene, QWidget* parent = nullptr, int antiAliasingSamples = 2);
    ~SceneViewer() override;

    // Call once before the application object is made. A widget made native elsewhere (the
    // drawing area of a child window of the view's window) then leaves the widgets beside the view
    // alone: native windows made for them later would stack over the view's own window.
    static void prepareApplication();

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
    int antiAliasingSamples() const { return m_samples; }
    // Lights in linear light, as a ray tracer does: every colour (materials, lights, pictures,
    // ambient) is taken as an sRGB colour, the light of all lights is summed in linear light and
    // the sum turned back to sRGB for the screen. Off, colours are mixed as they stand.
    bool linearLighting() const { return m_linearLighting; }
    void setLinearLighting(bool on);

    // True once a working OpenGL context has been made for this view.
    bool hasOpenGL() const { return m_glReady; }
    // Draws the current scene anti-aliased and returns the picture (a null image without OpenGL).
    // Works whether or not the view is on the screen.
    QImage renderToImage();
    // The same, drawn the way frames are drawn while the picture moves (Fast) or is still.
    QImage renderToImage(Smoothing smoothing);
    // Number of geometry uploads so far (mesh objects uploaded); for tests and benchmarks.
    int geometryUploads() const;

    // Frames put on the screen so far, and how many of them were anti-aliased.
    int framesPresented() const { return m_framesPresented; }
    int smoothFramesPresented() const { return m_smoothFramesPresented; }
    // True while frames are drawn without anti-aliasing because the picture moves.
    bool isMoving() const;
    // Where the time of the last frame on the screen went: drawing it (until the picture was
    // complete in the frame buffer) and putting it on the screen (buffer swap), in nanoseconds.
    struct FrameTimes {
        qint64 drawing = 0;
        qint64 presenting = 0;
    };
    FrameTimes lastFrameTimes() const { return m_lastFrameTimes; }
    // How long the picture must stay unchanged to count as still (and be drawn anti-aliased).
    static constexpr int SettleMilliseconds = 250;
    int settleMilliseconds() const { return m_settleMilliseconds; }
    // Another settle time (tests on a busy machine, where frames come slowly).
    void setSettleMilliseconds(int milliseconds);

signals:
    // Before every frame, with the context current (after the light model is set). The view
    // keeps the OpenGL state from frame to frame: a handler leaves it as it found it.
    void beforeRender();
    // After a frame has been put on the screen.
    void frameSwapped();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class SceneSurface;
    void scheduleUpdate();
    void createSurface();
    bool makeCurrentOffscreen();
    bool ensureContext();
    void presentFrame();
    void settle();
    void surfaceExposed();
    void surfaceAboutToBeDestroyed();
    void releaseGl();
    QSize pixelSize() const;

    Scene* m_scene;
    Camera* m_camera = nullptr;
    Color4 m_background{0, 0, 0, 1};
    Color4 m_ambient{0.2f, 0.2f, 0.2f, 1};
    bool m_separateSpecular = false;
    bool m_linearLighting = false;
    bool m_glReady = false;
    bool m_glFailed = false;
    int m_samples = 0;
    std::unique_ptr<GlRenderer> m_renderer;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOffscreenSurface> m_offscreen;
    SceneSurface* m_surface = nullptr; // owned by m_container
    QWidget* m_container = nullptr;
    bool m_updatePending = false;
    bool m_pointerHeld = false;
    bool m_settling = false;
    bool m_lastFrameFast = false;
    QElapsedTimer m_clock;
    qint64 m_lastFrameAt = -1; // milliseconds on m_clock
    QTimer m_settleTimer;
    int m_settleMilliseconds = SettleMilliseconds;
    int m_framesPresented = 0;
    int m_smoothFramesPresented = 0;
    FrameTimes m_lastFrameTimes;
};

} // namespace scene3d
