#pragma once

#include "datagen/geometry/Model.h"
#include "datagen/geometry/Uniform.h"

#include <array>
#include <string>
#include <vector>

namespace duty {

// A mesh slot of the duty preview: where the designer puts it and how it turns it (degrees, in the
// order pitch, roll, turn about the mesh's own axes).
struct SlotPlacement {
    geometry::Vec3 position;
    double pitch, roll, turn;
    double scale = 1.0;
};

// The four code-cylinder slots on the chest, from the wearer's right to the wearer's left.
extern const std::array<SlotPlacement, 4> CylinderSlots;
// The rank plate on the wearer's left breast (the plate meshes are drawn 1 / 0.05175 times larger).
extern const SlotPlacement RankSlot;

geometry::Affine Placement(const SlotPlacement& slot);

// The duty tunic's outer surface: its sections gather in soft folds round the belt.
class TunicSurface : public geometry::Tunic {
public:
    TunicSurface();
    // The point of the front half nearest along the ray from `origin` in direction `dir`
    // (a coarse search followed by refinement); returns the distance along the ray.
    double distanceAlong(const geometry::Vec3& origin, const geometry::Vec3& dir) const;

protected:
    geometry::Vec3 section(double u, double z) const override;
    geometry::Vec3 overShoulders(double u, double t) const override;
};

// A code-cylinder pad on the chest: its extent in x and z and how far it stands off the tunic.
struct CylinderPad {
    double x0, x1, z0, z1, thickness;
};
// The pad of the slots 0 and 1 (pair 0) or 2 and 3 (pair 1).
CylinderPad CylinderPadFor(int pair);

// The uniform: tunic with shoulders, standing collar, front closure with buttons, belt with
// buckle, shoulder straps, code-cylinder pads, hip pocket flaps, sleeves and trousers.
geometry::Model BuildDutyUniform();
// A code cylinder, kind 1 or 2; its axis is the mesh's z axis, the cap towards -z, the front -y.
geometry::Model BuildCodeCylinder(int kind);
// A rank plate, 22 .. 26; drawn in the x/z plane, its face towards -y, its back at y = 0.
geometry::Model BuildRankPlate(int plate);

// The places of each plate: objects 2 onwards are the blue row's places, then the red row's;
// a lower rank blanks places from `firstBlankObject` on, one more per step below the plate's highest.
struct PlateLayout {
    int plate;
    int blueTiles;
    int redTiles;
    int firstBlankObject;
};
PlateLayout RankPlateLayout(int plate);
// The place objects of a row (0 blue, 1 red) from left to right as seen from the front (rising x):
// the blankable ones trail, so that a rank shows its filled places first.
std::vector<int> PlaceObjectsLeftToRight(const PlateLayout& layout, int row);
// The plates' materials in file order (names sort in that order). Every plate defines them all:
// "rankblue" and "rankred" are the colours the dress designer gives an empty place.
std::vector<geometry::Material> RankPlateMaterials();

} // namespace duty
