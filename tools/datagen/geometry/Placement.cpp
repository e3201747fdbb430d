/*
 * Builds the preview's placement: Up and Direction turn by pitch about Right, then by -roll about
 * the turned Direction, then by -turn about the turned Up, and the resulting frame is scaled.
 */
#include "datagen/geometry/Placement.h"

namespace geometry {

Affine PreviewPlacement(const Vec3& position, double pitch, double roll, double turn, double scale) {
    Vec3 up{0, 1, 0}, dir{0, 0, 1};
    const Vec3 right = Cross(dir, up);
    up = Rotate(up, right, pitch);
    dir = Rotate(dir, right, pitch);
    const Vec3 d = dir;
    up = Rotate(up, d, -roll);
    dir = Rotate(dir, d, -roll);
    const Vec3 u = up;
    up = Rotate(up, u, -turn);
    dir = Rotate(dir, u, -turn);
    return Affine::Frame(Cross(up, dir) * scale, up * scale, dir * scale, position);
}

} // namespace geometry
