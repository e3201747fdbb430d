#include "datagen/dress/DressModels.h"

#include "datagen/geometry/Layer.h"
#include "datagen/geometry/Placement.h"

#include <algorithm>
#include <stdexcept>

namespace dress {

using namespace geometry;

// ---------------------------------------------------------------------------------------------
// Places on the chest

const BadgeSeat BadgePlace = {{-52.385, -131.7, 216.306}, 16.477, 7.125, -1.157};

const std::array<PlaqueRow, 5> PlaqueRows = {{
    {{51.32, -131.973, 213.127}, 18.894, 0.351, 7.929},
    {{51.103, -130.444, 217.598}, 18.894, 0.351, 7.929},
    {{50.854, -128.715, 222.033}, 20.895, 0.25, 7.647},
    {{50.592, -126.779, 226.338}, 23.795, 0.265, 7.681},
    {{50.326, -124.832, 230.479}, 25.624, 0.265, 7.681},
}};

Affine PlaqueMap(const PlaqueRow& row, double scale) {
    // A fresh object: Direction (0, 0, 1), Up (0, 1, 0). Each absolute angle set from 0 turns the
    // object counter-clockwise about its current Up (turn), Direction (roll) or Right (pitch).
    Vec3 up{0, 1, 0}, dir{0, 0, 1};
    auto turnAbout = [&](const Vec3& axis, double degrees) {
        const Vec3 a = axis;
        up = Rotate(up, a, degrees);
        dir = Rotate(dir, a, degrees);
    };
    turnAbout(up, row.turn);
    turnAbout(dir, row.roll);
    turnAbout(Cross(dir, up), row.pitch);
    return Affine::Frame(Cross(up, dir) * scale, up * scale, dir * scale, row.position);
}

const std::vector<ChestPlace>& DecorationPlaces() {
    static const std::vector<ChestPlace> places = {
        {"medal ribbon 1 of 1", {51.211, -141.995, 150.247}},
        {"medal ribbon 1 of 4", {15.913, -146.746, 150.253}},
        {"medal ribbon 2 of 4", {39.41, -143.793, 150.253}},
        {"medal ribbon 3 of 4", {62.893, -140.046, 150.297}},
        {"medal ribbon 4 of 4", {86.294, -134.413, 150.292}},
        {"medal ribbon 1 of 3", {27.655, -145.351, 150.246}},
        {"medal ribbon 3 of 3", {74.576, -137.43, 150.248}},
        {"medal ribbon 4 of 5", {39.381, -143.823, 125.443}},
        {"medal ribbon 5 of 5", {62.829, -140.079, 125.443}},
        {"Medal of Honor", {-151.914, -94.575, 189.906}},
        {"Order of the Renegade", {-145.791, -94.901, 128.626}},
        {"honor-guard badge", {-52.385, -131.7, 216.306}},
        {"Imperial Cross", {0, -98.836, 275.902}, true},
        {"Grand Order of the Emperor", {0, -95.824, 279.751}, true},
        {"Imperial Cross beside the Grand Order", {-7.635, -101.603, 278.866}, true},
        {"Grand Order beside the Imperial Cross", {7.397, -95.802, 279.835}, true},
    };
    return places;
}

// ---------------------------------------------------------------------------------------------
// The body

namespace {

// The tunic's cross-section by height; the measures run between the keys without overshoot.
constexpr SectionKey SectionKeys[] = {
    {-300, 178, 118, 116, 2.4},  {-220, 176, 116, 114, 2.4}, {-140, 167, 112, 109, 2.3},
    {-90, 161, 110, 105, 2.3},   {-20, 168, 118, 106, 2.2},  {50, 182, 131, 110, 2.1},
    {125, 193, 145.5, 114, 2.0}, {150, 196, 145, 116, 2.0},  {190, 200, 140, 118, 2.0},
    {216, 203, 134, 119, 2.05},  {232, 204, 126, 119, 2.1},  {258, 206, 109, 118, 2.25},
    {282, 204, 92, 112, 2.4},    {300, 198, 84, 106, 2.5},
};

} // namespace

DressBody::DressBody() : Tunic(SectionKeys, ProfileCurve::Monotone, {70, 6, 62, 341, 15}) {}

Vec3 DressBody::overShoulders(double u, double t) const {
    // Over the shoulders the cloth runs on a cubic Bezier curve from the shoulder ring (leaving
    // along the tunic's own slope) to the neck seam (arriving nearly level).
    const Vec3 p0 = section(u, ShoulderZ), p3 = neckPoint(u);
    const double span = (p3 - p0).length();
    const Vec3 p1 = p0 + (p0 - section(u, ShoulderZ - 6)).normalized() * (0.55 * span);
    const Vec3 centre = neckCentre();
    Vec3 radial{p3.x - centre.x, p3.y - centre.y, 0};
    const Vec3 p2 = p3 + radial.normalized() * (0.5 * span) + Vec3{0, 0, -0.08 * span};
    const double w = 1 - t;
    return p0 * (w * w * w) + p1 * (3 * w * w * t) + p2 * (3 * w * t * t) + p3 * (t * t * t);
}

double DressBody::vAtFrontHeight(double z) const {
    if (z <= ShoulderZ)
        return ShoulderV * (z - HemZ) / (ShoulderZ - HemZ);
    return frontHeightBetween(z, ShoulderV, 1);
}

Vec3 DressBody::frontAt(double x, double z) const {
    const double v = vAtFrontHeight(z);
    return point(uAtFrontX(x, v), v);
}

double DressBody::clearance(const Vec3& p) const {
    return frontAt(p.x, p.z).y - p.y;
}

// ---------------------------------------------------------------------------------------------
// The collar

Vec3 DressCollar::point(double s, double h, double out) const {
    const double u = 0.75 + Gap + (1 - 2 * Gap) * s;
    const Vec3 base = body.neckPoint(u) + Vec3{0, 0, -3}, centre = body.neckCentre();
    Vec3 radial{base.x - centre.x, base.y - centre.y, 0};
    const double r = radial.length();
    radial = radial / r;
    // The front corners are rounded off; the collar leans in a little towards the neck.
    const double edge = std::min(s, 1 - s);
    const double corner = std::max(0.0, 1 - edge / 0.045);
    const double height = Height - 9 * corner * corner * corner;
    const Vec3 top = Vec3{centre.x, centre.y, base.z} + radial * (r - 5) + Vec3{0, 0, height};
    const Vec3 p = Lerp(base, top, h);
    return out == 0 ? p : p + normal(s, h) * out;
}

Vec3 DressCollar::normal(double s, double h) const {
    const double d = 1e-4;
    const Vec3 ps = point(std::min(s + d, 1.0), h) - point(std::max(s - d, 0.0), h);
    const Vec3 ph = point(s, std::min(h + d, 1.0)) - point(s, std::max(h - d, 0.0));
    return Cross(ps, ph).normalized();
}

// ---------------------------------------------------------------------------------------------
// Materials

namespace {

enum DressMaterial { Cloth, Dark, Facing, Metal, Piping, Shade, TexEmblem, TexPatch, TexStripes };
enum BadgeMaterial { BadgeBronze, BadgeSilver, BadgeSurround, BadgePicture };
enum CollarMaterial { CollarTab, CollarGold, CollarInsignia, CommodorePiece, PilotPiece, WingEnamel };
enum PadMaterial { PadBraid, PadCloth, PadMetal, PadPiping };

} // namespace

std::vector<Material> DressMaterials() {
    // Entries 0..8 of the designer's library: the cloth (its colour set by rank), the black patent
    // belt, the grey facing inside collar and cuffs, the gilt buttons and buckle, the piping in
    // the trim colour, the veil in the openings, the emblem, squadron patch and cuff stripes.
    return {
        ClothMaterial("cloth", 0x1C1C1C),
        PatentLeatherMaterial("dark"),
        MakeMaterial("facing", 0x202020, 0x505050, 0x000000, 0),
        GiltMaterial("metal"),
        MatteMaterial("piping", 0x101010),
        ShadeMaterial("shade"),
        MatteMaterial("tex_emblem", 0x0C73A1),
        MatteMaterial("tex_patch", 0xFFFFFF),
        MakeMaterial("tex_stripes", 0x000000, 0x54B3F6, 0x000000, 1.0),
    };
}

std::vector<Material> BadgeMaterials() {
    // Entries 13..16: the three metals of the honor guard's tiers (bronze, silver; gold comes with
    // the collar), the gilt surround, and the rank's picture.
    return {
        MakeMaterial("bronze", 0x000000, 0x004A7A, 0x606060, 0.5),
        MakeMaterial("silver", 0x202020, 0x747474, 0x909090, 0.5),
        GiltMaterial("surround"),
        MatteMaterial("tex_badge", 0xFFFFFF),
    };
}

std::vector<Material> CollarMaterials() {
    // Entries 17..22: the command tab's picture, gold, the wing numerals, the Commodore's and the
    // pilots' pieces in the ship's colour, the dark enamel behind the numerals.
    return {
        MatteMaterial("collar_tab", 0x0C73A1),
        MakeMaterial("gold", 0x000000, 0x0C73A1, 0x707070, 0.5),
        MakeMaterial("insignia", 0x000000, 0x0C73A1, 0x808080, 0.5),
        MatteMaterial("piece_commodore", 0x2F382F),
        MatteMaterial("piece_pilot", 0x2F382F),
        EnamelMaterial("wing_enamel", 0x140C0C),
    };
}

std::vector<Material> PadMaterials() {
    const std::vector<Material> dress = DressMaterials();
    return {MatteMaterial("braid", 0x1C6391), dress[Cloth], dress[Metal], dress[Piping]};
}

// ---------------------------------------------------------------------------------------------
// Building blocks

namespace {

// The border of a piece sewn on the dress sinks this far below the cloth.
constexpr double BorderDip = 0.8;

// A round cord along a path (piping, braid), its ends closed.
Mesh Cord(const std::vector<Vec3>& path, double radius, int material, const Vec3& startNormal = {0, 0, 1}) {
    return Sweep(path, EllipseOutline(radius, radius, 8), {}, startNormal, true, material);
}

// A domed button standing on a surface point, facing along `n`.
Mesh Button(const Vec3& at, const Vec3& n, double radius, int material) {
    Mesh b = DomedButton(radius, {{1, -1.0}, {1, 0.8}, {0.94, 1.7}, {0.74, 2.6}, {0.42, 3.1}, {0, 3.25}}, 16,
                         material);
    // A ring of small beads round the dome: the pattern of a gilt dress button.
    for (int k = 0; k < 10; ++k) {
        const double a = 2 * Pi * k / 10;
        // A bead is a pixel or two across even in a render: a six-sided dome is round enough.
        Mesh bead = Lathe({{0.55, -0.4}, {0.45, 0.15}, {0, 0.4}}, 6, material);
        bead.transform(Affine::Translation({radius * 0.62 * std::cos(a), radius * 0.62 * std::sin(a), 2.55}));
        b.append(bead);
    }
    b.transform(SurfaceFrame(at, n));
    return b;
}

// A sleeve: a tube along a bent arm from the shoulder to the wrist.
class Sleeve {
public:
    explicit Sleeve(double side) : m_side(side) {
        const std::vector<Vec3> controls = {{166, 10, 252},   {210, 10, 247},  {236, 12, 192},
                                            {247, 14, 112},   {251, 14, 24},   {249, 3, -66},
                                            {243, -16, -146}, {237, -32, -220}};
        m_frames = SleeveFrames(controls, 8, side);
    }
    // t in 0..1 along the arm.
    Affine frame(double t) const {
        const double f = std::clamp(t, 0.0, 1.0) * (m_frames.size() - 1);
        const size_t i = std::min(static_cast<size_t>(f), m_frames.size() - 2);
        const double w = f - i;
        const Affine &a = m_frames[i], &b = m_frames[i + 1];
        return Affine::Frame(Lerp(a.ex, b.ex, w).normalized(), Lerp(a.ey, b.ey, w).normalized(),
                             Lerp(a.ez, b.ez, w).normalized(), Lerp(a.origin, b.origin, w));
    }
    double radius(double t) const {
        double r = t < 0.12
                       ? Lerp(61.0, 56.0, t / 0.12)
                       : (t < 0.6 ? Lerp(56.0, 47.5, (t - 0.12) / 0.48) : Lerp(47.5, 42.0, (t - 0.6) / 0.4));
        // The cuff is a turned band, a little fuller than the forearm.
        return r + 1.6 * SmoothStep(CuffTop - 0.01, CuffTop + 0.005, t);
    }
    // The angle round the arm that faces outwards (away from the body).
    double outwardAngle(double t) const {
        const Affine f = frame(t);
        const Vec3 out{m_side, 0, 0};
        return std::atan2(Dot(f.ey, out), Dot(f.ex, out));
    }
    Vec3 point(double t, double angle, double out = 0) const {
        const Affine f = frame(t);
        const double r = radius(t) + out;
        // Soft creases round the elbow.
        const double crease = 0.035 * std::exp(-std::pow((t - 0.52) / 0.07, 2)) * std::sin(5 * angle + 9 * t);
        return f.point({r * (1 + crease) * std::cos(angle), r * (1 + crease) * std::sin(angle) * 1.04, 0});
    }
    Vec3 normal(double t, double angle) const {
        const Affine f = frame(t);
        return f.vector({std::cos(angle), std::sin(angle), 0}).normalized();
    }
    static constexpr double CuffTop = 0.86;

private:
    double m_side;
    std::vector<Affine> m_frames;
};

// Where the sleeve's rings lie along the arm: close together round the shoulder, where the arm
// bends, and at the cuff's turned edge; far apart down the straight arm, where closer rings
// would add triangles to the preview and nothing to the shape.
std::vector<double> SleeveRows() {
    std::vector<double> rows;
    for (int j = 0; j < 10; ++j)
        rows.push_back(0.015 * j);
    for (int j = 0; j <= 30; ++j)
        rows.push_back(Lerp(0.15, 1.0, j / 30.0));
    for (double t :
         {Sleeve::CuffTop - 0.012, Sleeve::CuffTop - 0.004, Sleeve::CuffTop + 0.002, Sleeve::CuffTop + 0.006})
        rows.push_back(t);
    std::sort(rows.begin(), rows.end());
    return rows;
}

void AddSleeve(Mesh& cloth, Mesh& shade, Mesh& stripes, Mesh& patch, double side) {
    const Sleeve sleeve(side);
    constexpr int segments = 40;
    std::vector<Ring> grid;
    for (const double t : SleeveRows()) {
        Ring ring;
        for (int k = 0; k < segments; ++k)
            ring.push_back(sleeve.point(t, 2 * Pi * k / segments));
        grid.push_back(ring);
    }
    // The cuff's edge turns in, then the facing runs inside.
    const Affine end = sleeve.frame(1);
    const double rEnd = sleeve.radius(1);
    auto endRing = [&](double r, double along, double scaleY) {
        Ring ring;
        for (int k = 0; k < segments; ++k) {
            const double a = 2 * Pi * k / segments;
            ring.push_back(end.point({r * std::cos(a), r * std::sin(a) * scaleY, along}));
        }
        return ring;
    };
    grid.push_back(endRing(rEnd - 1.4, 1.6, 1.04));
    grid.push_back(endRing(rEnd - 3.0, 0, 1.04));
    AddGrid(cloth, grid, true, Cloth);
    cloth.append(CuffInside(
        shade, [&](double along) { return endRing(rEnd - 3.0, along, 1.04); }, 14.0, end.point({0, 0, -40}),
        Facing, Shade));

    // Piping round the top of the cuff.
    std::vector<Vec3> ring;
    for (int k = 0; k <= segments; ++k)
        ring.push_back(sleeve.point(Sleeve::CuffTop, 2 * Pi * k / segments, 0.6));
    cloth.append(Cord(ring, 1.3, Piping, sleeve.frame(Sleeve::CuffTop).ez));

    // Cuff stripes: a band round the cuff below the piping, the picture's rows across it.
    AddLayer(
        stripes,
        [&](double s, double t) {
            const double a = 2 * Pi * s;
            const double along = Lerp(0.975, Sleeve::CuffTop + 0.012, t);
            return std::pair{sleeve.point(along, a), sleeve.normal(along, a)};
        },
        {segments, 6, true, 0, 0.02, 0.5, BorderDip, true}, TexStripes);

    // The squadron patch on the left upper sleeve, facing outwards.
    if (side > 0) {
        const double t0 = 0.16, t1 = 0.30;
        const double centre = sleeve.outwardAngle((t0 + t1) / 2);
        const double halfWidth = 36.0 / sleeve.radius((t0 + t1) / 2);
        // The picture reads from the wearer's front to his back, as one sees it from his left.
        const double mid = (t0 + t1) / 2;
        const double across =
            (sleeve.point(mid, centre + 0.01) - sleeve.point(mid, centre - 0.01)).y > 0 ? 1 : -1;
        AddLayer(
            patch,
            [&](double s, double t) {
                // s across the arm (from the front to the back), t down the arm.
                const double a = centre + halfWidth * (2 * s - 1) * across;
                const double along = Lerp(t1, t0, t);
                return std::pair{sleeve.point(along, a), sleeve.normal(along, a)};
            },
            {8, 8, false, 0.01, 0.01, 1.0, BorderDip, true}, TexPatch);
    }
}

void AddCollarCloth(Mesh& cloth, Mesh& shade, const DressBody& body) {
    const DressCollar collar;
    constexpr int columns = 120;
    constexpr double thickness = 4;
    std::vector<Ring> outer, inner;
    for (int k = 0; k <= 5; ++k) {
        Ring row;
        for (int i = 0; i <= columns; ++i)
            row.push_back(collar.point(static_cast<double>(i) / columns, k / 5.0));
        outer.push_back(row);
    }
    // Over the top edge and down the inside.
    for (int k = 0; k <= 4; ++k) {
        Ring row;
        for (int i = 0; i <= columns; ++i) {
            const double s = static_cast<double>(i) / columns;
            const Vec3 n = collar.normal(s, 1);
            const double h = 1 - k / 4.0 * 0.95;
            row.push_back(collar.point(s, h) - n * thickness + Vec3{0, 0, k == 0 ? 1.2 : 0});
        }
        inner.push_back(row);
    }
    const IndexGrid og = AddGrid(cloth, outer, false, Cloth);
    Mesh facing;
    const IndexGrid ig = AddGrid(facing, inner, false, Facing);
    facing.flip();
    // The rounded top edge joins outside and inside.
    for (size_t i = 0; i + 1 < og.back().size(); ++i) {
        const int a = og.back()[i], b = og.back()[i + 1];
        const int c = cloth.add(facing.points[ig[0][i + 1]]), d = cloth.add(facing.points[ig[0][i]]);
        cloth.quad(a, b, c, d, Cloth);
    }
    // The front ends of the collar.
    for (int end = 0; end < 2; ++end) {
        const size_t i = end == 0 ? 0 : og[0].size() - 1;
        std::vector<int> ring;
        for (const auto& row : og)
            ring.push_back(row[i]);
        for (const auto& row : ig)
            ring.push_back(cloth.add(facing.points[row[i]]));
        const Vec3 along = cloth.points[og[0][end == 0 ? 1 : i - 1]] - cloth.points[og[0][i]];
        AddCapFacing(cloth, ring, -along, Cloth);
    }
    cloth.append(facing);
    // Piping along the top edge and down both front edges.
    std::vector<Vec3> edge;
    for (int k = 5; k >= 1; --k)
        edge.push_back(collar.point(0, k / 5.0, 0.4));
    for (int i = 0; i <= columns; ++i)
        edge.push_back(collar.point(static_cast<double>(i) / columns, 1, 0.3) + Vec3{0, 0, 0.4});
    for (int k = 4; k >= 0; --k)
        edge.push_back(collar.point(1, k / 5.0 + 0.02, 0.4));
    cloth.append(Cord(edge, 1.4, Piping, {0, -1, 0}));
    AddNeckVeil(shade, body, 8, 350, Shade);
}

void AddTrousers(Mesh& cloth) {
    constexpr TrouserLegs legs{-600, 30.0, 12, 40, 88, 6, 78, 90, 86, 100};
    for (double side : {-1.0, 1.0}) {
        AddTrouserLeg(cloth, legs, side, Cloth);
        // The stripe down the outer seam.
        Mesh stripe;
        for (int j = 0; j < legs.rows; ++j) {
            const double z0 = legs.z(j), z1 = z0 + legs.rowHeight, t0 = legs.along(j), t1 = legs.along(j + 1);
            auto at = [&](double z, double t, double a) {
                const double rx = legs.radiusX(t) + 0.5, ry = legs.radiusY(t) + 0.5;
                return Vec3{side * (legs.legX + rx * std::cos(a)), legs.legY + ry * std::sin(a), z};
            };
            const double w = 0.07;
            const int a = stripe.add(at(z0, t0, -w)), b = stripe.add(at(z0, t0, w));
            const int c = stripe.add(at(z1, t1, w)), d = stripe.add(at(z1, t1, -w));
            if (side > 0)
                stripe.quad(a, b, c, d, Piping);
            else
                stripe.quad(b, a, d, c, Piping);
        }
        cloth.append(stripe);
    }
}

} // namespace

Model BuildDressUniform() {
    const DressBody body;
    Mesh tunic, collar, sleeves, trousers, belt, buttons, shade, patch, stripes;
    // Rows about 16 mm apart up the gently curved body, closer where the shoulder rounds to the neck.
    // Darts from the chest to the waist give the tunic its tailored shape.
    AddTunicCloth(tunic, body, {104, 36, 12, 3.0, 30, 1.6, -2}, Cloth, [&](double u, double v) {
        Vec3 p = body.point(u, v);
        for (double dart : {0.655, 0.845}) {
            const double d = std::remainder(u - dart, 1.0) / 0.006;
            const double fade = std::exp(-std::pow((p.z + 20) / 110, 2));
            p -= body.normal(u, v) * (0.9 * std::exp(-d * d) * fade);
        }
        return p;
    });
    AddCollarCloth(collar, shade, body);
    AddSleeve(sleeves, shade, stripes, patch, 1);
    AddSleeve(sleeves, shade, stripes, patch, -1);
    AddTrousers(trousers);

    // The front edge of the closure, piped, from the collar to the hem, a little to the wearer's
    // right of the buttons.
    {
        std::vector<Vec3> edge;
        for (int k = 0; k <= 60; ++k) {
            const double v = Lerp(0.004, 0.985, k / 60.0);
            const double u = body.uAtFrontX(-15 + 8 * SmoothStep(0.9, 0.985, v), v);
            edge.push_back(body.point(u, v) + body.normal(u, v) * 1.0);
        }
        tunic.append(Cord(edge, 1.5, Piping, {0, -1, 0}));
        // The overlapping front panel stands a little proud of the cloth beside the edge.
        AddLayer(tunic,
                 OnBody(body,
                        [&](double s, double t) {
                            const double v = Lerp(0.004, 0.985, t);
                            return std::pair{
                                body.uAtFrontX(Lerp(-15.0, 34.0, s) + 8 * SmoothStep(0.9, 0.985, v), v), v};
                        }),
                 {4, 60, false, 0.04, 0.004, 0.6, BorderDip}, Cloth);
    }
    // Piping round the hem.
    {
        std::vector<Vec3> hem;
        for (int i = 0; i <= 104; ++i) {
            const double u = i / 104.0;
            hem.push_back(body.point(u, 0.006) + body.normal(u, 0.006) * 0.8);
        }
        tunic.append(Cord(hem, 1.5, Piping, {0, 0, 1}));
    }
    // Gilt buttons down the closure, and a pair on the back at the waist.
    for (double z : {TopButtonHeight, 246.0, 192.0, 138.0, 84.0, 30.0, -30.0}) {
        const double v = body.vAtFrontHeight(z), u = body.uAtFrontX(0, v);
        buttons.append(
            Button(body.point(u, v) + body.normal(u, v) * 1.4, body.normal(u, v), ButtonRadius, Metal));
    }
    for (double x : {-60.0, 60.0}) {
        const double v = body.vAtFrontHeight(-40);
        double u = 0.25 - x / 1200;
        buttons.append(Button(body.point(u, v), body.normal(u, v), 7.0, Metal));
    }
    // The belt, black patent leather, with a gilt buckle plate carrying the corps' emblem.
    {
        const Affine frame = AddBelt(belt, body, {-108, -66, 104, 0.08, 3.6, BorderDip}, Dark);
        AddBuckle(belt, frame, {{32, 25, 2.6}, 2.0, 3, 1.6}, {{27, 20, 1.0}, 0.8, 2, 4.0}, Metal);
        Mesh emblem;
        constexpr int cells = 4;
        std::vector<std::vector<int>> ids(cells + 1);
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i) {
                const double s = static_cast<double>(i) / cells, t = static_cast<double>(j) / cells;
                ids[j].push_back(
                    emblem.add(frame.point({Lerp(-20.0, 20.0, s), Lerp(-17.0, 17.0, t), 5.15}), {s, t}));
            }
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i)
                emblem.quad(ids[j][i], ids[j][i + 1], ids[j + 1][i + 1], ids[j + 1][i], TexEmblem);
        belt.append(emblem);
    }

    Model model;
    model.materials = DressMaterials();
    model.objects = {{"d0_tunic", tunic},      {"d1_collar", collar}, {"d2_sleeves", sleeves},
                     {"d3_trouser", trousers}, {"d4_belt", belt},     {"d5_button", buttons},
                     {"d6_shade", shade},      {"d7_patch", patch},   {"d8_cuffs", stripes}};
    return model;
}

