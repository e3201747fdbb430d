#pragma once

#include "datagen/helmet/HelmetModel.h"

#include <QString>

#include <array>

namespace helmet {

// The markers the helmet scene writer fills in, in its order.
extern const std::array<const char*, 18> HelmetMarkers;

// The horizontal angle of view of the helmet preview (399 x 343, with the designers' focal length
// of 115.47), used by the ray-traced camera.
double PreviewHorizontalAngle();

// The scene template data/helmet.tpt (lines of at most 79 characters). It declares the textures
// the helmet's materials name (they take the markers' values) and the floor P_plane and the even
// backdrop P_backdrop, and includes the geometry.
QString HelmetSceneTemplate();

// The helmet as mesh2 objects and `Helmet` (helmet_g.inc), from the same model as the preview
// mesh; its faces use the textures T_Helm_<material name>.
QString HelmetGeometryInclude(const geometry::Model& helmet);

} // namespace helmet
