/*
 * Runs the medal case designer window. The constructor builds empty scene objects, the navigation
 * rig, the render options and the case's own controls. FormCreate then loads every mesh and
 * picture once and applies the current control values to the shared material library. FormShow and
 * CheckBox_PlateChange call PlaceDecorations. It lays out the member held by the main window into
 * m_layout, hides every decoration, and shows, scales and places only those the layout names. It
 * ends by painting the name plate from the same layout. Meshes must be loaded before any placing,
 * which is why CheckBox_PlateChange waits until the creation handler has run.
 */
#include "case/FormCase.h"

#include "case/CaseGeometry.h"
#include "case/CaseLook.h"
#include "case/CaseSceneWriter.h"
#include "designer/MaterialColouring.h"
#include "designer/NavigationArithmetic.h"
#include "designer/NavigationRig.h"
#include "designer/ScrambledMesh.h"
#include "designer/UniformLayout.h"
#include "dress/DressDecorations.h"
#include "dress/DressRibbons.h"
#include "platform/ColorEdit.h"
#include "platform/PlatformError.h"
#include "platform/ProgramPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <cmath>

// Starts null; it points at no window until one is assigned to it.
TFormCase* FormCase = nullptr;

namespace cg = casegeometry;

namespace {

// Defaults are in track bar steps, not scene units; AtTrackBars multiplies by Unit, so the
// camera's (-350, -7300, 380) becomes (-35, -730, 38) in the scene.
constexpr TrackBarTriple CameraDefault{-350, -7300, 380};
constexpr TrackBarTriple TargetDefault{0, 0, -50};
constexpr TrackBarTriple LightDefault{-5000, -7000, 6500};
constexpr double Unit = 0.1;

// Converts a track bar triple to a scene position by scaling each axis by Unit, e.g. the light's z
// of 6500 becomes 650.
QVector3D AtTrackBars(const TrackBarTriple& t) {
    return QVector3D(float(t.x * Unit), float(t.y * Unit), float(t.z * Unit));
}

// The case's own meshes and where their pictures lie.
const char* const LiningMesh = "data/case_lining";
// Paths are relative to the program directory and are resolved through ProgramFile when loaded.
const char* const FrameMesh = "data/case_frame";
const char* const GlassMesh = "data/case_glass";
const char* const PlateMesh = "data/case_plate";
const char* const FlatRackMesh = "data/case_ribbons";
const char* const FlatNeckMesh = "data/case_neck";

// Throws PlatformError naming the full path if the image cannot be read. Mode and enabling are
// only set after a successful load, so a failed picture never leaves a half-configured texture
// behind.
void LoadPicture(scene3d::Texture& texture, const QString& relativePath) {
    if (!texture.loadImage(ProgramFile(relativePath)))
        throw PlatformError(QStringLiteral("Cannot open file: %1").arg(ProgramFile(relativePath)));
    texture.mode = scene3d::TextureMode::Modulate;
    texture.disabled = false;
}

// Only face group 0 of the object gets the material. A missing object or a mesh without face
// groups is skipped silently rather than raising an error.
void SetGroupMaterial(scene3d::FreeForm& form, int object, const QString& material) {
    if (scene3d::MeshObject* mesh = form.meshObject(object))
        if (scene3d::FaceGroup* group = mesh->faceGroup(0))
            group->materialName = material;
}

// An object index beyond the mesh's objects is skipped silently, so callers may hide or show a
// fixed count of objects without checking.
void SetObjectVisible(scene3d::FreeForm& form, int object, bool visible) {
    if (scene3d::MeshObject* mesh = form.meshObject(object))
        mesh->setVisible(visible);
}

// A mesh drawn face up (x across, y up, z out of its face) stood upright on the lining.
void StandUpright(scene3d::SceneObject& object) {
    // The camera sits at y = -730 looking toward +y, so pointing the mesh's face along -y turns it
    // toward the viewer, with its top along +z.
    object.setDirection(QVector3D(0, -1, 0));
    object.setUp(QVector3D(0, 0, 1));
}

} // namespace

