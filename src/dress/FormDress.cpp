/*
 * Runs the dress uniform's render options window and its preview scene of free-form meshes sharing
 * one material library. On creation it loads the fixed meshes and sets their material entries
 * once. On every show it restyles the uniform from the main window's member: cloth and collar,
 * badge, pads, stars, neck orders, medals, ribbon rack and rank plaque. Meshes loaded later go
 * through loadKeepingMaterials so shared entries keep the window's settings. FormShow reads
 * entries by index through Entry, which throws when FormCreate's meshes define too few.
 */
#include "dress/FormDress.h"

#include "designer/NavigationRig.h"
#include "designer/RenderPipeline.h"
#include "designer/SceneFileFrame.h"
#include "designer/ScrambledMesh.h"
#include "designer/UniformLayout.h"
#include "dress/DressLook.h"
#include "dress/DressMaterials.h"
#include "dress/DressRibbons.h"
#include "platform/PictureReading.h"
#include "platform/PlatformError.h"
#include "platform/ProgramPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

TFormDress* FormDress = nullptr;

namespace {
const char* const DressUniformMesh = "data/dress";
const char* const CollarMesh = "data/collar";
const char* const RankCreationMesh = "data/rank26";
// The dress mesh object carrying the squadron patch; it stays hidden unless a PNG for the squadron
// is found.
constexpr int PatchObject = 7;
// The dress mesh object carrying the cuff stripes, shown only when the look has them.
constexpr int CuffObject = 8;
// The collar object count; all are hidden on each show before the look's collar objects are turned
// on.
constexpr int CollarObjects = 31;
constexpr float RankPlaqueScale = 0.05175f;

enum class Axis { Pitch, Turn, Roll };
// One absolute angle for PlaceFresh; lists of these let each caller choose the order in which the
// angles are set.
struct AngleStep {
    Axis axis;
    float degrees;
};

// Places an object as a fresh one (all angles 0) would be placed: position, then the absolute
// angles in the given order. Earlier placements leave nothing behind.
void PlaceFresh(scene3d::SceneObject& object, const QVector3D& position,
                std::initializer_list<AngleStep> steps) {
    // Zeroing the angles and restoring direction and up undoes the last show's rotation, so
    // repeated shows give the same placement rather than adding to it.
    object.setPitchAngle(0);
    object.setTurnAngle(0);
    object.setRollAngle(0);
    object.setDirection(QVector3D(0, 0, 1));
    object.setUp(QVector3D(0, 1, 0));
    object.setPosition(position);
    // Callers use different orders (the plaque sets turn, roll, pitch; medals set pitch, turn,
    // roll), so the order passed is kept.
    for (const AngleStep& step : steps) {
        switch (step.axis) {
        case Axis::Pitch:
            object.setPitchAngle(step.degrees);
            break;
        case Axis::Turn:
            object.setTurnAngle(step.degrees);
            break;
        case Axis::Roll:
            object.setRollAngle(step.degrees);
            break;
        }
    }
}

// An object number the mesh lacks, or an object without face group 0, is passed over silently.
void SetObjectMaterial(scene3d::FreeForm& form, int object, const QString& material) {
    if (scene3d::MeshObject* mesh = form.meshObject(object))
        if (scene3d::FaceGroup* group = mesh->faceGroup(0))
            group->materialName = material;
}

void SetObjectVisible(scene3d::FreeForm& form, int object, bool visible) {
    if (scene3d::MeshObject* mesh = form.meshObject(object))
        mesh->setVisible(visible);
}

// Loads a picture of the data folder into a texture; a missing or unreadable file is an error.
void LoadPicture(scene3d::Texture& texture, const QString& relativePath) {
    // The message names the full path built by ProgramFile.
    if (!texture.loadImage(ProgramFile(relativePath)))
        throw PlatformError(QStringLiteral("Cannot open file: %1").arg(ProgramFile(relativePath)));
}

// Asking for index 16 when the library holds 10 entries throws with "(10 of 17)".
scene3d::LibMaterial& Entry(scene3d::MaterialLibrary& library, int index) {
    scene3d::LibMaterial* entry = library.material(index);
    if (!entry)
        throw PlatformError(QStringLiteral("The dress uniform's meshes define too few materials (%1 of %2)")
                                .arg(library.count())
                                .arg(index + 1));
    return *entry;
}

const scene3d::Color4 Black(0, 0, 0, 1);
} // namespace

