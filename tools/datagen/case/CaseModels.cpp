#include "datagen/case/CaseModels.h"

#include "case/CaseGeometry.h"
#include "datagen/dress/DecorationModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace medalcase {

using namespace geometry;
namespace cg = casegeometry;

namespace {

Material Velvet() {
    return {"case_lining", {0.1, 0.02, 0.03}, {0.33, 0.05, 0.08}, {0.05, 0.03, 0.03}, 0.05, 0, false};
}

// A quad whose side facing `outward` is its front, whichever way round its corners come.
void FacingQuad(Mesh& mesh, int a, int b, int c, int d, const Vec3& outward, int material) {
    const Vec3 n = Cross(mesh.points[b] - mesh.points[a], mesh.points[c] - mesh.points[a]);
    if (Dot(n, outward) >= 0)
        mesh.quad(a, b, c, d, material);
    else
        mesh.quad(d, c, b, a, material);
}

// A flat grid over a rectangle: `origin` its corner, `u` and `v` its sides, facing `outward`.
void Panel(Mesh& mesh, const Vec3& origin, const Vec3& u, const Vec3& v, int nu, int nv, const Vec3& outward,
           int material, bool textured = false) {
    std::vector<std::vector<int>> g(nv + 1, std::vector<int>(nu + 1));
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i) {
            const double s = static_cast<double>(i) / nu, t = static_cast<double>(j) / nv;
            const Vec3 p = origin + u * s + v * t;
            g[j][i] = textured ? mesh.add(p, {s, t}) : mesh.add(p);
        }
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i)
            FacingQuad(mesh, g[j][i], g[j][i + 1], g[j + 1][i + 1], g[j + 1][i], outward, material);
}

// The moulding's cross-section: (distance out from the lining's edge, depth y), round the loop
// counter-clockwise seen with the distance to the right and y up: the inner side, the lip that
// holds the glass, the face with its bead, cove and crown, the outer side, the back.
const std::vector<std::pair<double, double>> MouldingProfile = {
    {0, 1},        {0, -40.6},   {-5, -40.6},   {-5, -42.6}, {-4.3, -44.6}, {-2.6, -45.7},
    {-0.5, -46},   {1.6, -45.6}, {3.2, -44.3},  {4.6, -43},  {7, -42.7},    {10, -43.6},
    {13.5, -45.2}, {17, -45.9},  {20.5, -45.9}, {24, -45.1}, {27.2, -43.4}, {29.3, -40.8},
    {30, -37},     {30, -3},     {29.4, 0},     {27, 1},
};

} // namespace

Model BuildLining() {
    Model model;
    model.materials = {Velvet()};
    const double hw = cg::InteriorWidth / 2, hh = cg::InteriorHeight / 2, depth = cg::GlassDistance + 1;
    Mesh back, walls;
    Panel(back, {-hw, 0, -hh}, {2 * hw, 0, 0}, {0, 0, 2 * hh}, 44, 32, {0, -1, 0}, 0);
    // The walls run from the back to the glass, facing the inside; each is a thin layer of cloth
    // with its outer side behind the frame.
    for (double out : {0.0, 0.6}) {
        const double s = out > 0 ? -1 : 1; // the outer layer faces away from the case
        Panel(walls, {-hw, 0, hh + out}, {2 * hw, 0, 0}, {0, -depth, 0}, 44, 4, {0, 0, -s}, 0);
        Panel(walls, {-hw, 0, -hh - out}, {2 * hw, 0, 0}, {0, -depth, 0}, 44, 4, {0, 0, s}, 0);
        Panel(walls, {-hw - out, 0, -hh}, {0, 0, 2 * hh}, {0, -depth, 0}, 32, 4, {s, 0, 0}, 0);
        Panel(walls, {hw + out, 0, -hh}, {0, 0, 2 * hh}, {0, -depth, 0}, 32, 4, {-s, 0, 0}, 0);
    }
    model.objects = {{"l0_back", back}, {"l1_walls", walls}};
    return model;
}

Model BuildFrame() {
    Model model;
    model.materials = {
        {"case_frame", {0.12, 0.06, 0.03}, {0.42, 0.22, 0.1}, {0.35, 0.3, 0.25}, 0.45, 0, false}};
    const double hw = cg::InteriorWidth / 2, hh = cg::InteriorHeight / 2;
    // The four corners of the section at distance d, going round: top left, top right, bottom
    // right, bottom left; each side runs between two of them, so the corners meet in mitres.
    auto corner = [&](int k, double d, double y) {
        const double sx = (k == 1 || k == 2) ? 1 : -1, sz = k < 2 ? 1 : -1;
        return Vec3{sx * (hw + d), y, sz * (hh + d)};
    };
    const std::array<Vec3, 4> out = {Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{-1, 0, 0}};
    const size_t n = MouldingProfile.size();
    const char* const names[4] = {"c0_top", "c1_right", "c2_bottom", "c3_left"};
    for (int side = 0; side < 4; ++side) {
        Mesh frame;
        const int a = side, b = (side + 1) % 4;
        for (size_t i = 0; i < n; ++i) {
            const auto [d0, y0] = MouldingProfile[i];
            const auto [d1, y1] = MouldingProfile[(i + 1) % n];
            // The section's outward normal (the loop runs counter-clockwise).
            const double ed = d1 - d0, ey = y1 - y0;
            const Vec3 normal = out[side] * ey + Vec3{0, -ed, 0};
            const int p0 = frame.add(corner(a, d0, y0)), p1 = frame.add(corner(b, d0, y0)),
                      p2 = frame.add(corner(b, d1, y1)), p3 = frame.add(corner(a, d1, y1));
            FacingQuad(frame, p0, p1, p2, p3, normal, 0);
        }
        model.objects.push_back({names[side], frame});
    }
    return model;
}

