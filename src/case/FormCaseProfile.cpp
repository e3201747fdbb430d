/*
 * Lists the medal case profile's keys with their defaults and controls, and resets the whole
 * designer. Light colours come first, then the four case keys, then navigation and render keys.
 */
#include "case/FormCase.h"

#include "case/CaseLook.h"
#include "designer/DesignerProfile.h"

// The medal case profile's keys in the order they are written and read.
std::vector<ProfileField> TFormCase::ProfileFields() {
    std::vector<ProfileField> fields = LightColourProfileFields(*this);
    fields.push_back(ProfileField::colourEdit("Case", "lining", DefaultLiningColour, ColorEdit_Lining));
    fields.push_back(ProfileField::itemIndex("Case", "frame", 0, ComboBox_Frame));
    fields.push_back(ProfileField::checkBox("Case", "glass", true, CheckBox_Glass));
    fields.push_back(ProfileField::checkBox("Case", "nameplate", true, CheckBox_Plate));
    AppendProfileFields(fields, NavigationProfileFields(*this));
    AppendProfileFields(fields, RenderProfileFields());
    return fields;
}

void TFormCase::Button_ResetProfileClick() {
    // Each section's own reset runs in turn, so the profile reset restores the same defaults as
    // the individual reset buttons.
    Button_ResetCaseClick();
    Button_ResetColoursClick();
    Button_ResetCamClick();
    Button_ResetLightClick();
    Button_ResetPOVClick();
}
