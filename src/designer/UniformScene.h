#pragma once

#include "designer/SceneStage.h"

// What the scenes of both uniforms take from the controls the designers share: the stage and
// the cloth quality the uniform templates read.
struct UniformSceneValues : SceneStageValues {
    int clothIndex = 0; // "automatic" .. "lowest"; -1 when nothing is chosen
};

// The markers of a uniform template in the order they are applied: the stage's seven and
// "&CLOTH&", then the uniform's own.
MarkerTable UniformSceneMarkers(const UniformSceneValues& values, const MarkerTable& uniformMarkers);

// Reads the values from a uniform designer's colour edits, navigation labels and render options.
void ReadUniformSceneValues(UniformSceneValues& values, const DesignerNavigation& navigation,
                            const DesignerRenderOptions& options);