// The track bar range of ±20000 steps spans ±2000 scene units. Captions are built from the
// defaults so the labels match the starting positions. Slots 0–2 are the camera, 3–5 the target
// and 6–8 the light, each ordered X, Y, Z.
NavigationConstants CaseNavigationConstants() {
    NavigationConstants c;
    c.previewSize = QSize(560, 420);
    c.trackBarMinimum = -20000;
    c.trackBarMaximum = 20000;
    c.trackBarPageStep = 100;
    c.unit = Unit;
    c.cameraDefault = CameraDefault;
    c.targetDefault = TargetDefault;
    c.lightDefault = LightDefault;
    const TrackBarTriple defaults[] = {CameraDefault, TargetDefault, LightDefault};
    for (int i = 0; i < 3; ++i) {
        c.initialCaptions[3 * i] = TrackBarCaption('X', defaults[i].x, Unit);
        c.initialCaptions[3 * i + 1] = TrackBarCaption('Y', defaults[i].y, Unit);
        c.initialCaptions[3 * i + 2] = TrackBarCaption('Z', defaults[i].z, Unit);
    }
    c.keyStep = 4;
    c.lightColourEdits = true;
    return c;
}

// buildCaseGroup must run before LayOutUniformDesigner, which receives GroupBox_Case and would
// otherwise get a null group box. The beforeRender hook runs AddSpecularAfterTexturing ahead of
// every preview frame.
TFormCase::TFormCase(QWidget* parent)
    : DesignerWindow(QStringLiteral("FormCase"), QStringLiteral(" KAV2  Rendering Options - Medal Case"),
                     QSize(1180, 620), parent),
      DesignerNavigation(CaseNavigationConstants()),
      DesignerRenderOptions(
          {CaseRenderTarget, CaseProfileKind, 3360, false, false, "render the medal case with POV-Ray"}) {
    buildScene();
    SetUpNavigation(this);
    GLSceneViewer->setBackgroundColor(scene3d::Color4(0, 0, 0, 1));
    GLSceneViewer->setAmbientColor(scene3d::Color4(0.12f, 0.12f, 0.12f, 1));
    connect(GLSceneViewer, &scene3d::SceneViewer::beforeRender, this, [] { AddSpecularAfterTexturing(); });
    SetUpRenderOptions(this);
    buildCaseGroup();
    LayOutUniformDesigner(this, *this, *this, {GroupBox_Case});
    FitToLayout();
    setHomeFocusWidget(GroupBox_Preview);
}

TFormCase::~TFormCase() = default;

