/*
 * Builds and drives the pilot helmet designer: a live 3D preview of the helmet mesh on a fading
 * floor, with panels for colours, surface levels, the nametag and two logos, plus the shared
 * navigation and POV-Ray options. The constructor creates the scene and widgets, FormCreate loads
 * the pictures and the mesh and sets up its materials, and FormShow applies the stripes for the
 * member's position and rank. Edits set MainColourDirty or NametagDirty, and Button_RefreshClick
 * repaints only what is dirty. ChangeBatch nests through m_batchDepth, so a burst of changes
 * causes one refresh, and only while auto-refresh is on.
 */
#include "helmet/FormHelmet.h"

#include "designer/ColourEditRow.h"
#include "designer/NavigationRig.h"
#include "designer/ScrambledMesh.h"
#include "helmet/NametagFontList.h"
#include "platform/ColorEdit.h"
#include "platform/PathEdit.h"
#include "platform/PictureReading.h"
#include "platform/PlatformError.h"
#include "platform/ProgramPaths.h"
#include "platform/SpeedButton.h"
#include "platform/UpperCaseEdit.h"
#include "shell/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TFormHelmet* FormHelmet = nullptr;

// Refreshes only for the outermost batch (depth 1) and only with auto-refresh on, so nested
// batches inside one user action lead to a single repaint.
void TFormHelmet::ChangeBatch::refreshIfOutermost() {
    if (m_window->m_batchDepth == 1 && m_window->CheckBox_Autorefresh->isChecked())
        m_window->Button_RefreshClick();
}

namespace {
// The pictures the preview paints from; the helmet mesh (".3dt" is added by the loader).
const char* const ShadingMapFile = "data/helmet/helmtex_b.gif";
// This greyscale source is read once and converted to full colour; PaintHelmetTexture paints the
// main colour into it with the shading map.
const char* const HelmetTextureSource = "data/helmet/helmtex_m.gif";
const char* const HelmetMesh = "data/helmet";

// The library materials of the helmet mesh, in the order the mesh defines them.
enum HelmetMaterialIndex {
    BaseColourMaterial = 0,
    UntexturedMaterial = 1,
    Logo1Material = 2,
    MainAreaMaterial = 3,
    Logo2Material = 4,
    DarkGlossMaterial = 5,
    NametagMaterial = 6,
    StripesMaterial = 7,
    VisorMaterial = 8, // after the eight the designer relies on, where the mesh has it
};
const QColor DarkGloss(24, 24, 24);
// The visor's smoke tint and how much of what lies behind it shows through.
const QColor VisorTint(22, 26, 30);
// Stored in the visor diffuse alpha, with the transparency blending mode.
constexpr float VisorOpacity = 0.78f;

// The floor's coverage: whole round the helmet, fading out towards its edges, so that its edge
// never shows as a line across the view.
QImage FloorFade() {
    // Each pixel is white, and its alpha falls off with its distance from the centre along a
    // smoothstep curve.
    constexpr int size = 128;
    QImage fade(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // r is the distance from the centre in units of half the image: 0 at the middle and
            // about 1.41 in the corners.
            const double r = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
            // Below r = 0.35 the floor is fully opaque; at r = 0.92 and beyond it is fully
            // transparent.
            const double t = std::clamp((r - 0.35) / (0.92 - 0.35), 0.0, 1.0);
            // Example: at r = 0.635, t = 0.5, the smoothstep gives 0.5 and alpha = lround(127.5) =
            // 128.
            const int alpha = static_cast<int>(std::lround(255 * (1 - t * t * (3 - 2 * t))));
            fade.setPixel(x, y, qRgba(255, 255, 255, alpha));
        }
    return fade;
}

QImage ReadRequiredGif(const QString& path) {
    return ReadPicture(path);
}
} // namespace

QString TFormHelmet::ProgramFolder() {
    // Falls back to the platform's program directory when there is no main window, or when it
    // holds an empty path.
    return Form1 && !Form1->ProgramDir.isEmpty() ? Form1->ProgramDir : ProgramDirectory();
}