// The scene is built before navigation and render options are set up. buildSaberGroup uses
// ComboBox_Cloth and LMDPanelFill_Bg, so those must exist when it runs, and its group box is
// handed to the layout as an extra group.
TFormDress::TFormDress(QWidget* parent)
    : DesignerWindow(QStringLiteral("FormDress"), QStringLiteral(" KAV2  Rendering Options - Dress Uniform"),
                     QSize(1060, 620), parent),
      DesignerNavigation(UniformNavigationConstants()),
      DesignerRenderOptions(
          {DressRenderTarget, DressProfileKind, 4480, true, false, "render the dress uniform with POV-Ray"}) {
    buildScene();
    SetUpNavigation(this);
    GLSceneViewer->setBackgroundColor(scene3d::Color4(0, 0, 0, 1));
    GLSceneViewer->setAmbientColor(scene3d::Color4(0.15f, 0.15f, 0.15f, 1));
    // The render sums its lights in linear light: so does the preview, to show the same colours.
    GLSceneViewer->setLinearLighting(true);
    // AddSpecularAfterTexturing runs before every frame the viewer draws.
    connect(GLSceneViewer, &scene3d::SceneViewer::beforeRender, this,
            [this] { GLSceneViewerBeforeRender(); });
    SetUpRenderOptions(this);
    buildSaberGroup();
    LayOutUniformDesigner(this, *this, *this, {LMDGroupBox_Saber});
    FitToLayout();
    setHomeFocusWidget(GroupBox_Preview);
}

TFormDress::~TFormDress() = default;

// Every form is a root child sharing GLMatLib, so changing an entry recolours each mesh that uses
// its name. Forms for decorations start hidden and are shown by FormShow's steps. The positions
// set here are completed by the angles FormCreate applies.
void TFormDress::buildScene() {
    scene3d::SceneObject& root = GLScene.objects();
    BuildNavigationTarget(*this, QVector3D(0, -12.8f, 2.8f));

    const auto form = [&root, this](const char* name) {
        auto* f = root.addNewChild<scene3d::FreeForm>(QLatin1String(name));
        f->setMaterialLibrary(&GLMatLib);
        return f;
    };
    GLFreeForm_Dress = form("GLFreeForm_Dress");
    GLFreeForm_Collar = form("GLFreeForm_Collar");
    GLFreeForm_Pad = form("GLFreeForm_Pad");
    GLFreeForm_Rank = form("GLFreeForm_Rank");
    GLFreeForm_Rank->setScale(RankPlaqueScale);
    GLFreeForm_Ribbons = form("GLFreeForm_Ribbons");
    GLFreeForm_FCHG = form("GLFreeForm_FCHG");
    GLFreeForm_FCHG->setPosition(-52.385f, -131.7f, 216.306f);
    GLFreeForm_MoH = form("GLFreeForm_MoH");
    GLFreeForm_MoH->setPosition(-151.914f, -94.575f, 189.906f);
    GLFreeForm_MoH->setVisible(false);
    GLFreeForm_OoR = form("GLFreeForm_OoR");
    GLFreeForm_OoR->setPosition(-145.791f, -94.901f, 128.626f);
    GLFreeForm_OoR->setVisible(false);
    GLFreeForm_NeckMedals = form("GLFreeForm_NeckMedals");
    GLFreeForm_IC = form("GLFreeForm_IC");
    GLFreeForm_GOE = form("GLFreeForm_GOE");
    for (scene3d::FreeForm* hidden :
         {GLFreeForm_Ribbons, GLFreeForm_NeckMedals, GLFreeForm_IC, GLFreeForm_GOE})
        hidden->setVisible(false);
    const char* const medalNames[] = {"GS", "SS", "BS", "PC", "ISM"};
    for (size_t i = 0; i < MedalForms.size(); ++i) {
        const QString name = QLatin1String(medalNames[i]);
        MedalObjects& objects = MedalForms[i];
        // form takes a char pointer, so the name is converted to Latin-1; the temporary lasts
        // until the call returns.
        objects.ribbon = form(QStringLiteral("GLFreeForm_%1_Ribbon").arg(name).toLatin1().constData());
        // The device form is a child of the ribbon form, so it follows wherever the ribbon is
        // placed. Since it is not made through form, its library is set on the next line.
        objects.devices =
            objects.ribbon->addNewChild<scene3d::FreeForm>(QStringLiteral("GLFreeForm_%1_MAB").arg(name));
        objects.devices->setMaterialLibrary(&GLMatLib);
        objects.medal = form(QStringLiteral("GLFreeForm_%1_Medal").arg(name).toLatin1().constData());
        objects.ribbon->setVisible(false);
        objects.medal->setVisible(false);
    }
    GLFreeForm_Saber = form("GLFreeForm_Saber");
    GLFreeForm_Saber->setVisible(false);
    GLFreeForm_Dagger = form("GLFreeForm_Dagger");
    GLFreeForm_Dagger->setVisible(false);

    BuildNavigationRig(*this, UniformNavigationRig(GLFreeForm_Dress));
    // Copies as many environment lights as the scene has light sources.
    std::copy_n(EnvironmentLights.begin(), GLLightSources.size(), GLLightSources.begin());

    OrbitCentre = GLFreeForm_Dress;
}

