/*
 * Builds the dress uniform profile's key list and resets the same parts; the light colours come
 * first, then the four "Saber+Dagger" keys, then the shared navigation and render keys, and that
 * order is the order in which they are written and read.
 */
#include "dress/FormDress.h"

#include "designer/DesignerProfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

// The dress uniform profile's keys in the order they are written and read.
std::vector<ProfileField> TFormDress::ProfileFields() {
    // The button pointer is captured when the list is made, so the saber controls must already
    // exist whenever ProfileFields is called.
    const auto radio = [](const char* key, bool def, QRadioButton* button) {
        return ProfileField::flag(
            "Saber+Dagger", key, def, [button] { return button->isChecked(); },
            [button](bool on) { button->setChecked(on); });
    };
    std::vector<ProfileField> fields = LightColourProfileFields(*this);
    fields.push_back(radio("left", false, Radio_left));
    fields.push_back(radio("right", true, Radio_right));
    fields.push_back(ProfileField::checkBox("Saber+Dagger", "saber", false, CheckBox_Saber));
    fields.push_back(ProfileField::itemIndex("Saber+Dagger", "style", 0, ComboBox_Saber));
    AppendProfileFields(fields, NavigationProfileFields(*this));
    AppendProfileFields(fields, RenderProfileFields());
    return fields;
}

// Resets each part the profile holds: colours, the saber group, camera, light and POV-Ray options.
void TFormDress::Button_ResetProfileClick() {
    Button_ResetColoursClick();
    Button_ResetSaberClick();
    Button_ResetCamClick();
    Button_ResetLightClick();
    Button_ResetPOVClick();
}