NavigationConstants TFormHelmet::HelmetNavigationConstants() {
    NavigationConstants c;
    c.previewSize = QSize(399, 343);
    c.trackBarMinimum = -10000;
    c.trackBarMaximum = 10000;
    c.trackBarPageStep = 100;
    // Track bar positions are hundredths of scene units, so the range ±10000 spans ±100 units, and
    // cameraDefault 2170 becomes X 21.70, matching the caption and the camera placed in
    // buildScene.
    c.unit = 0.01;
    c.cameraDefault = {2170, -6519, 3146};
    c.targetDefault = {-568, -445, 1052};
    c.lightDefault = {2244, -5089, 5282};
    c.initialCaptions = {"X: 21.70", "Y: -65.19", "Z: 31.46",  "X: -5.68", "Y: -4.45",
                         "Z: 10.52", "X: 22.44",  "Y: -50.89", "Z: 52.82"};
    c.keyStep = 0.75f;
    c.lightColourEdits = false;
    // Keeps the orbiting camera more than one unit above the floor, so that it never sinks into
    // the floor plane.
    c.lowestOrbitZ = 1.0; // the floor lies at z = -0.1
    return c;
}

NavVector TFormHelmet::OrbitCentrePoint() const {
    QVector3D low, high;
    // Without a bounding box, for example before the mesh is loaded, the shared default centre is
    // used.
    if (!GLFreeForm_Helmet->boundingBox(low, high))
        return DesignerNavigation::OrbitCentrePoint();
    // The box centre is in the mesh's own coordinates; the absolute matrix maps it into the scene.
    const QVector3D middle = GLFreeForm_Helmet->absoluteMatrix().map((low + high) / 2);
    return {middle.x(), middle.y(), middle.z()};
}

TFormHelmet::TFormHelmet(QWidget* parent)
    : DesignerWindow(QStringLiteral("FormHelmet"), QStringLiteral(" KAV2  Rendering Options - Pilot Helmet"),
                     QSize(800, 580), parent),
      DesignerNavigation(HelmetNavigationConstants()),
      DesignerRenderOptions({HelmetRenderTarget, HelmetProfileKind, 2880, false, true,
                             "render the pilot helmet with POV-Ray"}) {
    // The scene comes first because the navigation setup works on the camera, light and target
    // that it builds.
    buildScene();
    SetUpNavigation(this);
    // A dim grey ambient light, so that surfaces facing away from the light stay visible.
    GLSceneViewer->setAmbientColor(scene3d::Color4(0.15f, 0.15f, 0.15f, 1));
    SetUpRenderOptions(this);
    // The four build methods and the two setup calls create the widgets that buildLayout arranges
    // and that connectHandlers wires, so those two run last.
    buildColours();
    buildSurface();
    buildNametag();
    buildDecorations();
    CheckBox_Autorefresh = new QCheckBox(QStringLiteral("auto-refresh"), this);
    CheckBox_Autorefresh->setObjectName(QStringLiteral("CheckBox_Autorefresh"));
    CheckBox_Autorefresh->setChecked(true);
    CheckBox_Autorefresh->setToolTip(QStringLiteral("repaint the preview after every change"));
    Button_Refresh = new QPushButton(QStringLiteral("refresh preview"), this);
    Button_Refresh->setObjectName(QStringLiteral("Button_Refresh"));
    // Disabled because auto-refresh starts checked; an enabled refresh button is what
    // RefreshIfAutomatic reads as manual mode.
    Button_Refresh->setEnabled(false);
    buildLayout();
    connectHandlers();
    setHomeFocusWidget(GroupBox_Preview);
}

TFormHelmet::~TFormHelmet() = default;

