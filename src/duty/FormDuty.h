#pragma once

#include "designer/DesignerNavigation.h"
#include "designer/DesignerRenderOptions.h"
#include "designer/DesignerWindow.h"
#include "platform/scene3d/Scene3d.h"

#include <array>

// The duty uniform designer: a live preview of the member's duty uniform (code cylinders by
// position, insignia plate by rank) with the shared preview navigation, the POV-Ray options and
// the duty uniform profile buttons.
class TFormDuty : public DesignerWindow, public DesignerNavigation, public DesignerRenderOptions {
    Q_OBJECT
public:
    explicit TFormDuty(QWidget* parent = nullptr);
    ~TFormDuty() override;

    // Once, before first use: loads the uniform and the creation meshes and colours the materials. A
    // missing or damaged mesh raises PlatformError.
    void FormCreate() override;
    // Each time the window is shown: cylinders and insignia plate for the member's position and
    // rank in the main window.
    void FormShow() override;

    // Render (FormDutyRender.cpp).
    void Button_RaytraceClick(QObject* sender) override;
    void WriteDutyScene();
    // Profile reset (FormDutyProfile.cpp): colours, camera, light and POV-Ray options.
    void Button_ResetProfileClick() override;

    // Scene.
    scene3d::MaterialLibrary GLMatLib;
    scene3d::FreeForm* GLFreeForm_Duty = nullptr;
    scene3d::FreeForm* GLFreeForm_Cyl1 = nullptr;
    scene3d::FreeForm* GLFreeForm_Cyl2 = nullptr;
    scene3d::FreeForm* GLFreeForm_Cyl3 = nullptr;
    scene3d::FreeForm* GLFreeForm_Cyl4 = nullptr;
    scene3d::FreeForm* GLFreeForm_Rank = nullptr;
    std::array<scene3d::LightSource*, 6> GLLightSources{}; // GLLightSource1 .. GLLightSource6
    std::array<scene3d::FreeForm*, 4> cylinderSlots() const {
        return {GLFreeForm_Cyl1, GLFreeForm_Cyl2, GLFreeForm_Cyl3, GLFreeForm_Cyl4};
    }

protected:
    std::vector<ProfileField> ProfileFields() override;

private:
    void buildScene();
    void readPreviewMeshes();
};

extern TFormDuty* FormDuty;
