#pragma once

#include "datagen/geometry/Vec3.h"

namespace geometry {

// A tunic's outer surface, a tube round the body: u runs once round (0 at the wearer's left side,
// 0.25 at the back, 0.75 at the front centre), v from the hem (0) to the neck seam (1). A uniform
// gives the shape; the searches the decorations are placed with work on any shape.
class BodySurface {
public:
    virtual ~BodySurface() = default;
    virtual Vec3 point(double u, double v) const = 0;
    // The outward normal, from central differences (v kept inside 0..1).
    Vec3 normal(double u, double v) const;
    // The v of a height on the front centre line.
    virtual double vAtFrontHeight(double z) const;
    // The u on the front half where the surface at height parameter v has the given x.
    double uAtFrontX(double x, double v) const;

protected:
    // The v in [lo, hi] where the front centre line reaches height z (it climbs with v).
    double frontHeightBetween(double z, double lo, double hi) const;
};

} // namespace geometry
