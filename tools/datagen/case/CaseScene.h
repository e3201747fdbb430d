#pragma once

#include "datagen/dress/DecorationScene.h"

#include <QString>

#include <array>

namespace medalcase {

// The markers of "data/case.tpt" in the order the writer applies them.
extern const std::array<const char*, 13> CaseMarkers;

// The preview's horizontal angle of view, which the scene's camera takes.
double CasePreviewHorizontalAngle();

// The scene template "data/case.tpt".
QString CaseSceneTemplate();
// "case_g.inc": the lining, frame, glass and plate, the flat rack and neck ribbon, the orders and
// breast stars as the case shows them, and the textures the designer's choices select.
QString CaseInclude(const decoration::DecorationMeshes& decorations);

} // namespace medalcase
