/*
 * Builds the shared parts of the uniforms from measures the caller supplies. ProfileValue
 * interpolates the section keys, and a Tunic stacks those sections from the hem to the shoulder
 * ring and leaves the cap to a subclass. AddTunicCloth samples the tunic into closed rings for
 * AddGrid. AddBelt returns the frame that AddBuckle then takes, and CuffInside and AddNeckVeil add
 * their veils to a separate shade mesh.
 */
#include "datagen/geometry/Uniform.h"

#include "datagen/geometry/Layer.h"

#include <algorithm>

namespace geometry {

// Keys must be non-empty with rising z. The search leaves keys[i].z < z <= keys[i+1].z, so h below
// is never zero.
double ProfileValue(std::span<const SectionKey> keys, double z, double SectionKey::*field,
                    ProfileCurve curve) {
    const int n = static_cast<int>(keys.size());
    if (z <= keys[0].z)
        return keys[0].*field;
    if (z >= keys[n - 1].z)
        return keys[n - 1].*field;
    int i = 0;
    while (keys[i + 1].z < z)
        ++i;
    auto slope = [&](int k) { return (keys[k + 1].*field - keys[k].*field) / (keys[k + 1].z - keys[k].z); };
    // The curve's rise per unit of height at key k.
    auto tangent = [&](int k) {
        if (curve == ProfileCurve::CatmullRom) {
            // Catmull-Rom tangent: the difference across the neighbouring keys, taken one-sided at
            // the ends where the index is clamped.
            const SectionKey &before = keys[std::max(k - 1, 0)], &after = keys[std::min(k + 1, n - 1)];
            return (after.*field - before.*field) / std::max(after.z - before.z, 1e-9);
        }
        // Monotone tangent: each end uses its own span's slope. Inside, it is the harmonic mean of
        // the two neighbouring slopes, and it is 0 where they differ in sign, so the curve cannot
        // pass a key's value. For example, slopes 1 and 3 give 2 * 3 / 4 = 1.5.
        if (k <= 0)
            return slope(0);
        if (k >= n - 1)
            return slope(n - 2);
        const double a = slope(k - 1), b = slope(k);
        return a * b <= 0 ? 0.0 : 2 * a * b / (a + b);
    };
    const double h = keys[i + 1].z - keys[i].z, t = (z - keys[i].z) / h;
    const double y0 = keys[i].*field, y1 = keys[i + 1].*field;
    const double t2 = t * t, t3 = t2 * t;
    // Cubic Hermite: y0 at t = 0 and y1 at t = 1. The tangents are scaled by h to turn rise per
    // height into rise per t. At t = 0.5 this gives (y0 + y1) / 2 + h * (m0 - m1) / 8.
    return (2 * t3 - 3 * t2 + 1) * y0 + (t3 - 2 * t2 + t) * h * tangent(i) + (-2 * t3 + 3 * t2) * y1 +
           (t3 - t2) * h * tangent(i + 1);
}

Vec3 Section::point(double u, double z) const {
    // Exponent 2 gives e = 1, which is a plain ellipse.
    const double e = 2.0 / exponent;
    const double th = 2 * Pi * u;
    return {halfWidth * SignedPow(std::cos(th), e), depth(u) * SignedPow(std::sin(th), e), z};
}

Section Tunic::sectionAt(double z) const {
    // Each measure is interpolated on its own, with the same curve.
    return {ProfileValue(m_keys, z, &SectionKey::halfWidth, m_curve),
            ProfileValue(m_keys, z, &SectionKey::front, m_curve),
            ProfileValue(m_keys, z, &SectionKey::back, m_curve),
            ProfileValue(m_keys, z, &SectionKey::exponent, m_curve)};
}

Vec3 Tunic::section(double u, double z) const {
    return sectionAt(z).point(u, z);
}

Vec3 Tunic::point(double u, double v) const {
    // Example: v = 0.43 maps to z = -300 + 582 * 0.5 = -9. Above the ring, v = 0.93 gives t = 0.5
    // of the cap.
    if (v <= ShoulderV)
        return section(u, HemZ + (ShoulderZ - HemZ) * v / ShoulderV);
    return overShoulders(u, (v - ShoulderV) / (1 - ShoulderV));
}

// At u = 0.25 the seam stands at z + rise, and at u = 0.75 it stands at z - rise.
Vec3 Tunic::neckPoint(double u) const {
    const double th = 2 * Pi * u;
    return {m_neck.radiusX * std::cos(th), m_neck.centreY + m_neck.radiusY * std::sin(th),
            m_neck.z + m_neck.rise * std::sin(th)};
}

void AddTunicCloth(Mesh& cloth, const Tunic& tunic, const TunicCloth& shape, int material,
                   const std::function<Vec3(double u, double v)>& clothPoint) {
    // The shoulder v appears only once. For example, 2 rows to the shoulders and 2 over them give
    // v = 0, 0.43, 0.86, 0.93, 1.
    std::vector<double> vs;
    for (int j = 0; j <= shape.rowsToShoulders; ++j)
        vs.push_back(Tunic::ShoulderV * j / shape.rowsToShoulders);
    for (int j = 1; j <= shape.rowsOverShoulders; ++j)
        vs.push_back(Tunic::ShoulderV + (1 - Tunic::ShoulderV) * j / shape.rowsOverShoulders);
    std::vector<Ring> rows;
    // The hem turns in: an inner band, the rolled edge, then the outside upwards.
    Ring inside, roll;
    // u stops short of 1 because AddGrid closes each ring. The hem rows lie inside the cloth along
    // -normal and come first, so the grid turns in from them.
    for (int i = 0; i < shape.columns; ++i) {
        const double u = static_cast<double>(i) / shape.columns;
        const Vec3 p = tunic.point(u, 0), n = tunic.normal(u, 0);
        inside.push_back(p - n * shape.insideDepth + Vec3{0, 0, shape.insideLift});
        roll.push_back(p - n * shape.rollDepth + Vec3{0, 0, shape.rollLift});
    }
    rows.push_back(inside);
    rows.push_back(roll);
    for (double v : vs) {
        Ring ring;
        for (int i = 0; i < shape.columns; ++i) {
            const double u = static_cast<double>(i) / shape.columns;
            ring.push_back(clothPoint ? clothPoint(u, v) : tunic.point(u, v));
        }
        rows.push_back(ring);
    }
    AddGrid(cloth, rows, true, material);
}

void AddNeckVeil(Mesh& shade, const Tunic& tunic, double lift, double centreZ, int material) {
    const Vec3 c = tunic.neckCentre();
    std::vector<int> neck;
    for (int i = 0; i < 48; ++i) {
        const Vec3 p = tunic.neckPoint(i / 48.0);
        // Keeps the seam's height at each point and pulls x and y 10% towards the neck's centre
        // line.
        neck.push_back(shade.add(Vec3{c.x, c.y, p.z} + Vec3{p.x, p.y - c.y, 0} * 0.9 + Vec3{0, 0, lift}));
    }
    AddFan(shade, neck, {0, c.y, centreZ}, material);
}

Affine AddBelt(Mesh& mesh, const BodySurface& body, const BeltShape& shape, int material) {
    AddLayer(mesh,
             OnBody(body,
                    [&](double s, double t) {
                        // s runs round the body, and t runs from the low front height to the high
                        // one.
                        return std::pair{s, body.vAtFrontHeight(Lerp(shape.low, shape.high, t))};
                    }),
             {shape.columns, 4, true, 0, shape.edge, shape.thickness, shape.borderDip}, material);
    // The buckle frame sits at mid height on the front centre line, pushed out along the normal by
    // the belt's thickness so that it lies on the belt's face.
    const double v = body.vAtFrontHeight((shape.low + shape.high) / 2), u = body.uAtFrontX(0, v);
    const Vec3 n = body.normal(u, v);
    return SurfaceFrame(body.point(u, v) + n * shape.thickness, n);
}

void AddBuckle(Mesh& mesh, const Affine& frame, const BucklePlate& back, const BucklePlate& face,
               int material) {
    // Each plate is shifted by its lift along the frame's ez.
    for (const BucklePlate* plate : {&back, &face})
        mesh.append(RoundedBox(plate->half, plate->radius, plate->steps, material),
                    frame.after(Affine::Translation({0, 0, plate->lift})));
}

Mesh DomedButton(double radius, const std::vector<std::pair<double, double>>& outline, int segments,
                 int material) {
    std::vector<std::pair<double, double>> profile;
    // Only the share is scaled by the radius, and heights stay as given. With radius 5, (0.8, 1)
    // becomes (4, 1).
    for (const auto& [share, height] : outline)
        profile.emplace_back(radius * share, height);
    return Lathe(profile, segments, material);
}

std::vector<Affine> SleeveFrames(const std::vector<Vec3>& controls, int perSegment, double side) {
    std::vector<Vec3> path = CatmullRom(controls, perSegment, false);
    for (Vec3& p : path)
        p.x *= side;
    return PathFrames(path, {0, 0, 1});
}

Mesh CuffInside(Mesh& shade, const std::function<Ring(double along)>& ring, double step,
                const Vec3& veilCentre, int liningMaterial, int shadeMaterial) {
    std::vector<Ring> inside;
    // The rings lie at 0, -step, -2 * step and -3 * step. The lining is flipped so that it faces
    // inwards.
    for (int k = 0; k < 4; ++k)
        inside.push_back(ring(-step * k));
    Mesh lining;
    AddGrid(lining, inside, true, liningMaterial);
    lining.flip();
    std::vector<int> veil;
    for (const Vec3& p : inside.back())
        veil.push_back(shade.add(p));
    AddFan(shade, veil, veilCentre, shadeMaterial);
    return lining;
}

void AddTrouserLeg(Mesh& cloth, const TrouserLegs& legs, double side, int material) {
    std::vector<Ring> rows;
    for (int j = 0; j <= legs.rows; ++j) {
        const double z = legs.z(j), t = legs.along(j);
        const double rx = legs.radiusX(t), ry = legs.radiusY(t);
        Ring ring;
        for (int k = 0; k < legs.segments; ++k) {
            const double a = 2 * Pi * k / legs.segments;
            // The leg centre's x takes `side`, which mirrors the right leg across x = 0.
            ring.push_back({side * legs.legX + rx * std::cos(a), legs.legY + ry * std::sin(a), z});
        }
        rows.push_back(ring);
    }
    AddGrid(cloth, rows, true, material);
}

Material ClothMaterial(const char* name, unsigned diffuse) {
    // Every material below is a single MakeMaterial call. Only this one passes the trailing true.
    return MakeMaterial(name, 0x000000, diffuse, 0x000000, 0, 0, true);
}

Material MatteMaterial(const char* name, unsigned diffuse) {
    return MakeMaterial(name, 0x000000, diffuse, 0x000000, 0);
}

Material PatentLeatherMaterial(const char* name) {
    return MakeMaterial(name, 0x606060, 0x020202, 0x606060, 0.5);
}

Material GiltMaterial(const char* name) {
    return MakeMaterial(name, 0x000000, 0x2872AA, 0x707070, 0.5);
}

Material EnamelMaterial(const char* name, unsigned diffuse) {
    return MakeMaterial(name, 0x000000, diffuse, 0x808080, 1.0);
}

Material ShadeMaterial(const char* name) {
    return MakeMaterial(name, 0x000000, 0x000000, 0x000000, 0, 0.9);
}

} // namespace geometry
