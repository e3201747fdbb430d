#pragma once

#include "designer/SceneFileFrame.h"

#include <QColor>
#include <QString>

#include <array>

class DesignerNavigation;
class DesignerRenderOptions;

// The stage a uniform or the medal case stands on, as the controls these designers share hold it:
// the light and background colours, the camera, look-at point and light (as the navigation
// labels show them) and whether the light casts shadows. The defaults are those of a new
// uniform window.
struct SceneStageValues {
    QColor spotLight = Qt::white;
    QColor envLight = QColor(128, 118, 108);
    QColor background = QColor(32, 0, 0);
    std::array<QString, 3> cameraCaptions{"X: -260.8", "Y: -1331.1", "Z: 209.0"};
    std::array<QString, 3> targetCaptions{"X: 0", "Y: -12.8", "Z: 2.8"};
    std::array<QString, 3> lightCaptions{"X: 1518.5", "Y: -647.4", "Z: 1750.1"};
    bool shadowless = false;
};

// The stage's seven markers in the order they are applied: "&BGCOLOUR&", "&SPOTLIGHTCOLOUR&",
// "&ENVLIGHTCOLOUR&", "&CAMERA&", "&TARGET&", "&LIGHT&", "&SHADOWLESS&".
MarkerTable SceneStageMarkers(const SceneStageValues& values);

// Reads the stage from a designer's colour edits, navigation labels and render options.
void ReadSceneStageValues(SceneStageValues& values, const DesignerNavigation& navigation,
                          const DesignerRenderOptions& options);
