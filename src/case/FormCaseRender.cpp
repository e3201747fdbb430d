#include "case/FormCase.h"

#include "case/CaseSceneWriter.h"
#include "platform/ColorEdit.h"
#include "platform/SpinEdit.h"
#include "shell/Form1.h"

#include <QCheckBox>
#include <QComboBox>

void TFormCase::Button_RaytraceClick(QObject*) {
    // The scene lays the case out from the member as the main window holds it now, whether the
    // designer is open or not.
    RenderRequest request = MakeRenderRequest();
    request.writeScene = [this] { WriteCaseScene(); };
    RunRender(request);
}

void TFormCase::WriteCaseScene() {
    CaseSceneValues values;
    values.member = CaseMemberFromMainWindow();
    values.layout = LayOutCase(values.member, CheckBox_Plate->isChecked());
    values.lining = ColorEdit_Lining->selectedColor();
    values.frameFinish = std::max(ComboBox_Frame->currentIndex(), 0);
    values.glass = CheckBox_Glass->isChecked();
    values.quality = SpinEdit_Quality->value();
    ReadSceneStageValues(values, *this, *this);
    WriteCaseSceneFile(Form1->ProgramDir, Form1->ProgramVersion, values);
}