void TFormDress::buildSaberGroup() {
    LMDGroupBox_Saber = new QGroupBox(QStringLiteral("Saber and Dagger"), LMDPanelFill_Bg);
    LMDGroupBox_Saber->setObjectName(QStringLiteral("LMDGroupBox_Saber"));
    Radio_left = new QRadioButton(QStringLiteral("left-\nhanded"), LMDGroupBox_Saber);
    Radio_left->setObjectName(QStringLiteral("Radio_left"));
    Radio_right = new QRadioButton(QStringLiteral("right-\nhanded"), LMDGroupBox_Saber);
    Radio_right->setObjectName(QStringLiteral("Radio_right"));
    Radio_right->setChecked(true);
    CheckBox_Saber = new QCheckBox(QStringLiteral("Lightsaber"), LMDGroupBox_Saber);
    CheckBox_Saber->setObjectName(QStringLiteral("CheckBox_Saber"));
    ComboBox_Saber = new QComboBox(LMDGroupBox_Saber);
    ComboBox_Saber->setObjectName(QStringLiteral("ComboBox_Saber"));
    ComboBox_Saber->addItems({QStringLiteral("Style 1"), QStringLiteral("Style 2")});
    Button_ResetSaber = new QPushButton(QStringLiteral("reset to defaults"), LMDGroupBox_Saber);
    Button_ResetSaber->setObjectName(QStringLiteral("Button_ResetSaber"));

    auto* grid = new QGridLayout(LMDGroupBox_Saber);
    grid->addWidget(Radio_left, 0, 0);
    grid->addWidget(Radio_right, 0, 1);
    grid->addWidget(CheckBox_Saber, 1, 0);
    grid->addWidget(ComboBox_Saber, 1, 1);
    grid->addWidget(Button_ResetSaber, 2, 0, 1, 2);

    // Only Radio_left is connected, because checking either button of the exclusive pair toggles
    // Radio_left as well. Changing the cloth also reloads the saber through CheckBox_SaberChange.
    connect(Radio_left, &QRadioButton::toggled, this, guarded(&TFormDress::Radio_leftClick));
    connect(CheckBox_Saber, &QCheckBox::toggled, this, guarded(&TFormDress::CheckBox_SaberChange));
    connect(ComboBox_Saber, &QComboBox::currentIndexChanged, this,
            guarded(&TFormDress::CheckBox_SaberChange));
    connect(ComboBox_Cloth, &QComboBox::currentIndexChanged, this,
            guarded(&TFormDress::CheckBox_SaberChange));
    connect(Button_ResetSaber, &QPushButton::clicked, this, guarded(&TFormDress::Button_ResetSaberClick));
}

// Meshes are named without extension: "data/ribbons" is compared against
// ProgramFile("data/ribbons") + ".3ds", and a matching name skips the reload.
void TFormDress::loadIfNeeded(scene3d::FreeForm& form, const QString& mesh) {
    const QString path = ProgramFile(mesh);
    if (form.lastLoadedFilename() != path + QStringLiteral(".3ds"))
        loadKeepingMaterials(form, path);
}

void TFormDress::loadKeepingMaterials(scene3d::FreeForm& form, const QString& path) {
    // The meshes loaded after creation share material names with the uniform ("cloth", "metal",
    // the metals); loading gives such an entry the file's settings again, so the entries are put
    // back as the window has set them. New entries keep the file's settings.
    std::vector<std::pair<scene3d::LibMaterial*, scene3d::Material>> set;
    // Each entry's pointer and a copy of its Material are taken before the load and written back
    // after it; the library is then told once that it changed.
    set.reserve(static_cast<size_t>(GLMatLib.count()));
    for (int i = 0; i < GLMatLib.count(); ++i)
        set.emplace_back(GLMatLib.material(i), GLMatLib.material(i)->material);
    LoadScrambledMesh(form, path);
    for (const auto& [entry, material] : set)
        entry->material = material;
    GLMatLib.notifyChange();
}