void TFormHelmet::buildScene() {
    scene3d::SceneObject& root = GLScene.objects();

    // The look-at point is the same as targetDefault in HelmetNavigationConstants (-568, -445,
    // 1052 in hundredths).
    BuildNavigationTarget(*this, QVector3D(-5.68f, -4.45f, 10.52f));

    GLFreeForm_Helmet = root.addNewChild<scene3d::FreeForm>(QStringLiteral("GLFreeForm_Helmet"));
    GLFreeForm_Helmet->setMaterialLibrary(&GLMaterialLibrary);
    GLFreeForm_Helmet->setUp(QVector3D(0, 1, 0));

    GLPlane = root.addNewChild<scene3d::Plane>(QStringLiteral("GLPlane"));
    GLPlane->setWidth(200);
    GLPlane->setHeight(200);
    // Just below z = 0, so the helmet stands on the floor without the two surfaces fighting for
    // the same depth.
    GLPlane->setPosition(0, 0, -0.1f);
    GLPlane->setDirection(QVector3D(0, 0, 1));
    GLPlane->setUp(QVector3D(0, 1, 0));
    scene3d::Material& floor = GLPlane->material;
    floor.ambient = scene3d::Color4(1, 1, 1, 1);
    floor.diffuse = scene3d::Color4(0.259f, 0.259f, 0.435f, 1);
    floor.emission = scene3d::Color4(0.15f, 0.15f, 0.15f, 1);
    floor.specular = scene3d::Color4(1, 1, 1, 1);
    floor.shininess = 128;
    // Transparency blending lets the alpha of the FloorFade texture blend the floor's edges into
    // the background.
    floor.blendingMode = scene3d::BlendingMode::Transparency;
    floor.texture.mode = scene3d::TextureMode::Modulate;
    floor.texture.disabled = false;
    // Without wrapping, the fade texture covers the plane once and does not repeat.
    floor.texture.wrap = false;
    floor.texture.setImage(FloorFade());

    // The camera looks at the look-at point and stands upright (no roll).
    const QVector3D camera(21.70f, -65.19f, 31.46f);
    const QVector3D target(-5.68f, -4.45f, 10.52f);
    // The direction from the camera to the look-at point, matching the default camera and target
    // values.
    const QVector3D sight = (target - camera).normalized();
    NavigationRig rig;
    rig.cameraPosition = camera;
    rig.cameraDirection = sight;
    rig.cameraUp =
        QVector3D::crossProduct(QVector3D::crossProduct(sight, QVector3D(0, 0, 1)), sight).normalized();
    rig.lightPosition = QVector3D(22.44f, -50.89f, 52.82f);
    // The light is aimed at the floor plane, not at the helmet.
    rig.lightTarget = GLPlane;
    BuildNavigationRig(*this, rig);

    // Orbiting turns around the helmet's bounding box centre, through OrbitCentrePoint.
    OrbitCentre = GLFreeForm_Helmet;
}

void TFormHelmet::buildColours() {
    GroupBox_HelmetColours = new QGroupBox(QStringLiteral("Colours"), this);
    GroupBox_HelmetColours->setObjectName(QStringLiteral("GroupBox_Colours"));
    // A default-constructed design supplies the starting colours, the same source the surface
    // panel uses for its starting levels.
    const HelmetDesign created;
    const ColourEditRow rows[] = {
        {&ColorEdit_Main, "ColorEdit_Main", "Helmet", "main colour of the helmet shell", created.mainColour},
        {&ColorEdit_Deco, "ColorEdit_Deco", "Decoration", "colour of stripes, nametag and stencil logos",
         created.decorationColour},
        {&ColorEdit_Bg, "ColorEdit_Bg", "Backgrnd.", "background colour", created.backgroundColour},
        {&ColorEdit_Light, "ColorEdit_Light", "Light", "colour of the light source", created.lightColour},
    };
    auto* grid = new QGridLayout(GroupBox_HelmetColours);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setVerticalSpacing(4);
    int line = 0;
    for (const ColourEditRow& row : rows)
        AddColourEditRow(grid, line++, row, GroupBox_HelmetColours);
    Button_ResetColours = new QPushButton(QStringLiteral("reset to defaults"), GroupBox_HelmetColours);
    Button_ResetColours->setObjectName(QStringLiteral("Button_ResetColours"));
    // The reset button goes on the row after the last colour, across both grid columns.
    grid->addWidget(Button_ResetColours, line, 0, 1, 2, Qt::AlignRight);
}

void TFormHelmet::buildSurface() {
    GroupBox_Surface = new QGroupBox(QStringLiteral("Surface properties"), this);
    GroupBox_Surface->setObjectName(QStringLiteral("GroupBox_Surface"));
    struct Row {
        QSlider** bar;
        QLabel** label;
        const char* name;
        const char* labelName;
        const char* prefix;
        int level;
        const char* hint;
    };
    const HelmetDesign created;
    // Each row carries pointers to the member fields, so the loop below both creates the widgets
    // and stores them in those fields.
    const Row rows[] = {
        {&TrackBar_ambient, &Label_ambient, "TrackBar_ambient", "Label_ambient", "ambient: ", created.ambient,
         "light the surface gives back without being lit"},
        {&TrackBar_specular, &Label_specular, "TrackBar_specular", "Label_specular",
         "specular: ", created.specular, "strength of the highlights"},
        {&TrackBar_roughness, &Label_roughness, "TrackBar_roughness", "Label_roughness",
         "roughness: ", created.roughness, "size of the highlights"},
        {&TrackBar_reflection, &Label_reflection, "TrackBar_reflection", "Label_reflection",
         "reflection: ", created.reflection, "mirroring of the surroundings (rendered picture only)"},
    };
    auto* grid = new QGridLayout(GroupBox_Surface);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setVerticalSpacing(2);
    int line = 0;
    for (const Row& row : rows) {
        // The label starts with its level's text; the slider handlers are connected later, so
        // setting the value below does not fire them.
        auto* label = new QLabel(QLatin1String(row.prefix) + SurfaceValueText(row.level), GroupBox_Surface);
        label->setObjectName(QLatin1String(row.labelName));
        auto* bar = new QSlider(Qt::Horizontal, GroupBox_Surface);
        bar->setObjectName(QLatin1String(row.name));
        bar->setRange(0, 100);
        bar->setPageStep(10);
        bar->setValue(row.level);
        bar->setToolTip(QLatin1String(row.hint));
        *row.bar = bar;
        *row.label = label;
        grid->addWidget(label, line++, 0);
        // Label and slider take separate rows, so the grid has a single narrow column.
        grid->addWidget(bar, line++, 0);
    }
    Button_ResetSurface = new QPushButton(QStringLiteral("reset to defaults"), GroupBox_Surface);
    Button_ResetSurface->setObjectName(QStringLiteral("Button_ResetSurface"));
    grid->addWidget(Button_ResetSurface, line, 0, Qt::AlignRight);
}

