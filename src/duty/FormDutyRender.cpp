#include "duty/FormDuty.h"

#include "designer/RenderPipeline.h"
#include "duty/DutySceneWriter.h"
#include "platform/ColorEdit.h"
#include "platform/SpinEdit.h"
#include "shell/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

void TFormDuty::Button_RaytraceClick(QObject*) {
    RenderRequest request = MakeRenderRequest();
    request.writeScene = [this] { WriteDutyScene(); };
    RunRender(request);
}

void TFormDuty::WriteDutyScene() {
    DutySceneValues values;
    values.memberName = Form1->MemberName;
    values.rankIndex = Form1->RankIndex;
    values.positionIndex = Form1->PositionIndex;
    values.spotLight = ColorEdit_SpotLight->selectedColor();
    values.envLight = ColorEdit_EnvLight->selectedColor();
    values.background = ColorEdit_Bg->selectedColor();
    values.cameraCaptions = {Label_Cam_Pos_X->text(), Label_Cam_Pos_Y->text(), Label_Cam_Pos_Z->text()};
    values.targetCaptions = {Label_Cam_Target_X->text(), Label_Cam_Target_Y->text(),
                             Label_Cam_Target_Z->text()};
    values.lightCaptions = {Label_Light_Pos_X->text(), Label_Light_Pos_Y->text(), Label_Light_Pos_Z->text()};
    values.shadowless = CheckBox_Shadowless->isChecked();
    values.clothIndex = ComboBox_Cloth->currentIndex();
    WriteDutySceneFile(Form1->ProgramDir, Form1->ProgramVersion, values);
}