// ---- Creation ---------------------------------------------------------------------------------

void TFormDress::FormCreate() {
    // The texture path is set before any mesh loads so their textures are found in the data
    // folder.
    beginCreation();
    GLMatLib.setTexturePath(ProgramFile(QStringLiteral("data/")));
    LoadScrambledMesh(*GLFreeForm_Dress, ProgramFile(QLatin1String(DressUniformMesh)));
    // The badge form's angles are applied here, after buildScene placed it, in pitch, roll, turn
    // order; the MoH and OoR forms are handled the same way.
    GLFreeForm_FCHG->pitch(16.477f);
    GLFreeForm_FCHG->roll(7.125f);
    GLFreeForm_FCHG->turn(-1.157f);
    GLFreeForm_MoH->pitch(-88.6f);
    GLFreeForm_MoH->roll(-0.322f);
    GLFreeForm_MoH->turn(21.705f);
    GLFreeForm_OoR->pitch(-93.09f);
    GLFreeForm_OoR->roll(-1.337f);
    GLFreeForm_OoR->turn(22.693f);
    LoadScrambledMesh(*GLFreeForm_Rank, ProgramFile(QLatin1String(RankCreationMesh)));
    LoadScrambledMesh(*GLFreeForm_FCHG, ProgramFile(QLatin1String(HonorGuardMesh)));
    LoadScrambledMesh(*GLFreeForm_Collar, ProgramFile(QLatin1String(CollarMesh)));

    // Material entries are set after the dress mesh defines them; Entry throws if an index is
    // missing.
    applyCreationMaterials();
    // Objects 18 and 19 are raised by 1.6 once; showHonorGuardBadge then moves them relative to
    // this place.
    for (int object : {18, 19})
        if (scene3d::MeshObject* mesh = GLFreeForm_FCHG->meshObject(object))
            mesh->translate(QVector3D(0, 1.6f, 0));
    addLibraryEntries();

    MedalRibbonTable = MakeMedalRibbonTable();
    MedalBodyTable = MakeMedalBodyTable();
    ComboBox_Saber->setCurrentIndex(0);
    ComboBox_Cloth->setCurrentIndex(0);
}

// Entry 6 takes the emblem, 7 the squadron patch and 16 the honor guard badge's picture; only the
// emblem's picture is loaded here.
void TFormDress::applyCreationMaterials() {
    ApplyMaterialColourings(GLMatLib, DressCreationColourings());
    // The emblem: near-black pixels let the cloth through.
    scene3d::Texture& emblem = Entry(GLMatLib, 6).material.texture;
    LoadPicture(emblem, QStringLiteral("data/misc/dvvk.gif"));
    emblem.mode = scene3d::TextureMode::Modulate;
    emblem.imageAlpha = scene3d::ImageAlpha::SuperBlackTransparent;
    emblem.minFilter = scene3d::MinFilter::Nearest;
    emblem.magFilter = scene3d::MagFilter::Nearest;
    emblem.wrap = false;
    emblem.offset = QVector2D(-0.03f, -0.05f);
    emblem.disabled = false;
    // The squadron patch: its picture comes with each show.
    scene3d::Texture& patch = Entry(GLMatLib, 7).material.texture;
    patch.mode = scene3d::TextureMode::Modulate;
    // The patch's transparent colour is taken from its top-left pixel.
    patch.imageAlpha = scene3d::ImageAlpha::TopLeftPointColorTransparent;
    patch.minFilter = scene3d::MinFilter::Nearest;
    patch.magFilter = scene3d::MagFilter::Nearest;
    patch.wrap = false;
    patch.disabled = false;
    // The honor-guard badge's picture.
    scene3d::Texture& badge = Entry(GLMatLib, 16).material.texture;
    badge.mode = scene3d::TextureMode::Modulate;
    badge.disabled = false;
}

void TFormDress::addLibraryEntries() {
    // Specular is set only when the entry has one, and bothFaces turns face culling off. A
    // textured entry without a picture only has its texture enabled.
    for (const DressLibraryEntry& entry : DressLibraryEntries()) {
        scene3d::LibMaterial* material = GLMatLib.add(entry.name);
        scene3d::Material& m = material->material;
        m.diffuse = MaterialColour(entry.diffuse);
        if (entry.specular)
            m.specular = MaterialColour(*entry.specular);
        if (entry.bothFaces)
            m.faceCulling = scene3d::FaceCulling::None;
        if (entry.textured) {
            m.texture.mode = scene3d::TextureMode::Modulate;
            m.texture.disabled = false;
            if (!entry.picture.isEmpty())
                LoadPicture(m.texture, entry.picture);
        }
    }
    // One change notice after all entries are added.
    GLMatLib.notifyChange();
}

