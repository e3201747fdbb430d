#pragma once

#include "designer/DesignerNavigation.h"
#include "designer/DesignerRenderOptions.h"
#include "designer/DesignerWindow.h"
#include "dress/DressDecorations.h"
#include "dress/DressMember.h"
#include "platform/scene3d/Scene3d.h"

#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The dress uniform designer: a live preview of the member's full dress uniform (cloth and trim
// by rank, position, ship and squadron; collar insignia, cuff stripes, squadron patch, shoulder
// pads; ribbon rack and rank plaque; hanging medals, neck orders, breast stars, honor-guard badge;
// saber and dagger) with the shared preview navigation, the POV-Ray options, the saber group and
// the dress uniform profile buttons.
class TFormDress : public DesignerWindow, public DesignerNavigation, public DesignerRenderOptions {
    Q_OBJECT
public:
    explicit TFormDress(QWidget* parent = nullptr);
    ~TFormDress() override;

    // Once, before first use: loads the uniform and the creation meshes, fills the material library and
    // the placement tables. A missing or damaged mesh raises PlatformError.
    void FormCreate() override;
    // Each time the window is shown: the whole uniform for the member in the main window.
    void FormShow() override;

    // Ribbon rack and rank plaque for the member in the main window (also run by a render
    // started from the main window without the designer).
    void BuildRibbonRack();
    // The rank insignia mesh for the member's rank, loaded anew.
    void LoadRankInsignia();

    // Saber and dagger.
    void CheckBox_SaberChange();
    void Radio_leftClick();
    void Button_ResetSaberClick();

    // Render (FormDressRender.cpp).
    void Button_RaytraceClick(QObject* sender) override;
    void WriteDressScene();
    // Profile reset (FormDressProfile.cpp): colours, saber, camera, light and POV-Ray options.
    void Button_ResetProfileClick() override;

    // Before every preview frame: the light model adds the specular colour after texturing.
    void GLSceneViewerBeforeRender();

    // Ribbon rack results of the last BuildRibbonRack.
    QStringList RibbonList;
    QString RibbonSceneText;
    int RackRows = 0;
    // The y shift last given to badge objects 18 and 19, undone at the next show.
    float FchgShift = 0;
    // Placement tables, filled when the window is made.
    MedalPlacementTable MedalRibbonTable{};
    MedalPlacementTable MedalBodyTable{};

    // Scene.
    scene3d::MaterialLibrary GLMatLib;
    scene3d::FreeForm* GLFreeForm_Dress = nullptr;
    scene3d::FreeForm* GLFreeForm_Collar = nullptr;
    scene3d::FreeForm* GLFreeForm_Pad = nullptr;
    scene3d::FreeForm* GLFreeForm_Rank = nullptr;
    scene3d::FreeForm* GLFreeForm_Ribbons = nullptr;
    scene3d::FreeForm* GLFreeForm_FCHG = nullptr;
    scene3d::FreeForm* GLFreeForm_MoH = nullptr;
    scene3d::FreeForm* GLFreeForm_OoR = nullptr;
    scene3d::FreeForm* GLFreeForm_NeckMedals = nullptr;
    scene3d::FreeForm* GLFreeForm_IC = nullptr;
    scene3d::FreeForm* GLFreeForm_GOE = nullptr;
    scene3d::FreeForm* GLFreeForm_Saber = nullptr;
    scene3d::FreeForm* GLFreeForm_Dagger = nullptr;
    // The hanging medals in their fixed order (GS, SS, BS, PC, ISM).
    struct MedalObjects {
        scene3d::FreeForm* ribbon = nullptr;
        scene3d::FreeForm* devices = nullptr; // child of the ribbon
        scene3d::FreeForm* medal = nullptr;
    };
    std::array<MedalObjects, 5> MedalForms{};
    std::array<scene3d::LightSource*, 6> GLLightSources{}; // GLLightSource1 .. GLLightSource6

    // "Saber and Dagger".
    QGroupBox* LMDGroupBox_Saber = nullptr;
    QRadioButton* Radio_left = nullptr;
    QRadioButton* Radio_right = nullptr;
    QCheckBox* CheckBox_Saber = nullptr;
    QComboBox* ComboBox_Saber = nullptr;
    QPushButton* Button_ResetSaber = nullptr;

protected:
    std::vector<ProfileField> ProfileFields() override;

private:
    void buildScene();
    void buildSaberGroup();
    void applyCreationMaterials();
    void addLibraryEntries();
    void showUniformLook(const DressMember& member);
    void showHonorGuardBadge(const DressMember& member);
    void showPads(const DressMember& member);
    void showBreastStars(const DressMember& member);
    void showNeckOrders(const DressMember& member);
    void showHangingMedals(const DressMember& member);
    void setSquadronPatch(const DressMember& member);
    // Loads a mesh unless the object was last loaded from it.
    void loadIfNeeded(scene3d::FreeForm& form, const QString& mesh);
    void loadKeepingMaterials(scene3d::FreeForm& form, const QString& path);
};

extern TFormDress* FormDress;
