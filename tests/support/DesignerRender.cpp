/*
 * Helpers for tests that render through the designer. One sets the main form's version and paths.
 * The other runs a raytrace with progress hidden, captures the picture TFormOutput loads, then
 * restores the render settings and returns the result and the picture.
 */
#include "support/DesignerRender.h"

#include "designer/FormOutput.h"
#include "shell/Form1.h"

void PrepareMainWindowForRender(const QString& programDir, const QString& povRay) {
    Form1->ProgramVersion = QStringLiteral("2b3");
    Form1->ProgramDir = programDir;
    Form1->PovRayPath = povRay;
}

DesignerRender RaytraceQuietly(const QString& programDir, const std::function<void()>& raytrace) {
    const RenderSettings saved = CurrentRenderSettings();
    CurrentRenderSettings().showProgress = false;
    TFormOutput output;
    DesignerRender render;
    CurrentRenderSettings().present = [&](const RenderTarget& target) {
        render.shown = output.LoadRenderPicture(ImagePath(programDir, target));
    };
    raytrace();
    CurrentRenderSettings() = saved;
    render.result = LastRenderResult();
    render.picture = output.picture();
    return render;
}