// ---- Show -------------------------------------------------------------------------------------

void TFormDress::FormShow() {
    // The member is read once for the look steps; Radio_leftClick, BuildRibbonRack and
    // LoadRankInsignia read it from the main window themselves.
    const DressMember member = DressMemberFromMainWindow();
    // All badge and collar objects are hidden first, so objects of an earlier member do not stay
    // visible; the look and badge steps then show the current ones.
    for (int object = 0; object < HonorGuardBadgeObjects; ++object)
        SetObjectVisible(*GLFreeForm_FCHG, object, false);
    for (int object = 0; object < CollarObjects; ++object)
        SetObjectVisible(*GLFreeForm_Collar, object, false);
    showUniformLook(member);
    showHonorGuardBadge(member);
    // These four forms changed visibility or materials, so their structure is refreshed before the
    // later steps.
    for (scene3d::FreeForm* form : {GLFreeForm_Dress, GLFreeForm_Pad, GLFreeForm_Collar, GLFreeForm_FCHG})
        form->structureChanged();
    showPads(member);
    showBreastStars(member);
    showNeckOrders(member);
    // Refreshes the saber and the dagger for the member's GOE decoration.
    Radio_leftClick();
    showHangingMedals(member);
    BuildRibbonRack();
    LoadRankInsignia();
}

void TFormDress::showUniformLook(const DressMember& member) {
    const DressUniformLook look = DressUniformLookFor(member);
    // Entries 0 (cloth) and 4 (trim) take the look's colours, and the cloth is drawn from both
    // sides.
    scene3d::Material& cloth = Entry(GLMatLib, 0).material;
    cloth.ambient = Black;
    cloth.diffuse = MaterialColour(look.clothDiffuse);
    cloth.specular = Black;
    cloth.faceCulling = scene3d::FaceCulling::None;
    scene3d::Material& trim = Entry(GLMatLib, 4).material;
    trim.specular = Black;
    trim.diffuse = MaterialColour(look.trimDiffuse);

    SetObjectVisible(*GLFreeForm_Dress, CuffObject, look.cuffStripes);
    if (look.cuffStripes) {
        scene3d::Material& cuff = Entry(GLMatLib, 8).material;
        cuff.texture.disabled = false;
        cuff.blendingMode = scene3d::BlendingMode::Transparency;
        cuff.texture.mode = scene3d::TextureMode::Modulate;
        cuff.texture.imageAlpha = scene3d::ImageAlpha::SuperBlackTransparent;
        cuff.ambient = Black;
        cuff.diffuse = MaterialColour(QStringLiteral("0x0054B3F6"));
        cuff.specular = Black;
        cuff.shininess = 128;
        LoadPicture(cuff.texture, look.cuffPicture);
    }
    for (int object : look.collarObjects)
        SetObjectVisible(*GLFreeForm_Collar, object, true);
    // collar17, commodore20 and pilot21 are optional colours for entries 17, 20 and 21; an absent
    // one leaves its entry as it was.
    if (look.collar17) {
        scene3d::Material& collar = Entry(GLMatLib, 17).material;
        // The collar picture is disabled when the look turns it off, and it is loaded only when
        // on.
        collar.texture.disabled = !look.collarPictureOn;
        collar.diffuse = MaterialColour(*look.collar17);
        collar.specular = Black;
        if (look.collarPictureOn) {
            collar.blendingMode = scene3d::BlendingMode::Transparency;
            collar.texture.mode = scene3d::TextureMode::Modulate;
            collar.texture.imageAlpha = scene3d::ImageAlpha::SuperBlackTransparent;
            LoadPicture(collar.texture, look.collarPicture);
        }
    }
    if (look.commodore20) {
        scene3d::Material& m = Entry(GLMatLib, 20).material;
        m.diffuse = MaterialColour(*look.commodore20);
        m.specular = Black;
    }
    if (look.pilot21) {
        scene3d::Material& m = Entry(GLMatLib, 21).material;
        m.diffuse = MaterialColour(*look.pilot21);
        m.specular = Black;
    }
    // The patch is hidden first and shown again only when setSquadronPatch finds a picture. The
    // cloth colour must be set before that call, because the patch is filled with it.
    SetObjectVisible(*GLFreeForm_Dress, PatchObject, false);
    if (look.squadronPatch)
        setSquadronPatch(member);
    GLMatLib.notifyChange();
}

