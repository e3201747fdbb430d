/*
 * Turns the controls shared by the uniform and medal case designers into the stage part of a
 * scene. ReadSceneStageValues copies the controls into a SceneStageValues, and SceneStageMarkers
 * turns those values into the marker table for the template copy.
 */
#include "designer/SceneStage.h"

#include "designer/DesignerNavigation.h"
#include "designer/DesignerRenderOptions.h"
#include "platform/ColorEdit.h"

#include <QCheckBox>

// Colours become "r, g, b" (a white spot light gives "1, 1, 1"), and each caption triple loses its
// prefixes (the default camera gives "-260.8, -1331.1, 209.0"). When shadowless is off, the marker
// is replaced by empty text, so it simply vanishes from the line.
MarkerTable SceneStageMarkers(const SceneStageValues& values) {
    const auto& cam = values.cameraCaptions;
    const auto& target = values.targetCaptions;
    const auto& light = values.lightCaptions;
    return {
        {QStringLiteral("&BGCOLOUR&"), ColorTriple(values.background)},
        {QStringLiteral("&SPOTLIGHTCOLOUR&"), ColorTriple(values.spotLight)},
        {QStringLiteral("&ENVLIGHTCOLOUR&"), ColorTriple(values.envLight)},
        {QStringLiteral("&CAMERA&"), CoordinateTriple(cam[0], cam[1], cam[2])},
        {QStringLiteral("&TARGET&"), CoordinateTriple(target[0], target[1], target[2])},
        {QStringLiteral("&LIGHT&"), CoordinateTriple(light[0], light[1], light[2])},
        {QStringLiteral("&SHADOWLESS&"), values.shadowless ? QStringLiteral("shadowless") : QString()},
    };
}

// Sets all seven fields, so the struct's defaults survive only when this is not called.
void ReadSceneStageValues(SceneStageValues& values, const DesignerNavigation& navigation,
                          const DesignerRenderOptions& options) {
    values.spotLight = navigation.ColorEdit_SpotLight->selectedColor();
    values.envLight = navigation.ColorEdit_EnvLight->selectedColor();
    values.background = navigation.ColorEdit_Bg->selectedColor();
    values.cameraCaptions = navigation.cameraCaptions();
    values.targetCaptions = navigation.targetCaptions();
    values.lightCaptions = navigation.lightCaptions();
    values.shadowless = options.CheckBox_Shadowless->isChecked();
}
