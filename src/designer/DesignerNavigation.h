#pragma once

#include "designer/NavigationArithmetic.h"
#include "platform/scene3d/Scene3d.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <limits>
#include <memory>
#include <vector>

class ColorEdit;
class DesignerWindow;
class QFrame;
class QGroupBox;
class QLabel;
class QObject;
class QPushButton;
class QSlider;

// What one designer fixes about its preview navigation; the rest is the same for all three.
struct NavigationConstants {
    QSize previewSize;       // the 3D view in pixels
    int trackBarMinimum = 0; // range of all nine track bars
    int trackBarMaximum = 0;
    int trackBarPageStep = 100; // a click beside the handle moves this far
    double unit = 0.1;          // scene units per track-bar step
    TrackBarTriple cameraDefault;
    TrackBarTriple targetDefault;
    TrackBarTriple lightDefault;
    // The labels' designed texts until the first change while the window is visible: camera
    // X, Y, Z, look-at X, Y, Z, light X, Y, Z.
    std::array<QString, 9> initialCaptions;
    float keyStep = 1; // distance of one W/S/A/D/E/C key step, in scene units
    // The uniforms carry colour edits for the lights and the background; the helmet has its own.
    bool lightColourEdits = true;
    // An orbit keeps the camera at or above this height (the helmet stands on a floor).
    double lowestOrbitZ = -std::numeric_limits<double>::infinity();
};

// Key steps one notch of the mouse wheel moves the camera by.
inline constexpr int WheelKeySteps = 6;

// The preview navigation the designer windows share: a camera, a look-at point and a main light
// held by nine vertical track bars with their labels, mouse look, orbit and light drag in the 3D
// view, the camera keys, the reset buttons and the light and background colour edits.
//
// A designer derives from it beside DesignerWindow, builds its scene in GLScene, points the scene
// members below at its objects and calls SetUpNavigation. The track-bar positions are the stored
// state: scene writers read the labels, profiles save and load the track bars.
class DesignerNavigation {
public:
    explicit DesignerNavigation(const NavigationConstants& constants);
    virtual ~DesignerNavigation();
    DesignerNavigation(const DesignerNavigation&) = delete;
    DesignerNavigation& operator=(const DesignerNavigation&) = delete;

    const NavigationConstants& navigationConstants() const { return m_constants; }

    // The scene and the objects the navigation moves; set by the designer before SetUpNavigation.
    scene3d::Scene GLScene;
    scene3d::Camera* GLCamera_Main = nullptr;         // the view camera
    scene3d::DummyCube* GLDummyCube_Cam = nullptr;    // child of the camera; its Up is the level up
    scene3d::DummyCube* GLDummyCube_Target = nullptr; // scratch object for the look-at point
    scene3d::Camera* GLCamera_Light = nullptr;        // carries the main light
    scene3d::LightSource* GLLightSource = nullptr;    // the main light
    std::vector<scene3d::LightSource*> EnvironmentLights;
    scene3d::SceneObject* OrbitCentre = nullptr; // what an Alt-drag orbits around
    scene3d::Navigator GLNavigator;              // moves GLCamera_Main

    // Made by SetUpNavigation.
    scene3d::SceneViewer* GLSceneViewer = nullptr;
    QGroupBox* GroupBox_Preview = nullptr;
    QFrame* SimplePanel_Preview = nullptr;
    QSlider* TrackBar_CamX = nullptr;
    QSlider* TrackBar_CamY = nullptr;
    QSlider* TrackBar_CamZ = nullptr;
    QSlider* TrackBar_TargetX = nullptr;
    QSlider* TrackBar_TargetY = nullptr;
    QSlider* TrackBar_TargetZ = nullptr;
    QSlider* TrackBar_LightX = nullptr;
    QSlider* TrackBar_LightY = nullptr;
    QSlider* TrackBar_LightZ = nullptr;
    QLabel* Label_Cam_Pos_X = nullptr;
    QLabel* Label_Cam_Pos_Y = nullptr;
    QLabel* Label_Cam_Pos_Z = nullptr;
    QLabel* Label_Cam_Target_X = nullptr;
    QLabel* Label_Cam_Target_Y = nullptr;
    QLabel* Label_Cam_Target_Z = nullptr;
    QLabel* Label_Light_Pos_X = nullptr;
    QLabel* Label_Light_Pos_Y = nullptr;
    QLabel* Label_Light_Pos_Z = nullptr;
    QPushButton* Button_ResetCam = nullptr;
    QPushButton* Button_ResetLight = nullptr;
    // The light and background colours (only with lightColourEdits).
    ColorEdit* ColorEdit_SpotLight = nullptr;
    ColorEdit* ColorEdit_EnvLight = nullptr;
    ColorEdit* ColorEdit_Bg = nullptr;
    QPushButton* Button_ResetColours = nullptr;
    // Ready-made groups for the designer's layout: camera and look-at track bars with their
    // reset button; light track bars with theirs; the colour edits with theirs.
    QGroupBox* GroupBox_Camera = nullptr;
    QGroupBox* GroupBox_Light = nullptr;
    QGroupBox* GroupBox_Colours = nullptr;
    // How the mouse and the keys move the view, for the designer to place.
    QLabel* NavigationHelp = nullptr;

