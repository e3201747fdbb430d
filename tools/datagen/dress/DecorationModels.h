#pragma once

#include "datagen/geometry/Model.h"

#include <array>
#include <initializer_list>
#include <string>

namespace decoration {

// Placement numbers as the dress designer holds them (single precision).
struct MedalCell {
    float x, y, z, a1, a2, a3;
};
// Ribbon and medal places of the hanging medals by [worn count - 1][slot - 1]; cells with a slot
// above the count are zero.
extern const std::array<std::array<MedalCell, 5>, 5> MedalRibbonTable;
extern const std::array<std::array<MedalCell, 5>, 5> MedalBodyTable;

struct PlaqueRow {
    float x, y, z, pitch, turn, roll;
};
// The rank plaque's place for a rack of 2 .. 6 rows (index rows - 2).
extern const std::array<PlaqueRow, 5> RankPlaqueTable;

// The hanging medals in wearing order, with their ribbon's metal.
struct HangingMedal {
    const char* key;
    const char* ribbonMetal;
};
extern const std::array<HangingMedal, 5> HangingMedals;

enum class Angle { Pitch, Turn, Roll };
struct AngleSetting {
    Angle angle;
    float degrees;
};
// Where the preview puts a fresh object (Direction (0, 0, 1), Up (0, 1, 0), angles 0) at
// `position` when its absolute angles are set in the given order: each setting turns the object
// counter-clockwise about its current Right (pitch), Up (turn) or Direction (roll) axis.
geometry::Affine AbsoluteAngles(const geometry::Vec3& position, std::initializer_list<AngleSetting> settings,
                                double scale = 1.0);

// The placements of the preview, in the scene's frame.
geometry::Affine PlaquePlacement(int rows);                         // rows 2 .. 6
geometry::Affine MedalRibbonPlacement(int worn, int slot);          // worn 1 .. 5, slot 1 .. worn
geometry::Affine MedalBodyPlacement(int medal, int worn, int slot); // medal 0 .. 4 in wearing order
// A neck order (the Imperial Cross or the Grand Order) alone or beside the other one.
geometry::Affine NeckOrderPlacement(bool grandOrder, bool bothWorn);
// A breast star (the Medal of Honor or the Order of the Renegade) after the designer's turns.
geometry::Affine BreastStarPlacement(bool renegade);

// The 27 places of the ribbon rack: the frame of each ribbon bar (x across, z up, its face towards
// -y, the origin at the middle of its back), in the scene's frame.
geometry::Affine RackPlace(int object);
// Size of a ribbon bar on the rack.
inline constexpr double RackRibbonWidth = 15.4;
// One ribbon bar, 4.4 high, its face towards -y and its back at y = 0, the origin at the middle
// of its back; picture coordinates over the face and rim.
geometry::Mesh RackBar(int material);

// The meshes. Every model lists its materials in name order; the preview gives the materials
// named by the window ("copper", the ribbon keys, the neck cloths) to the objects it names.
geometry::Model BuildRibbonRack();            // 27 bars "r00".."r26", in scene coordinates
geometry::Model BuildMedalRibbon();           // 0 the cloth, 1 the bar and ring; ribbon frame
geometry::Model BuildMedalDevices();          // 4 devices side by side, in the ribbon's frame
geometry::Model BuildHangingMedal(int medal); // in the medal's own frame
geometry::Model BuildOneNeck();               // one neck ribbon, scene coordinates
geometry::Model BuildIcGoeNeck();             // the shared neck ribbon of both orders
geometry::Model BuildNeckOrder(bool grandOrder);
geometry::Model BuildBreastStar(bool renegade);
geometry::Model BuildSaber(int style, bool left); // style 1 or 2; at the hip, scene coordinates
geometry::Model BuildDagger(bool left);

// The point of a neck order where its neck ribbon holds it, in the order's mesh frame.
geometry::Vec3 NeckOrderEye(bool grandOrder);

} // namespace decoration
