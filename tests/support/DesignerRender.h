#pragma once

// A photo render through a designer's "Raytrace", with the real POV-Ray.

#include "designer/RenderPipeline.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>
#include <QImage>
#include <QString>

#include <functional>

// Sets what a render reads from the main window: this program's version, the program folder and
// the POV-Ray to run.
void PrepareMainWindowForRender(const QString& programDir, const QString& povRay);

// What "Raytrace" brought: the pipeline's result and the picture the output window shows.
struct DesignerRender {
    RenderResult result;
    bool shown = false; // the output window loaded the picture
    QImage picture;
};

// Runs `raytrace` (the click on a designer's "Raytrace") without the progress window; the picture
// is shown in an output window as the program shows it.
DesignerRender RaytraceQuietly(const QString& programDir, const std::function<void()>& raytrace);

// The designer's profile reset, then a picture `width` pixels wide at `quality` without
// anti-aliasing: quick to render.
template <class Designer> void ChooseQuickRender(Designer& designer, int width, int quality) {
    designer.Button_ResetProfileClick();
    designer.SpinEdit_Width->setValue(width);
    designer.SpinEdit_Quality->setValue(quality);
    designer.CheckBox_AA->setChecked(false);
}
