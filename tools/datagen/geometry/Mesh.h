#pragma once

#include "datagen/geometry/Vec3.h"

#include <string>
#include <vector>

namespace geometry {

// A texture coordinate: u across the picture, v up from its bottom row.
struct Uv {
    double u = 0, v = 0;
};

// One triangle: three point indices, counter-clockwise seen from outside, and its material.
struct Triangle {
    int a = 0, b = 0, c = 0;
    int material = 0;
};

// A triangle mesh in memory. Points shared by triangles are smoothed over (their normal is the
// area-weighted mean of the triangles around them); a crease is made by giving each side its own
// points.
class Mesh {
public:
    std::vector<Vec3> points;
    std::vector<Triangle> triangles;
    // One texture coordinate per point, or none at all for an untextured mesh.
    std::vector<Uv> uvs;

    int add(const Vec3& p) {
        points.push_back(p);
        if (!uvs.empty())
            uvs.emplace_back();
        return static_cast<int>(points.size()) - 1;
    }
    // Adds a point with its texture coordinate (the points before it get (0, 0) when they had none).
    int add(const Vec3& p, const Uv& uv) {
        uvs.resize(points.size());
        uvs.push_back(uv);
        points.push_back(p);
        return static_cast<int>(points.size()) - 1;
    }
    bool textured() const { return !uvs.empty(); }
    // Gives every point a texture coordinate, (0, 0) where it had none: a mesh whose material is
    // a picture of one colour.
    void setTextured() { uvs.resize(points.size()); }
    // Adds a triangle unless it has no area.
    void triangle(int a, int b, int c, int material);
    // a, b, c, d counter-clockwise seen from outside; split along the shorter diagonal.
    void quad(int a, int b, int c, int d, int material);
    // Appends another mesh mapped by `map`.
    void append(const Mesh& other, const Affine& map = {});
    // Maps every point; a mirroring map also turns the triangles round so they still face out.
    void transform(const Affine& map);
    // Turns every triangle round (inside becomes outside).
    void flip();
    // Gives every triangle the material `material`.
    void setMaterial(int material);
    // One unit normal per point.
    std::vector<Vec3> normals() const;
    // Smallest box around the points.
    void bounds(Vec3& min, Vec3& max) const;
};

using Ring = std::vector<Vec3>;

// Index grid of AddGrid: rows[v][u].
using IndexGrid = std::vector<std::vector<int>>;

// Covers the rows (all of the same length) with quads. The surface faces the side of
// d/du x d/dv (u along a row, v from row to row). `closedU` joins each row's last point to its first.
// With `uvRows` (shaped like `rows`) every point gets its texture coordinate.
IndexGrid AddGrid(Mesh& mesh, const std::vector<Ring>& rows, bool closedU, int material,
                  const std::vector<std::vector<Uv>>& uvRows = {});

// Closes a ring of points with a fan around `centre`; the cap faces the side from which the ring
// runs counter-clockwise.
void AddFan(Mesh& mesh, const std::vector<int>& ring, const Vec3& centre, int material);

// Closes a polygon of points (the end of a band) with a fan round its centre, turned to face the
// side of `facing`.
void AddCapFacing(Mesh& mesh, std::vector<int> ring, const Vec3& facing, int material);

// A smooth curve through control points (Catmull-Rom), `perSegment` points per span.
std::vector<Vec3> CatmullRom(const std::vector<Vec3>& controls, int perSegment, bool closed);

// A surface of revolution about the z axis. `profile` holds (radius, height) pairs, from bottom to
// top for a surface facing outward. Where a radius is 0 the points meet on the axis.
Mesh Lathe(const std::vector<std::pair<double, double>>& profile, int segments, int material);

// A box of the given half sizes whose edges and corners are rounded with `radius`.
Mesh RoundedBox(const Vec3& half, double radius, int segmentsPerQuarter, int material);

// Frames along a path without twist: ex the normal, ey the binormal, ez the tangent, origin the
// path point. `startNormal` fixes the roll of the first frame.
std::vector<Affine> PathFrames(const std::vector<Vec3>& path, const Vec3& startNormal);

// A closed 2D outline swept along a path. The outline lies in the plane across the path
// (x along the path's normal, y along its binormal), counter-clockwise; `scale` gives its size at
// each path point (1 where empty). `startNormal` fixes the roll of the first frame. The ends stay
// open when `capEnds` is false.
Mesh Sweep(const std::vector<Vec3>& path, const std::vector<std::pair<double, double>>& outline,
           const std::vector<double>& scale, const Vec3& startNormal, bool capEnds, int material);

// A circle outline of n points (counter-clockwise), or an ellipse with radii rx, ry.
std::vector<std::pair<double, double>> EllipseOutline(double rx, double ry, int n);
// A rounded rectangle outline (counter-clockwise) of half sizes hx, hy with corner radius r.
std::vector<std::pair<double, double>> RoundedRectOutline(double hx, double hy, double r, int perCorner);

// A flat outline (counter-clockwise, in x/y) extruded from z = 0 to z = depth, with its top
// edge bevelled by `bevel` in `bevelSteps` rounded steps; the bottom stays open when `openBottom`.
Mesh Extrude(const std::vector<std::pair<double, double>>& outline, double depth, double bevel,
             int bevelSteps, bool openBottom, int material);

} // namespace geometry
