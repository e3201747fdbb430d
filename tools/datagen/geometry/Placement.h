#pragma once

#include "datagen/geometry/Vec3.h"

namespace geometry {

// Where the preview puts a mesh that starts at `position` with Direction (0, 0, 1) and Up (0, 1, 0)
// and is then turned about its own axes by pitch, roll and turn in this order (degrees), scaled
// by `scale`. The preview's scene graph turns by pitch about Right = Direction x Up (counter-clockwise
// seen from its tip), by roll and turn the other way round about Direction and Up; the local X axis
// is Up x Direction.
Affine PreviewPlacement(const Vec3& position, double pitch, double roll, double turn, double scale = 1.0);

} // namespace geometry
