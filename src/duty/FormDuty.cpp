/*
 * Duty uniform designer window: a preview of the uniform, four code-cylinder slots and a rank
 * plate, filled from the main window's position and rank, together with the shared navigation and
 * POV-Ray options. The constructor builds the scene objects at fixed places; FormCreate loads the
 * meshes once, seats the plate and cylinders by their turns and colours the shared material
 * library; FormShow swaps the cylinder and plate meshes and blanks the plate places the rank does
 * not fill. All objects share GLMatLib, and the colours are applied again after every load. When
 * previewUnused is true, the meshes are not read and FormShow does nothing.
 */
#include "duty/FormDuty.h"

#include "designer/NavigationRig.h"
#include "designer/RenderPipeline.h"
#include "designer/ScrambledMesh.h"
#include "designer/UniformLayout.h"
#include "duty/DutyPreview.h"
#include "platform/CaptionBar.h"
#include "platform/ProgramPaths.h"
#include "platform/SpinEdit.h"
#include "shell/Form1.h"

#include <QComboBox>
#include <QGroupBox>

#include <algorithm>

TFormDuty* FormDuty = nullptr;

namespace {
struct SlotPlacement {
    const char* name;
    QVector3D position;
};
// The slots' places on the chest, left to right; their turns come from CylinderSlotTurns and are
// applied when the meshes are first read.
const std::array<SlotPlacement, 4> CylinderSlotPlacements = {{
    {"GLFreeForm_Cyl1", {-172.818f, -85.226f, 259.015f}},
    {"GLFreeForm_Cyl2", {-157.788f, -91.488f, 258.043f}},
    {"GLFreeForm_Cyl3", {166.425f, -91.091f, 259.128f}},
    {"GLFreeForm_Cyl4", {181.509f, -82.602f, 260.156f}},
}};

// The creation meshes of the cylinders that show one from the start (the second and third).
const std::array<const char*, 4> CylinderCreationMeshes = {nullptr, "data/cyl1", "data/cyl2", nullptr};
// Creation loads the highest plate so that the material library holds the plate materials that
// DutyMaterialColourings addresses by index (7 to 10).
const char* const RankCreationMesh = "data/rank26";

QString MeshPath(const QString& name) {
    return ProgramFile(name);
}

// The turns are applied as pitch, then roll, then turn, the order SeatTurn describes; another
// order gives another pose.
void SeatByTurns(scene3d::SceneObject* object, const SeatTurn& seat) {
    object->pitch(seat.pitch);
    object->roll(seat.roll);
    object->turn(seat.turn);
}
} // namespace

TFormDuty::TFormDuty(QWidget* parent)
    : DesignerWindow(QStringLiteral("FormDuty"), QStringLiteral(" KAV2  Rendering Options - Duty Uniform"),
                     QSize(1060, 620), parent),
      DesignerNavigation(UniformNavigationConstants()),
      DesignerRenderOptions(
          {DutyRenderTarget, DutyProfileKind, 4480, true, false, "render the duty uniform with POV-Ray"}) {
    // The scene, with its navigation target and rig, is built before navigation is set up.
    buildScene();
    SetUpNavigation(this);
    GLSceneViewer->setBackgroundColor(scene3d::Color4(0, 0, 0, 1));
    GLSceneViewer->setAmbientColor(scene3d::Color4(0.15f, 0.15f, 0.15f, 1));
    SetUpRenderOptions(this);
    LayOutUniformDesigner(this, *this, *this, {});
    FitToLayout();
    setHomeFocusWidget(GroupBox_Preview);
}

TFormDuty::~TFormDuty() = default;

