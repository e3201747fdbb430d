/*
 * Builds and edits indexed triangle meshes: points, optional texture coordinates alongside them,
 * and triangles naming three point indices and a material. Lathe, RoundedBox and Sweep build rings
 * of points and hand them to AddGrid, which shares coincident neighbours and stitches rings into
 * quads; Extrude does the same, and fans close the ends. Facing lives in the triangle winding,
 * which transform, flip, AddCapFacing and the reversed start rings keep or set.
 */
#include "datagen/geometry/Mesh.h"

#include <algorithm>
#include <limits>

namespace geometry {

// Triangles whose cross product is at most 1e-12 long are silently dropped, among them the
// repeated-index halves that merged grid points produce.
void Mesh::triangle(int a, int b, int c, int material) {
    const Vec3 n = Cross(points[b] - points[a], points[c] - points[a]);
    if (n.length() <= 1e-12)
        return;
    triangles.push_back({a, b, c, material});
}

void Mesh::quad(int a, int b, int c, int d, int material) {
    // Splits along the shorter diagonal, the a–c one on a tie; both halves keep the quad's
    // winding.
    if ((points[a] - points[c]).length() <= (points[b] - points[d]).length()) {
        triangle(a, b, c, material);
        triangle(a, c, d, material);
    } else {
        triangle(a, b, d, material);
        triangle(b, c, d, material);
    }
}

// The map acts on a copy and shifts its indices by the current point count. If either side has
// texture coordinates, both lists are first resized to their point counts, so uvs stays aligned
// with points.
void Mesh::append(const Mesh& other, const Affine& map) {
    Mesh copy = other;
    copy.transform(map);
    const int base = static_cast<int>(points.size());
    if (textured() || copy.textured()) {
        uvs.resize(points.size());
        copy.uvs.resize(copy.points.size());
        uvs.insert(uvs.end(), copy.uvs.begin(), copy.uvs.end());
    }
    points.insert(points.end(), copy.points.begin(), copy.points.end());
    for (Triangle t : copy.triangles) {
        t.a += base;
        t.b += base;
        t.c += base;
        triangles.push_back(t);
    }
}

void Mesh::transform(const Affine& map) {
    for (Vec3& p : points)
        p = map.point(p);
    // A negative triple product means the map mirrors, which would turn faces inside out; swapping
    // the winding undoes that.
    if (Dot(Cross(map.ex, map.ey), map.ez) < 0)
        flip();
}

void Mesh::flip() {
    for (Triangle& t : triangles)
        std::swap(t.b, t.c);
}

void Mesh::setMaterial(int material) {
    for (Triangle& t : triangles)
        t.material = material;
}

std::vector<Vec3> Mesh::normals() const {
    std::vector<Vec3> n(points.size());
    for (const Triangle& t : triangles) {
        // The cross product stays unnormalised, so each face counts by its area; points with no
        // sum get +z.
        const Vec3 area = Cross(points[t.b] - points[t.a], points[t.c] - points[t.a]);
        n[t.a] += area;
        n[t.b] += area;
        n[t.c] += area;
    }
    for (Vec3& v : n)
        v = v.length() > 0 ? v.normalized() : Vec3{0, 0, 1};
    return n;
}

void Mesh::bounds(Vec3& min, Vec3& max) const {
    const double big = std::numeric_limits<double>::max();
    // With no points min stays at the largest double and max at its negative.
    min = {big, big, big};
    max = {-big, -big, -big};
    for (const Vec3& p : points) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
}

IndexGrid AddGrid(Mesh& mesh, const std::vector<Ring>& rows, bool closedU, int material,
                  const std::vector<std::vector<Uv>>& uvRows) {
    IndexGrid grid;
    // Equal neighbours in a row (a pole, a corner) share one point, so that they are smoothed as one.
    for (size_t v = 0; v < rows.size(); ++v) {
        const Ring& row = rows[v];
        std::vector<int> ids;
        for (size_t i = 0; i < row.size(); ++i) {
            // A run of equal points, as at a pole, takes the first one's id; in a closed row a
            // last point equal to the first reuses the first id, sealing the seam. Rows must be
            // equal in length.
            if (i > 0 && (row[i] - row[i - 1]).length() < 1e-9)
                ids.push_back(ids.back());
            else if (closedU && i + 1 == row.size() && i > 0 && (row[i] - row[0]).length() < 1e-9)
                ids.push_back(ids.front());
            else
                ids.push_back(uvRows.empty() ? mesh.add(row[i]) : mesh.add(row[i], uvRows[v][i]));
        }
        grid.push_back(std::move(ids));
    }
    for (size_t v = 0; v + 1 < grid.size(); ++v) {
        const size_t n = grid[v].size();
        const size_t spans = closedU ? n : n - 1;
        for (size_t u = 0; u < spans; ++u) {
            const size_t u1 = (u + 1) % n;
            mesh.quad(grid[v][u], grid[v][u1], grid[v + 1][u1], grid[v + 1][u], material);
        }
    }
    return grid;
}

void AddFan(Mesh& mesh, const std::vector<int>& ring, const Vec3& centre, int material) {
    // A new centre point each call; triangles follow ring order, wrapping last to first, so the
    // fan faces the way the ring turns.
    const int c = mesh.add(centre);
    for (size_t i = 0; i < ring.size(); ++i)
        mesh.triangle(c, ring[i], ring[(i + 1) % ring.size()], material);
}

void AddCapFacing(Mesh& mesh, std::vector<int> ring, const Vec3& facing, int material) {
    Vec3 centre;
    for (int i : ring)
        centre += mesh.points[i] / static_cast<double>(ring.size());
    Vec3 area;
    for (size_t i = 0; i < ring.size(); ++i)
        area += Cross(mesh.points[ring[i]] - centre, mesh.points[ring[(i + 1) % ring.size()]] - centre);
    // The summed crosses about the centroid give twice the vector area; against facing, the local
    // ring copy is reversed.
    if (Dot(area, facing) < 0)
        std::reverse(ring.begin(), ring.end());
    AddFan(mesh, ring, centre, material);
}

// Each span runs through its two middle controls, sampled perSegment times from t = 0 without t =
// 1. Open ends reflect a neighbour (2·c0 − c1) and append the last control: three controls at
// perSegment 4 give 9 points open, 12 closed. Fewer than two come back unchanged.
std::vector<Vec3> CatmullRom(const std::vector<Vec3>& controls, int perSegment, bool closed) {
    std::vector<Vec3> out;
    const int n = static_cast<int>(controls.size());
    if (n < 2)
        return controls;
    auto at = [&](int i) {
        if (closed)
            return controls[((i % n) + n) % n];
        if (i < 0)
            return controls[0] * 2 - controls[1];
        if (i >= n)
            return controls[n - 1] * 2 - controls[n - 2];
        return controls[i];
    };
    const int spans = closed ? n : n - 1;
    for (int i = 0; i < spans; ++i) {
        const Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        for (int k = 0; k < perSegment; ++k) {
            const double t = static_cast<double>(k) / perSegment, t2 = t * t, t3 = t2 * t;
            out.push_back(0.5 * ((2 * p1) + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                                 (3 * p1 - p0 - 3 * p2 + p3) * t3));
        }
    }
    if (!closed)
        out.push_back(controls.back());
    return out;
}

Mesh Lathe(const std::vector<std::pair<double, double>>& profile, int segments, int material) {
    Mesh mesh;
    std::vector<Ring> rows;
    // Each pair is a radius and a height; a radius of 0 collapses its ring into one shared pole
    // point.
    for (const auto& [r, z] : profile) {
        Ring ring;
        for (int i = 0; i < segments; ++i) {
            const double a = 2 * Pi * i / segments;
            ring.push_back({r * std::cos(a), r * std::sin(a), z});
        }
        rows.push_back(ring);
    }
    AddGrid(mesh, rows, true, material);
    return mesh;
}

Mesh RoundedBox(const Vec3& half, double radius, int q, int material) {
    // Each quarter of longitude and each half of latitude keeps the signs of its own corner, so the
    // repeated angle at a quarter's border spans a flat face between two corners.
    const Vec3 inner{std::max(half.x - radius, 0.0), std::max(half.y - radius, 0.0),
                     std::max(half.z - radius, 0.0)};
    Mesh mesh;
    std::vector<Ring> rows;
    // Two passes of q + 1 rows run latitude −90..0 and 0..90, so the equator repeats and the quads
    // between those rows are the flat sides; q = 2 gives 6 rows of 12 points. At the poles each
    // quarter's points merge into its corner.
    for (int h = 0; h < 2; ++h) {
        for (int j = 0; j <= q; ++j) {
            const double lat = Radians(-90.0 + 90.0 * (h + static_cast<double>(j) / q));
            const double sz = h == 0 ? -1 : 1;
            Ring ring;
            for (int k = 0; k < 4; ++k) {
                const double sx = (k == 0 || k == 3) ? 1 : -1, sy = k < 2 ? 1 : -1;
                for (int i = 0; i <= q; ++i) {
                    const double lon = Radians(90.0 * (k + static_cast<double>(i) / q));
                    const Vec3 dir{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon),
                                   std::sin(lat)};
                    ring.push_back(Vec3{sx * inner.x, sy * inner.y, sz * inner.z} + dir * radius);
                }
            }
            rows.push_back(ring);
        }
    }
    const IndexGrid grid = AddGrid(mesh, rows, true, material);
    // Bottom and top faces between the four corners.
    auto corners = [&](const std::vector<int>& row) {
        std::vector<int> c;
        for (int k = 0; k < 4; ++k)
            c.push_back(row[k * (q + 1)]);
        return c;
    };
    // The top corners run counterclockwise seen from +z and face up; the bottom is listed reversed
    // to face down.
    std::vector<int> bottom = corners(grid.front()), top = corners(grid.back());
    mesh.quad(bottom[3], bottom[2], bottom[1], bottom[0], material);
    mesh.quad(top[0], top[1], top[2], top[3], material);
    return mesh;
}