// ---------------------------------------------------------------------------------------------
// Collar insignia

std::string RomanNumeral(int n) {
    if (n < 1 || n > 39)
        throw std::invalid_argument("wings are numbered 1 to 39 at most");
    std::string out(n / 10, 'X');
    static const char* const units[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    return out + units[n % 10];
}

namespace {

// Strokes of a letter in a box of width w and height h (x right, y up): pairs of end points.
std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> LetterStrokes(char c, double w,
                                                                                           double h) {
    switch (c) {
    case 'I':
        return {{{w / 2, 0}, {w / 2, h}}};
    case 'V':
        return {{{0, h}, {w / 2, 0}}, {{w / 2, 0}, {w, h}}};
    case 'X':
        return {{{0, 0}, {w, h}}, {{0, h}, {w, 0}}};
    default:
        throw std::invalid_argument("not a roman digit");
    }
}

double LetterWidth(char c) {
    return c == 'I' ? 2.0 : 5.6;
}

// A flat piece in tab coordinates (x across, y up, z out of the collar) wrapped onto the collar
// round the point (sc, hc).
Mesh WrapOnCollar(const Mesh& flat, double sc, double hc, double out) {
    const DressCollar collar;
    // Arc length of the collar per unit of s and height per unit of h, measured where the piece sits.
    const double ds =
        (collar.point(std::min(sc + 0.01, 1.0), hc) - collar.point(std::max(sc - 0.01, 0.0), hc)).length() /
        (std::min(sc + 0.01, 1.0) - std::max(sc - 0.01, 0.0));
    const double dh = (collar.point(sc, 1) - collar.point(sc, 0)).length();
    // The tab's x runs to the viewer's right (rising scene x) whatever side of the collar it is on.
    const double direction = collar.point(std::min(sc + 0.01, 1.0), hc).x > collar.point(sc, hc).x ? 1 : -1;
    Mesh wrapped = flat;
    for (Vec3& p : wrapped.points) {
        const double s = sc + direction * p.x / ds, h = hc + p.y / dh;
        p = collar.point(s, h, out + p.z);
    }
    // A mirrored parameterisation turns the triangles inside out.
    if (direction < 0)
        wrapped.flip();
    return wrapped;
}

// A flat plate of the tab's outline with bevelled edges (z from 0 to depth), texture coordinates
// across its face when `uv`.
Mesh TabPlate(double w, double h, double depth, double radius, int material, bool uv) {
    Mesh plate = Extrude(RoundedRectOutline(w / 2, h / 2, radius, 3), depth, 0.4, 2, true, material);
    if (uv) {
        plate.uvs.clear();
        for (const Vec3& p : plate.points)
            plate.uvs.push_back({p.x / w + 0.5, p.y / h + 0.5});
    }
    return plate;
}

// A frame round a tab: a thin raised rim just outside its outline.
Mesh TabRim(double w, double h, double radius, int material) {
    std::vector<Vec3> path;
    for (const auto& [x, y] : RoundedRectOutline(w / 2 + 0.6, h / 2 + 0.6, radius + 0.6, 4))
        path.push_back({x, y, 0.5});
    path.push_back(path.front());
    return Sweep(path, EllipseOutline(0.7, 0.7, 6), {}, {0, 0, 1}, false, material);
}

// The roman numeral of a wing in raised metal on a small enamel plate.
Mesh WingNumeral(int wing) {
    const std::string text = RomanNumeral(wing);
    constexpr double height = 8.0, gap = 1.2, stroke = 1.15;
    double width = 0;
    for (char c : text)
        width += LetterWidth(c) + gap;
    width -= gap;
    Mesh mesh;
    mesh.append(TabPlate(width + 5, height + 4.5, 0.6, 1.2, WingEnamel, false));
    double x = -width / 2;
    for (char c : text) {
        for (const auto& [a, b] : LetterStrokes(c, LetterWidth(c), height)) {
            const Vec3 p0{x + a.first, a.second - height / 2, 0}, p1{x + b.first, b.second - height / 2, 0};
            const Vec3 along = (p1 - p0).normalized();
            const Vec3 across{-along.y, along.x, 0};
            const double len = (p1 - p0).length();
            Mesh bar = RoundedBox({stroke / 2, len / 2 + stroke * 0.3, 0.5}, 0.25, 1, CollarInsignia);
            bar.transform(Affine::Frame(across, along, {0, 0, 1}, (p0 + p1) / 2 + Vec3{0, 0, 0.9}));
            mesh.append(bar);
        }
        x += LetterWidth(c) + gap;
    }
    return mesh;
}

} // namespace

Model BuildCollar() {
    // Tabs stand on both front sides of the collar.
    constexpr double tabW = 30, tabH = 27, hc = 0.5;
    constexpr double left = 0.085, right = 1 - left;
    std::vector<Mesh> objects(31);
    for (double sc : {left, right}) {
        // 0: the command or elite tab with its picture, in a gilt frame.
        Mesh tab = TabPlate(tabW, tabH, 0.9, 2.5, CollarTab, true);
        tab.append(TabRim(tabW, tabH, 2.5, CollarGold));
        objects[0].append(WrapOnCollar(tab, sc, hc, 0));
        // 1 and 4: the pilots' tabs in the ship's colour (1 on the wearer's right, 4 on the left).
        objects[sc > 0.5 ? 1 : 4].append(
            WrapOnCollar(TabPlate(tabW, tabH, 0.9, 2.5, PilotPiece, false), sc, hc, 0));
        // 2 and 3: the Commodore's bars in the ship's colour above and below the tab.
        Mesh bars;
        for (double y : {-tabH / 2 - 2.6, tabH / 2 + 2.6}) {
            Mesh bar = TabPlate(tabW + 2, 2.6, 0.8, 1.0, CommodorePiece, false);
            bar.transform(Affine::Translation({0, y, 0}));
            bars.append(bar);
        }
        objects[sc > 0.5 ? 2 : 3].append(WrapOnCollar(bars, sc, hc, 0));
    }
    // 5..30: the wing's numeral on both pilot tabs.
    for (int wing = 1; wing <= 26; ++wing)
        for (double sc : {left, right})
            objects[4 + wing].append(WrapOnCollar(WingNumeral(wing), sc, hc, 0.9));

    Model model;
    model.materials = CollarMaterials();
    for (size_t i = 0; i < objects.size(); ++i)
        model.objects.push_back({NumberedName("c", i), objects[i]});
    return model;
}

// ---------------------------------------------------------------------------------------------
// Shoulder boards and braids

namespace {

// A braid cord hanging from the left shoulder: (u, v, height above the cloth) control points.
Mesh BraidCord(const DressBody& body, const std::vector<std::array<double, 3>>& controls, double radius) {
    std::vector<Vec3> points;
    for (const auto& [u, v, out] : controls)
        points.push_back(body.point(u, v) + body.normal(u, v) * out);
    const std::vector<Vec3> path = CatmullRom(points, 6, false);
    // A twisted cord: the outline is a flower of four lobes turning along the path.
    std::vector<std::pair<double, double>> outline;
    for (int k = 0; k < 16; ++k) {
        const double a = 2 * Pi * k / 16;
        const double r = radius * (1 + 0.12 * std::cos(4 * a));
        outline.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    Mesh cord = Sweep(path, outline, {}, {0, 0, 1}, true, PadBraid);
    return cord;
}

} // namespace

Model BuildPad(int kind) {
    if (kind < 0 || kind > 2)
        throw std::invalid_argument("pad kinds are 0, 1 and 2");
    const DressBody body;
    Mesh boards, braids;
    for (double uc : {0.0, 0.5}) {
        const double v0 = DressBody::ShoulderV - 0.012,
                     v1 = DressBody::ShoulderV + (1 - DressBody::ShoulderV) * 0.88;
        auto at = [&](double s, double t) {
            // Narrowing towards the collar, with a pointed end.
            const double width =
                0.026 * (1 - 0.35 * t) * (t > 0.85 ? std::sqrt(std::max(0.0, (1 - t) / 0.15)) : 1);
            const double u = uc + width * (2 * s - 1), v = Lerp(v0, v1, t);
            return std::pair{body.point(u, v), body.normal(u, v)};
        };
        AddLayer(boards, at, {6, 18, false, 0.06, 0.025, 4.0, BorderDip}, PadCloth);
        // Piping round the board.
        std::vector<Vec3> rim;
        for (int k = 0; k <= 18; ++k)
            rim.push_back(at(1, k / 18.0).first + at(1, k / 18.0).second * 2.6);
        for (int k = 18; k >= 0; --k)
            rim.push_back(at(0, k / 18.0).first + at(0, k / 18.0).second * 2.6);
        rim.push_back(rim.front());
        boards.append(Cord(rim, 1.4, PadPiping, {0, 0, 1}));
        const auto [p, n] = at(0.5, 0.8);
        boards.append(Button(p + n * 4.0, n, 6.5, PadMetal));
    }
    if (kind >= 1) {
        // Aiguillette on the left shoulder: loops from the board's front end down the side of the
        // chest, clear of the medals and the rack, and back up under the arm.
        const std::vector<std::array<double, 3>> outer = {
            {0.99, 0.905, 6}, {0.935, 0.86, 5}, {0.89, 0.77, 5}, {0.878, 0.685, 5},
            {0.905, 0.65, 5}, {0.945, 0.71, 5}, {0.975, 0.8, 5}};
        braids.append(BraidCord(body, outer, 2.4));
        if (kind == 2) {
            const std::vector<std::array<double, 3>> inner = {
                {0.99, 0.905, 9}, {0.937, 0.865, 8}, {0.895, 0.79, 8}, {0.885, 0.72, 8},
                {0.908, 0.69, 8}, {0.945, 0.74, 8},  {0.975, 0.82, 8}};
            const std::vector<std::array<double, 3>> third = {
                {0.992, 0.905, 4}, {0.94, 0.855, 3.5}, {0.9, 0.74, 3.5}, {0.893, 0.64, 3.5}};
            braids.append(BraidCord(body, inner, 2.2));
            braids.append(BraidCord(body, third, 2.2));
            // A gilt aglet where the third cord ends at the front.
            const double v = 0.64, u = 0.893;
            braids.append(Lathe({{0, -9}, {2.4, -8}, {3.0, -3}, {2.6, 3}, {0, 4}}, 12, PadMetal),
                          Affine::Translation(body.point(u, v) + body.normal(u, v) * 3.5 + Vec3{0, 0, -6}));
        }
    }
    Model model;
    model.materials = PadMaterials();
    model.objects = {{"p0_board", boards}};
    if (kind >= 1)
        model.objects.push_back({"p1_braid", braids});
    return model;
}

// ---------------------------------------------------------------------------------------------
// Honor-guard badge

namespace {

// An oval outline (counter-clockwise) with a pointed foot, the shape of the badge's medallion.
std::vector<std::pair<double, double>> MedallionOutline(double rx, double rz, int n) {
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * Pi * i / n;
        const double foot = std::pow(std::max(0.0, -std::sin(a)), 6) * 0.18;
        out.emplace_back(rx * std::cos(a) * (1 - foot * 0.6), rz * std::sin(a) * (1 + foot));
    }
    return out;
}

// Badge parts are made in x (across) and y (up) with z out of the badge, then stood up: the badge
// faces -y, its back at y = 0, z up.
Affine StandUp(double front) {
    return Affine::Frame({1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, -front, 0});
}

// A flat ring between two outlines of as many points (both counter-clockwise), from z = 0 to
// z = depth, open at the bottom.
Mesh ExtrudeRing(const std::vector<std::pair<double, double>>& outer,
                 const std::vector<std::pair<double, double>>& inner, double depth, int material) {
    auto ring = [](const std::vector<std::pair<double, double>>& outline, double z) {
        Ring r;
        for (const auto& [x, y] : outline)
            r.push_back({x, y, z});
        return r;
    };
    Mesh mesh;
    AddGrid(mesh, {ring(outer, 0), ring(outer, depth), ring(inner, depth), ring(inner, 0)}, true, material);
    return mesh;
}

Mesh Stud(double radius, int material) {
    return Lathe({{radius, 0}, {radius, 0.3}, {radius * 0.8, 0.8}, {radius * 0.4, 1.1}, {0, 1.2}}, 12,
                 material);
}

} // namespace

Model BuildBadge() {
    constexpr double rx = 11.5, rz = 14.5; // the medallion
    constexpr double base = 2.0;           // depth of the body; the tier layers and the frame stand on it
    std::vector<Mesh> objects(21);
    // 0: the body: a back plate, the picture's face and a gilt edge.
    {
        const auto outline = MedallionOutline(rx, rz, 48);
        Mesh back = Extrude(outline, base - 0.3, 0.3, 2, false, BadgeSurround);
        Mesh face;
        std::vector<int> ring;
        for (const auto& [x, y] : outline)
            ring.push_back(
                face.add({x * 0.96, y * 0.96, base}, {x / (2 * rx) + 0.5, y / (2 * rz * 1.18) + 0.56}));
        const int centre = face.add({0, 0, base}, {0.5, 0.56});
        for (size_t i = 0; i < ring.size(); ++i)
            face.triangle(centre, ring[i], ring[(i + 1) % ring.size()], BadgePicture);
        std::vector<Vec3> edge;
        for (const auto& [x, y] : outline)
            edge.push_back({x, y, base - 0.1});
        edge.push_back(edge.front());
        Mesh rim = Sweep(edge, EllipseOutline(0.6, 0.6, 6), {}, {0, 0, 1}, false, BadgeSurround);
        objects[0].append(back);
        objects[0].append(face);
        objects[0].append(rim);
    }
    // 19: the frame round the medallion (its metal tells the tier); 18: the bar above it. In the
    // file both stand on the gold tier's layers; the designer sets them back for lower tiers.
    constexpr double top = base + 1.6;
    {
        std::vector<Vec3> ring;
        for (const auto& [x, y] : MedallionOutline(rx + 1.6, rz + 1.6, 56))
            ring.push_back({x, y, top + 0.7});
        ring.push_back(ring.front());
        objects[19].append(
            Sweep(ring, RoundedRectOutline(0.7, 1.2, 0.35, 2), {}, {0, 0, 1}, false, BadgeBronze));
        Mesh bar = RoundedBox({9, 1.6, 0.9}, 0.6, 2, BadgeSurround);
        bar.transform(Affine::Translation({0, rz + 3.4, top + 0.9}));
        objects[18].append(bar);
        for (double x : {-9.5, 9.5}) {
            Mesh knob = Stud(1.5, BadgeSurround);
            knob.transform(Affine::Translation({x, rz + 3.4, top + 0.4}));
            objects[18].append(knob);
        }
    }
    // 5 and 11: the silver and the gold tier's layers, 0.8 thick each: a ring of rays behind the
    // frame, longer for the gold tier.
    for (int layer = 0; layer < 2; ++layer) {
        const int rays = 16;
        std::vector<std::pair<double, double>> star;
        for (int i = 0; i < 2 * rays; ++i) {
            const double a = 2 * Pi * i / (2 * rays) + Pi / (2 * rays);
            const double r = i % 2 == 0 ? (layer == 0 ? 4.5 : 7.5) : 2.2;
            star.emplace_back((rx + r) * std::cos(a), (rz + r) * std::sin(a));
        }
        // A ring: the rays outside, the medallion's face left open inside.
        std::vector<std::pair<double, double>> hole;
        for (const auto& [x, y] : star) {
            const double a = std::atan2(y / (rz + 1), x / (rx + 1));
            hole.emplace_back((rx + 0.6) * std::cos(a), (rz + 0.6) * std::sin(a));
        }
        Mesh plate = ExtrudeRing(star, hole, 0.8, layer == 0 ? BadgeSilver : BadgeSurround);
        plate.transform(Affine::Translation({0, 0, base + 0.8 * layer}));
        objects[layer == 0 ? 5 : 11].append(plate);
    }
    // The places within each tier: 1..4, 6..10, 12..16 show one to five studs below the medallion.
    for (int k = 1; k <= 16; ++k) {
        if (k == 5 || k == 11)
            continue;
        const int count = k < 5 ? k : (k < 11 ? k - 5 : k - 11);
        for (int i = 0; i < count; ++i) {
            Mesh stud = Stud(1.4, BadgeSurround);
            stud.transform(Affine::Translation({(i - (count - 1) / 2.0) * 4.0, -rz - 4.6, base - 1.2}));
            objects[k].append(stud);
        }
        Mesh bar = RoundedBox({std::max(count, 1) * 2.0 + 2.2, 1.8, 0.5}, 0.4, 1, BadgeSilver);
        bar.transform(Affine::Translation({0, -rz - 4.6, base - 1.4}));
        objects[k].append(bar);
    }
    // 17: the crown above the bar.
    {
        Mesh crown = Extrude({{-6, 0}, {6, 0}, {7, 5}, {3.5, 2.5}, {0, 6.5}, {-3.5, 2.5}, {-7, 5}}, 1.4, 0.35,
                             1, false, BadgeSurround);
        crown.transform(Affine::Translation({0, rz + 5.4, top - 0.6}));
        objects[17].append(crown);
        for (double x : {-7.0, 0.0, 7.0}) {
            Mesh pearl = Stud(0.9, BadgeSilver);
            pearl.transform(Affine::Translation({x, rz + 5.4 + (x == 0 ? 6.5 : 5.0), top + 0.6}));
            objects[17].append(pearl);
        }
    }
    // 20: the wreath: two branches of leaves round the foot of the medallion.
    for (double side : {-1.0, 1.0}) {
        for (int i = 0; i < 7; ++i) {
            const double a = Radians(-95 + side * (12 + 17 * i));
            const double r = rx + 3.5;
            Mesh leaf = Extrude(EllipseOutline(2.6, 1.1, 10), 0.9, 0.3, 1, true, BadgeBronze);
            leaf.transform(Affine::Rotation({0, 0, 1}, a * 180 / Pi + side * 60));
            leaf.transform(Affine::Translation({r * std::cos(a), (rz + 3.5) * std::sin(a), top - 1.0}));
            objects[20].append(leaf);
        }
    }
    Model model;
    model.materials = BadgeMaterials();
    for (size_t i = 0; i < objects.size(); ++i) {
        objects[i].transform(StandUp(0));
        model.objects.push_back({NumberedName("f", i), objects[i]});
    }
    return model;
}

} // namespace dress