void TFormDress::setSquadronPatch(const DressMember& member) {
    // Only a PNG is used here; an empty base or a missing PNG leaves the patch hidden.
    const QString base = SquadPictureBase(ProgramDirectory(), member.squadName);
    const QString png = base + QStringLiteral(".png");
    if (base.isEmpty() || !QFileInfo::exists(png))
        return;
    // Read only as a regular file of bounded size: a FIFO in its place must not hang the window.
    const QImage picture = ReadPicture(png);
    SetObjectVisible(*GLFreeForm_Dress, PatchObject, true);
    // The patch's transparent parts show the cloth.
    QImage patch(picture.size(), QImage::Format_RGB32);
    patch.fill(scene3d::ToQColor(Entry(GLMatLib, 0).material.diffuse));
    {
        QPainter painter(&patch);
        painter.drawImage(0, 0, picture);
    }
    Entry(GLMatLib, 7).material.texture.setImage(patch);
}

void TFormDress::showHonorGuardBadge(const DressMember& member) {
    const HonorGuardBadge badge = HonorGuardBadgeFor(member.fchg);
    // A member without a badge returns here with all badge objects hidden and FchgShift unchanged.
    if (!badge.worn())
        return;
    // Objects 18 and 19 go back to their creation place first, then down by the badge's steps.
    const float shift = FchgShift - HonorGuardShiftStep * static_cast<float>(badge.lowerings);
    for (int object : {18, 19})
        if (scene3d::MeshObject* mesh = GLFreeForm_FCHG->meshObject(object))
            mesh->translate(QVector3D(0, shift, 0));
    // FchgShift holds the current lowering from the creation place. With a step s, lowerings of 2
    // and then 1 move the objects by -2s and then +s, leaving them at -s.
    FchgShift = HonorGuardShiftStep * static_cast<float>(badge.lowerings);
    for (int object : badge.objects)
        SetObjectVisible(*GLFreeForm_FCHG, object, true);
    SetObjectMaterial(*GLFreeForm_FCHG, 19, badge.material19);
    // Object 20 keeps its material unless the badge names one.
    if (!badge.material20.isEmpty())
        SetObjectMaterial(*GLFreeForm_FCHG, 20, badge.material20);
    LoadPicture(Entry(GLMatLib, 16).material.texture, badge.picture);
}

void TFormDress::showPads(const DressMember& member) {
    // An empty pad name loads nothing, leaving the pad form as it was.
    const QString mesh = PadMesh(member.positionIndex);
    if (!mesh.isEmpty())
        loadIfNeeded(*GLFreeForm_Pad, mesh);
}

void TFormDress::showBreastStars(const DressMember& member) {
    // Visibility follows the decoration; the mesh is loaded only for a held one.
    const auto star = [this](scene3d::FreeForm& form, bool held, const char* mesh) {
        form.setVisible(held);
        if (held)
            loadIfNeeded(form, QLatin1String(mesh));
    };
    star(*GLFreeForm_MoH, member.decoration(QStringLiteral("MoH")) != 0, MedalOfHonorMesh);
    star(*GLFreeForm_OoR, member.decoration(QStringLiteral("OoR")) != 0, RenegadeOrderMesh);
}