Model BuildGlass() {
    Model model;
    model.materials = {{"case_glass", {0.02, 0.02, 0.02}, {0.7, 0.75, 0.78}, {1, 1, 1}, 0.95, 0.9, true}};
    const double hw = cg::InteriorWidth / 2 + 3, hh = cg::InteriorHeight / 2 + 3, y = -cg::GlassDistance;
    Mesh pane;
    Panel(pane, {-hw, y, -hh}, {2 * hw, 0, 0}, {0, 0, 2 * hh}, 1, 1, {0, -1, 0}, 0);
    model.objects = {{"g0_glass", pane}};
    return model;
}

Model BuildNamePlate() {
    Model model;
    model.materials = {
        {"case_brass", {0.25, 0.19, 0.07}, {0.78, 0.6, 0.26}, {1, 0.92, 0.7}, 0.7, 0, false},
        {"case_plate_face", {0.25, 0.19, 0.07}, {0.85, 0.68, 0.32}, {1, 0.92, 0.7}, 0.7, 0, false}};
    const double hw = cg::NamePlateWidth / 2, hh = cg::NamePlateHeight / 2, t = cg::NamePlateThickness;
    Mesh body = RoundedBox({hw, t / 2, hh}, 0.8, 3, 0);
    body.transform(Affine::Translation({0, -t / 2, 0}));
    // The face a hair in front of the body, inside its rounded edge; the engraving's picture
    // spans it.
    Mesh face;
    Panel(face, {-(hw - 1.2), -t - 0.15, -(hh - 1.2)}, {2 * (hw - 1.2), 0, 0}, {0, 0, 2 * (hh - 1.2)}, 1, 1,
          {0, -1, 0}, 1, true);
    model.objects = {{"p0_plate", body}, {"p1_face", face}};
    return model;
}

Vec3 FlatRackPlace(int object) {
    if (object < 0 || object > 26)
        throw std::invalid_argument("the rack has the places 0 to 26");
    const int row = object < 24 ? object / 4 : cg::RackRowCount - 1;
    const double column = object < 24 ? object % 4 - 1.5 : object - 25;
    return {column * cg::RackPitchX, 0,
            (cg::RackRowCount - 1 - row) * cg::RackPitchZ + cg::RackBarHeight / 2};
}

Model BuildFlatRack() {
    Model model;
    model.materials = {
        {"rack_ribbon", {0.18, 0.18, 0.18}, {0.45, 0.45, 0.45}, {0.05, 0.05, 0.05}, 0.05, 0, true}};
    const Mesh bar = decoration::RackBar(0);
    for (int object = 0; object < 27; ++object) {
        Mesh placed = bar;
        placed.transform(Affine::Translation(FlatRackPlace(object)));
        model.objects.push_back({(object < 10 ? "r0" : "r") + std::to_string(object), placed});
    }
    return model;
}

Model BuildFlatNeckRibbon() {
    Model model;
    model.materials = {{"gold", {0.26, 0.2, 0.08}, {0.85, 0.66, 0.27}, {0.95, 0.93, 0.88}, 0.7, 0, false},
                       {"neck_ribbon", {0.2, 0.2, 0.2}, {0.5, 0.5, 0.5}, {0.05, 0.05, 0.05}, 0.05, 0, true}};
    constexpr double width = 9.0, spread = 17.0, height = cg::NeckOrderFootprint.top - 1.0, meet = 3.6;
    Mesh cloth;
    // Two strands from the top, each lying a little further forward where it crosses the other,
    // meeting above the ring that holds the order.
    for (double side : {-1.0, 1.0}) {
        const Vec3 top{side * spread, -0.4 - (side > 0 ? 0.5 : 0), height};
        const Vec3 bottom{side * 1.2, -0.4 - (side > 0 ? 0.5 : 0), meet};
        const Vec3 along = bottom - top;
        const Vec3 across = Cross(along, Vec3{0, -1, 0}).normalized() * width;
        const int steps = 12;
        std::vector<std::array<int, 2>> rows;
        for (int k = 0; k <= steps; ++k) {
            const double v = static_cast<double>(k) / steps;
            const Vec3 mid = top + along * v;
            // The cut ends lie level at the top; the strands fold under one another at the foot.
            const Vec3 l = mid - across * 0.5, r = mid + across * 0.5;
            rows.push_back({cloth.add(k == 0 ? Vec3{l.x, l.y, height} : l, {0, 1 - v}),
                            cloth.add(k == 0 ? Vec3{r.x, r.y, height} : r, {1, 1 - v})});
        }
        for (int k = 0; k < steps; ++k)
            FacingQuad(cloth, rows[k][0], rows[k][1], rows[k + 1][1], rows[k + 1][0], {0, -1, 0}, 1);
    }
    // The ring the order hangs from, standing in the lining's plane.
    std::vector<Vec3> circle;
    for (int i = 0; i <= 24; ++i) {
        const double a = 2 * Pi * i / 24;
        circle.push_back({1.9 * std::cos(a), -1.6, 1.9 + 1.9 * std::sin(a)});
    }
    Mesh ring = Sweep(circle, EllipseOutline(0.55, 0.55, 8), {}, {0, -1, 0}, false, 0);
    model.objects = {{"n0_cloth", cloth}, {"n1_metal", ring}};
    return model;
}

} // namespace medalcase
