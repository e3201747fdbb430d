#pragma once

#include "datagen/geometry/BodySurface.h"
#include "datagen/geometry/Model.h"

#include <functional>
#include <span>
#include <utility>
#include <vector>

// What the uniforms are built of: the tunic's shape from the hem to the neck seam, its cloth,
// belt and buckle, buttons, the insides of the cuffs, the trousers and the materials the uniforms
// share. A uniform gives the measures; the pieces are built one way for every uniform.
namespace geometry {

// One height of a tunic's shape: half width, depth to the front and to the back, and the
// exponent of its superellipse section (2 an ellipse, larger towards a rounded rectangle).
struct SectionKey {
    double z, halfWidth, front, back, exponent;
};

// How a measure of the section runs from one key height to the next.
enum class ProfileCurve {
    CatmullRom, // smooth through every key (it may swing a little past a key's value between keys)
    Monotone,   // a monotone cubic: never beyond the keys' values between them
};

// One field of the keys (rising heights) at height z, constant beyond the first and last key.
double ProfileValue(std::span<const SectionKey> keys, double z, double SectionKey::*field,
                    ProfileCurve curve);

// A tunic's section at one height: a superellipse round the body's centre line.
struct Section {
    double halfWidth, front, back, exponent;
    // The depth to the front (where the sine of u's angle is negative) or to the back.
    double depth(double u) const { return std::sin(2 * Pi * u) < 0 ? front : back; }
    // The point at u round the body (0 the wearer's left side, 0.25 the back, 0.75 the front).
    Vec3 point(double u, double z) const;
};

// The neck seam, a tilted ellipse round the neck's centre line (x = 0, y = centreY): it rises by
// `rise` towards the back.
struct NeckRing {
    double radiusX, centreY, radiusY, z, rise;
};

// A tunic's outer surface: superellipse sections stacked from the hem up to the shoulder ring,
// then a cap over the shoulders to the neck seam.
class Tunic : public BodySurface {
public:
    Vec3 point(double u, double v) const override;
    // The neck seam ring, where the collar stands.
    Vec3 neckPoint(double u) const;
    // The point on the neck's centre line, at height 0.
    Vec3 neckCentre() const { return {0, m_neck.centreY, 0}; }

    static constexpr double HemZ = -300;
    static constexpr double ShoulderZ = 282;
    static constexpr double ShoulderV = 0.86; // v of the shoulder ring; above it the cloth rounds to the neck

protected:
    Tunic(std::span<const SectionKey> keys, ProfileCurve curve, const NeckRing& neck)
        : m_keys(keys), m_curve(curve), m_neck(neck) {}
    // The section's point at u round the body, at a height between the hem and the shoulder ring.
    virtual Vec3 section(double u, double z) const;
    // The cap over the shoulders: t from the shoulder ring (0) to the neck seam (1).
    virtual Vec3 overShoulders(double u, double t) const = 0;
    // The section's measures at height z.
    Section sectionAt(double z) const;

private:
    std::span<const SectionKey> m_keys;
    ProfileCurve m_curve;
    NeckRing m_neck;
};

// The tunic's cloth: `columns` points round the body, rows evenly up to the shoulder ring and
// over the shoulders, and the hem turned in below: an inner band `insideDepth` within the cloth
// and `insideLift` up from the hem, and the rolled edge `rollDepth` within and `rollLift` up.
struct TunicCloth {
    int columns;
    int rowsToShoulders, rowsOverShoulders;
    double insideDepth, insideLift, rollDepth, rollLift;
};
// `clothPoint` (the tunic's point where empty) shapes the cloth further, as darts do.
void AddTunicCloth(Mesh& cloth, const Tunic& tunic, const TunicCloth& shape, int material,
                   const std::function<Vec3(double u, double v)>& clothPoint = {});

// A dark veil over the neck opening: the neck ring drawn in towards the neck's centre line and
// lifted by `lift`, closed by a fan round the centre line at height `centreZ`.
void AddNeckVeil(Mesh& shade, const Tunic& tunic, double lift, double centreZ, int material);

// A belt round the body between the front heights `low` and `high`.
struct BeltShape {
    double low, high;
    int columns;      // cells round the body
    double edge;      // the bevel at its upper and lower border, in parts of its height
    double thickness; // how far it stands proud of the cloth
    double borderDip; // how far its borders sink into the cloth
};
// Adds the belt and returns the frame on its face at the front centre, where the buckle sits.
Affine AddBelt(Mesh& mesh, const BodySurface& body, const BeltShape& shape, int material);

// A plate of a buckle: a rounded box of half sizes `half` and edge radius `radius` (in `steps`
// per quarter), its centre `lift` out from the belt's face.
struct BucklePlate {
    Vec3 half;
    double radius;
    int steps;
    double lift;
};
// A buckle of a back plate and a raised face on it, on the belt's face at `frame`.
void AddBuckle(Mesh& mesh, const Affine& frame, const BucklePlate& back, const BucklePlate& face,
               int material);

// A domed button standing on the plane z = 0 round the z axis: `outline` holds (share of the
// radius, height) from the foot of its rim, below the cloth, to the top of the dome.
Mesh DomedButton(double radius, const std::vector<std::pair<double, double>>& outline, int segments,
                 int material);

// The frames along a sleeve: a smooth path through `controls` (drawn for the wearer's left arm,
// mirrored across x = 0 when `side` is -1), `perSegment` frames per span, ez along the arm.
std::vector<Affine> SleeveFrames(const std::vector<Vec3>& controls, int perSegment, double side);

// The inside of a cuff: the lining down the sleeve from the cuff's turned edge, facing inwards,
// and a dark veil closing the sleeve deeper in (added to `shade`, its centre `veilCentre`).
// `ring(along)` is the lining's ring `along` from the cuff's end (negative into the sleeve); its
// four rings stand `step` apart. Returns the lining.
Mesh CuffInside(Mesh& shade, const std::function<Ring(double along)>& ring, double step,
                const Vec3& veilCentre, int liningMaterial, int shadeMaterial);

// The trouser legs below the tunic: elliptic sections from the hem of the legs at `hemZ`, `rows`
// rows `rowHeight` apart, the radii growing evenly from the hem's to the top's.
struct TrouserLegs {
    double hemZ, rowHeight;
    int rows, segments;
    double legX, legY; // the centre of the wearer's left leg
    double hemRadiusX, topRadiusX, hemRadiusY, topRadiusY;

    double z(int row) const { return hemZ + rowHeight * row; }
    double along(int row) const { return row / static_cast<double>(rows); }
    double radiusX(double t) const { return Lerp(hemRadiusX, topRadiusX, t); }
    double radiusY(double t) const { return Lerp(hemRadiusY, topRadiusY, t); }
};
// The leg on the wearer's left (`side` 1) or right (-1).
void AddTrouserLeg(Mesh& cloth, const TrouserLegs& legs, double side, int material);

// The materials the uniforms share (colours as Windows colour numbers).
// Cloth: no shine, both sides drawn, since it is seen from inside at the openings.
Material ClothMaterial(const char* name, unsigned diffuse);
// A plain colour without shine (also the picture materials, whose colour the picture replaces).
Material MatteMaterial(const char* name, unsigned diffuse);
// Black patent leather.
Material PatentLeatherMaterial(const char* name);
// The gilt metal of buttons, buckles and badge surrounds.
Material GiltMaterial(const char* name);
// Polished enamel.
Material EnamelMaterial(const char* name, unsigned diffuse);
// The dark veil in the openings, nearly see-through.
Material ShadeMaterial(const char* name);

} // namespace geometry