// Every free form is a direct child of the scene root sharing GLMatLib with up along +y, except
// each medal's devices, which hang under its ribbon and so follow the ribbon's position and scale.
// The name arrays must stay the same length as NeckOrderForms (2) and MedalForms (5), or the loops
// read past them.
void TFormCase::buildScene() {
    scene3d::SceneObject& root = GLScene.objects();
    BuildNavigationTarget(*this, AtTrackBars(TargetDefault));
    const auto form = [&root, this](const QString& name) {
        auto* f = root.addNewChild<scene3d::FreeForm>(name);
        f->setMaterialLibrary(&GLMatLib);
        f->setUp(QVector3D(0, 1, 0));
        return f;
    };
    GLFreeForm_Lining = form(QStringLiteral("GLFreeForm_Lining"));
    GLFreeForm_Frame = form(QStringLiteral("GLFreeForm_Frame"));
    GLFreeForm_Plate = form(QStringLiteral("GLFreeForm_Plate"));
    GLFreeForm_Ribbons = form(QStringLiteral("GLFreeForm_Ribbons"));
    GLFreeForm_Rank = form(QStringLiteral("GLFreeForm_Rank")); // scaled where it is placed
    GLFreeForm_FCHG = form(QStringLiteral("GLFreeForm_FCHG"));
    GLFreeForm_MoH = form(QStringLiteral("GLFreeForm_MoH"));
    GLFreeForm_OoR = form(QStringLiteral("GLFreeForm_OoR"));
    StandUpright(*GLFreeForm_MoH);
    StandUpright(*GLFreeForm_OoR);
    const char* const neckNames[] = {"IC", "GOE"};
    for (size_t i = 0; i < NeckOrderForms.size(); ++i) {
        NeckOrderForms[i].ribbon =
            form(QStringLiteral("GLFreeForm_%1_Ribbon").arg(QLatin1String(neckNames[i])));
        NeckOrderForms[i].order = form(QStringLiteral("GLFreeForm_%1").arg(QLatin1String(neckNames[i])));
        StandUpright(*NeckOrderForms[i].order);
    }
    const char* const medalNames[] = {"GS", "SS", "BS", "PC", "ISM"};
    for (size_t i = 0; i < MedalForms.size(); ++i) {
        const QString name = QLatin1String(medalNames[i]);
        MedalObjects& objects = MedalForms[i];
        objects.ribbon = form(QStringLiteral("GLFreeForm_%1_Ribbon").arg(name));
        objects.devices =
            objects.ribbon->addNewChild<scene3d::FreeForm>(QStringLiteral("GLFreeForm_%1_MAB").arg(name));
        objects.devices->setMaterialLibrary(&GLMatLib);
        objects.devices->setUp(QVector3D(0, 1, 0));
        objects.medal = form(QStringLiteral("GLFreeForm_%1_Medal").arg(name));
    }
    // The glass last: it is drawn over what lies behind it.
    GLFreeForm_Glass = form(QStringLiteral("GLFreeForm_Glass"));

    NavigationRig rig;
    rig.cameraPosition = AtTrackBars(CameraDefault);
    // The camera looks from its default position straight at the default target; up is +z with its
    // component along the view removed, so the picture stays level even though the camera looks
    // slightly down.
    const QVector3D direction = (AtTrackBars(TargetDefault) - rig.cameraPosition).normalized();
    rig.cameraDirection = direction;
    rig.cameraUp =
        (QVector3D(0, 0, 1) - direction * QVector3D::dotProduct(QVector3D(0, 0, 1), direction)).normalized();
    rig.levelCubePosition = QVector3D(0, 60, 0);
    rig.lightPosition = AtTrackBars(LightDefault);
    rig.lightTarget = GLFreeForm_Lining;
    // Two fill lights in front, left and right, as the scene has them.
    rig.environmentLights = {{"GLLightSource1", {-900, -1400, 200}}, {"GLLightSource2", {1100, -1200, -300}}};
    // Every component is scaled, giving a warm grey of about 0.30, 0.28, 0.25 for the two fill
    // lights.
    rig.environmentLightColour = QVector4D(0x80, 0x76, 0x6C, 0xFF) / 255.0f * 0.6f;
    BuildNavigationRig(*this, rig);
    // Orbiting turns about the lining, the case's back, rather than about the navigation target.
    OrbitCentre = GLFreeForm_Lining;
}

