/*
 * Renders the duty uniform with POV-Ray: the raytrace button hands the render pipeline a
 * scene-writing step that gathers the member's name, rank and position and this window's settings,
 * then writes the scene file.
 */
#include "duty/FormDuty.h"

#include "designer/RenderPipeline.h"
#include "duty/DutySceneWriter.h"
#include "shell/Form1.h"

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
    ReadUniformSceneValues(values, *this, *this);
    WriteDutySceneFile(Form1->ProgramDir, Form1->ProgramVersion, values);
}