void TFormHelmet::buildNametag() {
    GroupBox_Nametag = new QGroupBox(QStringLiteral("Nametag"), this);
    GroupBox_Nametag->setObjectName(QStringLiteral("GroupBox_Nametag"));
    Edit_Nametag = new QLineEdit(GroupBox_Nametag);
    Edit_Nametag->setObjectName(QStringLiteral("Edit_Nametag"));
    Edit_Nametag->setMaxLength(NametagMaxLength);
    // The callsign: at most 12 characters, upper case also when the main window sets it.
    ForceUpperCase(Edit_Nametag);
    // The text and the font are reset values shared with the reset button; SetUpNametagFontList
    // fills the font choices.
    Edit_Nametag->setText(QLatin1String(NametagTextReset));
    Edit_Nametag->setToolTip(QStringLiteral("the callsign on the back of the helmet"));
    FontComboBox = new QComboBox(GroupBox_Nametag);
    FontComboBox->setObjectName(QStringLiteral("FontComboBox"));
    FontComboBox->setToolTip(QStringLiteral("font of the nametag"));
    SetUpNametagFontList(FontComboBox);
    Button_ResetName = new QPushButton(QStringLiteral("reset to defaults"), GroupBox_Nametag);
    Button_ResetName->setObjectName(QStringLiteral("Button_ResetName"));
    auto* box = new QVBoxLayout(GroupBox_Nametag);
    box->setContentsMargins(8, 6, 8, 8);
    box->setSpacing(4);
    box->addWidget(Edit_Nametag);
    box->addWidget(FontComboBox);
    box->addWidget(Button_ResetName, 0, Qt::AlignRight);
}

