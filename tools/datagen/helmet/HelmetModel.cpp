#include "datagen/helmet/HelmetModel.h"

#include "datagen/geometry/Layer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace helmet {

using namespace geometry;

const std::array<const char*, 9> MaterialNames = {"a_base",  "b_lining",  "c_logo1",   "d_shell", "e_logo2",
                                                  "f_gloss", "g_nametag", "h_stripes", "i_visor"};

// High over the face opening, down over the ears and a little less low at the nape.
double RimTheta(double phiDegrees) {
    const double p = std::abs(std::remainder(phiDegrees, 360.0));
    return 73.0 + 45.0 * SmoothStep(34, 66, p) - 5.0 * SmoothStep(105, 175, p);
}

Uv SquareUv(double x, double y) {
    return {(SquareLeft + x) / TextureWidth, 1.0 - (SquareTop + y) / TextureHeight};
}

namespace {

// ---- The shell's shape ---------------------------------------------------------------------------

// The outer surface of the shell is a rounded superellipsoid about its centre: half width across,
// a shorter half length to the front than to the back (the back of the head), and its height.
constexpr double Roundness = 2.35;
constexpr double HalfWidth = 10.2;
constexpr double HalfFront = 11.6;
constexpr double HalfBack = 12.7;
constexpr double HalfHeight = 13.2;
constexpr double ShellThickness = 1.1;
// The lowest point of the edge roll rests just above the floor.
constexpr double EdgeRollRadius = 0.62;
// The whole helmet is scaled by this about the point of the floor under its centre.
constexpr double ViewScale = 0.9;

// A direction from the shell's centre: theta from straight up (0) down, phi round from the front
// (0, towards -y) to the wearer's left (90, +x) and the back (180).
Vec3 Direction(double thetaDegrees, double phiDegrees) {
    const double t = Radians(thetaDegrees), p = Radians(phiDegrees);
    return {std::sin(t) * std::sin(p), -std::sin(t) * std::cos(p), std::cos(t)};
}

// Distance from the centre to the outer surface along a unit direction.
double Extent(const Vec3& d) {
    const double halfY = d.y < 0 ? HalfFront : HalfBack;
    const double sum = std::pow(std::abs(d.x) / HalfWidth, Roundness) +
                       std::pow(std::abs(d.y) / halfY, Roundness) +
                       std::pow(std::abs(d.z) / HalfHeight, Roundness);
    return 1.0 / std::pow(sum, 1.0 / Roundness);
}

class Shell {
public:
    Shell() {
        // Rest the lowest point of the edge roll on the floor (once scaled for the view).
        double lowest = 0;
        for (int i = 0; i < 360; ++i) {
            const Vec3 d = Direction(RimTheta(i), i);
            lowest = std::min(lowest, d.z * (Extent(d) - ShellThickness / 2));
        }
        m_centre = {CentreX, CentreY, -lowest + EdgeRollRadius - 0.11}; // on the floor at z = -0.1
    }

