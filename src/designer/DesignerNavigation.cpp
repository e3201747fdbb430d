/*
 * Builds and drives the designers' shared preview navigation: nine track bars hold the camera,
 * look-at and light positions, and the scene cameras follow them, while drags, the wheel and keys
 * move the cameras directly and write the result back into the bars. SetUpNavigation runs once,
 * after the designer has set the scene pointers; it builds the widgets, presets the bars, connects
 * the handlers and only then installs InputFilter. The disabled state of the window's
 * LMDPanelFill_Bg marks a running navigation: while it lasts, a bar change only relabels, and the
 * camera drives the bars instead.
 */
#include "designer/DesignerNavigation.h"

#include "designer/ColourEditRow.h"
#include "designer/DesignerWindow.h"
#include "platform/ColorEdit.h"
#include "platform/ColorText.h"

#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {
// The scene works in float and the navigation arithmetic in double; these two convert between them
// component by component.
NavVector ToNav(const QVector3D& v) {
    return {v.x(), v.y(), v.z()};
}
QVector3D ToScene(NavVector v) {
    return QVector3D(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

// A look straight up or down has no level up; a vertical mouse turn stops short of it.
constexpr float SteepestLook = 0.998f;

// The colours of the light and background edits: designed, and set by the reset button.
const QString EnvLightResetText = QStringLiteral("0x006C7680");
const QString BackgroundResetText = QStringLiteral("0x00000020");
constexpr quint32 EnvLightDesignedValue = 7108224;
} // namespace

// Feeds the view's mouse and the window's keys to the navigation handlers.
class DesignerNavigation::InputFilter : public QObject {
public:
    explicit InputFilter(DesignerNavigation* navigation) : m_navigation(navigation) {}

protected:
    // Only the wheel in the view and keys taken by FormKeyDown are consumed; mouse presses, moves
    // and releases still reach the view after the handlers have run.
    bool eventFilter(QObject* watched, QEvent* event) override {
        DesignerNavigation& nav = *m_navigation;
        // The same filter also watches the window, whose own mouse events are ignored here.
        const bool inView = watched == nav.GLSceneViewer;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (inView) {
                auto* mouse = static_cast<QMouseEvent*>(event);
                const QPoint p = mouse->position().toPoint();
                nav.GLSceneViewerMouseDown(mouse->button(), p.x(), p.y());
            }
            break;
        case QEvent::MouseMove:
            if (inView) {
                auto* mouse = static_cast<QMouseEvent*>(event);
                // A move is clamped to the view before the handler sees it, so pitch and turn are
                // worked out from a point inside the view.
                const QPoint p = nav.confinedPoint(mouse->position().toPoint());
                nav.GLSceneViewerMouseMove(mouse->buttons(), mouse->modifiers(), p.x(), p.y());
            }
            break;
        case QEvent::MouseButtonRelease:
            if (inView)
                nav.GLSceneViewerMouseUp();
            break;
        case QEvent::Wheel:
            if (inView) {
                nav.GLSceneViewerMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
                return true;
            }
            break;
        case QEvent::KeyPress:
            // The window sees the keys before its controls: during a navigation they move the camera.
            if (nav.FormKeyDown(static_cast<QKeyEvent*>(event)->key()))
                return true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    DesignerNavigation* m_navigation;
};

// The constants are copied, so navigationConstants() keeps returning this designer's values
// whatever happens to the caller's object.
DesignerNavigation::DesignerNavigation(const NavigationConstants& constants) : m_constants(constants) {}

DesignerNavigation::~DesignerNavigation() = default;

// All nine bars share one range and page step from the constants; one arrow-key step is one
// track-bar unit, that is m_constants.unit scene units.
QSlider* DesignerNavigation::makeTrackBar(const char* name, const QString& hint, QWidget* parent) {
    auto* bar = new QSlider(Qt::Vertical, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setToolTip(hint);
    bar->setRange(m_constants.trackBarMinimum, m_constants.trackBarMaximum);
    bar->setPageStep(m_constants.trackBarPageStep);
    bar->setSingleStep(1);
    bar->setTickPosition(QSlider::NoTicks);
    bar->setMinimumHeight(120);
    return bar;
}

QLabel* DesignerNavigation::makeLabel(const char* name, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    QFont small = label->font();
    // Shrinks the caption font to 85 percent, for example 9 points to 7.65, so the six captions
    // fit under their narrow bars.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    label->setFont(small);
    label->setMinimumWidth(58);
    return label;
}

// The asserted scene pointers must be set by the designer beforehand; the handlers dereference
// them without checks.
void DesignerNavigation::SetUpNavigation(DesignerWindow* window) {
    Q_ASSERT(GLCamera_Main && GLDummyCube_Cam && GLDummyCube_Target && GLCamera_Light && GLLightSource);
    m_window = window;
    GLNavigator.setMovingObject(GLCamera_Main);

    GroupBox_Preview = new QGroupBox(QStringLiteral("Preview"), window);
    GroupBox_Preview->setObjectName(QStringLiteral("GroupBox_Preview"));
    GroupBox_Preview->setFocusPolicy(Qt::ClickFocus);
    SimplePanel_Preview = new QFrame(GroupBox_Preview);
    SimplePanel_Preview->setObjectName(QStringLiteral("SimplePanel_Preview"));
    SimplePanel_Preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SimplePanel_Preview->setLineWidth(2);
    // The view's camera starts as GLCamera_Main; a right drag swaps in GLCamera_Light until the
    // button is released.
    GLSceneViewer = new scene3d::SceneViewer(&GLScene, SimplePanel_Preview, 2);
    GLSceneViewer->setObjectName(QStringLiteral("GLSceneViewer"));
    GLSceneViewer->setFixedSize(m_constants.previewSize);
    GLSceneViewer->setCursor(Qt::CrossCursor);
    GLSceneViewer->setFocusPolicy(Qt::ClickFocus);
    GLSceneViewer->setCamera(GLCamera_Main);
    auto* panelLayout = new QVBoxLayout(SimplePanel_Preview);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(GLSceneViewer);
    auto* previewLayout = new QVBoxLayout(GroupBox_Preview);
    previewLayout->setContentsMargins(6, 4, 6, 6);
    previewLayout->addWidget(SimplePanel_Preview);

    buildTrackBarGroups();
    NavigationHelp = new QLabel(
        QStringLiteral(
            "<b>Mouse in the preview</b><br>left drag: look around<br>middle drag or Alt + left drag: orbit"
            "<br>wheel: closer and farther"
            "<br>right drag: move the light<br>W S A D E C with the left button held: fly"),
        window);
    NavigationHelp->setObjectName(QStringLiteral("NavigationHelp"));
    NavigationHelp->setStyleSheet(QStringLiteral("color: #0a246a;"));
    if (m_constants.lightColourEdits)
        buildColourGroup();
    // Handlers are connected after buildTrackBarGroups has preset the bars, so setting the
    // designed positions runs no handler.
    connectHandlers();

    // The filter is owned here rather than by a Qt parent, and is installed last, when every
    // widget and pointer it reaches already exists.
    m_filter = std::make_unique<InputFilter>(this);
    GLSceneViewer->installEventFilter(m_filter.get());
    window->installEventFilter(m_filter.get());
}

void DesignerNavigation::buildTrackBarGroups() {
    const auto& captions = m_constants.initialCaptions;
    GroupBox_Camera = new QGroupBox(QStringLiteral("Camera"), m_window);
    GroupBox_Camera->setObjectName(QStringLiteral("GroupBox_Camera"));
    TrackBar_CamX = makeTrackBar("TrackBar_CamX", QStringLiteral("camera position X"), GroupBox_Camera);
    TrackBar_CamY = makeTrackBar("TrackBar_CamY", QStringLiteral("camera position Y"), GroupBox_Camera);
    TrackBar_CamZ = makeTrackBar("TrackBar_CamZ", QStringLiteral("camera position Z"), GroupBox_Camera);
    TrackBar_TargetX = makeTrackBar("TrackBar_TargetX", QStringLiteral("look-at point X"), GroupBox_Camera);
    TrackBar_TargetY = makeTrackBar("TrackBar_TargetY", QStringLiteral("look-at point Y"), GroupBox_Camera);
    TrackBar_TargetZ = makeTrackBar("TrackBar_TargetZ", QStringLiteral("look-at point Z"), GroupBox_Camera);
    Label_Cam_Pos_X = makeLabel("Label_Cam_Pos_X", captions[0], GroupBox_Camera);
    Label_Cam_Pos_Y = makeLabel("Label_Cam_Pos_Y", captions[1], GroupBox_Camera);
    Label_Cam_Pos_Z = makeLabel("Label_Cam_Pos_Z", captions[2], GroupBox_Camera);
    Label_Cam_Target_X = makeLabel("Label_Cam_Target_X", captions[3], GroupBox_Camera);
    Label_Cam_Target_Y = makeLabel("Label_Cam_Target_Y", captions[4], GroupBox_Camera);
    Label_Cam_Target_Z = makeLabel("Label_Cam_Target_Z", captions[5], GroupBox_Camera);
    Button_ResetCam = new QPushButton(QStringLiteral("reset camera"), GroupBox_Camera);
    Button_ResetCam->setObjectName(QStringLiteral("Button_ResetCam"));
    Button_ResetCam->setToolTip(QStringLiteral("camera and look-at point to their defaults"));

    auto* camera = new QGridLayout(GroupBox_Camera);
    camera->setContentsMargins(6, 4, 6, 6);
    camera->setHorizontalSpacing(0);
    camera->setVerticalSpacing(2);
    auto* positionTitle = new QLabel(QStringLiteral("position"), GroupBox_Camera);
    auto* targetTitle = new QLabel(QStringLiteral("look at"), GroupBox_Camera);
    // Both column titles get the same centring and bold style as the help text's colour.
    for (QLabel* title : {positionTitle, targetTitle}) {
        title->setAlignment(Qt::AlignCenter);
        title->setStyleSheet(QStringLiteral("color: #0a246a; font-weight: bold;"));
    }
    // Grid rows: 0 holds the two titles spanning three columns each, 1 the six bars, 2 their
    // captions and 3 the reset button across all six columns.
    camera->addWidget(positionTitle, 0, 0, 1, 3);
    camera->addWidget(targetTitle, 0, 3, 1, 3);
    const std::array<QSlider*, 6> cameraBars = {TrackBar_CamX,    TrackBar_CamY,    TrackBar_CamZ,
                                                TrackBar_TargetX, TrackBar_TargetY, TrackBar_TargetZ};
    const std::array<QLabel*, 6> cameraLabels = {Label_Cam_Pos_X,    Label_Cam_Pos_Y,    Label_Cam_Pos_Z,
                                                 Label_Cam_Target_X, Label_Cam_Target_Y, Label_Cam_Target_Z};
    for (int i = 0; i < 6; ++i) {
        camera->addWidget(cameraBars[i], 1, i, Qt::AlignHCenter);
        camera->addWidget(cameraLabels[i], 2, i);
    }
    camera->addWidget(Button_ResetCam, 3, 0, 1, 6, Qt::AlignRight);

    GroupBox_Light = new QGroupBox(QStringLiteral("Light source"), m_window);
    GroupBox_Light->setObjectName(QStringLiteral("GroupBox_Light"));
    TrackBar_LightX = makeTrackBar("TrackBar_LightX", QStringLiteral("light position X"), GroupBox_Light);
    TrackBar_LightY = makeTrackBar("TrackBar_LightY", QStringLiteral("light position Y"), GroupBox_Light);
    TrackBar_LightZ = makeTrackBar("TrackBar_LightZ", QStringLiteral("light position Z"), GroupBox_Light);
    Label_Light_Pos_X = makeLabel("Label_Light_Pos_X", captions[6], GroupBox_Light);
    Label_Light_Pos_Y = makeLabel("Label_Light_Pos_Y", captions[7], GroupBox_Light);
    Label_Light_Pos_Z = makeLabel("Label_Light_Pos_Z", captions[8], GroupBox_Light);
    Button_ResetLight = new QPushButton(QStringLiteral("reset light"), GroupBox_Light);
    Button_ResetLight->setObjectName(QStringLiteral("Button_ResetLight"));
    Button_ResetLight->setToolTip(QStringLiteral("main light to its default position"));
    auto* light = new QGridLayout(GroupBox_Light);
    light->setContentsMargins(6, 4, 6, 6);
    light->setHorizontalSpacing(0);
    light->setVerticalSpacing(2);
    const std::array<QLabel*, 3> lightLabels = {Label_Light_Pos_X, Label_Light_Pos_Y, Label_Light_Pos_Z};
    const auto lightBars = lightTrackBars();
    for (int i = 0; i < 3; ++i) {
        light->addWidget(lightBars[i], 0, i, Qt::AlignHCenter);
        light->addWidget(lightLabels[i], 1, i);
    }
    light->addWidget(Button_ResetLight, 2, 0, 1, 3, Qt::AlignRight);

    // The designed positions; set before the handlers are connected, like a window's stored layout.
    SetTrackBars(cameraTrackBars(), m_constants.cameraDefault);
    SetTrackBars(targetTrackBars(), m_constants.targetDefault);
    SetTrackBars(lightTrackBars(), m_constants.lightDefault);
}

void DesignerNavigation::buildColourGroup() {
    GroupBox_Colours = new QGroupBox(QStringLiteral("Colours"), m_window);
    GroupBox_Colours->setObjectName(QStringLiteral("GroupBox_Colours"));
    auto* grid = new QGridLayout(GroupBox_Colours);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setVerticalSpacing(4);
    const ColourEditRow rows[] = {
        {&ColorEdit_SpotLight, "ColorEdit_SpotLight", "Spot light", "colour of the main light source",
         QColor(Qt::white)},
        {&ColorEdit_EnvLight, "ColorEdit_EnvLight", "Env. light", "colour of the environmental light sources",
         WinValueToColor(EnvLightDesignedValue)},
        {&ColorEdit_Bg, "ColorEdit_Bg", "Backgrnd.", "background colour", QColor(Qt::black)},
    };
    int line = 0;
    for (const ColourEditRow& row : rows) {
        AddColourEditRow(grid, line, row, GroupBox_Colours)->setBuddy(*row.edit);
        ++line;
    }
    Button_ResetColours = new QPushButton(QStringLiteral("reset colours"), GroupBox_Colours);
    Button_ResetColours->setObjectName(QStringLiteral("Button_ResetColours"));
    Button_ResetColours->setToolTip(QStringLiteral("light and background colours to their defaults"));
    // The reset button sits on the line after the last row (3) and takes the leftover height;
    // column 1, beside the captions, takes the leftover width.
    grid->addWidget(Button_ResetColours, line, 0, 1, 2, Qt::AlignRight);
    grid->setRowStretch(line, 1);
    grid->setColumnStretch(1, 1);
}

void DesignerNavigation::connectHandlers() {
    // With the window as context, every connection ends when the window is destroyed.
    QObject* context = m_window;
    // Each of the six camera and look-at bars runs the full camera handler, so a reset that
    // changes all six runs it up to six times, the last with the complete new pair.
    for (QSlider* bar : cameraTrackBars())
        QObject::connect(bar, &QSlider::valueChanged, context, [this] { TrackBar_CamChange(); });
    for (QSlider* bar : targetTrackBars())
        QObject::connect(bar, &QSlider::valueChanged, context, [this] { TrackBar_CamChange(); });
    for (QSlider* bar : lightTrackBars())
        QObject::connect(bar, &QSlider::valueChanged, context, [this] { TrackBar_LightChange(); });
    QObject::connect(Button_ResetCam, &QPushButton::clicked, context, [this] { Button_ResetCamClick(); });
    QObject::connect(Button_ResetLight, &QPushButton::clicked, context, [this] { Button_ResetLightClick(); });
    // Without colour edits their pointers stay null, so nothing more may be connected.
    if (!m_constants.lightColourEdits)
        return;
    QObject::connect(ColorEdit_SpotLight, &ColorEdit::selectedColorChanged, context,
                     [this] { ColorEdit_SpotLightChange(); });
    QObject::connect(ColorEdit_EnvLight, &ColorEdit::selectedColorChanged, context,
                     [this] { ColorEdit_EnvLightChange(); });
    QObject::connect(ColorEdit_Bg, &ColorEdit::selectedColorChanged, context,
                     [this] { ColorEdit_BgChange(); });
    QObject::connect(Button_ResetColours, &QPushButton::clicked, context,
                     [this] { Button_ResetColoursClick(); });
}

void DesignerNavigation::SetTrackBars(const std::array<QSlider*, 3>& bars, TrackBarTriple positions) {
    bars[0]->setValue(positions.x);
    bars[1]->setValue(positions.y);
    bars[2]->setValue(positions.z);
}

TrackBarTriple DesignerNavigation::TrackBarValues(const std::array<QSlider*, 3>& bars) {
    return {bars[0]->value(), bars[1]->value(), bars[2]->value()};
}

std::array<QString, 3> DesignerNavigation::cameraCaptions() const {
    return {Label_Cam_Pos_X->text(), Label_Cam_Pos_Y->text(), Label_Cam_Pos_Z->text()};
}

std::array<QString, 3> DesignerNavigation::targetCaptions() const {
    return {Label_Cam_Target_X->text(), Label_Cam_Target_Y->text(), Label_Cam_Target_Z->text()};
}

std::array<QString, 3> DesignerNavigation::lightCaptions() const {
    return {Label_Light_Pos_X->text(), Label_Light_Pos_Y->text(), Label_Light_Pos_Z->text()};
}

bool DesignerNavigation::MouseNavigationInProgress() const {
    // The disabled background fill doubles as the navigation flag: a left or middle press clears
    // it, the release restores it, and the wheel sets it briefly to batch six bar changes.
    return !m_window->LMDPanelFill_Bg->isEnabled();
}

void DesignerNavigation::TrackBar_CamChange() {
    // Until the window is shown nothing changes, so the labels keep the designed captions from the
    // constants.
    if (!m_window->isVisible())
        return;
    const double unit = m_constants.unit;
    const std::array<QLabel*, 6> labels = {Label_Cam_Pos_X,    Label_Cam_Pos_Y,    Label_Cam_Pos_Z,
                                           Label_Cam_Target_X, Label_Cam_Target_Y, Label_Cam_Target_Z};
    const std::array<QSlider*, 6> bars = {TrackBar_CamX,    TrackBar_CamY,    TrackBar_CamZ,
                                          TrackBar_TargetX, TrackBar_TargetY, TrackBar_TargetZ};
    for (int i = 0; i < 6; ++i)
        labels[i]->setText(TrackBarCaption("XYZ"[i % 3], bars[i] -> value(), unit));
    // During a navigation the camera drives the bars; aiming it from their rounded values here
    // would fight the drag.
    if (MouseNavigationInProgress())
        return;
    // Example: with unit 0.1, bar values (10, -50, 20) give the point (1, -5, 2) in the scene.
    const NavVector camera = TrackBarPoint(TrackBarValues(cameraTrackBars()), unit);
    const NavVector target = TrackBarPoint(TrackBarValues(targetTrackBars()), unit);
    // Levelling the up vector swings the direction; keep the old one for a look-at point that
    // coincides with the camera, where no direction follows from the track bars.
    const QVector3D previousDirection = GLCamera_Main->direction();
    // The up is set before position and direction so that the final direction is the one computed
    // here and not the one swung by the levelling.
    GLCamera_Main->setUp(GLDummyCube_Cam->up());
    GLCamera_Main->setPosition(ToScene(camera));
    NavVector direction;
    GLCamera_Main->setDirection(LookDirection(camera, target, &direction) ? ToScene(direction)
                                                                          : previousDirection);
}

void DesignerNavigation::TrackBar_LightChange() {
    if (!m_window->isVisible())
        return;
    const double unit = m_constants.unit;
    const std::array<QLabel*, 3> labels = {Label_Light_Pos_X, Label_Light_Pos_Y, Label_Light_Pos_Z};
    // Same order as the camera handler: captions first, then the scene object, here
    // GLCamera_Light, which carries the main light.
    const auto bars = lightTrackBars();
    for (int i = 0; i < 3; ++i)
        labels[i]->setText(TrackBarCaption("XYZ"[i], bars[i] -> value(), unit));
    // During a right drag the view shows the light's camera, which the drag itself moves.
    if (GLSceneViewer->camera() != GLCamera_Main)
        return;
    GLCamera_Light->setPosition(ToScene(TrackBarPoint(TrackBarValues(bars), unit)));
}

void DesignerNavigation::SyncCameraTrackBars() {
    const double unit = m_constants.unit;
    // The camera's position goes to the bars rounded to whole track-bar steps, but the camera
    // itself keeps its exact position.
    const NavVector position = ToNav(GLCamera_Main->position());
    const NavVector direction = ToNav(GLCamera_Main->direction());
    SetTrackBars(cameraTrackBars(), TrackBarPositions(position, unit));
    // The new look-at point is the nearest point of the line of sight; the scratch cube takes it
    // before the bars do.
    const NavVector lookAt = NearestSightPoint(position, direction);
    GLDummyCube_Target->setPosition(ToScene(lookAt));
    // These SetTrackBars calls run TrackBar_CamChange; outside a navigation, such as after an
    // orbit step, it re-aims the camera from the rounded values.
    SetTrackBars(targetTrackBars(), TrackBarPositions(lookAt, unit));
}

void DesignerNavigation::GLSceneViewerMouseDown(Qt::MouseButton button, int x, int y) {
    // The middle button orbits as Alt with the left one does (the desktop often takes Alt-drag
    // for moving windows): a camera navigation like the left button's.
    if (button == Qt::LeftButton || button == Qt::MiddleButton)
        m_window->LMDPanelFill_Bg->setEnabled(false);
    else if (button == Qt::RightButton)
        GLSceneViewer->setCamera(GLCamera_Light);
    m_lastMouse = QPoint(x, y);
    // Turn remainders left from an earlier drag must not leak into this one.
    m_turnX.reset();
    m_turnY.reset();
    m_confined = true;
}

QPoint DesignerNavigation::confinedPoint(QPoint local) const {
    if (!m_confined)
        return local;
    // The cursor stays within the view while a button is held, so a drag never runs off it.
    const QRect area(QPoint(0, 0), GLSceneViewer->size() - QSize(1, 1));
    const QPoint inside(std::clamp(local.x(), area.left(), area.right()),
                        std::clamp(local.y(), area.top(), area.bottom()));
    // The cursor is moved only when the point was outside, so ordinary moves inside the view cause
    // no cursor jumps.
    if (inside != local)
        QCursor::setPos(GLSceneViewer->mapToGlobal(inside));
    return inside;
}

void DesignerNavigation::GLSceneViewerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                                int x, int y) {
    const bool left = buttons & Qt::LeftButton;
    const bool middle = buttons & Qt::MiddleButton;
    const bool right = buttons & Qt::RightButton;
    const double unit = m_constants.unit;
    // Moves add up: what a small move leaves over of a degree counts with the next one.
    const int pitch = m_turnY.turn(m_lastMouse.y(), y);
    const int turn = m_turnX.turn(m_lastMouse.x(), x);
    // A right button held with left or middle does nothing; each of the two drags needs its button
    // alone.
    if ((left || middle) && !right) {
        // Without an orbit centre object, Alt or the middle button falls back to looking around
        // with the left-button path.
        if ((middle || (modifiers & Qt::AltModifier)) && OrbitCentre) {
            // Orbit around the centre with the level up as axis, so that a turn keeps the camera's
            // height; the camera looks at the centre, level.
            m_orbiting = true;
            const NavVector centre = OrbitCentrePoint();
            const NavVector position = OrbitPosition(ToNav(GLCamera_Main->position()), centre, pitch, turn,
                                                     m_constants.lowestOrbitZ);
            GLCamera_Main->setPosition(ToScene(position));
            NavVector direction;
            // With the camera on the centre no direction follows, and the old direction and up are
            // kept.
            if (LookDirection(position, centre, &direction)) {
                GLCamera_Main->setUp(GLDummyCube_Cam->up());
                GLCamera_Main->setDirection(ToScene(direction));
            }
            SetTrackBars(cameraTrackBars(), TrackBarPositions(position, unit));
        } else {
            // The horizontal turn is negated, so that a drag to the right turns the view to the
            // right as scene3d counts angles.
            GLNavigator.turnHorizontal(static_cast<float>(-turn));
            const QVector3D direction = GLCamera_Main->direction();
            const QVector3D up = GLCamera_Main->up();
            GLNavigator.turnVertical(static_cast<float>(pitch));
            // A pitch that would come closer to straight up or down than SteepestLook is undone:
            // direction and up go back to their values before the vertical turn.
            if (std::fabs(GLCamera_Main->direction().z()) > SteepestLook) {
                GLCamera_Main->setDirection(direction);
                GLCamera_Main->setUp(up);
                // The direction is set again after the up because setting the up swings the
                // direction.
                GLCamera_Main->setDirection(direction);
            }
            // Level the camera: its up goes back to the level up, its line of sight stays.
            GLDummyCube_Target->setPosition(GLCamera_Main->position());
            GLDummyCube_Target->setDirection(GLCamera_Main->direction());
            GLCamera_Main->setUp(GLDummyCube_Cam->up());
            GLCamera_Main->setPosition(GLDummyCube_Target->position());
            GLCamera_Main->setDirection(GLDummyCube_Target->direction());
        }
        SyncCameraTrackBars();
    } else if (right && !left) {
        // This moves the bars, but TrackBar_LightChange leaves the light where the drag put it,
        // because the view shows GLCamera_Light during the drag.
        GLCamera_Light->moveAroundTarget(pitch, turn);
        SetTrackBars(lightTrackBars(), TrackBarPositions(ToNav(GLCamera_Light->position()), unit));
    }
    // The last point is stored after the handlers, so the next move's pitch and turn are measured
    // from this clamped point.
    m_lastMouse = QPoint(x, y);
}

void DesignerNavigation::GLSceneViewerMouseUp() {
    // The flag is restored before the orbit's bars change, so that the camera handler below does
    // aim the camera.
    m_window->LMDPanelFill_Bg->setEnabled(true);
    GLSceneViewer->setCamera(GLCamera_Main);
    m_confined = false;
    if (m_orbiting) {
        // The camera keeps looking where the orbit had it look.
        GLCamera_Main->setTargetObject(nullptr);
        SetTrackBars(targetTrackBars(), TrackBarPositions(OrbitCentrePoint(), m_constants.unit));
        // Look-at bars that do not change run no handler: aim anyway.
        TrackBar_CamChange();
        m_orbiting = false;
    }
}

NavVector DesignerNavigation::OrbitCentrePoint() const {
    // Without an orbit centre object this is a default NavVector; the orbit branch is never taken
    // then.
    return OrbitCentre ? ToNav(OrbitCentre->absolutePosition()) : NavVector{};
}

void DesignerNavigation::GLSceneViewerMouseWheel(int angleDelta) {
    // Example: two events of 60 give 0 notches with 60 left over, then 1 notch with 0 left over;
    // -150 gives -1 notch with -30 left over, since integer division truncates toward zero.
    m_wheelDelta += angleDelta;
    const int notches = m_wheelDelta / 120;
    m_wheelDelta -= notches * 120;
    // Notches are used up even when nothing moves, so a turn before SetUpNavigation or at a
    // coinciding pair is dropped.
    if (notches == 0 || !m_window)
        return;
    // With keyStep 1 one notch moves 6 scene units; negative notches move backward.
    const float distance = m_constants.keyStep * static_cast<float>(WheelKeySteps * notches);
    // During a navigation the camera moves itself and the bars follow, as the W and S keys do.
    if (MouseNavigationInProgress()) {
        GLNavigator.moveForward(distance);
        SyncCameraTrackBars();
        return;
    }
    const double unit = m_constants.unit;
    const NavVector camera = TrackBarPoint(TrackBarValues(cameraTrackBars()), unit);
    const NavVector target = TrackBarPoint(TrackBarValues(targetTrackBars()), unit);
    NavVector direction;
    // When the camera and look-at bars give the same point there is no line of sight and the wheel
    // does nothing.
    if (!LookDirection(camera, target, &direction))
        return;
    const NavVector step = direction * distance;
    // The six bars move together: their handler runs once, for the new pair.
    m_window->LMDPanelFill_Bg->setEnabled(false);
    SetTrackBars(cameraTrackBars(), TrackBarPositions(camera + step, unit));
    SetTrackBars(targetTrackBars(), TrackBarPositions(target + step, unit));
    m_window->LMDPanelFill_Bg->setEnabled(true);
    // The one handler run, now with the flag cleared, aims the camera at the moved look-at point.
    TrackBar_CamChange();
}

bool DesignerNavigation::FormKeyDown(int key) {
    // Keys before SetUpNavigation or outside a left or middle drag are left to the window's
    // controls.
    if (!m_window || !MouseNavigationInProgress())
        return false;
    const float step = m_constants.keyStep;
    // W and S move along the line of sight, A and D sideways, E and C up and down, each by one
    // keyStep.
    switch (key) {
    case Qt::Key_W:
        GLNavigator.moveForward(step);
        break;
    case Qt::Key_S:
        GLNavigator.moveForward(-step);
        break;
    case Qt::Key_A:
        GLNavigator.strafeHorizontal(-step);
        break;
    case Qt::Key_D:
        GLNavigator.strafeHorizontal(step);
        break;
    case Qt::Key_E:
        GLNavigator.strafeVertical(step);
        break;
    case Qt::Key_C:
        GLNavigator.strafeVertical(-step);
        break;
    default:
        break;
    }
    SyncCameraTrackBars();
    // Any key during a navigation is taken and the bars are read back from the camera, including
    // keys that move nothing.
    return true;
}

void DesignerNavigation::Button_ResetCamClick() {
    // Changing the six bars runs the camera handler for each changed bar, which relabels and,
    // outside a navigation, re-aims the camera.
    SetTrackBars(cameraTrackBars(), m_constants.cameraDefault);
    SetTrackBars(targetTrackBars(), m_constants.targetDefault);
}

void DesignerNavigation::Button_ResetLightClick() {
    SetTrackBars(lightTrackBars(), m_constants.lightDefault);
}

void DesignerNavigation::Button_ResetColoursClick() {
    // Without colour edits the three edit pointers are null.
    if (!m_constants.lightColourEdits)
        return;
    // Each new colour emits selectedColorChanged, which sets the light or background through the
    // handlers below.
    ColorEdit_SpotLight->setSelectedColor(Qt::white);
    ColorEdit_EnvLight->setSelectedColor(TextToColor(EnvLightResetText));
    ColorEdit_Bg->setSelectedColor(TextToColor(BackgroundResetText));
}

void DesignerNavigation::ColorEdit_SpotLightChange() {
    // The main light gets the same colour for its diffuse and specular parts.
    const scene3d::Color4 colour = scene3d::ColorFromQColor(ColorEdit_SpotLight->selectedColor());
    GLLightSource->setDiffuse(colour);
    GLLightSource->setSpecular(colour);
}

void DesignerNavigation::ColorEdit_EnvLightChange() {
    const scene3d::Color4 colour = scene3d::ColorFromQColor(ColorEdit_EnvLight->selectedColor());
    // All environment lights share one colour; with an empty list the edit changes nothing in the
    // scene.
    for (scene3d::LightSource* light : EnvironmentLights) {
        light->setDiffuse(colour);
        light->setSpecular(colour);
    }
}

void DesignerNavigation::ColorEdit_BgChange() {
    GLSceneViewer->setBackgroundColor(scene3d::ColorFromQColor(ColorEdit_Bg->selectedColor()));
}
