#pragma once

#include "designer/SceneFileFrame.h"

#include <QColor>
#include <QString>

#include <array>

class DesignerNavigation;
class DesignerRenderOptions;

// What the scenes of both uniforms take from the controls the designers share: the light and
// background colours, the camera, look-at point and light (as the navigation labels show them)
// and the render options the uniform templates read. The defaults are those of a new window.
struct UniformSceneValues {
    QColor spotLight = Qt::white;
    QColor envLight = QColor(128, 118, 108);
    QColor background = QColor(32, 0, 0);
    std::array<QString, 3> cameraCaptions{"X: -260.8", "Y: -1331.1", "Z: 209.0"};
    std::array<QString, 3> targetCaptions{"X: 0", "Y: -12.8", "Z: 2.8"};
    std::array<QString, 3> lightCaptions{"X: 1518.5", "Y: -647.4", "Z: 1750.1"};
    bool shadowless = false;
    int clothIndex = 0; // "automatic" .. "lowest"; -1 when nothing is chosen
};

// The markers of a uniform template in the order they are applied: the eight both uniforms
// begin with ("&BGCOLOUR&", "&SPOTLIGHTCOLOUR&", "&ENVLIGHTCOLOUR&", "&CAMERA&", "&TARGET&",
// "&LIGHT&", "&SHADOWLESS&", "&CLOTH&"), then the uniform's own.
MarkerTable UniformSceneMarkers(const UniformSceneValues& values, const MarkerTable& uniformMarkers);

// Reads the values from a uniform designer's colour edits, navigation labels and render options.
void ReadUniformSceneValues(UniformSceneValues& values, const DesignerNavigation& navigation,
                            const DesignerRenderOptions& options);
