#pragma once

#include "designer/DesignerProfile.h"
#include "designer/RenderPipeline.h"

#include <functional>
#include <vector>

class DesignerWindow;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class SpinEdit;

// What differs between the designers' "POV-Ray Options" groups and profile groups.
struct RenderOptionsConstants {
    RenderTarget target;
    ProfileKind profileKind;
    int heightMaximum = 4480;      // the height edit's range (the helmet's pictures are lower)
    bool clothDetail = false;      // the uniforms' "Cloth detail:" list
    bool homogeneousBg = false;    // the helmet's "homogenous background"
    const char* raytraceHint = ""; // tooltip of the "Raytrace" button
};

// The render and profile controls the three designers share: the "POV-Ray Options" group with the
// picture size, quality and switches, the "Raytrace" button, the profile group with load, save and
// reset, and the "Close" button. The designer derives from it beside DesignerWindow, calls
// SetUpRenderOptions once its window exists, places the groups in its layout and implements the
// pure handlers below. The controls are the only store of the options while the program runs.
class DesignerRenderOptions {
public:
    explicit DesignerRenderOptions(const RenderOptionsConstants& constants);
    virtual ~DesignerRenderOptions();
    DesignerRenderOptions(const DesignerRenderOptions&) = delete;
    DesignerRenderOptions& operator=(const DesignerRenderOptions&) = delete;

    const RenderOptionsConstants& renderOptionsConstants() const { return m_constants; }

    // POV-Ray options.
    QGroupBox* GroupBox_POV = nullptr;
    SpinEdit* SpinEdit_Width = nullptr;
    SpinEdit* SpinEdit_Height = nullptr;
    SpinEdit* SpinEdit_Quality = nullptr;
    QCheckBox* CheckBox_AA = nullptr;
    QCheckBox* CheckBox_Shadowless = nullptr;
    QCheckBox* CheckBox_Mosaic = nullptr;
    QComboBox* ComboBox_Cloth = nullptr; // uniforms only
    QCheckBox* CheckBox_Homo = nullptr;  // helmet only
    QPushButton* Button_ResetPOV = nullptr;
    QPushButton* Button_Raytrace = nullptr;
    // Designer profile.
    QGroupBox* GroupBox_Profiles = nullptr;
    QPushButton* Button_LoadProfile = nullptr;
    QPushButton* Button_SaveProfile = nullptr;
    QPushButton* Button_ResetProfile = nullptr;
    QPushButton* Button_Close = nullptr;

    // Makes the groups and buttons as children of the window and connects them.
    void SetUpRenderOptions(DesignerWindow* window);

    // The width edit's change: a step up from the minimum lands on 160; the height follows.
    void SpinEdit_WidthChange();
    void Button_ResetPOVClick();

    // The options as they reach POV-Ray's parameter text.
    PovRayOptions CurrentPovRayOptions() const;
    // A render request with the main window's POV-Ray and program folder and these options;
    // the designer adds its scene writer.
    RenderRequest MakeRenderRequest() const;

    // The "POV-Ray" section of the designer's profile, in its order: resolution, quality, then
    // cloth (uniforms), anti-aliasing, shadowless, homogenousbg (helmet), mosaicpreview.
    std::vector<ProfileField> RenderProfileFields();

    // The profile buttons: the designer supplies its keys in their order; loading, saving and the
    // messages are the common frame's. A designer may wrap the load (to refresh once at its end).
    virtual void Button_LoadProfileClick();
    void Button_SaveProfileClick();
    // Whether the design differs from the one last saved to or loaded from a profile, or, before
    // either, from the one the designer first opened with. False until the designer first opens.
    // Values that follow the member record (the nametag's callsign) are the record's, not the
    // design's: the main window asks about them with the record.
    bool settingsHaveUnsavedChanges();
    // Takes the settings as they stand as the saved ones.
    void markSettingsSaved();
    // Takes the settings as the ones to compare with, unless that was done before.
    void markSettingsSavedOnce();
    virtual void Button_ResetProfileClick() = 0;

protected:
    // All keys of the designer's profile in the order they are written and read.
    virtual std::vector<ProfileField> ProfileFields() = 0;

private:
    void buildPovGroup(DesignerWindow* window);
    void buildProfileGroup(DesignerWindow* window);

    // The profile's text without the keys that follow the member record.
    QString designText();

    RenderOptionsConstants m_constants;
    DesignerWindow* m_window = nullptr;
    QString m_savedDesign; // as designText() gives it; empty until the designer first opens
};
