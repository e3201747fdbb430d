#include "duty/FormDuty.h"

#include "platform/UserMessages.h"
#include "designer/DesignerProfile.h"
#include "designer/RenderPipeline.h"
#include "platform/ColorEdit.h"
#include "platform/ColorText.h"
#include "platform/PlatformError.h"
#include "platform/SpinEdit.h"
#include "shell/Form1.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// The duty uniform profile's keys in the order they are written and read.
std::vector<ProfileField> DutyProfileFields(TFormDuty& form) {
    std::vector<ProfileField> fields{
        ProfileField::colourEdit("Colours", "spotlight", Qt::white, form.ColorEdit_SpotLight),
        ProfileField::colourEdit("Colours", "envlight", TextToColor(QStringLiteral("0x006C7680")),
                                 form.ColorEdit_EnvLight),
        ProfileField::colourEdit("Colours", "background", TextToColor(QStringLiteral("0x00000020")),
                                 form.ColorEdit_Bg),
    };
    for (ProfileField& field : NavigationProfileFields(form))
        fields.push_back(std::move(field));
    SpinEdit* width = form.SpinEdit_Width;
    SpinEdit* quality = form.SpinEdit_Quality;
    fields.push_back(ProfileField::integer(
        "POV-Ray", "resolution", DefaultRenderWidth, [width] { return width->value(); },
        [width](int value) { width->setValue(value); }));
    fields.push_back(ProfileField::integer(
        "POV-Ray", "quality", DefaultRenderQuality, [quality] { return quality->value(); },
        [quality](int value) { quality->setValue(value); }));
    fields.push_back(ProfileField::itemIndex("POV-Ray", "cloth", 0, form.ComboBox_Cloth));
    fields.push_back(ProfileField::checkBox("POV-Ray", "anti-aliasing", true, form.CheckBox_AA));
    fields.push_back(ProfileField::checkBox("POV-Ray", "shadowless", false, form.CheckBox_Shadowless));
    fields.push_back(ProfileField::checkBox("POV-Ray", "mosaicpreview", false, form.CheckBox_Mosaic));
    return fields;
}

} // namespace

void TFormDuty::Button_LoadProfileClick() {
    const QString file = ChooseProfileToLoad(DutyProfileKind, Form1->ProgramDir, this);
    if (file.isEmpty())
        return;
    LoadProfile(file, DutyProfileKind, Form1->ProgramVersion, DutyProfileFields(*this));
}

void TFormDuty::Button_SaveProfileClick() {
    const QString file = ChooseProfileToSave(DutyProfileKind, Form1->ProgramDir, this);
    if (file.isEmpty())
        return;
    try {
        SaveProfile(file, DutyProfileKind, Form1->ProgramVersion, DutyProfileFields(*this));
    } catch (const PlatformError& error) {
        ShowMessage(error.message());
    }
}

void TFormDuty::Button_ResetProfileClick() {
    Button_ResetColoursClick();
    Button_ResetCamClick();
    Button_ResetLightClick();
    Button_ResetPOVClick();
}