void TFormHelmet::buildDecorations() {
    GroupBox_Decorations = new QGroupBox(QStringLiteral("Decorations"), this);
    GroupBox_Decorations->setObjectName(QStringLiteral("GroupBox_Decorations"));
    Tab_Logo1 = new SpeedButton(QStringLiteral("Logo 1"), GroupBox_Decorations);
    Tab_Logo1->setObjectName(QStringLiteral("Tab_Logo1"));
    Tab_Logo2 = new SpeedButton(QStringLiteral("Logo 2"), GroupBox_Decorations);
    Tab_Logo2->setObjectName(QStringLiteral("Tab_Logo2"));
    for (SpeedButton* tab : {Tab_Logo1, Tab_Logo2}) {
        tab->setCheckable(true);
        // Auto-exclusive checkable buttons behave as a radio pair, so only one logo tab is checked
        // at a time.
        tab->setAutoExclusive(true);
    }
    Tab_Logo1->setChecked(true);

    auto makePanel = [this](int logo, QGroupBox** panel, QComboBox** mode, QLineEdit** file,
                            QPushButton** load) {
        const QString n = QString::number(logo);
        *panel = new QGroupBox(QStringLiteral("Logo %1").arg(n), GroupBox_Decorations);
        (*panel)->setObjectName(QStringLiteral("GroupBox_Logo%1_Mode").arg(n));
        *mode = new QComboBox(*panel);
        (*mode)->setObjectName(QStringLiteral("ComboBox_Logo%1_Mode").arg(n));
        // The items follow the order of LogoModes(), so a combo index is also an index into the
        // modes, as the LogoStencilMask and LogoSquadronPatch settings below assume.
        for (const LogoModeSettings& settings : LogoModes())
            (*mode)->addItem(QLatin1String(settings.itemText));
        // Filled by the picture dialog, a reset or a profile; never typed in. A long path shows its
        // start and the file's name, the tooltip the whole path.
        *file = new PathEdit(*panel);
        (*file)->setObjectName(QStringLiteral("Edit_Logo%1_Filename").arg(n));
        *load = new QPushButton(QStringLiteral("..."), *panel);
        (*load)->setObjectName(QStringLiteral("Button_Logo%1_LoadPic").arg(n));
        (*load)->setToolTip(QStringLiteral("choose the picture of logo %1").arg(n));
        (*load)->setFixedWidth(28);
        auto* grid = new QGridLayout(*panel);
        grid->setContentsMargins(6, 4, 6, 6);
        grid->setSpacing(4);
        // The mode box has the panel's whole width, so that its longest item reads whole.
        (*mode)->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        (*mode)->setToolTip(QStringLiteral("how logo %1 is laid on the helmet").arg(n));
        grid->addWidget(*mode, 0, 0, 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("File:"), *panel), 1, 0);
        grid->addWidget(*file, 1, 1);
        grid->addWidget(*load, 1, 2);
        grid->setColumnStretch(1, 1);
    };
    makePanel(1, &GroupBox_Logo1_Mode, &ComboBox_Logo1_Mode, &Edit_Logo1_Filename, &Button_Logo1_LoadPic);
    makePanel(2, &GroupBox_Logo2_Mode, &ComboBox_Logo2_Mode, &Edit_Logo2_Filename, &Button_Logo2_LoadPic);
    // These are set before connectHandlers runs, so no mode handler fires during construction.
    ComboBox_Logo1_Mode->setCurrentIndex(LogoStencilMask);
    ComboBox_Logo2_Mode->setCurrentIndex(LogoSquadronPatch);
    // Logo 2 starts hidden to match Logo 1 being the checked tab.
    GroupBox_Logo2_Mode->setVisible(false);

    Button_ResetDecorations = new QPushButton(QStringLiteral("reset to defaults"), GroupBox_Decorations);
    Button_ResetDecorations->setObjectName(QStringLiteral("Button_ResetDecorations"));

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(2);
    tabs->addWidget(Tab_Logo1);
    tabs->addWidget(Tab_Logo2);
    tabs->addStretch(1);
    auto* box = new QVBoxLayout(GroupBox_Decorations);
    box->setContentsMargins(8, 6, 8, 8);
    box->setSpacing(4);
    box->addLayout(tabs);
    box->addWidget(GroupBox_Logo1_Mode);
    box->addWidget(GroupBox_Logo2_Mode);
    box->addWidget(Button_ResetDecorations, 0, Qt::AlignRight);
}

void TFormHelmet::buildLayout() {
    auto* refreshRow = new QHBoxLayout;
    refreshRow->addWidget(CheckBox_Autorefresh);
    refreshRow->addStretch(1);
    refreshRow->addWidget(Button_Refresh);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(GroupBox_Preview);
    left->addLayout(refreshRow);
    auto* lowerLeft = new QHBoxLayout;
    lowerLeft->setSpacing(6);
    lowerLeft->addWidget(GroupBox_Nametag, 1);
    lowerLeft->addWidget(GroupBox_HelmetColours, 1);
    left->addLayout(lowerLeft);
    left->addStretch(1);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(6);
    middle->addWidget(GroupBox_Camera, 3);
    middle->addWidget(GroupBox_Light, 2);

    auto* design = new QVBoxLayout;
    design->setSpacing(6);
    design->addWidget(GroupBox_Surface);
    design->addWidget(GroupBox_Decorations);
    design->addStretch(1);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(GroupBox_POV);
    right->addWidget(GroupBox_Profiles);
    right->addStretch(1);
    right->addWidget(NavigationHelp);
    right->addStretch(1);
    right->addWidget(Button_Raytrace);
    right->addWidget(Button_Close);

    // The window fits a screen 1280 pixels wide.
    for (QWidget* narrow : std::initializer_list<QWidget*>{GroupBox_Surface, GroupBox_Decorations})
        narrow->setMaximumWidth(232);
    for (QWidget* narrow : std::initializer_list<QWidget*>{GroupBox_POV, GroupBox_Profiles, NavigationHelp,
                                                           Button_Raytrace, Button_Close})
        narrow->setMaximumWidth(215);
    NavigationHelp->setWordWrap(true);

    auto* columns = new QHBoxLayout(this);
    // The larger top margin leaves room above the columns.
    columns->setContentsMargins(8, 30, 8, 8);
    columns->setSpacing(6);
    columns->addLayout(left, 0);
    // Only the middle column, with the camera and light boxes, stretches when the window widens;
    // the other three keep their width.
    columns->addLayout(middle, 1);
    columns->addLayout(design, 0);
    columns->addLayout(right, 0);
    // Sizes the window from the finished layout.
    FitToLayout();
}

