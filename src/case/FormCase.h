#pragma once

#include "case/CaseLayout.h"
#include "designer/DesignerNavigation.h"
#include "designer/DesignerRenderOptions.h"
#include "designer/DesignerWindow.h"
#include "platform/scene3d/Scene3d.h"

#include <array>

class ColorEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

// The medal case designer: every decoration the member holds laid out in a framed case, with the
// shared preview navigation, the case's lining, frame, glass and name plate, the POV-Ray options
// and the medal case profile buttons.
class TFormCase : public DesignerWindow, public DesignerNavigation, public DesignerRenderOptions {
    Q_OBJECT
public:
    explicit TFormCase(QWidget* parent = nullptr);
    ~TFormCase() override;

    // Once, before first use: loads the case's and the decorations' meshes and their pictures. A
    // missing or damaged file raises PlatformError.
    void FormCreate() override;
    // Each time the window is shown: the decorations of the member in the main window.
    void FormShow() override;

    // Render (FormCaseRender.cpp).
    void Button_RaytraceClick(QObject* sender) override;
    void WriteCaseScene();
    // Profile reset (FormCaseProfile.cpp): the case, colours, camera, light and POV-Ray options.
    void Button_ResetProfileClick() override;

    // The case's own controls and their handlers.
    void ColorEdit_LiningChange();
    void ComboBox_FrameChange();
    void CheckBox_GlassChange();
    void CheckBox_PlateChange();
    void Button_ResetCaseClick();

    // Lays the member's decorations out in the preview; the layout is kept for the scene.
    void PlaceDecorations();
    const CaseLayout& currentLayout() const { return m_layout; }

    QGroupBox* GroupBox_Case = nullptr;
    ColorEdit* ColorEdit_Lining = nullptr;
    QComboBox* ComboBox_Frame = nullptr;
    QCheckBox* CheckBox_Glass = nullptr;
    QCheckBox* CheckBox_Plate = nullptr;
    QPushButton* Button_ResetCase = nullptr;

    // Scene.
    scene3d::MaterialLibrary GLMatLib;
    scene3d::FreeForm* GLFreeForm_Lining = nullptr;
    scene3d::FreeForm* GLFreeForm_Frame = nullptr;
    scene3d::FreeForm* GLFreeForm_Glass = nullptr;
    scene3d::FreeForm* GLFreeForm_Plate = nullptr;
    scene3d::FreeForm* GLFreeForm_Ribbons = nullptr;
    scene3d::FreeForm* GLFreeForm_Rank = nullptr;
    scene3d::FreeForm* GLFreeForm_FCHG = nullptr;
    scene3d::FreeForm* GLFreeForm_MoH = nullptr;
    scene3d::FreeForm* GLFreeForm_OoR = nullptr;
    struct NeckOrderObjects {
        scene3d::FreeForm* ribbon = nullptr;
        scene3d::FreeForm* order = nullptr;
    };
    std::array<NeckOrderObjects, 2> NeckOrderForms; // the Imperial Cross, the Grand Order
    struct MedalObjects {
        scene3d::FreeForm* ribbon = nullptr;
        scene3d::FreeForm* devices = nullptr; // child of the ribbon
        scene3d::FreeForm* medal = nullptr;
    };
    std::array<MedalObjects, 5> MedalForms; // in wearing order

protected:
    std::vector<ProfileField> ProfileFields() override;

private:
    void buildScene();
    void buildCaseGroup();
    void paintNamePlate();

    CaseLayout m_layout;
};

extern TFormCase* FormCase;

// The navigation's constants and rig of the case's preview: the case seen from in front, a
// little from the left and above, under a soft key light from the upper left.
NavigationConstants CaseNavigationConstants();
