#include "datagen/duty/DutyModels.h"

#include "datagen/geometry/Layer.h"
#include "datagen/geometry/Placement.h"

#include <algorithm>
#include <stdexcept>

namespace duty {

using namespace geometry;

const std::array<SlotPlacement, 4> CylinderSlots = {{
    {{-172.818, -85.226, 259.015}, -172.965, -209.434, 10.19},
    {{-157.788, -91.488, 258.043}, -172.465, -191.302, 8.731},
    {{166.425, -91.091, 259.128}, 186.882, -158.518, -9.916},
    {{181.509, -82.602, 260.156}, 184.393, -131.718, -11.894},
}};

const SlotPlacement RankSlot = {{69.846, -125.146, 223.304}, 20.74, -9.085, 1.325, 0.05175};

Affine Placement(const SlotPlacement& slot) {
    return PreviewPlacement(slot.position, slot.pitch, slot.roll, slot.turn, slot.scale);
}

namespace {

// The tunic's shape by height, a smooth curve through the keys.
constexpr SectionKey SectionKeys[] = {
    {-300, 188, 124, 122, 2.3}, {-220, 190, 124, 122, 2.3}, {-140, 183, 120, 117, 2.25},
    {-85, 175, 116, 112, 2.2},  {0, 183, 121, 114, 2.2},    {90, 197, 130, 118, 2.3},
    {160, 206, 134, 120, 2.35}, {223, 210, 128, 120, 2.4},  {260, 210, 118, 117, 2.5},
    {282, 206, 110, 112, 2.6},  {300, 200, 100, 106, 2.6},
};

} // namespace

TunicSurface::TunicSurface() : Tunic(SectionKeys, ProfileCurve::CatmullRom, {68, 8, 62, 343, 16}) {}

Vec3 TunicSurface::section(double u, double z) const {
    const Section measures = sectionAt(z);
    const Vec3 p = measures.point(u, z);
    const double a = measures.halfWidth, th = 2 * Pi * u;
    // The cloth gathers in soft folds where the belt draws it in, more above than below.
    const double fromBelt = z - (-87);
    const double gather = fromBelt > 0 ? std::exp(-std::pow(fromBelt / 55, 2)) * 1.6
                                       : std::exp(-std::pow(fromBelt / 35, 2)) * 1.1;
    const double fold =
        gather * SmoothStep(16, 34, std::abs(fromBelt)) * std::sin(th * 16 + 0.7 * std::sin(th * 3));
    const Vec3 outward = Vec3{p.x / (a * a), p.y / std::pow(measures.depth(u), 2), 0}.normalized();
    return p + outward * fold;
}

Vec3 TunicSurface::overShoulders(double u, double t) const {
    // The surface rounds over the shoulders to the neck seam (a cubic that leaves the shoulder
    // ring along the tunic's own slope and meets the neck nearly level).
    const Vec3 p0 = section(u, ShoulderZ), p1 = neckPoint(u);
    const double rise = p1.z - p0.z;
    const Vec3 slope = p0 - section(u, ShoulderZ - 1);
    const Vec3 d0 = slope * (1.25 * rise);
    Vec3 across = p1 - p0;
    across.z = 0;
    const Vec3 d1 = across * 1.1 + Vec3{0, 0, 0.25 * across.length()};
    const double t2 = t * t, t3 = t2 * t;
    return p0 * (2 * t3 - 3 * t2 + 1) + d0 * (t3 - 2 * t2 + t) + p1 * (-2 * t3 + 3 * t2) + d1 * (t3 - t2);
}

double TunicSurface::distanceAlong(const Vec3& origin, const Vec3& dir) const {
    // Inside the tunic when nearer the axis than the tunic's section in the same direction.
    auto inside = [&](const Vec3& p) {
        if (p.z > ShoulderZ || p.z < HemZ)
            return false;
        double best = 0, bestErr = 1e9;
        for (int i = 0; i < 720; ++i) {
            const double u = i / 720.0;
            const Vec3 s = section(u, p.z);
            const double err = std::abs(std::remainder(std::atan2(s.y, s.x) - std::atan2(p.y, p.x), 2 * Pi));
            if (err < bestErr) {
                bestErr = err;
                best = u;
            }
        }
        const Vec3 s = section(best, p.z);
        return std::hypot(p.x, p.y) < std::hypot(s.x, s.y);
    };
    const Vec3 d = dir.normalized();
    double lo = 0, hi = 0;
    if (inside(origin))
        return 0;
    for (hi = 0.5; hi < 200 && !inside(origin + d * hi); hi += 0.5)
        lo = hi;
    for (int i = 0; i < 30; ++i) {
        const double mid = (lo + hi) / 2;
        (inside(origin + d * mid) ? hi : lo) = mid;
    }
    return (lo + hi) / 2;
}

namespace {

enum UniformMaterial { Cloth, Leather, Metal, Shade, Tan };

// The uniform's materials in file order: the cloth (its colour set by the detail level), the
// black patent leather of the belt, the metal of buttons and buckle, the veil in the openings and
// the tan lining.
std::vector<Material> UniformMaterials() {
    return {
        ClothMaterial("cloth", 0x2F382F),
        PatentLeatherMaterial("leather"),
        MakeMaterial("metal", 0x505050, 0x505050, 0x909090, 0.5),
        ShadeMaterial("shade"),
        MatteMaterial("tan", 0x526F8F),
    };
}

// A domed button standing on a surface point.
Mesh Button(double radius) {
    return DomedButton(radius, {{1, -1.0}, {1, 0.9}, {0.92, 1.9}, {0.7, 2.7}, {0.38, 3.15}, {0, 3.3}}, 14,
                       Metal);
}

void AddCollar(Mesh& cloth, Mesh& lining, Mesh& shade, const TunicSurface& tunic) {
    constexpr int columns = 96;
    constexpr double gap = 0.011, height = 44, thickness = 4;
    const Vec3 centre = tunic.neckCentre();
    std::vector<Ring> outer, inner;
    std::vector<std::vector<Vec3>> columnsOuter;
    for (int i = 0; i <= columns; ++i) {
        const double u = 0.75 + gap + (1 - 2 * gap) * i / columns;
        Vec3 base = tunic.neckPoint(u) + Vec3{0, 0, -4};
        Vec3 radial = base - Vec3{centre.x, centre.y, base.z};
        const double r = radial.length();
        radial = radial / r;
        // The collar leans slightly in towards the neck and its front corners are rounded off.
        const double front = std::max(0.0, 1 - std::abs(std::fmod(u, 1.0) - 0.75) / 0.06);
        const double h = height - 10 * std::pow(front, 3);
        const Vec3 top = Vec3{centre.x, centre.y, base.z} + radial * (r - 4) + Vec3{0, 0, h};
        const Vec3 topIn = top - radial * thickness;
        std::vector<Vec3> c;
        c.push_back(base);
        c.push_back(Lerp(base, top, 0.35));
        c.push_back(Lerp(base, top, 0.7));
        c.push_back(top);
        const Vec3 mid = (top + topIn) / 2;
        for (int k = 1; k < 4; ++k) {
            const double a = Radians(45.0 * k);
            c.push_back(mid + radial * (thickness / 2 * std::cos(a)) +
                        Vec3{0, 0, thickness / 2 * std::sin(a) * 1.1});
        }
        c.push_back(topIn);
        columnsOuter.push_back(c);
    }
    // Rows of the outer band (base to the inner top edge) in cloth, the inside in lining.
    for (size_t k = 0; k < columnsOuter[0].size(); ++k) {
        Ring row;
        for (const auto& c : columnsOuter)
            row.push_back(c[k]);
        outer.push_back(row);
    }
    for (int k = 0; k < 3; ++k) {
        Ring row;
        for (size_t i = 0; i < columnsOuter.size(); ++i) {
            const Vec3 topIn = columnsOuter[i].back();
            const Vec3 base = columnsOuter[i][0];
            Vec3 radial = base - Vec3{centre.x, centre.y, base.z};
            radial = radial.normalized();
            const Vec3 baseIn = base - radial * thickness + Vec3{0, 0, 2};
            row.push_back(Lerp(topIn, baseIn, k / 2.0));
        }
        inner.push_back(row);
    }
    const IndexGrid og = AddGrid(cloth, outer, false, Cloth);
    const IndexGrid ig = AddGrid(lining, inner, false, Tan);
    // The two ends of the collar at the front closure.
    for (int end = 0; end < 2; ++end) {
        const size_t i = end == 0 ? 0 : columnsOuter.size() - 1;
        std::vector<int> ring;
        for (const auto& row : og)
            ring.push_back(row[i]);
        ring.push_back(cloth.add(lining.points[ig[2][i]]));
        const Vec3 along = columnsOuter[end == 0 ? 1 : i - 1][0] - columnsOuter[i][0];
        AddCapFacing(cloth, ring, -along, Cloth);
    }
    AddNeckVeil(shade, tunic, 6, 349, Shade);
}

void AddSleeve(Mesh& cloth, Mesh& lining, Mesh& shade, double side) {
    const std::vector<Vec3> controls = {{168, 8, 208}, {210, 8, 222}, {238, 11, 172},   {248, 15, 92},
                                        {252, 17, 8},  {250, 7, -80}, {244, -14, -168}, {238, -32, -236}};
    const std::vector<Affine> frames = SleeveFrames(controls, 5, side);
    const size_t n = frames.size();
    auto radius = [&](size_t i) {
        const double s = static_cast<double>(i) / (n - 1);
        if (s < 0.12)
            return Lerp(59.0, 56.0, s / 0.12);
        if (s < 0.55)
            return Lerp(56.0, 48.0, (s - 0.12) / 0.43);
        return Lerp(48.0, 41.0, (s - 0.55) / 0.45);
    };
    constexpr int segments = 32;
    auto ring = [&](const Affine& f, double r, double along, double elbow) {
        Ring out;
        for (int k = 0; k < segments; ++k) {
            const double a = 2 * Pi * k / segments;
            // Soft creases round the elbow and over the forearm.
            const double creases = 0.045 * std::exp(-std::pow((elbow - 0.5) / 0.08, 2)) +
                                   0.02 * std::exp(-std::pow((elbow - 0.8) / 0.1, 2));
            const double rr = r * (1 + creases * std::sin(5 * a + 9 * elbow));
            out.push_back(f.point({rr * std::cos(a), rr * std::sin(a) * 1.04, along}));
        }
        return out;
    };
    std::vector<Ring> rows;
    for (size_t i = 0; i < n; ++i)
        rows.push_back(ring(frames[i], radius(i), 0, static_cast<double>(i) / (n - 1)));
    const double rEnd = radius(n - 1);
    rows.push_back(ring(frames[n - 1], rEnd - 1.5, 1.8, 1));
    rows.push_back(ring(frames[n - 1], rEnd - 3.0, 0, 1));
    Mesh sleeve;
    AddGrid(sleeve, rows, true, Cloth);
    cloth.append(sleeve);
    lining.append(CuffInside(
        shade, [&](double along) { return ring(frames[n - 1], rEnd - 3.0, along, 1); }, 15.0,
        frames[n - 1].point({0, 0, -45}), Tan, Shade));
}

} // namespace

CylinderPad CylinderPadFor(int pair) {
    const TunicSurface tunic;
    const SlotPlacement& a = CylinderSlots[pair * 2];
    const SlotPlacement& b = CylinderSlots[pair * 2 + 1];
    CylinderPad pad{std::min(a.position.x, b.position.x) - 12, std::max(a.position.x, b.position.x) + 12, 204,
                    254, 0};
    // Every part of both cylinders below the pad's upper edge lies inside the pad, however the
    // slot tilts the cylinder away from the chest: the cloth over it stands 1.5 proud of it.
    for (const SlotPlacement* slot : {&a, &b}) {
        const Affine f = Placement(*slot);
        pad.thickness = std::max(pad.thickness, tunic.distanceAlong(slot->position, f.ey) + 6);
        for (double z = -31; z <= 45; z += 1)
            for (int k = 0; k < 24; ++k) {
                const double angle = 2 * Pi * k / 24;
                const Vec3 p = f.point({4.8 * std::cos(angle), 4.8 * std::sin(angle), z});
                if (p.z >= pad.z1)
                    continue;
                pad.z0 = std::min(pad.z0, p.z - 6);
                pad.x0 = std::min(pad.x0, p.x - 6);
                pad.x1 = std::max(pad.x1, p.x + 6);
                const double v = tunic.vAtFrontHeight(p.z), u = tunic.uAtFrontX(p.x, v);
                pad.thickness = std::max(pad.thickness, Dot(p - tunic.point(u, v), tunic.normal(u, v)) + 1.5);
            }
    }
    return pad;
}

Model BuildDutyUniform() {
    const TunicSurface tunic;
    Mesh cloth, leather, shade, lining;
    // Rows about 9 units apart up the tunic, closer over the shoulders.
    AddTunicCloth(cloth, tunic, {88, 64, 14, 3.0, 28, 1.5, -1.8}, Cloth);
    AddCollar(cloth, lining, shade, tunic);
    AddSleeve(cloth, lining, shade, 1);
    AddSleeve(cloth, lining, shade, -1);
    for (double side : {-1.0, 1.0})
        AddTrouserLeg(cloth, {-560, 34.0, 10, 36, 90, 6, 80, 88, 90, 100}, side, Cloth);

    const double belowShoulder = TunicSurface::ShoulderV - 0.002;
    auto frontUV = [&](double x, double z) {
        const double v = std::min(tunic.vAtFrontHeight(z), belowShoulder + (z > 280 ? 1 : 0));
        return std::pair{tunic.uAtFrontX(x, v), v};
    };
    // Front closure: the overlapping edge runs down the front, a little to the wearer's right.
    const double vHem = tunic.vAtFrontHeight(-296), vTop = 0.985;
    AddLayer(cloth,
             OnBody(tunic,
                    [&](double s, double t) {
                        const double v = Lerp(vHem, vTop, t);
                        return std::pair{tunic.uAtFrontX(Lerp(-22.0, 10.0, s), v), v};
                    }),
             {4, 70, false, 0.06, 0.004, 2.2}, Cloth);
    // Code-cylinder pads on both breasts: deep enough to hold the cylinders, whose caps stand out
    // above their upper edge.
    for (int pair = 0; pair < 2; ++pair) {
        const CylinderPad pad = CylinderPadFor(pair);
        AddLayer(cloth,
                 OnBody(tunic,
                        [&](double s, double t) {
                            const double v = tunic.vAtFrontHeight(Lerp(pad.z0, pad.z1, t));
                            return std::pair{tunic.uAtFrontX(Lerp(pad.x0, pad.x1, s), v), v};
                        }),
                 {6, 10, false, 0.05, 0.04, pad.thickness}, Cloth);
    }
    // Hip pocket flaps, each with a button.
    Mesh metal;
    for (double side : {-1.0, 1.0}) {
        const double x0 = side * 42, x1 = side * 150;
        AddLayer(
            cloth,
            OnBody(tunic,
                   [&](double s, double t) {
                       const double v = tunic.vAtFrontHeight(Lerp(-176.0, -130.0, t) +
                                                             8 * std::pow(2 * s - 1, 2) * (1 - t));
                       return std::pair{tunic.uAtFrontX(Lerp(std::min(x0, x1), std::max(x0, x1), s), v), v};
                   }),
            {10, 5, false, 0.015, 0.05, 3.0}, Cloth);
        const auto [u, v] = frontUV(side * 96, -165);
        metal.append(Button(7.5),
                     SurfaceFrame(tunic.point(u, v) + tunic.normal(u, v) * 3.0, tunic.normal(u, v)));
    }
    // Shoulder straps from the shoulder point to the collar, buttoned at the collar end.
    for (double uc : {0.0, 0.5}) {
        const double v0 = TunicSurface::ShoulderV + (1 - TunicSurface::ShoulderV) * 0.08;
        const double v1 = TunicSurface::ShoulderV + (1 - TunicSurface::ShoulderV) * 0.86;
        AddLayer(cloth,
                 OnBody(tunic,
                        [&](double s, double t) {
                            return std::pair{uc + 0.021 * (2 * s - 1), Lerp(v0, v1, t)};
                        }),
                 {4, 14, false, 0.08, 0.02, 3.0}, Cloth);
        const double vb = Lerp(v0, v1, 0.82);
        metal.append(Button(6.5),
                     SurfaceFrame(tunic.point(uc, vb) + tunic.normal(uc, vb) * 2.6, tunic.normal(uc, vb)));
    }
    // Buttons down the closure.
    for (double z : {292.0, 214.0, 136.0, 58.0, -20.0, -190.0, -262.0}) {
        const auto [u, v] = frontUV(-6, z);
        metal.append(Button(6.0),
                     SurfaceFrame(tunic.point(u, v) + tunic.normal(u, v) * 2.0, tunic.normal(u, v)));
    }
    // Belt round the waist with its buckle in front.
    const Affine buckle = AddBelt(leather, tunic, {-108, -66, 88, 0.06, 4.0, 1.0}, Leather);
    AddBuckle(metal, buckle, {{34, 24, 3.2}, 2.4, 3, 1.5}, {{25, 15, 1.6}, 1.2, 2, 5.2}, Metal);
    leather.append(metal);

    Model model;
    model.materials = UniformMaterials();
    model.objects = {{"d1_tunic", cloth}, {"d2_belt", leather}, {"d3_shade", shade}, {"d4_lining", lining}};
    return model;
}

Model BuildCodeCylinder(int kind) {
    if (kind != 1 && kind != 2)
        throw std::invalid_argument("code cylinder kind must be 1 or 2");
    // The cylinders also bring the plain "blue" and "red" with which the duty designer blanks the
    // empty places of a rank plate: the cylinders are the duty uniform's own meshes.
    enum { PlainBlue, CapMaterial, BodyMaterial, PlainRed };
    Mesh mesh;
    constexpr int segments = 24;
    constexpr double r = 4.4;
    if (kind == 1) {
        // Black cap over a bright tube with one dark band.
        mesh.append(Lathe({{0, -31},
                           {2.2, -30.8},
                           {3.8, -30.1},
                           {4.6, -28.8},
                           {4.75, -27},
                           {4.75, -21.6},
                           {4.5, -21},
                           {r - 0.4, -21}},
                          segments, CapMaterial));
        mesh.append(Lathe({{r - 0.6, -14}, {r + 0.15, -13.6}, {r + 0.15, -11.4}, {r - 0.6, -11}}, segments,
                          CapMaterial));
        mesh.append(
            Lathe({{r - 0.6, -21.4}, {r, -20.8}, {r, 44}, {r - 0.6, 45}, {0, 45}}, segments, BodyMaterial));
    } else {
        // Bright tube with a domed end and two dark rings below it.
        mesh.append(Lathe({{r - 0.5, -25.6}, {r + 0.2, -25.2}, {r + 0.2, -22.8}, {r - 0.5, -22.4}}, segments,
                          CapMaterial));
        mesh.append(Lathe({{r - 0.5, -18.6}, {r + 0.2, -18.2}, {r + 0.2, -16.8}, {r - 0.5, -16.4}}, segments,
                          CapMaterial));
        mesh.append(Lathe(
            {{0, -32}, {1.8, -31.8}, {3.2, -31.2}, {4.1, -30.1}, {r, -28.6}, {r, 44}, {r - 0.6, 45}, {0, 45}},
            segments, BodyMaterial));
    }
    // The cap's faces first, so that the file names the materials in the order it uses them.
    std::stable_sort(mesh.triangles.begin(), mesh.triangles.end(),
                     [](const Triangle& a, const Triangle& b) { return a.material < b.material; });
    Model model;
    const std::vector<Material> uniform = UniformMaterials();
    model.materials = {MatteMaterial("blue", 0x401408), uniform[Leather], uniform[Metal],
                       MatteMaterial("red", 0x060C40)};
    model.objects = {{"c" + std::to_string(kind) + "_cyl", mesh}};
    return model;
}

PlateLayout RankPlateLayout(int plate) {
    switch (plate) {
    case 22:
        return {22, 2, 0, 3};
    case 23:
        return {23, 4, 0, 4};
    case 24:
        return {24, 6, 0, 5};
    case 25:
        return {25, 6, 2, 8};
    case 26:
        return {26, 6, 4, 9};
    default:
        throw std::invalid_argument("rank plates are numbered 22 to 26");
    }
}

std::vector<int> PlaceObjectsLeftToRight(const PlateLayout& layout, int row) {
    const int first = row == 0 ? 2 : 2 + layout.blueTiles;
    const int count = row == 0 ? layout.blueTiles : layout.redTiles;
    // A lower rank blanks places from the plate's first blankable object on, one more per step;
    // those places are the trailing ones of the row, the first blanked at its right-hand end.
    std::vector<int> order;
    for (int k = 0; k < count; ++k)
        if (first + k < layout.firstBlankObject)
            order.push_back(first + k);
    for (int k = count - 1; k >= 0; --k)
        if (first + k >= layout.firstBlankObject)
            order.push_back(first + k);
    return order;
}

Model BuildRankPlate(int plate) {
    const PlateLayout layout = RankPlateLayout(plate);
    enum { BluePlace, Metal, RankBlue, RankRed, RedPlace };
    // Sizes in millimetres; the mesh is stored 1 / 0.05175 times larger, as the designer scales it.
    constexpr double tile = 6.2, gap = 2.4, margin = 4.0, thick = 2.4, rowGap = 2.6;
    const int columns = std::max(layout.blueTiles, layout.redTiles);
    const int rowsCount = layout.redTiles > 0 ? 2 : 1;
    const double width = 2 * margin + columns * tile + (columns - 1) * gap;
    const double height = 2 * margin + rowsCount * tile + (rowsCount - 1) * rowGap;
    // Plate mesh: x across, z up, the face towards -y, the back at y = 0.
    auto box = [](const Vec3& centre, const Vec3& half, double radius, int steps, int material) {
        Mesh m = RoundedBox(half, radius, steps, material);
        m.transform(Affine::Translation(centre));
        return m;
    };
    const int objectCount = 2 + layout.blueTiles + layout.redTiles;
    std::vector<Mesh> objects(objectCount);
    // 0: the plate with its raised rim and the pins at its back, all of one metal.
    Mesh& body = objects[0];
    body.append(
        box({0, -(thick - 0.6) / 2 - 0.6, 0}, {width / 2, (thick - 0.6) / 2, height / 2}, 0.9, 3, Metal));
    body.append(box({0, -0.35, 0}, {width / 2 + 0.7, 0.35, height / 2 + 0.7}, 0.3, 2, Metal));
    for (double sx : {-1.0, 1.0})
        for (double sz : {-1.0, 1.0}) {
            Mesh pin = Lathe({{0.9, 0}, {0.9, 0.3}, {0.6, 0.6}, {0, 0.7}}, 12, Metal);
            pin.transform(Affine::Frame({1, 0, 0}, {0, 0, 1}, {0, -1, 0},
                                        {sx * (width / 2 - 1.7), -thick, sz * (height / 2 - 1.7)}));
            body.append(pin);
        }
    auto rowZ = [&](int row) { return rowsCount == 1 ? 0.0 : (row == 0 ? 1 : -1) * (tile + rowGap) / 2; };
    // 1: the enamel ground of each row, in the colour an empty place shows.
    for (int row = 0; row < rowsCount; ++row) {
        const int count = row == 0 ? layout.blueTiles : layout.redTiles;
        const double w = count * tile + (count - 1) * gap + 2.0;
        objects[1].append(box({0, -thick - 0.25, rowZ(row)}, {w / 2, 0.35, tile / 2 + 1.0}, 0.3, 2,
                              row == 0 ? RankBlue : RankRed));
    }
    // The places of each row.
    for (int row = 0; row < rowsCount; ++row) {
        const std::vector<int> order = PlaceObjectsLeftToRight(layout, row);
        const int count = static_cast<int>(order.size());
        for (int k = 0; k < count; ++k) {
            const double x = (k - (count - 1) / 2.0) * (tile + gap);
            objects[order[k]] = box({x, -thick - 0.9, rowZ(row)}, {tile / 2, 0.6, tile / 2}, 0.45, 2,
                                    row == 0 ? BluePlace : RedPlace);
        }
    }
    Model model;
    model.materials = RankPlateMaterials();
    const double toMesh = 1.0 / RankSlot.scale;
    for (size_t i = 0; i < objects.size(); ++i) {
        objects[i].transform(Affine::Scaling(toMesh));
        model.objects.push_back({NumberedName("r", i), objects[i]});
    }
    return model;
}

std::vector<Material> RankPlateMaterials() {
    // The colours the dress designer gives the library entries that these names take there:
    // the plate in the gilt metal of the buttons, filled places as polished studs, the enamel
    // grounds (the colours of an empty place) deep blue and red.
    return {
        MakeMaterial("blue_place", 0x202020, 0x505050, 0x909090, 0.5),
        GiltMaterial("metal"),
        EnamelMaterial("rankblue", 0x6E280A),
        EnamelMaterial("rankred", 0x081163),
        EnamelMaterial("red_place", 0x184A90),
    };
}

} // namespace duty
