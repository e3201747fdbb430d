#include "datagen/dress/DecorationModels.h"

#include "datagen/dress/DressModels.h"
#include "datagen/duty/DutyModels.h"
#include "datagen/geometry/Placement.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace decoration {

using namespace geometry;

const std::array<std::array<MedalCell, 5>, 5> MedalRibbonTable = {{
    {{{51.211f, -141.995f, 150.247f, -6.909f, 1.128f, 7.168f}}},
    {{{39.41f, -143.793f, 150.253f, -6.937f, 0.941f, 7.689f},
      {62.893f, -140.046f, 150.297f, -5.924f, 0.957f, 9.14f}}},
    {{{27.655f, -145.351f, 150.246f, -6.954f, 0.805f, 6.569f},
      {51.211f, -141.995f, 150.247f, -6.909f, 1.128f, 7.168f},
      {74.576f, -137.43f, 150.248f, -6.843f, 1.476f, 12.116f}}},
    {{{15.913f, -146.746f, 150.253f, -6.941f, 0.91f, 7.429f},
      {39.41f, -143.793f, 150.253f, -6.937f, 0.941f, 7.689f},
      {62.893f, -140.046f, 150.297f, -5.924f, 0.957f, 9.14f},
      {86.294f, -134.413f, 150.292f, -5.81f, 1.501f, 14.439f}}},
    {{{27.655f, -145.351f, 150.246f, -6.954f, 0.805f, 6.569f},
      {51.211f, -141.995f, 150.247f, -6.909f, 1.128f, 7.168f},
      {74.576f, -137.43f, 150.248f, -6.843f, 1.476f, 12.116f},
      {39.381f, -143.823f, 125.443f, -0.989f, 0.145f, 8.329f},
      {62.829f, -140.079f, 125.443f, -0.983f, 0.186f, 11.696f}}},
}};

const std::array<std::array<MedalCell, 5>, 5> MedalBodyTable = {{
    {{{50.5f, -144.393f, 115.237f, -0.909f, 1.128f, 5.168f}}},
    {{{38.9f, -146.011f, 115.159f, -0.937f, 0.941f, 3.878f},
      {62.2f, -141.5f, 115.2f, 0.076f, 0.957f, 5.14f}}},
    {{{27.2f, -147.635f, 115.235f, -0.954f, 0.805f, 1.569f},
      {50.5f, -144.393f, 115.237f, -0.909f, 1.128f, 5.168f},
      {73.5f, -139.6f, 115.1f, -0.843f, 1.476f, 12.116f}}},
    {{{15.5f, -148.8f, 115.1f, -0.941f, 0.91f, -4.308f},
      {38.9f, -146.011f, 115.159f, -0.937f, 0.941f, 3.878f},
      {62.2f, -141.5f, 115.2f, 0.076f, 0.957f, 5.14f},
      {85.3f, -135.9f, 115.2f, 0.19f, 1.501f, 14.439f}}},
    {{{27.2f, -147.635f, 115.235f, -0.954f, 0.805f, 1.569f},
      {50.5f, -144.393f, 115.237f, -0.909f, 1.128f, 5.168f},
      {73.5f, -139.6f, 115.1f, -0.843f, 1.476f, 12.116f},
      {39.268f, -143.596f, 91.442f, 0.011f, 0.145f, 1.619f},
      {62.681f, -139.409f, 91.442f, -0.048f, -0.105f, 7.406f}}},
}};

const std::array<PlaqueRow, 5> RankPlaqueTable = {{
    {51.32f, -131.973f, 213.127f, 18.894f, 0.351f, 7.929f},
    {51.103f, -130.444f, 217.598f, 18.894f, 0.351f, 7.929f},
    {50.854f, -128.715f, 222.033f, 20.895f, 0.25f, 7.647f},
    {50.592f, -126.779f, 226.338f, 23.795f, 0.265f, 7.681f},
    {50.326f, -124.832f, 230.479f, 25.624f, 0.265f, 7.681f},
}};

const std::array<HangingMedal, 5> HangingMedals = {{
    {"gs", "gold"},
    {"ss", "silver"},
    {"bs", "bronze"},
    {"pc", "copper"},
    {"ism", "silver"},
}};

Affine AbsoluteAngles(const Vec3& position, std::initializer_list<AngleSetting> settings, double scale) {
    Vec3 up{0, 1, 0}, dir{0, 0, 1};
    for (const AngleSetting& s : settings) {
        const Vec3 axis = s.angle == Angle::Pitch ? Cross(dir, up) : (s.angle == Angle::Turn ? up : dir);
        up = Rotate(up, axis, s.degrees);
        dir = Rotate(dir, axis, s.degrees);
    }
    return Affine::Frame(Cross(up, dir) * scale, up * scale, dir * scale, position);
}

namespace {

Vec3 CellPosition(const MedalCell& c) {
    return {c.x, c.y, c.z};
}

void CheckSlot(int worn, int slot) {
    if (worn < 1 || worn > 5 || slot < 1 || slot > worn)
        throw std::invalid_argument("a hanging medal's slot lies between 1 and the number worn");
}

// Hanging medals: pitch = -a1, then turn = a2, then roll = a3.
Affine CellPlacement(const MedalCell& c, const Vec3& position) {
    return AbsoluteAngles(position, {{Angle::Pitch, -c.a1}, {Angle::Turn, c.a2}, {Angle::Roll, c.a3}});
}

} // namespace

Affine PlaquePlacement(int rows) {
    if (rows < 2 || rows > 6)
        throw std::invalid_argument("the plaque table has the rows 2 to 6");
    const PlaqueRow& r = RankPlaqueTable[rows - 2];
    return AbsoluteAngles({r.x, r.y, r.z},
                          {{Angle::Turn, r.turn}, {Angle::Roll, r.roll}, {Angle::Pitch, r.pitch}});
}

Affine MedalRibbonPlacement(int worn, int slot) {
    CheckSlot(worn, slot);
    const MedalCell& c = MedalRibbonTable[worn - 1][slot - 1];
    return CellPlacement(c, CellPosition(c));
}

Affine MedalBodyPlacement(int medal, int worn, int slot) {
    CheckSlot(worn, slot);
    if (medal < 0 || medal > 4)
        throw std::invalid_argument("there are five hanging medals");
    const MedalCell& c = MedalBodyTable[worn - 1][slot - 1];
    // The stars hang a little lower; the crescent and the security medal a little higher, except in
    // the lower row of five.
    float z = c.z;
    if (medal <= 2)
        z -= 0.5f;
    else if (worn <= 4)
        z += 1.3f;
    return CellPlacement(c, {c.x, c.y, z});
}

