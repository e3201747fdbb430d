#pragma once

#include "datagen/geometry/Model.h"

#include <array>
#include <string>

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

// The tunic's outer surface: u runs once round (0 at the wearer's left side, 0.25 at the back,
// 0.75 at the front centre), v from the hem (0) to the neck seam (1).
class TunicSurface {
public:
    geometry::Vec3 point(double u, double v) const;
    geometry::Vec3 normal(double u, double v) const;
    // The v of a height on the front centre line.
    double vAtFrontHeight(double z) const;
    // The u on the front half where the surface at height parameter v has the given x.
    double uAtFrontX(double x, double v) const;
    // The point of the front half nearest along the ray from `origin` in direction `dir`
    // (a coarse search followed by refinement); returns the distance along the ray.
    double distanceAlong(const geometry::Vec3& origin, const geometry::Vec3& dir) const;

    static constexpr double HemZ = -300;
    static constexpr double ShoulderZ = 282;
    static constexpr double ShoulderV =
        0.86; // v of the shoulder ring; above it the shoulders close to the neck

    // The neck seam ring, where the collar stands.
    geometry::Vec3 neckPoint(double u) const;

private:
    geometry::Vec3 section(double u, double z) const;
};

// The uniform: tunic with shoulders, standing collar, front closure with buttons, belt with
// buckle, shoulder straps, code-cylinder pads, hip pocket flaps, sleeves and trousers.
geometry::Model BuildDutyUniform();
// A code cylinder, kind 1 or 2; its axis is the mesh's z axis, the cap towards -z, the front -y.
geometry::Model BuildCodeCylinder(int kind);
// A rank plate, 22 .. 26; drawn in the x/z plane, its face towards -y, its back at y = 0.
geometry::Model BuildRankPlate(int plate);

// Mesh objects of each plate and the first one a lower rank blanks.
struct PlateLayout {
    int plate;
    int blueTiles;
    int redTiles;
};
PlateLayout RankPlateLayout(int plate);

// The materials of the meshes in file order (names sort in that order).
extern const std::array<const char*, 5> UniformMaterialNames;
extern const std::array<const char*, 9> RankMaterialNames;

} // namespace duty
