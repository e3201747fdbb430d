#pragma once

#include "datagen/geometry/BodySurface.h"
#include "datagen/geometry/Mesh.h"

#include <functional>
#include <utility>

namespace geometry {

// A frame standing on a surface point: x across (level), y upwards along the surface, z out
// along the normal `n`.
Affine SurfaceFrame(const Vec3& p, const Vec3& n);

// v raised to the power e with the sign of v kept (superellipse sections).
double SignedPow(double v, double e);

// A point on a surface and its outward normal, for (s, t) in 0..1 over a piece lying on it.
using SurfaceFn = std::function<std::pair<Vec3, Vec3>(double s, double t)>;

// The points and normals of `body` at the (u, v) that `where` gives for (s, t): a piece laid on a
// body through its own parameters.
SurfaceFn OnBody(const BodySurface& body, std::function<std::pair<double, double>(double s, double t)> where);

// How a piece of cloth or leather lies on a surface.
struct LayerShape {
    int columns = 1, rows = 1;   // grid cells across s and t
    bool closedS = false;        // a band round the surface: s = 1 meets s = 0
    double edgeS = 0, edgeT = 0; // width of the bevel at the piece's border, in s and t
    double thickness = 1;        // how far the piece stands proud of the surface
    double borderDip = 1;        // how far its border sinks below the surface, so the edge reads as sewn on
    bool uv = false;             // texture coordinates (s, t) on every point
};

// Adds a piece lying on the surface `where` to `mesh`. The piece faces away from the surface
// whichever way (s, t) runs over it: its facing is decided cell by cell against the surface
// normal there, so a band closed round a body (whose cell normals cancel out) faces out too.
void AddLayer(Mesh& mesh, const SurfaceFn& where, const LayerShape& shape, int material);

} // namespace geometry