void TFormHelmet::connectHandlers() {
    connect(GLSceneViewer, &scene3d::SceneViewer::beforeRender, this, &TFormHelmet::GLSceneViewerBeforeRender,
            Qt::DirectConnection);
    connect(CheckBox_Autorefresh, &QCheckBox::toggled, this, &TFormHelmet::CheckBox_AutorefreshChange);
    connect(Button_Refresh, &QPushButton::clicked, this, &TFormHelmet::Button_RefreshClick);

    connect(ColorEdit_Main, &ColorEdit::selectedColorChanged, this, &TFormHelmet::ColorEdit_MainChange);
    connect(ColorEdit_Deco, &ColorEdit::selectedColorChanged, this, &TFormHelmet::ColorEdit_DecoChange);
    connect(ColorEdit_Bg, &ColorEdit::selectedColorChanged, this, &TFormHelmet::ColorEdit_BgChange);
    connect(ColorEdit_Light, &ColorEdit::selectedColorChanged, this, &TFormHelmet::ColorEdit_LightChange);
    connect(Button_ResetColours, &QPushButton::clicked, this, &TFormHelmet::Button_ResetColoursClick);

    connect(TrackBar_ambient, &QSlider::valueChanged, this, &TFormHelmet::TrackBar_ambientChange);
    connect(TrackBar_specular, &QSlider::valueChanged, this, &TFormHelmet::TrackBar_specularChange);
    connect(TrackBar_roughness, &QSlider::valueChanged, this, &TFormHelmet::TrackBar_roughnessChange);
    connect(TrackBar_reflection, &QSlider::valueChanged, this, &TFormHelmet::TrackBar_reflectionChange);
    connect(Button_ResetSurface, &QPushButton::clicked, this, &TFormHelmet::Button_ResetSurfaceClick);

    connect(Edit_Nametag, &QLineEdit::textChanged, this, &TFormHelmet::Edit_NametagChange);
    // A font change repaints the nametag through the same handler as a text change, since both
    // alter the nametag picture.
    connect(FontComboBox, &QComboBox::currentTextChanged, this, &TFormHelmet::Edit_NametagChange);
    connect(Button_ResetName, &QPushButton::clicked, this, &TFormHelmet::Button_ResetNameClick);
    connect(CheckBox_Homo, &QCheckBox::toggled, this, &TFormHelmet::CheckBox_HomoChange);

    connect(Tab_Logo1, &QToolButton::clicked, this, [this] { Tab_LogoClick(Tab_Logo1); });
    connect(Tab_Logo2, &QToolButton::clicked, this, [this] { Tab_LogoClick(Tab_Logo2); });
    // A user's choice in a mode box; the program sets the boxes with their signals blocked and
    // applies the modes itself once.
    connect(ComboBox_Logo1_Mode, &QComboBox::currentIndexChanged, this,
            &TFormHelmet::ComboBox_Logo_ModeChange);
    connect(ComboBox_Logo2_Mode, &QComboBox::currentIndexChanged, this,
            &TFormHelmet::ComboBox_Logo_ModeChange);
    connect(Edit_Logo1_Filename, &QLineEdit::textChanged, this, &TFormHelmet::Edit_Logo_FilenameChange);
    connect(Edit_Logo2_Filename, &QLineEdit::textChanged, this, &TFormHelmet::Edit_Logo_FilenameChange);
    connect(Button_Logo1_LoadPic, &QPushButton::clicked, this, &TFormHelmet::Button_Logo_LoadPicClick);
    connect(Button_Logo2_LoadPic, &QPushButton::clicked, this, &TFormHelmet::Button_Logo_LoadPicClick);
    connect(Button_ResetDecorations, &QPushButton::clicked, this, &TFormHelmet::Button_ResetDecorationsClick);
}

scene3d::Material* TFormHelmet::material(int index) const {
    scene3d::LibMaterial* entry = GLMaterialLibrary.material(index);
    // Returns null for an index the library lacks, which lets the visor and the refresh code skip
    // a missing material.
    return entry ? &entry->material : nullptr;
}