std::vector<Affine> PathFrames(const std::vector<Vec3>& path, const Vec3& startNormal) {
    const size_t n = path.size();
    std::vector<Vec3> tangents(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 a = path[i == 0 ? 0 : i - 1], b = path[i + 1 < n ? i + 1 : n - 1];
        tangents[i] = (b - a).normalized();
    }
    // Parallel transport of the normal keeps the outline from twisting.
    Vec3 normal = (startNormal - tangents[0] * Dot(startNormal, tangents[0])).normalized();
    std::vector<Affine> frames;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) {
            const Vec3 axis = Cross(tangents[i - 1], tangents[i]);
            if (axis.length() > 1e-9) {
                const double angle =
                    std::atan2(axis.length(), Dot(tangents[i - 1], tangents[i])) * 180.0 / Pi;
                normal = Rotate(normal, axis, angle);
            }
            normal = (normal - tangents[i] * Dot(normal, tangents[i])).normalized();
        }
        frames.push_back(Affine::Frame(normal, Cross(tangents[i], normal), tangents[i], path[i]));
    }
    return frames;
}

Mesh Sweep(const std::vector<Vec3>& path, const std::vector<std::pair<double, double>>& outline,
           const std::vector<double>& scale, const Vec3& startNormal, bool capEnds, int material) {
    Mesh mesh;
    const std::vector<Affine> frames = PathFrames(path, startNormal);
    std::vector<Ring> rows;
    for (size_t i = 0; i < frames.size(); ++i) {
        // A scale list shorter than the path leaves the remaining rings at 1.
        const double s = i < scale.size() ? scale[i] : 1.0;
        Ring ring;
        for (const auto& [px, py] : outline)
            ring.push_back(frames[i].point({px * s, py * s, 0}));
        rows.push_back(ring);
    }
    const IndexGrid grid = AddGrid(mesh, rows, true, material);
    if (capEnds) {
        // The start ring is reversed so the two caps wind opposite ways, one closing each end.
        std::vector<int> first(grid.front().rbegin(), grid.front().rend());
        AddFan(mesh, first, path.front(), material);
        AddFan(mesh, grid.back(), path.back(), material);
    }
    return mesh;
}

