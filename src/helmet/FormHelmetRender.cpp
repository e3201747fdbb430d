#include "helmet/FormHelmet.h"

#include "designer/RenderPipeline.h"
#include "helmet/HelmetSceneWriter.h"
#include "shell/Form1.h"

void TFormHelmet::Button_RaytraceClick(QObject*) {
    RenderRequest request = MakeRenderRequest();
    request.writeScene = [this] {
        WriteHelmetScene();
        PaintHelmetTexture();
    };
    RunRender(request);
}

void TFormHelmet::WriteHelmetScene() {
    HelmetSceneValues values;
    values.design = Design();
    values.posRankFile = PosRankFile;
    values.squadChosen = Form1->SquadChosen;
    values.squadName = Form1->SquadName();
    values.cameraCaptions = cameraCaptions();
    values.targetCaptions = targetCaptions();
    values.lightCaptions = lightCaptions();
    // The scene gets pictures of the design as it stands, also when the preview has not been
    // refreshed since the last change (auto-refresh off, or the window never shown).
    values.helmetTexture = HelmetTexture;
    ::PaintHelmetTexture(values.helmetTexture, ShadingMap, values.design.mainColour);
    values.nametagPicture = NewNametagPicture();
    ::PaintNametag(values.nametagPicture, values.design.nametagText, values.design.nametagFont);
    WriteHelmetSceneFile(Form1->ProgramDir, Form1->ProgramVersion, values);
}