// The glass and plate boxes start checked, matching their profile defaults and
// Button_ResetCaseClick. Combo items are added in FrameFinishes order, so a combo index is also an
// index into FrameFinishes, which ComboBox_FrameChange and the profile's "frame" key rely on.
void TFormCase::buildCaseGroup() {
    GroupBox_Case = new QGroupBox(QStringLiteral("Medal Case"), LMDPanelFill_Bg);
    GroupBox_Case->setObjectName(QStringLiteral("GroupBox_Case"));
    ColorEdit_Lining = new ColorEdit(DefaultLiningColour, GroupBox_Case);
    ColorEdit_Lining->setObjectName(QStringLiteral("ColorEdit_Lining"));
    ColorEdit_Lining->setToolTip(QStringLiteral("the colour of the velvet lining"));
    ComboBox_Frame = new QComboBox(GroupBox_Case);
    ComboBox_Frame->setObjectName(QStringLiteral("ComboBox_Frame"));
    for (const FrameFinish& finish : FrameFinishes)
        ComboBox_Frame->addItem(QLatin1String(finish.name));
    ComboBox_Frame->setToolTip(QStringLiteral("the finish of the frame"));
    CheckBox_Glass = new QCheckBox(QStringLiteral("Glass"), GroupBox_Case);
    CheckBox_Glass->setObjectName(QStringLiteral("CheckBox_Glass"));
    CheckBox_Glass->setChecked(true);
    CheckBox_Plate = new QCheckBox(QStringLiteral("Name plate"), GroupBox_Case);
    CheckBox_Plate->setObjectName(QStringLiteral("CheckBox_Plate"));
    CheckBox_Plate->setChecked(true);
    Button_ResetCase = new QPushButton(QStringLiteral("reset to defaults"), GroupBox_Case);
    Button_ResetCase->setObjectName(QStringLiteral("Button_ResetCase"));

    auto* grid = new QGridLayout(GroupBox_Case);
    grid->addWidget(new QLabel(QStringLiteral("Lining:"), GroupBox_Case), 0, 0);
    grid->addWidget(ColorEdit_Lining, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Frame:"), GroupBox_Case), 1, 0);
    grid->addWidget(ComboBox_Frame, 1, 1);
    grid->addWidget(CheckBox_Glass, 2, 0);
    grid->addWidget(CheckBox_Plate, 2, 1);
    grid->addWidget(Button_ResetCase, 3, 0, 1, 2);

    connect(ColorEdit_Lining, &ColorEdit::selectedColorChanged, this,
            guarded(&TFormCase::ColorEdit_LiningChange));
    connect(ComboBox_Frame, &QComboBox::currentIndexChanged, this, guarded(&TFormCase::ComboBox_FrameChange));
    connect(CheckBox_Glass, &QCheckBox::toggled, this, guarded(&TFormCase::CheckBox_GlassChange));
    connect(CheckBox_Plate, &QCheckBox::toggled, this, guarded(&TFormCase::CheckBox_PlateChange));
    connect(Button_ResetCase, &QPushButton::clicked, this, guarded(&TFormCase::Button_ResetCaseClick));
}

// ---- Creation ---------------------------------------------------------------------------------

void TFormCase::FormCreate() {
    beginCreation();
    // The texture path is set before any mesh loads so that materials named by the meshes look for
    // their pictures under data/.
    GLMatLib.setTexturePath(ProgramFile(QStringLiteral("data/")));
    LoadScrambledMesh(*GLFreeForm_Lining, ProgramFile(QLatin1String(LiningMesh)));
    LoadScrambledMesh(*GLFreeForm_Frame, ProgramFile(QLatin1String(FrameMesh)));
    LoadScrambledMesh(*GLFreeForm_Glass, ProgramFile(QLatin1String(GlassMesh)));
    LoadScrambledMesh(*GLFreeForm_Plate, ProgramFile(QLatin1String(PlateMesh)));
    LoadScrambledMesh(*GLFreeForm_Ribbons, ProgramFile(QLatin1String(FlatRackMesh)));
    LoadScrambledMesh(*GLFreeForm_MoH, ProgramFile(QLatin1String(MedalOfHonorMesh)));
    LoadScrambledMesh(*GLFreeForm_OoR, ProgramFile(QLatin1String(RenegadeOrderMesh)));
    // Entry 0 is the cross, with a gold metal part; entry 1 is the grand order, in silver. Both
    // ribbons share one flat neck mesh and differ only by the cloth and metal materials given to
    // objects 0 and 1.
    for (size_t i = 0; i < NeckOrderForms.size(); ++i) {
        LoadScrambledMesh(*NeckOrderForms[i].ribbon, ProgramFile(QLatin1String(FlatNeckMesh)));
        LoadScrambledMesh(*NeckOrderForms[i].order,
                          ProgramFile(QLatin1String(i == 0 ? CrossMesh : GrandOrderMesh)));
        SetGroupMaterial(*NeckOrderForms[i].ribbon, 0,
                         i == 0 ? QStringLiteral("ic_cloth") : QStringLiteral("goe_cloth"));
        SetGroupMaterial(*NeckOrderForms[i].ribbon, 1,
                         i == 0 ? QStringLiteral("gold") : QStringLiteral("silver"));
    }
    // HangingMedals is read in parallel with MedalForms, so entry i of the table chooses the medal
    // mesh and the ribbon's cloth and metal materials for form i.
    for (size_t i = 0; i < MedalForms.size(); ++i) {
        LoadScrambledMesh(*MedalForms[i].ribbon, ProgramFile(QLatin1String(MedalRibbonMesh)));
        LoadScrambledMesh(*MedalForms[i].devices, ProgramFile(QLatin1String(MedalDeviceMesh)));
        LoadScrambledMesh(*MedalForms[i].medal, ProgramFile(QLatin1String(HangingMedals[i].mesh)));
        SetGroupMaterial(*MedalForms[i].ribbon, 0, QLatin1String(HangingMedals[i].key));
        SetGroupMaterial(*MedalForms[i].ribbon, 1, QLatin1String(HangingMedals[i].metal));
    }

    // The pictures: the hanging medals' ribbons, the neck ribbons, every rack ribbon.
    auto pictureMaterial = [this](const QString& name, const QString& picture) {
        scene3d::LibMaterial* material = GLMatLib.getOrAdd(name);
        material->material.diffuse = scene3d::Color4(1, 1, 1, 1);
        material->material.specular = scene3d::Color4(0, 0, 0, 1);
        material->material.faceCulling = scene3d::FaceCulling::None;
        LoadPicture(material->material.texture, picture);
    };
    for (const HangingMedal& medal : HangingMedals)
        pictureMaterial(QLatin1String(medal.key),
                        QStringLiteral("data/medals/%1.gif").arg(QLatin1String(medal.key)));
    pictureMaterial(QStringLiteral("ic_cloth"), QStringLiteral("data/medals/ic.gif"));
    pictureMaterial(QStringLiteral("goe_cloth"), QStringLiteral("data/medals/goe.gif"));
    for (const QString& key : AllRibbonKeys())
        pictureMaterial(key, QStringLiteral("data/ribbons/%1.gif").arg(key));
    scene3d::Material& copper = GLMatLib.getOrAdd(QStringLiteral("copper"))->material;
    copper.diffuse = MaterialColour(QStringLiteral("0x00526E8F"));
    copper.specular = scene3d::Color4(0.9f, 0.85f, 0.8f, 1);
    copper.shininess = 90;
    // An alpha of 0.07 with transparency blending leaves the glass nearly clear in the preview,
    // adding a faint tint and its highlight.
    scene3d::Material& glass = GLMatLib.getOrAdd(QStringLiteral("case_glass"))->material;
    glass.diffuse = scene3d::Color4(0.75f, 0.8f, 0.82f, 0.07f);
    glass.specular = scene3d::Color4(0.6f, 0.6f, 0.6f, 1);
    glass.shininess = 120;
    glass.blendingMode = scene3d::BlendingMode::Transparency;
    glass.faceCulling = scene3d::FaceCulling::None;
    // Only the texture's mode is prepared here; wrapping is off so the painted face is not tiled.
    // Its image comes from paintNamePlate once a layout exists.
    scene3d::Texture& face = GLMatLib.getOrAdd(QStringLiteral("case_plate_face"))->material.texture;
    face.mode = scene3d::TextureMode::Modulate;
    face.wrap = false;
    face.disabled = false;

    // Applies the controls' current values to the materials and the glass once. The plate box
    // needs no call here because FormShow lays everything out.
    ColorEdit_LiningChange();
    ComboBox_FrameChange();
    CheckBox_GlassChange();
}

// ---- Show -------------------------------------------------------------------------------------

void TFormCase::FormShow() {
    PlaceDecorations();
}

// Every decoration is hidden first, so one the member no longer holds disappears on the next call.
// m_layout is kept for paintNamePlate and currentLayout.
void TFormCase::PlaceDecorations() {
    const CaseMember member = CaseMemberFromMainWindow();
    m_layout = LayOutCase(member, CheckBox_Plate->isChecked());

    for (scene3d::FreeForm* f : {GLFreeForm_Plate, GLFreeForm_Ribbons, GLFreeForm_Rank, GLFreeForm_FCHG,
                                 GLFreeForm_MoH, GLFreeForm_OoR})
        f->setVisible(false);
    for (const NeckOrderObjects& neck : NeckOrderForms) {
        neck.ribbon->setVisible(false);
        neck.order->setVisible(false);
    }
    for (const MedalObjects& medal : MedalForms) {
        medal.ribbon->setVisible(false);
        medal.medal->setVisible(false);
    }

    // The decorations at the layout's scale about their origins, the plate at its own size.
    const float scale = float(m_layout.scale);
    for (scene3d::FreeForm* f :
         {GLFreeForm_Ribbons, GLFreeForm_FCHG, GLFreeForm_MoH, GLFreeForm_OoR, NeckOrderForms[0].ribbon,
          NeckOrderForms[0].order, NeckOrderForms[1].ribbon, NeckOrderForms[1].order})
        f->setScale(scale);
    GLFreeForm_Rank->setScale(float(cg::RankPlateScale) * scale);
    for (const MedalObjects& medal : MedalForms) {
        medal.ribbon->setScale(scale);
        medal.medal->setScale(scale);
    }

    // Every item lies on the y = 0 plane of the lining, placed by its x and z.
    for (const CaseItem& item : m_layout.items) {
        const QVector3D at(float(item.x), 0, float(item.z));
        switch (item.kind) {
        case CaseItemKind::HangingMedal:
            // The matching form is found by key. Its medal hangs forward (toward -y) by
            // MedalBodyForward and down by that medal's MedalBodyDrop, both multiplied by the
            // scale, so at a scale of 0.5 both offsets halve. Of the four device objects, the
            // first devices.shown are visible, and their material is only set when at least one
            // shows.
            for (size_t i = 0; i < MedalForms.size(); ++i) {
                if (item.key != QLatin1String(HangingMedals[i].key))
                    continue;
                const MedalObjects& objects = MedalForms[i];
                objects.ribbon->setVisible(true);
                objects.ribbon->setPosition(at);
                objects.medal->setVisible(true);
                objects.medal->setPosition(
                    at + scale * QVector3D(0, float(-cg::MedalBodyForward), float(-cg::MedalBodyDrop[i])));
                const MedalDevices devices = MedalDevicesFor(item.count);
                for (int d = 0; d < 4; ++d)
                    SetObjectVisible(*objects.devices, d, d < devices.shown);
                if (devices.shown > 0)
                    SetGroupMaterial(*objects.devices, 0, devices.material);
                // structureChanged follows the visibility and material changes on the meshes, for
                // the devices and for their parent ribbon.
                objects.devices->structureChanged();
                objects.ribbon->structureChanged();
            }
            break;
        case CaseItemKind::NeckOrder: {
            // Any key other than "goe" selects the cross at index 0.
            const int i = item.key == QLatin1String("goe") ? 1 : 0;
            const double* eye = cg::NeckOrderEye[i];
            NeckOrderForms[i].ribbon->setVisible(true);
            NeckOrderForms[i].ribbon->setPosition(at);
            NeckOrderForms[i].order->setVisible(true);
            // The order's eye (in its face-up frame) meets the ring at the foot of the V.
            NeckOrderForms[i].order->setPosition(at + scale * QVector3D(float(-eye[0]), 0, float(-eye[1])));
            break;
        }
        case CaseItemKind::BreastStar: {
            // Any key other than "oor" selects the Medal of Honor star.
            scene3d::FreeForm* star = item.key == QLatin1String("oor") ? GLFreeForm_OoR : GLFreeForm_MoH;
            star->setVisible(true);
            star->setPosition(at);
            break;
        }
        case CaseItemKind::HonorGuardBadge: {
            // All HonorGuardBadgeObjects objects are hidden, then only the badge's own are shown.
            // Objects 18 and 19 move back by HonorGuardShiftStep times (2 − lowerings): two steps
            // with no lowerings and none with two. The move is a translate on the mesh itself, so
            // without the fresh load before it each call would add to the last shift.
            const HonorGuardBadge badge = HonorGuardBadgeFor(member.fchg);
            // Loaded anew each time: the frame and bar stand back by the layers a lower tier lacks.
            LoadScrambledMesh(*GLFreeForm_FCHG, ProgramFile(QLatin1String(HonorGuardMesh)));
            for (int object = 0; object < HonorGuardBadgeObjects; ++object)
                SetObjectVisible(*GLFreeForm_FCHG, object, false);
            for (int object : badge.objects)
                SetObjectVisible(*GLFreeForm_FCHG, object, true);
            SetGroupMaterial(*GLFreeForm_FCHG, 19, badge.material19);
            if (!badge.material20.isEmpty())
                SetGroupMaterial(*GLFreeForm_FCHG, 20, badge.material20);
            const float back = HonorGuardShiftStep * float(2 - badge.lowerings);
            for (int object : {18, 19})
                if (scene3d::MeshObject* mesh = GLFreeForm_FCHG->meshObject(object))
                    mesh->translate(QVector3D(0, back, 0));
            // The badge picture is loaded only when the mesh brings a "tex_badge" material; a
            // picture file that cannot be read throws.
            if (scene3d::LibMaterial* picture = GLMatLib.materialByName(QStringLiteral("tex_badge")))
                LoadPicture(picture->material.texture, badge.picture);
            GLFreeForm_FCHG->setVisible(true);
            GLFreeForm_FCHG->setPosition(at);
            GLFreeForm_FCHG->structureChanged();
            break;
        }
        case CaseItemKind::RankInsignia: {
            const RankInsignia insignia = RankInsigniaFor(member.rankIndex);
            // The mesh is reloaded for each insignia, and only the objects the insignia lists get
            // its material.
            LoadScrambledMesh(*GLFreeForm_Rank, ProgramFile(insignia.mesh));
            for (int object : insignia.objects)
                SetGroupMaterial(*GLFreeForm_Rank, object, insignia.material);
            GLFreeForm_Rank->setVisible(true);
            GLFreeForm_Rank->setPosition(at);
            GLFreeForm_Rank->structureChanged();
            break;
        }
        case CaseItemKind::RibbonRack:
            // All RibbonRackPlaces objects are hidden first, then each place is shown. Each place
            // is given the material named by its ribbon key, which FormCreate made for every key
            // in AllRibbonKeys.
            for (int object = 0; object < RibbonRackPlaces; ++object)
                SetObjectVisible(*GLFreeForm_Ribbons, object, false);
            for (const RibbonPlace& place : m_layout.rack.places) {
                SetObjectVisible(*GLFreeForm_Ribbons, place.object, true);
                SetGroupMaterial(*GLFreeForm_Ribbons, place.object, place.key);
            }
            GLFreeForm_Ribbons->setVisible(true);
            GLFreeForm_Ribbons->setPosition(at);
            GLFreeForm_Ribbons->structureChanged();
            break;
        case CaseItemKind::NamePlate:
            GLFreeForm_Plate->setVisible(true);
            GLFreeForm_Plate->setPosition(at);
            // Paints from m_layout.plateLines, which was set at the top of this call.
            paintNamePlate();
            break;
        }
    }
    // One change notification after all placing covers the device, badge, rack and plate materials
    // changed above.
    GLMatLib.notifyChange();
}

// The plate's face as a picture: the engraved lines dark on brass, laid out as the scene cuts them.
void TFormCase::paintNamePlate() {
    // The face is the plate less 1.2 mm on each side, drawn at 8 pixels per mm with the size
    // truncated to whole pixels; a 100 mm plate, for example, gives a face of 97.6 mm and 780
    // pixels.
    constexpr double pixelsPerMm = 8;
    const double faceWidth = cg::NamePlateWidth - 2.4, faceHeight = cg::NamePlateHeight - 2.4;
    QImage picture(int(faceWidth * pixelsPerMm), int(faceHeight * pixelsPerMm), QImage::Format_RGB32);
    picture.fill(QColor(214, 171, 84));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(28, 22, 14));
    for (const PlateLine& line : NamePlateLineLayout(m_layout.plateLines)) {
        QFont font(QStringLiteral("serif"));
        font.setStyleHint(QFont::Serif);
        // Line sizes are in mm; the pixel size is rounded and kept at least 1 so a tiny line still
        // gets a usable font.
        font.setPixelSize(std::max(1, int(std::lround(line.size * pixelsPerMm))));
        painter.setFont(font);
        // Line baselines are measured in mm upward from the face's centre, while image y grows
        // downward. A face 30 mm high with a baseline of 0 therefore puts the line at 120 pixels,
        // the middle.
        const double baseline = (faceHeight / 2 - line.baseline) * pixelsPerMm;
        // Text may use the plate width less 7 mm at each side. A wider line is squeezed only
        // horizontally, about the centre: 900 pixels in 800 of room scales x by about 0.89.
        const double room = (cg::NamePlateWidth - 14) * pixelsPerMm;
        const double width = painter.fontMetrics().horizontalAdvance(line.text);
        painter.save();
        painter.translate(picture.width() / 2.0, baseline);
        if (width > room)
            painter.scale(room / width, 1);
        // Drawing from −width/2 after moving the origin to the picture's middle centres each line
        // horizontally.
        painter.drawText(QPointF(-width / 2, 0), line.text);
        painter.restore();
    }
    painter.end();
    // getOrAdd returns the same material FormCreate prepared, so the new image replaces the last
    // plate's face.
    scene3d::Texture& face = GLMatLib.getOrAdd(QStringLiteral("case_plate_face"))->material.texture;
    face.setImage(picture);
    face.disabled = false;
}