void TFormDuty::buildScene() {
    scene3d::SceneObject& root = GLScene.objects();

    BuildNavigationTarget(*this, QVector3D(0, -12.8f, 2.8f));

    GLFreeForm_Duty = root.addNewChild<scene3d::FreeForm>(QStringLiteral("GLFreeForm_Duty"));
    GLFreeForm_Duty->setMaterialLibrary(&GLMatLib);
    GLFreeForm_Duty->setUp(QVector3D(0, 1, 0));
    GLFreeForm_Duty->setShowAxes(true);

    // Pointers to the fields let one loop create the four slots and store each in its own field.
    std::array<scene3d::FreeForm**, 4> cylinders = {&GLFreeForm_Cyl1, &GLFreeForm_Cyl2, &GLFreeForm_Cyl3,
                                                    &GLFreeForm_Cyl4};
    for (size_t i = 0; i < cylinders.size(); ++i) {
        auto* slot = root.addNewChild<scene3d::FreeForm>(QLatin1String(CylinderSlotPlacements[i].name));
        slot->setMaterialLibrary(&GLMatLib);
        slot->setPosition(CylinderSlotPlacements[i].position);
        slot->setUp(QVector3D(0, 1, 0));
        *cylinders[i] = slot;
    }

    GLFreeForm_Rank = root.addNewChild<scene3d::FreeForm>(QStringLiteral("GLFreeForm_Rank"));
    GLFreeForm_Rank->setMaterialLibrary(&GLMatLib);
    // The same place as RankTranslateLow in the scene writer; FormShow does not move it for flag
    // ranks.
    GLFreeForm_Rank->setPosition(69.846f, -125.146f, 223.304f);
    GLFreeForm_Rank->setScale(0.05175f);
    GLFreeForm_Rank->setUp(QVector3D(0, 1, 0));

    BuildNavigationRig(*this, UniformNavigationRig(GLFreeForm_Duty));
    // Copies the first GLLightSources.size() entries of EnvironmentLights, which must hold at
    // least that many.
    std::copy_n(EnvironmentLights.begin(), GLLightSources.size(), GLLightSources.begin());

    OrbitCentre = GLFreeForm_Duty;
}

void TFormDuty::FormCreate() {
    beginCreation();
    // The meshes and their colours are the preview's alone: the scene file takes nothing from them.
    if (!previewUnused())
        readPreviewMeshes();
    // The cloth choice is reset even when the preview meshes are skipped.
    ComboBox_Cloth->setCurrentIndex(0);
}

void TFormDuty::readPreviewMeshes() {
    GLMatLib.setTexturePath(ProgramFile(QStringLiteral("data/")));
    LoadScrambledMesh(*GLFreeForm_Duty, MeshPath(QLatin1String(DutyUniformMesh)));
    // The plate and cylinders are seated once here; FormShow only swaps meshes and never turns
    // them again.
    SeatByTurns(GLFreeForm_Rank, RankPlateTurn);
    const auto cylinders = cylinderSlots();
    for (size_t i = 0; i < cylinders.size(); ++i)
        SeatByTurns(cylinders[i], CylinderSlotTurns[i]);
    // Only the second and third slots get a mesh now; the first and fourth stay empty until a
    // position needs them.
    for (size_t i = 0; i < cylinders.size(); ++i) {
        if (CylinderCreationMeshes[i])
            LoadScrambledMesh(*cylinders[i], MeshPath(QLatin1String(CylinderCreationMeshes[i])));
    }
    LoadScrambledMesh(*GLFreeForm_Rank, MeshPath(QLatin1String(RankCreationMesh)));
    // The colourings address materials by library index, so they must come after every creation
    // mesh has been loaded.
    ApplyMaterialColourings(GLMatLib, DutyMaterialColourings());
}

void TFormDuty::FormShow() {
    if (previewUnused())
        return;
    // Without the main window both are -1: all four cylinders are hidden and the lowest plate,
    // "data/rank22", is shown with object 3 blanked.
    const int positionIndex = Form1 ? Form1->PositionIndex : -1;
    const int rankIndex = Form1 ? Form1->RankIndex : -1;

    const auto cylinders = cylinderSlots();
    // Every slot is made visible first, so a slot hidden for an earlier position shows again when
    // this position uses it.
    for (scene3d::FreeForm* slot : cylinders)
        slot->setVisible(true);
    const CodeCylinderSlots meshes = CodeCylinderMeshes(positionIndex);
    for (size_t i = 0; i < cylinders.size(); ++i) {
        // A hidden slot is not reloaded and keeps its last mesh.
        if (meshes[i].isEmpty())
            cylinders[i]->setVisible(false);
        else
            LoadScrambledMesh(*cylinders[i], MeshPath(meshes[i]));
    }

    // For example, rank 2 skips "data/rank22" (highest 1) and takes "data/rank23" (highest 4),
    // blanking objects 4 and 5 with "blue".
    const RankPlateChoice plate = RankPlateFor(rankIndex);
    LoadScrambledMesh(*GLFreeForm_Rank, MeshPath(plate.mesh));
    for (int index : plate.blankObjects) {
        // A missing mesh object or face group is skipped, not treated as an error.
        scene3d::MeshObject* object = GLFreeForm_Rank->meshObject(index);
        scene3d::FaceGroup* group = object ? object->faceGroup(0) : nullptr;
        if (group)
            group->materialName = plate.blankMaterial;
    }
    // Called after the face groups' material names were changed in place.
    GLFreeForm_Rank->structureChanged();
    // The loader gives a material it meets again the file's settings; the uniform's colours are
    // the designer's and stay as they were set at creation.
    ApplyMaterialColourings(GLMatLib, DutyMaterialColourings());
}
