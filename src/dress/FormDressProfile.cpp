#include "dress/FormDress.h"

#include "designer/DesignerProfile.h"
#include "platform/ColorText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

// The dress uniform profile's keys in the order they are written and read.
std::vector<ProfileField> TFormDress::ProfileFields() {
    const auto radio = [](const char* key, bool def, QRadioButton* button) {
        return ProfileField::flag(
            "Saber+Dagger", key, def, [button] { return button->isChecked(); },
            [button](bool on) { button->setChecked(on); });
    };
    std::vector<ProfileField> fields{
        ProfileField::colourEdit("Colours", "spotlight", Qt::white, ColorEdit_SpotLight),
        ProfileField::colourEdit("Colours", "envlight", TextToColor(QStringLiteral("0x006C7680")),
                                 ColorEdit_EnvLight),
        ProfileField::colourEdit("Colours", "background", TextToColor(QStringLiteral("0x00000020")),
                                 ColorEdit_Bg),
        radio("left", false, Radio_left),
        radio("right", true, Radio_right),
        ProfileField::checkBox("Saber+Dagger", "saber", false, CheckBox_Saber),
        ProfileField::itemIndex("Saber+Dagger", "style", 0, ComboBox_Saber),
    };
    for (ProfileField& field : NavigationProfileFields(*this))
        fields.push_back(std::move(field));
    for (ProfileField& field : RenderProfileFields())
        fields.push_back(std::move(field));
    return fields;
}

void TFormDress::Button_ResetProfileClick() {
    Button_ResetColoursClick();
    Button_ResetSaberClick();
    Button_ResetCamClick();
    Button_ResetLightClick();
    Button_ResetPOVClick();
}