// ---- The case's controls ----------------------------------------------------------------------

void TFormCase::ColorEdit_LiningChange() {
    // Ambient is half the diffuse colour, with alpha forced back to 1 because halving would leave
    // it at 0.5. The near-zero specular keeps the lining dull.
    scene3d::Material& lining = GLMatLib.getOrAdd(QStringLiteral("case_lining"))->material;
    lining.diffuse = scene3d::ColorFromQColor(ColorEdit_Lining->selectedColor());
    lining.ambient = lining.diffuse * 0.5f;
    lining.ambient.setW(1);
    lining.specular = scene3d::Color4(0.04f, 0.04f, 0.04f, 1);
    GLMatLib.notifyChange();
}

void TFormCase::ComboBox_FrameChange() {
    // The clamp keeps an index of −1, as when nothing is selected, or one past the table's end,
    // inside FrameFinishes.
    const int index = std::clamp(ComboBox_Frame->currentIndex(), 0, int(FrameFinishes.size()) - 1);
    const FrameFinish& finish = FrameFinishes[index];
    scene3d::Material& frame = GLMatLib.getOrAdd(QStringLiteral("case_frame"))->material;
    frame.diffuse = scene3d::ColorFromQColor(finish.preview);
    frame.ambient = frame.diffuse * 0.5f;
    frame.ambient.setW(1);
    frame.specular = scene3d::Color4(0.5f, 0.47f, 0.42f, 1);
    frame.shininess = finish.shininess;
    GLMatLib.notifyChange();
}

void TFormCase::CheckBox_GlassChange() {
    // Only the preview's glass object changes; the scene file gets the box's value through
    // WriteCaseScene.
    GLFreeForm_Glass->setVisible(CheckBox_Glass->isChecked());
}

void TFormCase::CheckBox_PlateChange() {
    // Before the creation handler has run no meshes are loaded, so the toggle is only acted on
    // afterwards.
    if (creationHandlerRan())
        PlaceDecorations();
}

// The handlers are not called directly. The check boxes and the combo box signal only when their
// value actually changes, and those signals run the handlers.
void TFormCase::Button_ResetCaseClick() {
    ColorEdit_Lining->setSelectedColor(DefaultLiningColour);
    ComboBox_Frame->setCurrentIndex(0);
    CheckBox_Glass->setChecked(true);
    CheckBox_Plate->setChecked(true);
}