void TFormHelmet::setUpMaterials() {
    // The eight named materials are required; every later call here dereferences material()
    // without a check, up to StripesMaterial.
    if (GLMaterialLibrary.count() < 8)
        throw PlatformError(QStringLiteral("The helmet mesh %1 does not define its eight materials")
                                .arg(ProgramFolder() + QLatin1String(HelmetMesh)));
    // Switches on modulated texturing for one material, replaces its image only when a non-null
    // picture is given, and returns the texture for further settings.
    const auto texture = [this](int index, const QImage& picture) {
        scene3d::Texture& t = material(index)->texture;
        t.disabled = false;
        t.mode = scene3d::TextureMode::Modulate;
        if (!picture.isNull())
            t.setImage(picture);
        return &t;
    };
    const scene3d::Color4 white(1, 1, 1, 1);
    // The base colour material is textured with a one-pixel picture filled with the main colour,
    // and a white diffuse lets that colour show unchanged under modulation.
    texture(BaseColourMaterial, MainColourPixel);
    material(BaseColourMaterial)->diffuse = white;
    texture(MainAreaMaterial, HelmetTexture);
    material(MainAreaMaterial)->diffuse = white;
    for (int logo : {Logo1Material, Logo2Material}) {
        // The logos get an empty image here; their pictures are applied later by the logo
        // handlers.
        texture(logo, QImage());
        material(logo)->blendingMode = scene3d::BlendingMode::Transparency;
    }
    scene3d::Material& gloss = *material(DarkGlossMaterial);
    gloss.texture.disabled = true;
    gloss.diffuse = gloss.specular = scene3d::ColorFromQColor(DarkGloss);
    gloss.shininess = 128;
    // The visor is set up only when the mesh has a ninth material.
    if (scene3d::Material* visor = material(VisorMaterial)) {
        visor->texture.disabled = true;
        visor->ambient = visor->diffuse = scene3d::ColorFromQColor(VisorTint);
        visor->diffuse.setW(VisorOpacity);
        visor->specular = scene3d::Color4(1, 1, 1, 1);
        visor->shininess = 128;
        visor->blendingMode = scene3d::BlendingMode::Transparency;
    }
    for (int decorated : {NametagMaterial, StripesMaterial}) {
        scene3d::Texture* t = texture(decorated, decorated == NametagMaterial ? NametagPicture : QImage());
        // Super-black pixels of the nametag and stripe pictures are transparent, so only the
        // lettering and the stripes tint the helmet, in the decoration colour.
        t->imageAlpha = scene3d::ImageAlpha::SuperBlackTransparent;
        material(decorated)->blendingMode = scene3d::BlendingMode::Transparency;
        material(decorated)->diffuse = scene3d::ColorFromQColor(ColorEdit_Deco->selectedColor());
    }
    // Tells users of the library that its materials changed.
    GLMaterialLibrary.notifyChange();
}

void TFormHelmet::FormCreate() {
    // The batch below delays any refresh until the whole creation is done.
    beginCreation();
    ChangeBatch batch(this);
    const QString dir = ProgramFolder();
    // Both pictures are needed before the first refresh: the shading map shapes the painted helmet
    // texture.
    ShadingMap = ReadRequiredGif(dir + QLatin1String(ShadingMapFile));
    // Full colour, so that any main colour can be painted into it.
    HelmetTexture =
        ReadRequiredGif(dir + QLatin1String(HelmetTextureSource)).convertToFormat(QImage::Format_RGB32);
    // One pixel of the main colour: the texture of the base colour material.
    MainColourPixel = QImage(1, 1, QImage::Format_RGB32);
    MainColourPixel.fill(ColorEdit_Main->selectedColor());
    NametagPicture = NewNametagPicture();

    SetNametagFont(QLatin1String(NametagFontReset));
    Edit_Logo1_Filename->setText(dir + QLatin1String(DefaultLogoFile));
    Edit_Logo2_Filename->setText(dir + QLatin1String(DefaultLogoFile));

    // Both flags set, so the first refresh paints the helmet texture and the nametag.
    MainColourDirty = true;
    NametagDirty = true;

    // The texture path is set before the mesh loads, so texture names in the mesh resolve under
    // the program's data folder.
    GLMaterialLibrary.setTexturePath(dir + QStringLiteral("data/"));
    LoadScrambledMesh(*GLFreeForm_Helmet, dir + QLatin1String(HelmetMesh));
    // Must follow the mesh load, since the library's materials come from the mesh.
    setUpMaterials();

    // These three handlers apply the decoration, background and light colours to the new materials
    // and the scene.
    ColorEdit_DecoChange();
    ColorEdit_BgChange();
    ColorEdit_LightChange();
}