Affine NeckOrderPlacement(bool grandOrder, bool bothWorn) {
    if (!bothWorn)
        return grandOrder ? AbsoluteAngles({0, -95.824f, 279.751f}, {{Angle::Pitch, -50.465f}})
                          : AbsoluteAngles({0, -98.836f, 275.902f}, {{Angle::Pitch, -50.365f}});
    return grandOrder
               ? AbsoluteAngles({7.397f, -95.802f, 279.835f},
                                {{Angle::Roll, 8.73f}, {Angle::Turn, -6.614f}, {Angle::Pitch, -51.347f}})
               : AbsoluteAngles({-7.635f, -101.603f, 278.866f},
                                {{Angle::Roll, -9.83f}, {Angle::Turn, 3.914f}, {Angle::Pitch, -58.301f}});
}

Affine BreastStarPlacement(bool renegade) {
    // Turned once about its own axes (pitch, roll, turn), as the designer does when it is made.
    return renegade ? PreviewPlacement({-145.791f, -94.901f, 128.626f}, -93.09f, -1.337f, 22.693f)
                    : PreviewPlacement({-151.914f, -94.575f, 189.906f}, -88.6f, -0.322f, 21.705f);
}

namespace {

using Outline = std::vector<std::pair<double, double>>;

Rgb Scaled(const Rgb& c, double s) {
    return {c.r * s, c.g * s, c.b * s};
}

// Struck metal: a bright specular highlight over the metal's own colour.
Material Metal(const char* name, const Rgb& colour) {
    return {name, Scaled(colour, 0.3), colour, {0.95, 0.93, 0.88}, 0.7, 0, false};
}
Material Enamel(const char* name, const Rgb& colour) {
    return {name, Scaled(colour, 0.3), colour, {0.8, 0.8, 0.8}, 0.85, 0, false};
}
Material Matte(const char* name, const Rgb& colour) {
    return {name, Scaled(colour, 0.3), colour, {0.2, 0.2, 0.2}, 0.3, 0, false};
}
Material Cloth(const char* name, const Rgb& colour) {
    return {name, Scaled(colour, 0.4), colour, {0.05, 0.05, 0.05}, 0.05, 0, true};
}

const Rgb BronzeColour{0.55, 0.36, 0.2}, GoldColour{0.85, 0.66, 0.27}, SilverColour{0.76, 0.77, 0.8};
Material Bronze() {
    return Metal("bronze", BronzeColour);
}
Material Gold() {
    return Metal("gold", GoldColour);
}
Material Silver() {
    return Metal("silver", SilverColour);
}

// Medals, orders and stars are drawn in a drawing frame: x across, y up, z towards the viewer.
// A hanging medal's own frame has its face towards -y and z up.
const Affine DrawingToUpright = Affine::Frame({1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {});

// A ring of tube radius `tube` round the z axis.
Mesh Torus(double radius, double tube, int segments, int tubeSegments, int material) {
    std::vector<std::pair<double, double>> profile;
    for (int j = 0; j <= tubeSegments; ++j) {
        const double a = Radians(-90.0 + 360.0 * j / tubeSegments);
        profile.emplace_back(radius + tube * std::cos(a), tube * std::sin(a));
    }
    return Lathe(profile, segments, material);
}

// A star of `points` points (the first one up) with a faceted face rising to `height` at its
// centre, a wall of `thickness` behind the outline and a flat back; face towards +z.
Mesh FacetedStar(int points, double outer, double inner, double height, double thickness, int material,
                 double turnDegrees = 0) {
    Mesh mesh;
    Outline o;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = Radians(90.0 + turnDegrees + 180.0 * i / points);
        const double r = i % 2 == 0 ? outer : inner;
        o.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    const size_t n = o.size();
    std::vector<int> back;
    for (size_t i = 0; i < n; ++i) {
        const auto& [px, py] = o[i];
        const auto& [qx, qy] = o[(i + 1) % n];
        const int c = mesh.add({0, 0, height});
        mesh.triangle(c, mesh.add({px, py, 0}), mesh.add({qx, qy, 0}), material);
        const int pb = mesh.add({px, py, -thickness}), qb = mesh.add({qx, qy, -thickness});
        mesh.quad(pb, qb, mesh.add({qx, qy, 0}), mesh.add({px, py, 0}), material);
        back.push_back(mesh.add({px, py, -thickness}));
    }
    std::reverse(back.begin(), back.end());
    AddFan(mesh, back, {0, 0, -thickness}, material);
    return mesh;
}

// A flat outline with a bevelled face and a closed back, from z = -thickness to z = depth.
Mesh Plaque(const Outline& outline, double depth, double thickness, double bevel, int material) {
    Mesh m = Extrude(outline, depth + thickness, bevel, 3, false, material);
    m.transform(Affine::Translation({0, 0, -thickness}));
    return m;
}

// A round boss: a low dome of radius r and height h on a short wall.
Mesh Boss(double r, double h, double wall, int material, int segments = 28) {
    std::vector<std::pair<double, double>> profile = {{0.001, -wall}, {r, -wall}, {r, 0}};
    for (int i = 1; i <= 5; ++i) {
        const double a = Radians(90.0 * i / 5);
        profile.emplace_back(std::max(r * std::cos(a), 0.0), h * std::sin(a));
    }
    Mesh m = Lathe(profile, segments, material);
    return m;
}

// A cross of four arms flaring from the centre, each ending in two points (notch > 0) or a
// slightly rounded end (notch 0).
Outline CrossOutline(double length, double rootHalf, double endHalf, double notch, double sideBow) {
    Outline out;
    for (int arm = 0; arm < 4; ++arm) {
        const double a = Radians(90.0 * arm);
        const double c = std::cos(a), s = std::sin(a);
        auto put = [&](double x, double y) { out.emplace_back(x * c - y * s, x * s + y * c); };
        for (int i = 0; i < 6; ++i) { // side from the root to the end, bowed inwards
            const double t = i / 6.0;
            put(Lerp(rootHalf, length, t), -Lerp(rootHalf, endHalf, t) + sideBow * std::sin(Pi * t));
        }
        if (notch > 0) {
            put(length, -endHalf);
            put(length - notch, 0);
            put(length, endHalf);
        } else {
            for (int i = 0; i <= 4; ++i) {
                const double t = -1 + i / 2.0;
                put(length + 0.6 * (1 - t * t), t * endHalf);
            }
        }
        for (int i = 5; i >= 1; --i) {
            const double t = i / 6.0;
            put(Lerp(rootHalf, length, t), Lerp(rootHalf, endHalf, t) - sideBow * std::sin(Pi * t));
        }
    }
    return out;
}

// A domed band between two curves of the same number of points (outer first), from z = -thickness
// to a rounded top `height` above z = 0; where the curves meet the band ends in a point.
Mesh DomedBand(const std::vector<Vec3>& outer, const std::vector<Vec3>& inner, double height,
               double thickness, int material) {
    Mesh mesh;
    const int across = 6;
    std::vector<Ring> top;
    for (int k = 0; k <= across; ++k) {
        const double t = static_cast<double>(k) / across;
        Ring row;
        for (size_t i = 0; i < outer.size(); ++i) {
            const double w = (outer[i] - inner[i]).length();
            const double h = height * std::sqrt(std::sin(Pi * t)) * std::min(1.0, w / 2.0);
            Vec3 p = Lerp(outer[i], inner[i], t);
            p.z = h;
            row.push_back(p);
        }
        top.push_back(row);
    }
    AddGrid(mesh, top, false, material);
    auto at = [](const std::vector<Vec3>& curve, double z) {
        Ring r;
        for (Vec3 p : curve) {
            p.z = z;
            r.push_back(p);
        }
        return r;
    };
    AddGrid(mesh, {at(outer, -thickness), at(outer, 0)}, false, material);
    AddGrid(mesh, {at(inner, 0), at(inner, -thickness)}, false, material);
    AddGrid(mesh, {at(inner, -thickness), at(outer, -thickness)}, false, material);
    return mesh;
}

Mesh Moved(Mesh m, const Affine& map) {
    m.transform(map);
    return m;
}

// The ribbon cloth of a hanging medal: top edge at z = 0.8, hanging to z = -21, its face lying on
// the cloth above and coming forward in its lower part (front y at height z), so that the medal
// hangs in front of the ribbons of a row below: worn five, the lower row's ribbons pass behind
// the upper medals, as a court-mounted group is made up.
constexpr double MedalRibbonHalfWidth = 10.5, MedalRibbonBottom = -21.0;
double MedalRibbonFront(double z) {
    const double t = std::clamp(-z / -MedalRibbonBottom, 0.0, 1.0);
    return -0.6 - 3.7 * t * t * t;
}
// The ring under the ribbon's bar, in the ribbon's frame, and its lowest point.
const Vec3 MedalRingCentre{0, MedalRibbonFront(MedalRibbonBottom) - 0.2, -23.4};
constexpr double MedalRingRadius = 1.5;
// The medals' bodies are drawn at this share of their design size: worn five, the lower row's
// ribbons show between the upper medals.
constexpr double MedalBodyScale = 0.9;
// Height on a medal ribbon of its award devices: near the top, where the points of the upper
// row's stars leave the lower row's ribbons in view.
constexpr double MedalDeviceHeight = -3.8;

} // namespace

Affine RackPlace(int object) {
    if (object < 0 || object > 26)
        throw std::invalid_argument("the rack has the places 0 to 26");
    const int row = object < 24 ? object / 4 : 5;
    const double column = object < 24 ? object % 4 - 1.5 : object - 25;
    // The row's frame follows the plaque of a rack that has this row on top; the lowest row lies
    // one row below the second lowest.
    auto rowFrame = [](int r) {
        const int rows = 6 - r;
        if (rows >= 2)
            return PlaquePlacement(rows);
        Affine f = PlaquePlacement(2);
        f.origin = f.origin * 2 - PlaquePlacement(3).origin;
        return f;
    };
    // The rack's top edge sits under the tallest plaque (two rows of squares and its rim).
    constexpr double drop = 13.2, gap = 0.35;
    auto top = [&](int r) { return rowFrame(r).point({0, 0, -drop}); };
    const double pitch = (top(row) - top(row < 5 ? row + 1 : row - 1)).length();
    const double height = pitch - gap;
    const Affine frame = rowFrame(row);
    // Across the chest the row bends round with it.
    constexpr double chestRadius = 260;
    const double x = column * (RackRibbonWidth + gap), phi = x / chestRadius;
    const Affine local = Affine::Translation({chestRadius * std::sin(phi),
                                              chestRadius * (1 - std::cos(phi)) - 0.2, -drop - height / 2})
                             .after(Affine::Rotation({0, 0, 1}, phi * 180 / Pi))
                             .after(Affine::Scaling({1, 1, height / 4.4}));
    return frame.after(local);
}

Model BuildRibbonRack() {
    Model model;
    model.materials = {Cloth("rack_ribbon", {0.45, 0.45, 0.45})};
    // One bar 4.4 high: a face bowing slightly forward, and a rim down to the cloth.
    constexpr double halfW = RackRibbonWidth / 2, halfH = 2.2, depth = 1.1, bow = 0.25;
    const int nx = 10, nz = 3;
    auto front = [&](double u, double v) {
        const double x = (u - 0.5) * 2 * halfW, z = (v - 0.5) * 2 * halfH;
        const double t = 2 * u - 1;
        return Vec3{x, -depth - bow * (1 - t * t), z};
    };
    Mesh bar;
    std::vector<std::vector<int>> grid(nz + 1, std::vector<int>(nx + 1));
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i) {
            const double u = static_cast<double>(i) / nx, v = static_cast<double>(j) / nz;
            grid[j][i] = bar.add(front(u, v), {u, v});
        }
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i)
            bar.quad(grid[j][i], grid[j][i + 1], grid[j + 1][i + 1], grid[j + 1][i], 0);
    // The rim: the edge of the face swept back to the cloth, each side with its own points.
    std::vector<std::array<double, 2>> edge;
    for (int i = 0; i <= nx; ++i)
        edge.push_back({static_cast<double>(i) / nx, 0});
    for (int j = 0; j <= nz; ++j)
        edge.push_back({1, static_cast<double>(j) / nz});
    for (int i = nx; i >= 0; --i)
        edge.push_back({static_cast<double>(i) / nx, 1});
    for (int j = nz; j >= 0; --j)
        edge.push_back({0, static_cast<double>(j) / nz});
    for (size_t k = 0; k + 1 < edge.size(); ++k) {
        const auto a = edge[k], b = edge[k + 1];
        if (a == b)
            continue;
        const Vec3 pa = front(a[0], a[1]), pb = front(b[0], b[1]);
        const Uv ua{a[0], a[1]}, ub{b[0], b[1]};
        const int fa = bar.add(pa, ua), fb = bar.add(pb, ub), ba = bar.add({pa.x, 0, pa.z}, ua),
                  bb = bar.add({pb.x, 0, pb.z}, ub);
        bar.quad(ba, bb, fb, fa, 0);
    }
    for (int object = 0; object < 27; ++object)
        model.objects.push_back(
            {(object < 10 ? "r0" : "r") + std::to_string(object), Moved(bar, RackPlace(object))});
    return model;
}

