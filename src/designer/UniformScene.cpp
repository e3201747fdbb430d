/*
 * Extends the shared stage values and markers with the cloth-quality index that both uniform
 * templates read.
 */
#include "designer/UniformScene.h"

#include "designer/DesignerRenderOptions.h"

#include <QComboBox>

MarkerTable UniformSceneMarkers(const UniformSceneValues& values, const MarkerTable& uniformMarkers) {
    MarkerTable markers = SceneStageMarkers(values);
    // The index is written as a plain number, so an unselected combo box gives "-1". It comes
    // after the stage markers and before the uniform's own, which keeps the order the markers are
    // applied in.
    markers.emplace_back(QStringLiteral("&CLOTH&"), QString::number(values.clothIndex));
    markers.insert(markers.end(), uniformMarkers.begin(), uniformMarkers.end());
    return markers;
}

void ReadUniformSceneValues(UniformSceneValues& values, const DesignerNavigation& navigation,
                            const DesignerRenderOptions& options) {
    ReadSceneStageValues(values, navigation, options);
    values.clothIndex = options.ComboBox_Cloth->currentIndex();
}