    const Vec3& centre() const { return m_centre; }
    // The point of the outer surface along a direction (not necessarily unit), lifted by `offset`
    // along the surface normal.
    Vec3 point(const Vec3& direction, double offset = 0) const {
        const Vec3 d = direction.normalized();
        const Vec3 p = m_centre + d * Extent(d);
        return p + normal(p) * offset;
    }
    Vec3 point(double theta, double phi, double offset = 0) const {
        return point(Direction(theta, phi), offset);
    }
    // The outward normal of the outer surface at (or near) a point.
    Vec3 normal(const Vec3& p) const {
        const Vec3 q = p - m_centre;
        const auto slope = [](double v, double half) {
            return std::copysign(std::pow(std::abs(v) / half, Roundness - 1), v) / half;
        };
        return Vec3{slope(q.x, HalfWidth), slope(q.y, q.y < 0 ? HalfFront : HalfBack), slope(q.z, HalfHeight)}
            .normalized();
    }

private:
    Vec3 m_centre;
};

// ---- Builders ------------------------------------------------------------------------------------

// A map of the unit square onto the helmet: s runs to the right and t upwards as a viewer outside
// the helmet sees the part.
using SurfaceMap = std::function<Vec3(double s, double t)>;

// A surface over the unit square, facing the viewer outside; with `textured` its points get (s, t)
// as texture coordinate.
Mesh Sheet(const SurfaceMap& at, int ns, int nt, int material, bool textured = true) {
    std::vector<Ring> rows;
    std::vector<std::vector<Uv>> uvRows;
    for (int j = 0; j <= nt; ++j) {
        Ring row;
        std::vector<Uv> uvRow;
        for (int i = 0; i <= ns; ++i) {
            const double s = static_cast<double>(i) / ns, t = static_cast<double>(j) / nt;
            row.push_back(at(s, t));
            uvRow.push_back({s, t});
        }
        rows.push_back(row);
        uvRows.push_back(uvRow);
    }
    Mesh out;
    AddGrid(out, rows, false, material, textured ? uvRows : std::vector<std::vector<Uv>>{});
    return out;
}

// The boundary of the unit square, counter-clockwise as the viewer outside sees it.
std::vector<std::pair<double, double>> SquareBoundary(int ns, int nt) {
    std::vector<std::pair<double, double>> ring;
    for (int i = 0; i < ns; ++i)
        ring.emplace_back(static_cast<double>(i) / ns, 0.0);
    for (int j = 0; j < nt; ++j)
        ring.emplace_back(1.0, static_cast<double>(j) / nt);
    for (int i = ns; i > 0; --i)
        ring.emplace_back(static_cast<double>(i) / ns, 1.0);
    for (int j = nt; j > 0; --j)
        ring.emplace_back(0.0, static_cast<double>(j) / nt);
    return ring;
}

// A closed plate between two surfaces over the unit square (`outer` facing the viewer outside,
// `inner` under it), with a rim joining their edges.
Mesh Plate(const SurfaceMap& outer, const SurfaceMap& inner, int ns, int nt, int material) {
    Mesh plate = Sheet(outer, ns, nt, material, false);
    Mesh under = Sheet(inner, ns, nt, material, false);
    under.flip();
    plate.append(under);
    Ring innerRing, outerRing;
    for (const auto& [s, t] : SquareBoundary(ns, nt)) {
        innerRing.push_back(inner(s, t));
        outerRing.push_back(outer(s, t));
    }
    AddGrid(plate, {innerRing, outerRing}, true, material);
    return plate;
}

// ---- The helmet's parts --------------------------------------------------------------------------

constexpr int Columns = 144; // round the shell
constexpr int RowsDown = 40; // from the crown to the lower edge

// The shell's outer surface (textured by the painted helmet texture through the square: the crown
// in the square's centre, the front at its top, the wearer's left on its left) and its lining.
void AddShell(const Shell& shell, Mesh& shellPart, Mesh& lining, std::vector<Vec3>& rimPath) {
    std::vector<Ring> outerRows, innerRows;
    std::vector<std::vector<Uv>> uvRows;
    for (int k = 0; k <= RowsDown; ++k) {
        // From the lower edge up to the crown, so that the surface faces outward.
        const double down = 1.0 - static_cast<double>(k) / RowsDown;
        Ring outerRow, innerRow;
        std::vector<Uv> uvRow;
        for (int i = 0; i < Columns; ++i) {
            const double phi = -180.0 + 360.0 * i / Columns;
            const double theta = down * RimTheta(phi);
            const Vec3 d = Direction(theta, phi);
            outerRow.push_back(shell.point(d));
            innerRow.push_back(shell.centre() + d * (Extent(d) - ShellThickness));
            const double radius = SquareRadius * theta / SquareTheta;
            uvRow.push_back(SquareUv(SquareCentre - radius * std::sin(Radians(phi)),
                                     SquareCentre - radius * std::cos(Radians(phi))));
        }
        outerRows.push_back(outerRow);
        innerRows.push_back(innerRow);
        uvRows.push_back(uvRow);
    }
    AddGrid(shellPart, outerRows, true, MainArea, uvRows);

    // The lining is seen only through the face opening: half as fine in each direction keeps
    // the preview light.
    std::vector<Ring> coarseRows;
    for (size_t k = 0; k < innerRows.size(); k += 2) {
        Ring row;
        for (size_t i = 0; i < innerRows[k].size(); i += 2)
            row.push_back(innerRows[k][i]);
        coarseRows.push_back(row);
    }
    Mesh inside;
    AddGrid(inside, coarseRows, true, Untextured);
    inside.flip();
    lining.append(inside);

    // The edge roll runs along the middle of the lower edge.
    for (int i = 0; i < Columns; ++i)
        rimPath.push_back((outerRows[0][static_cast<size_t>(i)] + innerRows[0][static_cast<size_t>(i)]) *
                          0.5);
}

// A bump on the shell: a plate whose top rises smoothly from the shell to `height` inside the
// unit square (with `edge` the width of the rise as a part of the square).
Mesh Bump(const Shell& shell, const std::function<Vec3(double, double)>& direction, double height,
          double edgeS, double edgeT, int ns, int nt, int material) {
    const auto rise = [=](double s, double t) {
        const double es = SmoothStep(0, edgeS, std::min(s, 1 - s));
        const double et = SmoothStep(0, edgeT, std::min(t, 1 - t));
        return std::sqrt(es * et);
    };
    return Plate(
        [&, rise](double s, double t) { return shell.point(direction(s, t), 0.03 + height * rise(s, t)); },
        [&](double s, double t) { return shell.point(direction(s, t), 0.01); }, ns, nt, material);
}

// A decal: a flat picture of width x height laid onto the shell around `centre`, its up along the
// surface towards +z, a little above the surface.
Mesh Decal(const Shell& shell, const Vec3& centreDirection, double width, double height, int material) {
    const Vec3 p0 = shell.point(centreDirection);
    const Affine frame = SurfaceFrame(p0, shell.normal(p0));
    return Sheet(
        [&](double s, double t) {
            const Vec3 flat = frame.point({(s - 0.5) * width, (t - 0.5) * height, 0});
            return shell.point(flat - shell.centre(), 0.05);
        },
        24, std::max(6, static_cast<int>(24 * height / width)), material);
}

// The rank stripe area: from the front of the crown over the top and down the back, the picture's
// top towards the front, so that it reads upright from behind.
Mesh StripeArea(const Shell& shell) {
    constexpr double frontAngle = -24, backAngle = 82; // along the centre line, from straight up
    const auto centreLine = [&](double angle) {
        return Vec3{0, std::sin(Radians(angle)), std::cos(Radians(angle))};
    };
    // The width follows the picture's proportions over the length of the centre line.
    double length = 0;
    for (int i = 0; i < 100; ++i)
        length += (shell.point(centreLine(Lerp(frontAngle, backAngle, (i + 1) / 100.0))) -
                   shell.point(centreLine(Lerp(frontAngle, backAngle, i / 100.0))))
                      .length();
    const double halfAcross = 0.5 * length * StripeWidth / StripeHeight / HalfWidth; // radians
    return Sheet(
        [&](double s, double t) {
            const double beta = (0.5 - s) * 2 * halfAcross; // towards +x for s < 0.5
            return shell.point(centreLine(Lerp(backAngle, frontAngle, t)) * std::cos(beta) +
                                   Vec3{std::sin(beta), 0, 0},
                               0.05);
        },
        16, 64, Stripes);
}

// An ear cup on one side (+1 the wearer's left): a dome over the oval, rising from a skirt sunk
// into the shell to a flat top of `height`.
Mesh EarCup(const Shell& shell, double side) {
    constexpr double height = 0.9;
    constexpr int around = 48, rings = 12;
    std::vector<Ring> rows;
    for (int k = -1; k <= rings; ++k) {
        // Rings close together near the edge, where the dome turns.
        const double r = k < 0 ? 1.0 : std::cos(Radians(90.0 * k / rings));
        const double offset = k < 0 ? -0.15 : 0.03 + height * std::sqrt(std::max(0.0, 1 - std::pow(r, 4)));
        Ring ring;
        for (int i = 0; i < around; ++i) {
            const double a = 2 * Pi * i / around;
            ring.push_back(shell.point(Direction(EarCupTheta + EarCupHalfTheta * r * std::sin(a),
                                                 side * (EarCupPhi + EarCupHalfPhi * r * std::cos(a))),
                                       offset));
        }
        rows.push_back(ring);
    }
    Mesh cup;
    AddGrid(cup, rows, true, BaseColour);
    // Facing outward whichever way the angle runs on this side.
    const Vec3 top = rows.back().front(), edge = rows[1].front(), next = rows[1][1];
    if (Dot(Cross(next - edge, top - edge), shell.normal(top)) < 0)
        cup.flip();
    return cup;
}

// The visor: a tinted shield over the face opening standing off the shell, its top under the
// visor housing. A direction on it: s across from the wearer's right, t up from its lower edge.
Vec3 VisorDirection(double s, double t) {
    constexpr double span = 63, top = 56;
    const double phi = Lerp(-span, span, s);
    const double q = phi / span;
    const double bottom = 90.0 - 10.0 * q * q - 5.0 * std::pow(q, 8);
    return Direction(Lerp(bottom, top, t), phi);
}

Mesh VisorShield(const Shell& shell) {
    return Plate([&](double s, double t) { return shell.point(VisorDirection(s, t), 1.05); },
                 [&](double s, double t) { return shell.point(VisorDirection(s, t), 0.85); }, 48, 20, Visor);
}

// The rubber trim that edges the visor: up one side, along the lower edge and up the other.
std::vector<Vec3> VisorTrim(const Shell& shell) {
    std::vector<Vec3> trim;
    for (int i = 10; i > 0; --i)
        trim.push_back(shell.point(VisorDirection(0, i / 10.0), 0.95));
    for (int i = 0; i <= 48; ++i)
        trim.push_back(shell.point(VisorDirection(i / 48.0, 0), 0.95));
    for (int i = 1; i <= 10; ++i)
        trim.push_back(shell.point(VisorDirection(1, i / 10.0), 0.95));
    return trim;
}

} // namespace