Model BuildMedalRibbon() {
    Model model;
    model.materials = {Bronze(), Gold(), Cloth("medal_ribbon", {0.5, 0.5, 0.5}), Silver()};
    const int cloth = 2, metal = 1;
    Mesh ribbon;
    const int nx = 8, nz = 10;
    constexpr double topZ = 0.8, thick = 0.35;
    auto at = [&](double u, double v, double back) {
        const double z = Lerp(MedalRibbonBottom, topZ, v);
        return Vec3{(u - 0.5) * 2 * MedalRibbonHalfWidth, MedalRibbonFront(z) + back, z};
    };
    // Face and back, each a grid with the picture on it.
    for (int side = 0; side < 2; ++side) {
        std::vector<std::vector<int>> g(nz + 1, std::vector<int>(nx + 1));
        for (int j = 0; j <= nz; ++j)
            for (int i = 0; i <= nx; ++i) {
                const double u = static_cast<double>(i) / nx, v = static_cast<double>(j) / nz;
                g[j][i] = ribbon.add(at(u, v, side * thick), {u, v});
            }
        for (int j = 0; j < nz; ++j)
            for (int i = 0; i < nx; ++i) {
                if (side == 0)
                    ribbon.quad(g[j][i], g[j][i + 1], g[j + 1][i + 1], g[j + 1][i], cloth);
                else
                    ribbon.quad(g[j][i], g[j + 1][i], g[j + 1][i + 1], g[j][i + 1], cloth);
            }
    }
    // Selvedges and the cut edges.
    auto edgeStrip = [&](double u0, double v0, double u1, double v1) {
        const int steps = 10;
        for (int k = 0; k < steps; ++k) {
            const double ua = Lerp(u0, u1, double(k) / steps), va = Lerp(v0, v1, double(k) / steps);
            const double ub = Lerp(u0, u1, double(k + 1) / steps), vb = Lerp(v0, v1, double(k + 1) / steps);
            const int fa = ribbon.add(at(ua, va, 0), {ua, va}), fb = ribbon.add(at(ub, vb, 0), {ub, vb});
            const int ba = ribbon.add(at(ua, va, thick), {ua, va}),
                      bb = ribbon.add(at(ub, vb, thick), {ub, vb});
            ribbon.quad(ba, bb, fb, fa, cloth);
        }
    };
    edgeStrip(0, 0, 1, 0);
    edgeStrip(1, 0, 1, 1);
    edgeStrip(1, 1, 0, 1);
    edgeStrip(0, 1, 0, 0);

    Mesh hardware;
    // The suspension bar across the foot of the ribbon and the ring the medal hangs from.
    const double barY = MedalRibbonFront(MedalRibbonBottom) - 0.2, barZ = MedalRibbonBottom - 0.3;
    Mesh bar = Sweep({{-7.5, barY, barZ}, {7.5, barY, barZ}}, EllipseOutline(0.8, 0.8, 12), {}, {0, 0, 1},
                     true, metal);
    hardware.append(bar);
    for (double side : {-1.0, 1.0})
        hardware.append(Lathe({{0.001, -1.05}, {1.05, -0.6}, {1.05, 0.6}, {0.001, 1.05}}, 12, metal),
                        Affine::Frame({0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, {side * 7.6, barY, barZ}));
    hardware.append(Torus(MedalRingRadius, 0.45, 20, 10, metal),
                    Affine::Frame({0, 1, 0}, {0, 0, 1}, {1, 0, 0}, MedalRingCentre));
    model.objects = {{"m0_ribbon", ribbon}, {"m1_metal", hardware}};
    return model;
}

Model BuildMedalDevices() {
    Model model;
    model.materials = {Bronze(), Gold(), Silver()};
    const double xs[4] = {0, -4.1, 4.1, -8.2};
    constexpr double z = MedalDeviceHeight;
    for (int i = 0; i < 4; ++i) {
        Mesh star = FacetedStar(5, 1.9, 0.8, 0.55, 0.3, 0);
        star.transform(Affine::Translation({xs[i], MedalRibbonFront(z) - 0.3, z}).after(DrawingToUpright));
        model.objects.push_back({"d" + std::to_string(i), star});
    }
    return model;
}

namespace {

// The lowest point of the ribbon's ring in a hanging medal's own frame, found where the first of a
// row of one hangs (the other places agree within a fraction of a unit): the medal hangs from it.
Vec3 MedalRingBottom(int medal) {
    const Vec3 ringBottom = MedalRibbonPlacement(1, 1).point(MedalRingCentre - Vec3{0, 0, MedalRingRadius});
    const Affine body = MedalBodyPlacement(medal, 1, 1);
    const Vec3 d = ringBottom - body.origin;
    return {Dot(d, body.ex.normalized()), Dot(d, body.ey.normalized()), Dot(d, body.ez.normalized())};
}

// The eye of a medal: a small ring in the medal's plane whose top reaches `top`.
Mesh MedalEye(double top, int material) {
    return Moved(Torus(1.3, 0.42, 18, 8, material), Affine::Translation({0, top - 1.3, 0.2}));
}

} // namespace

Model BuildHangingMedal(int medal) {
    if (medal < 0 || medal > 4)
        throw std::invalid_argument("there are five hanging medals");
    Model model;
    Mesh body;
    const Vec3 ring = MedalRingBottom(medal);
    // The body is drawn at its design size round the origin; the eye stays at the ring.
    const double eye = ring.z / MedalBodyScale;
    switch (medal) {
    case 0: { // Gold Star: a faceted gold star with a red enamel centre in a gold ring
        model.materials = {Gold(), Enamel("gs_enamel", {0.55, 0.04, 0.05})};
        body.append(FacetedStar(5, 9.4, 3.9, 1.7, 0.8, 0));
        body.append(Boss(2.4, 0.5, 0.2, 1), Affine::Translation({0, 0, 1.2}));
        body.append(Torus(2.6, 0.35, 24, 8, 0), Affine::Translation({0, 0, 1.35}));
        body.append(MedalEye(eye, 0));
        break;
    }
    case 1: { // Silver Star: a silver star carrying a small gold star
        model.materials = {Gold(), Silver()};
        body.append(FacetedStar(5, 9.4, 3.9, 1.7, 0.8, 1));
        body.append(FacetedStar(5, 3.6, 1.5, 0.7, 0.3, 0), Affine::Translation({0, 0, 1.3}));
        body.append(MedalEye(eye, 1));
        break;
    }
    case 2: { // Bronze Star: a bronze star over a sunburst of short rays, with a round centre
        model.materials = {Bronze()};
        body.append(FacetedStar(5, 9.4, 3.9, 1.7, 0.8, 0));
        body.append(FacetedStar(5, 6.3, 2.6, 1.0, 0.6, 0, 36), Affine::Translation({0, 0, -0.15}));
        body.append(Boss(2.0, 0.6, 0.2, 0), Affine::Translation({0, 0, 1.25}));
        body.append(MedalEye(eye, 0));
        break;
    }
    case 3: { // Pellarin Crescent: a domed bronze crescent, horns up, holding a silver star
        model.materials = {Bronze(), Silver()};
        constexpr double outerR = 8.6, innerCy = 3.3;
        const Vec3 hornL{outerR * std::cos(Radians(150)), outerR * std::sin(Radians(150)), 0};
        const double innerR = std::hypot(hornL.x, hornL.y - innerCy);
        const double innerA0 = std::atan2(hornL.y - innerCy, hornL.x) * 180 / Pi; // about 172
        std::vector<Vec3> outer, inner;
        const int n = 40;
        for (int i = 0; i <= n; ++i) {
            const double t = static_cast<double>(i) / n;
            const double a = Radians(Lerp(150, 390, t)), b = Radians(Lerp(innerA0, 540 - innerA0, t));
            outer.push_back({outerR * std::cos(a), outerR * std::sin(a), 0});
            inner.push_back({innerR * std::cos(b), innerCy + innerR * std::sin(b), 0});
        }
        body.append(DomedBand(outer, inner, 1.6, 0.8, 0));
        body.append(FacetedStar(5, 2.9, 1.2, 0.8, 0.5, 1), Affine::Translation({0, 4.4, 0}));
        body.append(MedalEye(eye, 1));
        break;
    }
    default: { // Imperial Security Medal: a silver cross pattée with a blue enamel centre
        model.materials = {Enamel("ism_enamel", {0.05, 0.1, 0.42}), Silver()};
        body.append(Plaque(CrossOutline(8.0, 1.6, 3.4, 0, 0.6), 1.0, 0.7, 0.5, 1));
        body.append(Boss(2.7, 0.45, 0.2, 0), Affine::Translation({0, 0, 1.05}));
        body.append(Torus(2.85, 0.3, 24, 8, 1), Affine::Translation({0, 0, 1.15}));
        body.append(MedalEye(eye, 1));
        break;
    }
    }
    // Sized, stood upright and brought forward to the ring it hangs from.
    body.transform(Affine::Translation({0, ring.y, 0})
                       .after(DrawingToUpright)
                       .after(Affine::Scaling({MedalBodyScale, MedalBodyScale, MedalBodyScale})));
    model.objects = {{"medal", body}};
    return model;
}

namespace {

// The neck orders are drawn face towards +z with their top along +y: that is their own frame.
// The eye stands forward of the face: the orders lie back on the sloping upper chest, and their
// eye and the ribbon's knot above them stay clear of the cloth.
constexpr double CrossEye = 17.0, EyeForward = 4.6;

// A flat band along a path, `width` across, with the picture running along it (u across, v down);
// its face starts towards `startNormal` and every piece of it faces away from `inside`.
Mesh Band(const std::vector<Vec3>& path, double width, int material, const Vec3& startNormal,
          const Vec3& inside) {
    Mesh mesh;
    const std::vector<Affine> frames = PathFrames(path, startNormal);
    const int across = 4;
    std::vector<std::vector<int>> g(path.size(), std::vector<int>(across + 1));
    double along = 0, total = 0;
    for (size_t i = 1; i < path.size(); ++i)
        total += (path[i] - path[i - 1]).length();
    for (size_t i = 0; i < path.size(); ++i) {
        if (i > 0)
            along += (path[i] - path[i - 1]).length();
        for (int k = 0; k <= across; ++k) {
            const double u = static_cast<double>(k) / across;
            g[i][k] = mesh.add(frames[i].point({0, (u - 0.5) * width, 0}), {u, 1 - along / total});
        }
    }
    for (size_t i = 0; i + 1 < path.size(); ++i)
        for (int k = 0; k < across; ++k) {
            const int a = g[i][k], b = g[i][k + 1], c = g[i + 1][k + 1], d = g[i + 1][k];
            const Vec3 n = Cross(mesh.points[b] - mesh.points[a], mesh.points[d] - mesh.points[a]);
            if (Dot(n, mesh.points[a] - inside) >= 0)
                mesh.quad(a, b, c, d, material);
            else
                mesh.quad(a, d, c, b, material);
        }
    return mesh;
}

// The top button of the closure, where a neck ribbon passes over it: its centre on the cloth,
// and how far its dome stands off the cloth within its radius.
struct ClosureButton {
    Vec3 centre;
    double radius, height;
};
ClosureButton TopButton() {
    const dress::DressBody body;
    return {body.frontAt(0, dress::TopButtonHeight), dress::ButtonRadius, dress::ButtonStandOff};
}

// A neck ribbon strand on the wearer's side `side` (+1 left, -1 right): it comes out from under the
// collar at the side of the neck, runs round the neck seam to the front at x = `frontX`, and
// falls over the chest to `hold`. Everywhere it lies on the cloth, lifted over the top
// button so that the dome stays under it. A second ribbon (`layer` 1) lies over the first and
// a little lower round the neck.
std::vector<Vec3> NeckStrandPath(const Vec3& hold, double side, double frontX, double width, int layer) {
    const dress::DressBody body;
    const double seamV = 0.975 - 0.012 * layer, onCloth = 1.2 + 0.7 * layer, overEdge = 3.4 + 0.7 * layer;
    std::vector<Vec3> path;
    auto seamPoint = [&](double x) {
        const double u = (2 * Pi - std::acos(std::clamp(x / 70.0, -1.0, 1.0))) / (2 * Pi);
        return body.point(u, seamV) + body.normal(u, seamV) * onCloth;
    };
    for (int k = 0; k <= 8; ++k)
        path.push_back(seamPoint(Lerp(side * 64.0, frontX, k / 8.0)));
    const ClosureButton button = TopButton();
    const Vec3 from = path.back();
    // Down the chest: a gentle curve from the seam to the hold, kept in front of cloth and button.
    for (int k = 1; k <= 14; ++k) {
        const double t = k / 14.0;
        Vec3 p = Lerp(from, hold, t);
        p.x = Lerp(from.x, hold.x, 1 - (1 - t) * (1 - t)); // steeper near the collar
        if (k < 14) {
            const double dx = p.x - button.centre.x, dz = p.z - button.centre.z;
            const double reach = button.radius + width / 2 + 1.5;
            const double over = 1 - SmoothStep(reach - 2, reach + 3, std::hypot(dx, dz));
            // Over the chest it passes the piped front edge of the closure too.
            const double clear =
                Lerp(onCloth, overEdge, SmoothStep(0, 0.3, t)) + over * (button.height + 1.0);
            p.y = std::min(p.y, body.frontAt(p.x, p.z).y - clear);
        }
        path.push_back(p);
    }
    return CatmullRom(path, 3, false);
}

Vec3 NeckEyeWorld(bool grandOrder, bool both) {
    return NeckOrderPlacement(grandOrder, both).point(NeckOrderEye(grandOrder));
}

// Two strands from round the neck meeting at the order's eye, and the small ring that holds it.
void NeckV(Mesh& cloth, Mesh& metal, const Vec3& eye, double frontX, int layer, int clothMaterial,
           int metalMaterial, const Affine& order) {
    constexpr double width = 8.5;
    const Vec3 hold = eye + order.ey.normalized() * 2.6;
    const dress::DressBody body;
    for (double side : {-1.0, 1.0}) {
        const std::vector<Vec3> path = NeckStrandPath(hold, side, hold.x + side * frontX, width, layer);
        const Vec3 start = path.front();
        const double v = body.vAtFrontHeight(start.z);
        // The neck's axis under the collar is inside whatever the ribbon lies on.
        cloth.append(
            Band(path, width, clothMaterial, body.normal(body.uAtFrontX(start.x, v), v), {0, 6, 240}));
    }
    metal.append(Torus(1.9, 0.55, 20, 8, metalMaterial),
                 Affine::Frame(order.ex.normalized(), order.ey.normalized(), order.ez.normalized(),
                               eye + order.ey.normalized() * 1.3));
}

} // namespace

Vec3 NeckOrderEye(bool grandOrder) {
    const Vec3 crossEye{0, CrossEye, EyeForward};
    if (!grandOrder)
        return crossEye;
    // Worn alone, both orders hang from the same point of the one neck ribbon.
    const Affine goe = NeckOrderPlacement(true, false);
    const Vec3 world = NeckOrderPlacement(false, false).point(crossEye) - goe.origin;
    return {Dot(world, goe.ex), Dot(world, goe.ey), Dot(world, goe.ez)};
}

namespace {

// The link from the top of an order to its eye, bent forward off the cloth.
Mesh Bail(const Vec3& from, const Vec3& eye, int material) {
    const Vec3 to{eye.x, eye.y - 2.2, eye.z - 0.2};
    const Vec3 mid{Lerp(from.x, to.x, 0.5), Lerp(from.y, to.y, 0.3), Lerp(from.z, to.z, 0.7)};
    return Sweep(CatmullRom({from, mid, to}, 4, false), EllipseOutline(0.6, 0.6, 8), {}, {1, 0, 0}, true,
                 material);
}

} // namespace

Model BuildOneNeck() {
    Model model;
    model.materials = {Gold(), Cloth("neck_ribbon", {0.5, 0.5, 0.5}), Silver()};
    Mesh cloth, metal;
    NeckV(cloth, metal, NeckEyeWorld(false, false), 14, 0, 1, 0, NeckOrderPlacement(false, false));
    model.objects = {{"n0_cloth", cloth}, {"n1_metal", metal}};
    return model;
}

Model BuildIcGoeNeck() {
    Model model;
    model.materials = {Gold(), Cloth("icgoe_goe", {0.2, 0.08, 0.3}), Cloth("icgoe_ic", {0.55, 0.05, 0.06}),
                       Silver()};
    Mesh cloth, metal;
    NeckV(cloth, metal, NeckEyeWorld(false, true), 12, 0, 2, 0, NeckOrderPlacement(false, true));
    NeckV(cloth, metal, NeckEyeWorld(true, true), 12, 1, 1, 3, NeckOrderPlacement(true, true));
    model.objects = {{"n0_cloth", cloth}, {"n1_metal", metal}};
    return model;
}

Model BuildNeckOrder(bool grandOrder) {
    Model model;
    Mesh order;
    const Vec3 eye = NeckOrderEye(grandOrder);
    if (!grandOrder) { // Imperial Cross: a gold cross of eight points with red enamel arms under a
                       // small gold bail that carries the eye
        model.materials = {Gold(), Enamel("ic_enamel", {0.6, 0.03, 0.04})};
        order.append(Plaque(CrossOutline(12.5, 2.0, 6.6, 3.0, 1.2), 1.1, 0.9, 0.6, 0));
        order.append(Plaque(CrossOutline(11.0, 1.3, 5.3, 2.4, 1.0), 0.5, 0.1, 0.25, 1),
                     Affine::Translation({0, 0, 1.05}));
        order.append(Boss(3.6, 1.1, 0.3, 0), Affine::Translation({0, 0, 1.5}));
        order.append(FacetedStar(5, 2.5, 1.0, 0.5, 0.2, 0), Affine::Translation({0, 0, 2.5}));
        const Outline crown = {{-4.0, 0}, {4.0, 0},    {4.6, 3.4}, {2.2, 4.4},
                               {0, 4.8},  {-2.2, 4.4}, {-4.6, 3.4}};
        order.append(Plaque(crown, 0.9, 0.6, 0.4, 0), Affine::Translation({0, 11.6, 0}));
        order.append(FacetedStar(4, 1.6, 0.6, 0.4, 0.1, 1, 45), Affine::Translation({0, 13.8, 1.0}));
        order.append(Bail({0, 15.2, 0.2}, eye, 0));
    } else { // Grand Order: a silver star of eight rays with a purple enamel centre and gold crown
        model.materials = {Enamel("goe_enamel", {0.24, 0.04, 0.36}), Gold(), Silver()};
        const double top = eye.y - 2.4;
        order.append(FacetedStar(8, top, top * 0.45, 2.2, 1.0, 2, 0));
        order.append(FacetedStar(8, top * 0.72, top * 0.4, 1.6, 0.6, 2, 22.5),
                     Affine::Translation({0, 0, 0.3}));
        order.append(Boss(5.2, 0.8, 0.3, 0), Affine::Translation({0, 0, 2.2}));
        order.append(Torus(5.4, 0.5, 32, 8, 1), Affine::Translation({0, 0, 2.4}));
        order.append(FacetedStar(4, 2.8, 0.9, 0.7, 0.2, 1, 45), Affine::Translation({0, 0, 2.9}));
        order.append(Bail({0, top - 1.5, 1.2}, eye, 1));
    }
    order.append(Moved(Torus(1.4, 0.45, 18, 8, 0), Affine::Translation({eye.x, eye.y - 1.4, eye.z - 0.4})));
    model.objects = {{"order", order}};
    return model;
}

Model BuildBreastStar(bool renegade) {
    Model model;
    Mesh star;
    if (!renegade) { // Medal of Honor: a silver star of many faceted rays, blue ring, gold centre
        model.materials = {Gold(), Enamel("moh_enamel", {0.05, 0.12, 0.45}), Silver()};
        star.append(FacetedStar(8, 36, 11, 4.0, 1.2, 2));
        star.append(FacetedStar(8, 27, 9, 3.2, 1.0, 2, 22.5), Affine::Translation({0, 0, 0.2}));
        star.append(Boss(12.5, 1.4, 0.6, 1), Affine::Translation({0, 0, 3.0}));
        star.append(Torus(12.6, 0.9, 40, 10, 0), Affine::Translation({0, 0, 3.3}));
        star.append(Boss(7.5, 2.2, 0.4, 0), Affine::Translation({0, 0, 3.7}));
        star.append(FacetedStar(5, 5.6, 2.3, 1.2, 0.2, 2), Affine::Translation({0, 0, 5.6}));
    } else { // Order of the Renegade: a gold star of four great and four small rays, red centre
        model.materials = {Gold(), Enamel("oor_enamel", {0.58, 0.04, 0.03}), Silver()};
        star.append(FacetedStar(4, 33, 8, 4.0, 1.2, 0, 0));
        star.append(FacetedStar(4, 21, 6, 3.0, 1.0, 2, 45), Affine::Translation({0, 0, 0.3}));
        star.append(Boss(9.5, 1.4, 0.5, 1), Affine::Translation({0, 0, 2.9}));
        star.append(Torus(9.7, 0.8, 36, 10, 0), Affine::Translation({0, 0, 3.2}));
        star.append(FacetedStar(6, 5.5, 2.6, 1.2, 0.3, 0, 0), Affine::Translation({0, 0, 4.3}));
    }
    model.objects = {{"star", star}};
    return model;
}

namespace {

// A frame hanging from the dress belt in front of the hip, `across` from the middle of the front:
// origin where the clip meets the belt, z up along the hilt, x out of the cloth (level), y across.
// The left side is +x. Worn there a piece hangs clear of the arm, so that seen from the front it
// reads as hanging from the belt rather than lying over the cuff.
Affine HipFrame(bool left, double across, double forward, double belowBelt) {
    const dress::DressBody body;
    const double z0 = -87 - belowBelt; // the middle of the belt, less how far the clip hangs below it
    const double v0 = body.vAtFrontHeight(z0), u = body.uAtFrontX(left ? across : -across, v0);
    const Vec3 p = body.point(u, v0);
    Vec3 n = body.normal(u, v0);
    n.z = 0;
    n = n.normalized();
    // Clear the belt and, below it, the skirt of the tunic all the way down.
    double out = 4;
    for (double z = z0; z > z0 - 300; z -= 10)
        if (z > dress::DressBody::HemZ)
            out = std::max(out, Dot(body.point(u, body.vAtFrontHeight(z)) - p, n));
    const Vec3 up{0, 0, 1};
    return Affine::Frame(n, Cross(up, n), up, p + n * (out + forward));
}

struct Section {
    std::vector<std::pair<double, double>> profile; // (radius, height), bottom to top
    int material;
};

Mesh Hilt(const std::vector<Section>& sections) {
    Mesh m;
    for (const Section& s : sections)
        m.append(Lathe(s.profile, 32, s.material));
    return m;
}

} // namespace

Model BuildSaber(int style, bool left) {
    if (style != 1 && style != 2)
        throw std::invalid_argument("there are two saber styles");
    Model model;
    Mesh hilt;
    // Built standing on its emitter at z = 0, the pommel and belt clip at the top; hung upside
    // down from the belt, the emitter pointing at the floor.
    double length = 0;
    if (style == 1) {
        model.materials = {Matte("sb1_black", {0.03, 0.03, 0.03}), Metal("sb1_chrome", {0.78, 0.79, 0.82}),
                           Enamel("sb1_red", {0.7, 0.03, 0.02})};
        enum { Black, Chrome, Red };
        length = 250;
        hilt = Hilt({
            {{{0.01, 2}, {11, 2}, {11.5, 0}, {17.5, 0.5}, {18.2, 3}, {18.2, 40}, {17, 43}}, Chrome},
            {{{17, 43}, {15, 45}, {15, 68}, {17, 70}}, Black},
            {{{17, 70},
              {17.2, 72},
              {17.2, 112},
              {15.6, 114},
              {15.6, 214},
              {17.4, 217},
              {17.6, 232},
              {16, 243},
              {11, 249},
              {0.01, 250}},
             Chrome},
        });
        for (int i = 0; i < 7; ++i) { // rubber grips
            const double z = 124 + i * 13.5;
            hilt.append(Lathe({{15.4, z}, {16.9, z + 1}, {16.9, z + 7.5}, {15.4, z + 8.5}}, 32, Black));
        }
        // Emitter vents and the activation box with its red button.
        for (int i = 0; i < 3; ++i)
            hilt.append(RoundedBox({5.5, 1.0, 2.2}, 0.8, 2, Black),
                        Affine::Rotation({0, 0, 1}, 120.0 * i).after(Affine::Translation({17.8, 0, 20})));
        hilt.append(RoundedBox({2.5, 5.5, 14}, 1.2, 2, Black), Affine::Translation({16.9, 0, 92}));
        hilt.append(Lathe({{0.01, 0}, {3.2, 0}, {3.2, 2.6}, {2.6, 3.4}, {0.01, 3.6}}, 20, Red),
                    Affine::Frame({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {18.6, 0, 98}));
        hilt.append(Lathe({{0.01, 0}, {2.0, 0}, {2.0, 1.6}, {0.01, 2.0}}, 16, Chrome),
                    Affine::Frame({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {18.6, 0, 84}));
    } else {
        model.materials = {Metal("sb2_brass", {0.78, 0.58, 0.25}), Matte("sb2_grip", {0.12, 0.07, 0.04}),
                           Metal("sb2_steel", {0.36, 0.37, 0.4})};
        enum { Brass, Grip, Steel };
        length = 265;
        hilt = Hilt({
            {{{0.01, 3}, {13, 3}, {13.5, 0}, {20, 0.5}, {21, 4}, {14.5, 30}, {14.5, 34}}, Steel},
            {{{14.5, 34}, {17.5, 36}, {17.5, 44}, {14.5, 46}}, Brass},
            {{{14.5, 46}, {14.8, 48}, {14.8, 80}, {14.5, 82}}, Steel},
            {{{14.5, 82}, {17.5, 84}, {17.5, 90}, {14.5, 92}}, Brass},
            {{{14.5, 92}, {14.2, 94}, {14.2, 206}, {14.5, 208}}, Grip},
            {{{14.5, 208}, {17.5, 210}, {17.5, 216}, {14.5, 218}}, Brass},
            {{{14.5, 218}, {16, 226}, {18.5, 240}, {17, 254}, {10, 262}, {0.01, 265}}, Steel},
        });
        for (int i = 0; i < 6; ++i) { // emitter crown
            Mesh prong = RoundedBox({1.6, 2.2, 9}, 1.0, 2, Brass);
            hilt.append(prong, Affine::Rotation({0, 0, 1}, 60.0 * i + 30)
                                   .after(Affine::Translation({18.5, 0, 10}))
                                   .after(Affine::Rotation({0, 1, 0}, -14)));
        }
        for (int i = 0; i < 12; ++i) { // wound grip ridges
            const double z = 99 + i * 9;
            hilt.append(Lathe({{14.1, z}, {15.3, z + 1.5}, {15.3, z + 3.5}, {14.1, z + 5}}, 32, Steel));
        }
        hilt.append(RoundedBox({2.2, 4.5, 11}, 1.0, 2, Brass), Affine::Translation({14.8, 0, 64}));
        hilt.append(Lathe({{0.01, 0}, {2.4, 0}, {2.4, 2.2}, {0.01, 2.8}}, 16, Steel),
                    Affine::Frame({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {16.7, 0, 64}));
    }
    // The belt clip: a ring over the pommel.
    const int clipMaterial = style == 1 ? 1 : 0;
    hilt.append(Torus(6.5, 1.3, 24, 8, clipMaterial),
                Affine::Frame({0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, length + 5}));
    // Hang it: the pommel at the top, its clip on the belt, the emitter at the knee.
    const Affine hip = HipFrame(left, 100, 20, 8);
    const Affine hang = hip.after(Affine::Translation({0, 0, -(length + 11)}));
    hilt.transform(hang);
    model.objects = {{"saber", hilt}};
    return model;
}

Model BuildDagger(bool left) {
    Model model;
    model.materials = {Matte("dg_black", {0.02, 0.02, 0.025}), Metal("dg_gold", {0.85, 0.66, 0.27}),
                       Enamel("dg_grip", {0.86, 0.84, 0.78}), Metal("dg_silver", {0.78, 0.79, 0.82})};
    enum { Black, GoldM, Grip, SilverM };
    Mesh dagger;
    // Standing on the scabbard's tip at z = 0; flat sides facing x.
    auto flat = [](Mesh m, double squeeze) {
        m.transform(Affine::Scaling({squeeze, 1, 1}));
        return m;
    };
    dagger.append(flat(Lathe({{0.01, 0}, {3, 1}, {5, 8}, {6.5, 30}, {7.5, 120}, {8, 190}}, 24, Black), 0.5));
    dagger.append(flat(Lathe({{0.01, -1}, {4, 0}, {6, 8}, {6.2, 30}, {3.5, 34}}, 24, SilverM), 0.55));
    dagger.append(
        flat(Lathe({{7.2, 168}, {8.9, 170}, {8.9, 192}, {7.5, 194}, {0.01, 195}}, 24, SilverM), 0.62));
    dagger.append(RoundedBox({3.5, 17, 3.5}, 2.0, 3, GoldM), Affine::Translation({0, 0, 198}));
    for (double side : {-1.0, 1.0})
        dagger.append(Lathe({{0.01, -4.5}, {3.2, -3}, {4.5, 0}, {3.2, 3}, {0.01, 4.5}}, 16, GoldM),
                      Affine::Frame({1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, side * 18, 198}));
    dagger.append(Lathe({{4.5, 201}, {5.6, 215}, {5.8, 245}, {4.6, 262}}, 24, Grip));
    for (int i = 0; i < 6; ++i) // wire binding
        dagger.append(Torus(5.7, 0.5, 24, 6, GoldM), Affine::Translation({0, 0, 210 + i * 8.5}));
    dagger.append(Lathe({{4.8, 262}, {6.5, 265}, {7.5, 270}, {6, 276}, {0.01, 279}}, 24, GoldM));
    // The frog: a leather strap behind the hilt from the belt down round the scabbard's mouth.
    dagger.append(RoundedBox({1.0, 6, 44}, 0.8, 2, Black), Affine::Translation({-9.5, 0, 222}));
    dagger.append(RoundedBox({5.5, 9.5, 4}, 1.5, 2, Black), Affine::Translation({0, 0, 184}));
    // Hung from the belt with its flat out from the cloth, the pommel at the belt's middle.
    const Affine hip = HipFrame(left, 118, 10, 0);
    dagger.transform(hip.after(Affine::Translation({0, 0, -279})));
    model.objects = {{"dagger", dagger}};
    return model;
}

} // namespace decoration
