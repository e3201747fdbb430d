/*
 * Gives every tunic surface shared searches: a finite-difference normal and bisections for v by
 * front height and for u by x on the front half.
 */
#include "datagen/geometry/BodySurface.h"

#include <algorithm>

namespace geometry {

namespace {

// Bisection for the parameter in [lo, hi] where a rising function reaches `target`.
template <typename Rising> double Bisect(double lo, double hi, double target, Rising value) {
    // Fifty halvings shrink the bracket far below double precision; a target outside the range
    // returns a value next to the end it lies beyond.
    for (int i = 0; i < 50; ++i) {
        const double mid = (lo + hi) / 2;
        (value(mid) < target ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

} // namespace

Vec3 BodySurface::normal(double u, double v) const {
    const double d = 1e-4;
    const Vec3 pu = point(u + d, v) - point(u - d, v);
    // v is clamped to 0..1, so at the hem or neck the difference is one-sided.
    const Vec3 pv = point(u, std::min(v + d, 1.0)) - point(u, std::max(v - d, 0.0));
    return Cross(pu, pv).normalized();
}

double BodySurface::vAtFrontHeight(double z) const {
    return frontHeightBetween(z, 0, 1);
}

double BodySurface::frontHeightBetween(double z, double lo, double hi) const {
    return Bisect(lo, hi, z, [&](double v) { return point(0.75, v).z; });
}

double BodySurface::uAtFrontX(double x, double v) const {
    // The bracket 0.5..1 is the front half, on which x must rise with u for the bisection to hold.
    return Bisect(0.5, 1.0, x, [&](double u) { return point(u, v).x; });
}

} // namespace geometry
