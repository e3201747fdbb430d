#include "duty/FormDuty.h"

#include "designer/DesignerProfile.h"

// The duty uniform profile's keys in the order they are written and read.
std::vector<ProfileField> TFormDuty::ProfileFields() {
    std::vector<ProfileField> fields = LightColourProfileFields(*this);
    AppendProfileFields(fields, NavigationProfileFields(*this));
    AppendProfileFields(fields, RenderProfileFields());
    return fields;
}

void TFormDuty::Button_ResetProfileClick() {
    Button_ResetColoursClick();
    Button_ResetCamClick();
    Button_ResetLightClick();
    Button_ResetPOVClick();
}