std::vector<std::pair<double, double>> EllipseOutline(double rx, double ry, int n) {
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * Pi * i / n;
        out.emplace_back(rx * std::cos(a), ry * std::sin(a));
    }
    return out;
}

std::vector<std::pair<double, double>> RoundedRectOutline(double hx, double hy, double r, int perCorner) {
    std::vector<std::pair<double, double>> out;
    const double cx[4] = {hx - r, -(hx - r), -(hx - r), hx - r};
    const double cy[4] = {hy - r, hy - r, -(hy - r), -(hy - r)};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= perCorner; ++i) {
            // Corner k's arc spans 90k to 90(k+1) degrees about its own centre, so the outline
            // runs counterclockwise and the straight sides lie between arcs.
            const double a = Radians(90.0 * (k + static_cast<double>(i) / perCorner));
            out.emplace_back(cx[k] + r * std::cos(a), cy[k] + r * std::sin(a));
        }
    return out;
}

Mesh Extrude(const std::vector<std::pair<double, double>>& outline, double depth, double bevel,
             int bevelSteps, bool openBottom, int material) {
    Mesh mesh;
    const size_t n = outline.size();
    // Outward 2D normals at the outline's points (mean of the two neighbouring edges).
    std::vector<std::pair<double, double>> out(n);
    for (size_t i = 0; i < n; ++i) {
        const auto& p = outline[(i + n - 1) % n];
        const auto& q = outline[(i + 1) % n];
        // The chord between neighbours turned clockwise, outward for a counterclockwise outline.
        double nx = q.second - p.second, ny = -(q.first - p.first);
        const double l = std::hypot(nx, ny);
        out[i] = {nx / l, ny / l};
    }
    std::vector<Ring> rows;
    auto ring = [&](double inset, double z) {
        Ring r;
        for (size_t i = 0; i < n; ++i)
            r.push_back(
                {outline[i].first - out[i].first * inset, outline[i].second - out[i].second * inset, z});
        return r;
    };
    rows.push_back(ring(0, 0));
    const double wall = std::max(depth - bevel, 0.0);
    rows.push_back(ring(0, wall));
    // Each step insets by bevel·(1 − cos) and rises by bevel·sin: bevel 2 in 2 steps gives inset
    // 0.59 at wall + 1.41, then inset 2 at depth.
    for (int s = 1; s <= bevelSteps; ++s) {
        const double a = Radians(90.0 * s / bevelSteps);
        rows.push_back(ring(bevel * (1 - std::cos(a)), wall + bevel * std::sin(a)));
    }
    const IndexGrid grid = AddGrid(mesh, rows, true, material);
    double cx = 0, cy = 0;
    for (const auto& [x, y] : outline) {
        cx += x / n;
        cy += y / n;
    }
    // The top fan's centre is the mean of the outline points; the reversed bottom ring makes the
    // lower fan face down.
    AddFan(mesh, grid.back(), {cx, cy, depth}, material);
    if (!openBottom) {
        std::vector<int> bottom(grid.front().rbegin(), grid.front().rend());
        AddFan(mesh, bottom, {cx, cy, 0}, material);
    }
    return mesh;
}

} // namespace geometry