void TFormHelmet::FormShow() {
    ChangeBatch batch(this);
    // Without a main window both indices are -1.
    PosRankFile = ::PosRankFile(Form1 ? Form1->PositionIndex : -1, Form1 ? Form1->RankIndex : -1);
    const QString stripes = StripePicturePath(ProgramFolder(), PosRankFile);
    // The stripes picture depends on position and rank, so it is reloaded each time the window is
    // shown.
    const QImage stripePicture = ReadPicture(stripes);
    if (scene3d::Material* m = material(StripesMaterial))
        m->texture.setImage(stripePicture);
    // The levels reach the preview now, so that it shows what the render will.
    ApplySurface();
    // Applies both logo modes once, since the mode boxes were set without their handlers firing.
    ComboBox_Logo_ModeChange();
    // Always refreshes here, even with auto-refresh off, so the first view matches the settings.
    Button_RefreshClick();
}

void TFormHelmet::Button_RefreshClick() {
    // Handlers called inside this method meet a non-zero batch depth, so RefreshIfAutomatic
    // returns at once and does not start another refresh.
    ChangeBatch batch(this);
    if (MainColourDirty) {
        // Repaints HelmetTexture in place from the shading map and the current main colour, then
        // puts it on the main area material.
        PaintHelmetTexture();
        if (scene3d::Material* m = material(MainAreaMaterial))
            m->texture.setImage(HelmetTexture);
        MainColourPixel.fill(ColorEdit_Main->selectedColor());
        if (scene3d::Material* m = material(BaseColourMaterial))
            m->texture.setImage(MainColourPixel);
        // Transparent PNG logos are flattened onto the main colour.
        Edit_Logo_FilenameChange();
        MainColourDirty = false;
    }
    if (NametagDirty) {
        PaintNametag();
        if (scene3d::Material* m = material(NametagMaterial))
            m->texture.setImage(NametagPicture);
        NametagDirty = false;
    }
    // Called on every refresh, dirty or not, so the preview takes up the changed textures.
    GLFreeForm_Helmet->structureChanged();
}

void TFormHelmet::CheckBox_AutorefreshChange() {
    const bool automatic = CheckBox_Autorefresh->isChecked();
    Button_Refresh->setEnabled(!automatic);
    // Switching auto-refresh on repaints at once, so changes made in manual mode show without a
    // click.
    if (automatic)
        Button_RefreshClick();
}

void TFormHelmet::RefreshIfAutomatic() {
    // Returns in manual mode (refresh button enabled) and inside a batch, where ChangeBatch
    // refreshes at the end instead.
    if (Button_Refresh->isEnabled() || m_batchDepth > 0)
        return;
    Button_RefreshClick();
}

void TFormHelmet::GLSceneViewerBeforeRender() {
    // Runs before every preview frame, through the direct connection made in connectHandlers.
    AddSpecularAfterTexturing();
}

void TFormHelmet::PaintHelmetTexture() {
    ::PaintHelmetTexture(HelmetTexture, ShadingMap, ColorEdit_Main->selectedColor());
    // Counts the texture repaints.
    ++m_texturePaints;
}

void TFormHelmet::PaintNametag() {
    // Shows the current text in the font box before the nametag picture is repainted in the chosen
    // font.
    SetNametagFontSample(FontComboBox, Edit_Nametag->text());
    ::PaintNametag(NametagPicture, Edit_Nametag->text(), NametagFontName());
    ++m_nametagPaints;
}

// Takes a snapshot of every design control: colours, the four surface levels (0 to 100), nametag
// text and font, the logo modes as mode-box indices with their file paths, and the two background
// checkboxes.
HelmetDesign TFormHelmet::Design() const {
    HelmetDesign d;
    d.mainColour = ColorEdit_Main->selectedColor();
    d.decorationColour = ColorEdit_Deco->selectedColor();
    d.backgroundColour = ColorEdit_Bg->selectedColor();
    d.lightColour = ColorEdit_Light->selectedColor();
    d.ambient = TrackBar_ambient->value();
    d.specular = TrackBar_specular->value();
    d.roughness = TrackBar_roughness->value();
    d.reflection = TrackBar_reflection->value();
    d.nametagText = Edit_Nametag->text();
    d.nametagFont = NametagFontName();
    d.logo1Mode = ComboBox_Logo1_Mode->currentIndex();
    d.logo2Mode = ComboBox_Logo2_Mode->currentIndex();
    d.logo1File = Edit_Logo1_Filename->text();
    d.logo2File = Edit_Logo2_Filename->text();
    d.shadowless = CheckBox_Shadowless->isChecked();
    d.homogeneousBackground = CheckBox_Homo->isChecked();
    return d;
}
