#pragma once

#include "datagen/geometry/Model.h"
#include "datagen/geometry/Uniform.h"

#include <array>
#include <string>
#include <vector>

// The dress uniform's meshes: the uniform, the collar insignia, the shoulder pads and the
// honor-guard badge. They are built in the scene's frame (z up, the wearer facing -y, +x the
// wearer's left, one unit a millimetre) and shaped so that the decorations the designer places on
// the chest (rank plaque, honor-guard badge, hanging medals, breast stars, neck orders) rest on the
// cloth.
namespace dress {

// The dress tunic's outer surface: the chest full and rounded where the medals hang, falling back
// steeply above the plaque to the collar.
class DressBody : public geometry::Tunic {
public:
    DressBody();
    // Below the shoulders the front centre line climbs evenly with v.
    double vAtFrontHeight(double z) const override;
    // The front surface point with the given x and z (below the shoulders).
    geometry::Vec3 frontAt(double x, double z) const;
    // Distance from `p` to the front surface along -y: positive when p stands in front of the cloth.
    double clearance(const geometry::Vec3& p) const;

protected:
    geometry::Vec3 overShoulders(double u, double t) const override;
};

// The standing collar: s runs from the left front edge round the back to the right front edge
// (0..1), h from its seam (0) to its top (1); `out` stands off the outer surface.
class DressCollar {
public:
    geometry::Vec3 point(double s, double h, double out = 0) const;
    geometry::Vec3 normal(double s, double h) const;
    static constexpr double Height = 42;
    static constexpr double Gap = 0.012; // half the front opening, in u of the neck ring

private:
    DressBody body;
};

// The closure's top button: its height on the front, its radius and how far its dome stands off
// the cloth (a neck ribbon passes over it).
inline constexpr double TopButtonHeight = 306, ButtonRadius = 7.5, ButtonStandOff = 4.65;

// The designer's preview library takes the materials of "data/dress", "data/rank26", "data/fchg"
// and "data/collar" in this order; these are the names each brings.
std::vector<geometry::Material> DressMaterials();
std::vector<geometry::Material> BadgeMaterials();
std::vector<geometry::Material> CollarMaterials();
// Materials of the shoulder pads (names the uniform or the designer already has).
std::vector<geometry::Material> PadMaterials();

// The uniform, "data/dress": objects 0..6 the tunic, collar, sleeves, trousers, belt, buttons and
// shade; 7 the squadron patch on the left sleeve, 8 the cuff stripes (both textured).
geometry::Model BuildDressUniform();
// The collar insignia, "data/collar": 31 objects (0 the command or elite tabs, 1 and 4 the pilot
// tabs, 2 and 3 the Commodore's bars, 5 + w - 1 the insignia of wing w = 1..26).
geometry::Model BuildCollar();
// The shoulder boards: kind 0 plain ("data/pad"), 1 with one braid ("data/pad_braid"), 2 with
// braids ("data/pad_braids").
geometry::Model BuildPad(int kind);
// The honor-guard badge, "data/fchg": 21 objects, built where the designer puts it. Object 0 the
// body with the rank's picture, 18 the crown bar and 19 the frame (both stand 1.6 further forward
// than their bronze place), 5 and 11 the silver and gold tier layers (0.8 thick each), 17 the
// crown, 20 the wreath, 1..17 the places of each rank within its tier.
geometry::Model BuildBadge();

// Roman numerals of the wings: 1 -> "I" .. 26 -> "XXVI".
std::string RomanNumeral(int n);

// Where the designer puts the badge: position and the turns it makes once (pitch, roll, turn).
struct BadgeSeat {
    geometry::Vec3 position;
    double pitch, roll, turn;
};
extern const BadgeSeat BadgePlace;

// The rank plaque's places by the number of ribbon rows (2..6): position and the absolute angles
// the designer sets in the order turn, roll, pitch.
struct PlaqueRow {
    geometry::Vec3 position;
    double pitch, turn, roll;
};
extern const std::array<PlaqueRow, 5> PlaqueRows;
constexpr double PlaqueScale = 0.05175;
// The map of a freshly made preview object whose absolute angles are set to turn, then roll, then
// pitch (degrees), then scaled.
geometry::Affine PlaqueMap(const PlaqueRow& row, double scale = PlaqueScale);

// Other places on the chest that hold decorations (their backs rest on the cloth).
struct ChestPlace {
    const char* what;
    geometry::Vec3 position;
    bool hanging = false; // hangs from a ribbon round the neck, a little clear of the cloth
};
const std::vector<ChestPlace>& DecorationPlaces();

} // namespace dress
