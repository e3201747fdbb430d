#include "duty/FormDuty.h"

#include "designer/DesignerProfile.h"
#include "designer/RenderPipeline.h"
#include "platform/ColorEdit.h"
#include "platform/ColorText.h"
#include "platform/PlatformError.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"

#include <QCheckBox>
#include <QComboBox>

// The duty uniform profile's keys in the order they are written and read.
std::vector<ProfileField> TFormDuty::ProfileFields() {
    std::vector<ProfileField> fields{
        ProfileField::colourEdit("Colours", "spotlight", Qt::white, ColorEdit_SpotLight),
        ProfileField::colourEdit("Colours", "envlight", TextToColor(QStringLiteral("0x006C7680")),
                                 ColorEdit_EnvLight),
        ProfileField::colourEdit("Colours", "background", TextToColor(QStringLiteral("0x00000020")),
                                 ColorEdit_Bg),
    };
    for (ProfileField& field : NavigationProfileFields(*this))
        fields.push_back(std::move(field));
    for (ProfileField& field : RenderProfileFields())
        fields.push_back(std::move(field));
    return fields;
}

void TFormDuty::Button_ResetProfileClick() {
    Button_ResetColoursClick();
    Button_ResetCamClick();
    Button_ResetLightClick();
    Button_ResetPOVClick();
}