void TFormDress::showNeckOrders(const DressMember& member) {
    const NeckOrders orders = NeckOrdersFor(member);
    // Neither hides all three forms. A single order uses a one-ribbon mesh whose objects 0 and 1
    // take that order's cloth and metal, gold for IC and silver for GOE, and the other order's
    // form is hidden. Both use the shared ribbon mesh.
    switch (orders) {
    case NeckOrders::Neither:
        for (scene3d::FreeForm* form : {GLFreeForm_NeckMedals, GLFreeForm_IC, GLFreeForm_GOE})
            form->setVisible(false);
        return;
    case NeckOrders::CrossOnly:
    case NeckOrders::OrderOnly: {
        const bool cross = orders == NeckOrders::CrossOnly;
        loadIfNeeded(*GLFreeForm_NeckMedals, QLatin1String(OneNeckRibbonMesh));
        SetObjectMaterial(*GLFreeForm_NeckMedals, 0,
                          cross ? QStringLiteral("ic_cloth") : QStringLiteral("goe_cloth"));
        SetObjectMaterial(*GLFreeForm_NeckMedals, 1,
                          cross ? QStringLiteral("gold") : QStringLiteral("silver"));
        scene3d::FreeForm& worn = cross ? *GLFreeForm_IC : *GLFreeForm_GOE;
        loadIfNeeded(worn, QLatin1String(cross ? CrossMesh : GrandOrderMesh));
        GLFreeForm_NeckMedals->setVisible(true);
        worn.setVisible(true);
        (cross ? GLFreeForm_GOE : GLFreeForm_IC)->setVisible(false);
        GLFreeForm_NeckMedals->structureChanged();
        // Each neck order is placed afresh at fixed coordinates, as a previous show may have
        // placed it for the other case.
        if (cross)
            PlaceFresh(worn, {0, -98.836f, 275.902f},
                       {{Axis::Pitch, -50.365f}, {Axis::Roll, 0}, {Axis::Turn, 0}});
        else
            PlaceFresh(worn, {0, -95.824f, 279.751f},
                       {{Axis::Pitch, -50.465f}, {Axis::Roll, 0}, {Axis::Turn, 0}});
        return;
    }
    case NeckOrders::Both:
        loadIfNeeded(*GLFreeForm_NeckMedals, QLatin1String(SharedNeckRibbonMesh));
        loadIfNeeded(*GLFreeForm_IC, QLatin1String(CrossMesh));
        loadIfNeeded(*GLFreeForm_GOE, QLatin1String(GrandOrderMesh));
        for (scene3d::FreeForm* form : {GLFreeForm_NeckMedals, GLFreeForm_IC, GLFreeForm_GOE})
            form->setVisible(true);
        GLFreeForm_NeckMedals->structureChanged();
        PlaceFresh(*GLFreeForm_IC, {-7.635f, -101.603f, 278.866f},
                   {{Axis::Roll, -9.83f}, {Axis::Turn, 3.914f}, {Axis::Pitch, -58.301f}});
        PlaceFresh(*GLFreeForm_GOE, {7.397f, -95.802f, 279.835f},
                   {{Axis::Roll, 8.73f}, {Axis::Turn, -6.614f}, {Axis::Pitch, -51.347f}});
        return;
    }
}

void TFormDress::showHangingMedals(const DressMember& member) {
    // The first loop sets up every medal form and the second places the worn ones. Placement needs
    // the worn count m, because the tables are indexed by m - 1 and by the 1-based slot.
    const std::vector<WornMedal> worn = WornHangingMedals(member);
    for (size_t order = 0; order < MedalForms.size(); ++order) {
        const HangingMedal& medal = HangingMedals[order];
        MedalObjects& objects = MedalForms[order];
        const int count = member.decoration(QLatin1String(medal.field));
        objects.ribbon->setVisible(count >= 1);
        objects.medal->setVisible(count >= 1);
        if (count < 1)
            continue;
        loadIfNeeded(*objects.ribbon, QLatin1String(MedalRibbonMesh));
        SetObjectMaterial(*objects.ribbon, 0, QLatin1String(medal.key));
        SetObjectMaterial(*objects.ribbon, 1, QLatin1String(medal.metal));
        loadIfNeeded(*objects.medal, QLatin1String(medal.mesh));
        objects.ribbon->structureChanged();

        // Devices with an index below shown are visible and the rest hidden. With shown 0 the
        // device mesh is not loaded, and every object it already has is hidden.
        const MedalDevices devices = MedalDevicesFor(count);
        if (devices.shown > 0) {
            loadIfNeeded(*objects.devices, QLatin1String(MedalDeviceMesh));
            SetObjectMaterial(*objects.devices, 0, devices.material);
        }
        for (int object = 0; object < objects.devices->meshObjectCount(); ++object)
            SetObjectVisible(*objects.devices, object, object < devices.shown);
        objects.devices->structureChanged();
    }
    const int m = static_cast<int>(worn.size());
    for (const WornMedal& medal : worn) {
        MedalObjects& objects = MedalForms[static_cast<size_t>(medal.order)];
        const MedalPlacement& r =
            MedalRibbonTable[static_cast<size_t>(m - 1)][static_cast<size_t>(medal.slot - 1)];
        // Pitch is applied negated, then turn and roll, from the ribbon and body tables; the body
        // position comes from MedalBodyPosition rather than the table row.
        PlaceFresh(*objects.ribbon, {r.x, r.y, r.z},
                   {{Axis::Pitch, -r.a1}, {Axis::Turn, r.a2}, {Axis::Roll, r.a3}});
        const MedalPlacement& b =
            MedalBodyTable[static_cast<size_t>(m - 1)][static_cast<size_t>(medal.slot - 1)];
        PlaceFresh(*objects.medal, MedalBodyPosition(MedalBodyTable, medal, m),
                   {{Axis::Pitch, -b.a1}, {Axis::Turn, b.a2}, {Axis::Roll, b.a3}});
    }
}