Model BuildHelmet() {
    const Shell shell;
    Mesh shellPart;
    Mesh lining, gloss, base;
    std::vector<Vec3> rim;
    AddShell(shell, shellPart, lining, rim);

    // Edge roll round the whole lower edge and the face opening.
    rim.push_back(rim.front());
    gloss.append(
        Sweep(rim, EllipseOutline(EdgeRollRadius, EdgeRollRadius, 10), {}, {0, 0, 1}, false, DarkGloss));

    // Visor housing across the brow, in the main colour: its ends follow the temples down and
    // close in half rounds.
    const auto housing = [](double s, double t) {
        const double phi = Lerp(-HousingSpan, HousingSpan, s);
        const double sag = HousingSag * std::pow(phi / HousingSpan, 2);
        const double halfHeight = (HousingBottom - HousingTop) / 2, middle = HousingTop + halfHeight + sag;
        const double beyond = std::max(0.0, std::abs(phi) - (HousingSpan - halfHeight)) / halfHeight;
        const double across = halfHeight * std::sqrt(std::max(0.0, 1 - beyond * beyond));
        return Direction(middle + (1 - 2 * t) * across, phi);
    };
    base.append(Bump(shell, housing, 1.15, 0.07, 0.25, 64, 12, BaseColour));
    // Its dark seal along the lower edge, and the lock knob on its front.
    {
        std::vector<Vec3> seal;
        for (int i = 0; i <= 56; ++i)
            seal.push_back(shell.point(housing(0.08 + 0.84 * i / 56.0, 0.12), 1.2));
        gloss.append(Sweep(seal, EllipseOutline(0.28, 0.28, 8), {}, {0, 0, 1}, true, DarkGloss));
        const Vec3 knobBase = shell.point(housing(0.5, 0.55), 1.1);
        gloss.append(RoundedBox({1.1, 0.7, 0.55}, 0.3, 2, DarkGloss),
                     SurfaceFrame(knobBase + shell.normal(knobBase) * 0.3, shell.normal(knobBase)));
    }

    // Ear cups over the ears, in the main colour: oval domes with a flat top and a rounded edge,
    // under the decal areas and clear of the edge roll.
    for (const double side : {-1.0, 1.0})
        base.append(EarCup(shell, side));

    // The visor with its rails down the temples to the pivots.
    Mesh visor = VisorShield(shell);
    gloss.append(Sweep(VisorTrim(shell), EllipseOutline(0.2, 0.2, 8), {}, {0, 0, 1}, true, DarkGloss));
    for (const double side : {-1.0, 1.0}) {
        std::vector<Vec3> rail;
        for (int i = 0; i <= 12; ++i)
            rail.push_back(shell.point(Lerp(58, 81, i / 12.0), side * Lerp(69, 66, i / 12.0), 1.25));
        gloss.append(Sweep(rail, EllipseOutline(0.32, 0.32, 8), {}, {0, 0, 1}, true, DarkGloss));
        const Vec3 pivot = shell.point(82, side * 64, 1.1);
        gloss.append(
            Lathe({{0, 0}, {1.05, 0}, {1.15, 0.2}, {1.05, 0.5}, {0.5, 0.62}, {0, 0.62}}, 20, DarkGloss),
            SurfaceFrame(pivot, shell.normal(pivot)));
    }

    // The oxygen mask's bayonet receivers low on the cheeks, in front of the ear cups.
    for (const double side : {-1.0, 1.0}) {
        const Vec3 at = shell.point(106, side * 70, 0.2);
        const Vec3 n = shell.normal(at);
        gloss.append(RoundedBox({0.9, 1.6, 0.45}, 0.3, 2, DarkGloss), SurfaceFrame(at + n * 0.25, n));
    }

    // Decals: logo 1 on the wearer's left, logo 2 on the right, the nametag low on the back and
    // the rank stripes over the top. The logos sit high on the sides, where a unit patch is
    // carried: above the ear cups, behind the visor rails, turned up towards a camera that looks
    // on from above.
    Mesh decals;
    decals.append(Decal(shell, Direction(38, 92), 6.0, 6.0, Logo1));
    decals.append(Decal(shell, Direction(38, -92), 6.0, 6.0, Logo2));
    decals.append(Decal(shell, Direction(97, 180), 11.0, 11.0 * NametagHeight / NametagWidth, Nametag));
    decals.append(StripeArea(shell));

    Mesh fittings = base;
    fittings.append(gloss);
    for (Mesh* untextured : {&fittings, &lining, &visor})
        untextured->setTextured();

    Model helmet;
    for (size_t i = 0; i < MaterialNames.size(); ++i) {
        Material m;
        m.name = MaterialNames[i];
        m.diffuse = m.ambient = {1, 1, 1};
        m.specular = {0.5, 0.5, 0.5};
        m.shininess = 0.9;
        helmet.materials.push_back(m);
    }
    Material& liningMaterial = helmet.materials[Untextured];
    liningMaterial.ambient = liningMaterial.diffuse = WindowsColour(0x1A1816);
    liningMaterial.specular = {0.03, 0.03, 0.03};
    liningMaterial.shininess = 0.1;
    Material& glossMaterial = helmet.materials[DarkGloss];
    glossMaterial.ambient = glossMaterial.diffuse = glossMaterial.specular = WindowsColour(0x181818);
    glossMaterial.shininess = 1.0;
    // Smoked and glossy, about four fifths opaque: the preview blends it over what lies behind.
    Material& visorMaterial = helmet.materials[Visor];
    visorMaterial.ambient = visorMaterial.diffuse = WindowsColour(0x1E1A16);
    visorMaterial.specular = {1, 1, 1};
    visorMaterial.shininess = 1.0;
    visorMaterial.transparency = 0.22;

    // Objects in name order; the visor is an object of its own so that the ray tracer can give it
    // a tinted, reflecting surface of its own.
    helmet.objects = {{"h1_decals", decals},
                      {"h2_fitting", fittings},
                      {"h3_lining", lining},
                      {"h4_shell", shellPart},
                      {"h5_visor", visor}};
    // The shapes above are drawn for a large helmet; the preview's view from its default camera
    // takes it at this size, standing where it stood.
    const Affine toView{{ViewScale, 0, 0},
                        {0, ViewScale, 0},
                        {0, 0, ViewScale},
                        {CentreX * (1 - ViewScale), CentreY * (1 - ViewScale), 0}};
    for (MeshObject& object : helmet.objects)
        object.mesh.transform(toView);
    helmet.check();
    return helmet;
}

} // namespace helmet
