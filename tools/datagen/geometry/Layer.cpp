/*
 * Lays pieces of cloth or leather on a surface as thin grid meshes. OnBody turns a body's (u, v)
 * parameters into the SurfaceFn that AddLayer samples; AddLayer moves each sample along its
 * normal, stitches the samples into quads, and then sets the whole piece's facing from how far the
 * cell normals agree with the surface normals.
 */
#include "datagen/geometry/Layer.h"

#include <cmath>

namespace geometry {

Affine SurfaceFrame(const Vec3& p, const Vec3& n) {
    // World up crossed with the normal is level; for a vertical normal that cross vanishes and
    // world x is used.
    Vec3 ex = Cross({0, 0, 1}, n);
    if (ex.length() < 1e-6)
        ex = {1, 0, 0};
    ex = ex.normalized();
    return Affine::Frame(ex, Cross(n, ex).normalized(), n, p);
}

double SignedPow(double v, double e) {
    return v < 0 ? -std::pow(-v, e) : std::pow(v, e);
}

SurfaceFn OnBody(const BodySurface& body,
                 std::function<std::pair<double, double>(double s, double t)> where) {
    // body is held by reference, so it must outlive the returned function.
    return [&body, where = std::move(where)](double s, double t) {
        const auto [u, v] = where(s, t);
        return std::pair{body.point(u, v), body.normal(u, v)};
    };
}

void AddLayer(Mesh& mesh, const SurfaceFn& where, const LayerShape& shape, int material) {
    // A closed s leaves out 1, which meets 0; an open range puts the exact borders 0 and 1 outside
    // count + 1 samples from edge to 1 − edge: count 2, edge 0.1 gives 0, 0.1, 0.5, 0.9, 1.
    auto samples = [](int count, double edge, bool closed) {
        std::vector<double> s;
        if (closed) {
            for (int i = 0; i < count; ++i)
                s.push_back(static_cast<double>(i) / count);
            return s;
        }
        s.push_back(0);
        for (int i = 0; i <= count; ++i)
            s.push_back(edge + (1 - 2 * edge) * i / count);
        s.push_back(1);
        return s;
    };
    const std::vector<double> ss = samples(shape.columns, shape.edgeS, shape.closedS);
    const std::vector<double> ts = samples(shape.rows, shape.edgeT, false);
    Mesh layer;
    std::vector<Ring> grid;
    std::vector<std::vector<Vec3>> normals;
    IndexGrid ids;
    for (size_t j = 0; j < ts.size(); ++j) {
        Ring row;
        std::vector<Vec3> rowNormals;
        std::vector<int> rowIds;
        for (size_t i = 0; i < ss.size(); ++i) {
            const auto [p, n] = where(ss[i], ts[j]);
            const bool border =
                j == 0 || j + 1 == ts.size() || (!shape.closedS && (i == 0 || i + 1 == ss.size()));
            // Border samples sink by borderDip and inner ones rise by thickness; the first and
            // last rows are always border, the end columns only when s is open.
            row.push_back(p + n * (border ? -shape.borderDip : shape.thickness));
            rowNormals.push_back(n);
            // Every sample keeps its own point, also where a pointed end brings them together.
            rowIds.push_back(shape.uv ? layer.add(row.back(), {ss[i], ts[j]}) : layer.add(row.back()));
        }
        grid.push_back(row);
        normals.push_back(rowNormals);
        ids.push_back(rowIds);
    }
    for (size_t j = 0; j + 1 < ids.size(); ++j) {
        const size_t n = ids[j].size(), spans = shape.closedS ? n : n - 1;
        for (size_t i = 0; i < spans; ++i)
            layer.quad(ids[j][i], ids[j][(i + 1) % n], ids[j + 1][(i + 1) % n], ids[j + 1][i], material);
    }
    // Each cell's own normal against the surface's normal at its corner.
    double facing = 0;
    for (size_t j = 0; j + 1 < grid.size(); ++j) {
        const size_t n = grid[j].size(), spans = shape.closedS ? n : n - 1;
        for (size_t i = 0; i < spans; ++i) {
            // Degenerate cells are skipped; if the sum is negative the whole layer is flipped at
            // once.
            const Vec3 cell = Cross(grid[j][(i + 1) % n] - grid[j][i], grid[j + 1][i] - grid[j][i]);
            if (cell.length() > 1e-12)
                facing += Dot(cell.normalized(), normals[j][i]);
        }
    }
    if (facing < 0)
        layer.flip();
    mesh.append(layer);
}

} // namespace geometry