    // Makes the preview group with the 3D view of GLScene through GLCamera_Main, the track bars,
    // labels, buttons and colour edits, and connects them to the handlers below.
    void SetUpNavigation(DesignerWindow* window);

    // Handlers.
    void TrackBar_CamChange();
    void TrackBar_LightChange();
    void GLSceneViewerMouseDown(Qt::MouseButton button, int x, int y);
    void GLSceneViewerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void GLSceneViewerMouseUp();
    // The wheel moves the camera along its line of sight by WheelKeySteps key steps a notch (120
    // units of angleDelta; finer wheels add up), forward when turned away from the user. Outside
    // a mouse navigation the look-at point moves with it, through the track bars, so the view
    // keeps its direction; during one it moves as the W and S keys do.
    void GLSceneViewerMouseWheel(int angleDelta);
    // Returns true when the key was taken (only during a mouse navigation).
    bool FormKeyDown(int key);
    void Button_ResetCamClick();
    void Button_ResetLightClick();
    void Button_ResetColoursClick();
    void ColorEdit_SpotLightChange();
    void ColorEdit_EnvLightChange();
    void ColorEdit_BgChange();

    // Reads the camera back into the track bars after a drag or key step: its position, and as
    // look-at point the point of its line of sight nearest to the scene origin.
    void SyncCameraTrackBars();

    // The point an orbit turns around: the orbit centre object's position (the uniforms stand
    // there); a designer whose object stands elsewhere gives its middle.
    virtual NavVector OrbitCentrePoint() const;

    // True from a left-button press in the view to its release.
    bool MouseNavigationInProgress() const;

    std::array<QSlider*, 3> cameraTrackBars() const { return {TrackBar_CamX, TrackBar_CamY, TrackBar_CamZ}; }
    std::array<QSlider*, 3> targetTrackBars() const {
        return {TrackBar_TargetX, TrackBar_TargetY, TrackBar_TargetZ};
    }
    std::array<QSlider*, 3> lightTrackBars() const {
        return {TrackBar_LightX, TrackBar_LightY, TrackBar_LightZ};
    }
    // The labels' captions ("X: -260.8") as the scene writers read them.
    std::array<QString, 3> cameraCaptions() const;
    std::array<QString, 3> targetCaptions() const;
    std::array<QString, 3> lightCaptions() const;

private:
    class InputFilter;
    friend class InputFilter;

    QSlider* makeTrackBar(const char* name, const QString& hint, QWidget* parent);
    QLabel* makeLabel(const char* name, const QString& caption, QWidget* parent);
    void buildTrackBarGroups();
    void buildColourGroup();
    void connectHandlers();
    static void SetTrackBars(const std::array<QSlider*, 3>& bars, TrackBarTriple positions);
    static TrackBarTriple TrackBarValues(const std::array<QSlider*, 3>& bars);
    QPoint confinedPoint(QPoint local) const;

    NavigationConstants m_constants;
    DesignerWindow* m_window = nullptr;
    std::unique_ptr<InputFilter> m_filter;
    QPoint m_lastMouse;
    MouseTurnAccumulator m_turnX; // left-right moves
    MouseTurnAccumulator m_turnY; // up-down moves
    bool m_orbiting = false;
    int m_wheelDelta = 0; // wheel movement not yet a whole notch
    bool m_confined = false;
};