// ---- Ribbon rack and rank plaque --------------------------------------------------------------

void TFormDress::BuildRibbonRack() {
    // RibbonList, RibbonSceneText and RackRows are kept on the window after each build.
    const DressMember member = DressMemberFromMainWindow();
    RibbonList = RibbonListFor(member);
    const RibbonRackLayout rack = LayOutRibbonRack(RibbonList);
    RibbonSceneText = rack.sceneText;
    RackRows = rack.rackRows;
    GLFreeForm_Ribbons->setVisible(!rack.places.empty());
    if (!rack.places.empty()) {
        // All 27 places are hidden before the layout's places are shown with the ribbon key as
        // material name, so a shorter list leaves no old ribbons.
        loadIfNeeded(*GLFreeForm_Ribbons, QStringLiteral("data/ribbons"));
        for (int object = 0; object < RibbonRackPlaces; ++object)
            SetObjectVisible(*GLFreeForm_Ribbons, object, false);
        for (const RibbonPlace& place : rack.places) {
            SetObjectVisible(*GLFreeForm_Ribbons, place.object, true);
            SetObjectMaterial(*GLFreeForm_Ribbons, place.object, place.key);
        }
        GLFreeForm_Ribbons->structureChanged();
    }
    // The plaque is placed even without ribbons, because zero rows use the two-row placement. Its
    // angles are set in turn, roll, pitch order.
    const PlaquePlacement& plaque = PlaquePlacementFor(RackRows);
    PlaceFresh(*GLFreeForm_Rank, {plaque.x, plaque.y, plaque.z},
               {{Axis::Turn, plaque.turn}, {Axis::Roll, plaque.roll}, {Axis::Pitch, plaque.pitch}});
}

void TFormDress::LoadRankInsignia() {
    const RankInsignia insignia = RankInsigniaFor(DressMemberFromMainWindow().rankIndex);
    // Reloaded every time rather than through loadIfNeeded: ranks sharing a mesh recolour
    // different objects, and the fresh load drops the previous rank's recolouring.
    loadKeepingMaterials(*GLFreeForm_Rank, ProgramFile(insignia.mesh));
    for (int object : insignia.objects)
        SetObjectMaterial(*GLFreeForm_Rank, object, insignia.material);
    GLFreeForm_Rank->structureChanged();
}

// ---- Saber and dagger -------------------------------------------------------------------------

void TFormDress::CheckBox_SaberChange() {
    // Unchecked hides the saber without unloading it.
    if (!CheckBox_Saber->isChecked()) {
        GLFreeForm_Saber->setVisible(false);
        return;
    }
    // No selected style (-1) counts as style 0. The mesh depends on style and hand, so a hand
    // change loads another mesh.
    loadIfNeeded(*GLFreeForm_Saber,
                 SaberMesh(std::max(ComboBox_Saber->currentIndex(), 0), Radio_left->isChecked()));
    GLFreeForm_Saber->setVisible(true);
}

void TFormDress::Radio_leftClick() {
    CheckBox_SaberChange();
    // The dagger is shown only for a member with the GOE decoration, on a mesh chosen by hand.
    const bool goe = DressMemberFromMainWindow().decoration(QStringLiteral("GOE")) != 0;
    if (goe) {
        loadIfNeeded(*GLFreeForm_Dagger, DaggerMesh(Radio_left->isChecked()));
        GLFreeForm_Dagger->setVisible(true);
    } else {
        GLFreeForm_Dagger->setVisible(false);
    }
}

void TFormDress::Button_ResetSaberClick() {
    // Blocking the four controls' signals keeps each reset from running a handler. One
    // Radio_leftClick afterwards refreshes the saber and the dagger, and the blockers release at
    // scope end.
    const QSignalBlocker left(Radio_left), right(Radio_right), saber(CheckBox_Saber), style(ComboBox_Saber);
    Radio_left->setChecked(false);
    Radio_right->setChecked(true);
    CheckBox_Saber->setChecked(false);
    ComboBox_Saber->setCurrentIndex(0);
    Radio_leftClick();
}

void TFormDress::GLSceneViewerBeforeRender() {
    AddSpecularAfterTexturing();
}
