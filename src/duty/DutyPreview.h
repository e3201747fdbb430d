#pragma once

#include "designer/MaterialColouring.h"

#include <QString>

#include <array>
#include <vector>

// What the duty uniform preview shows for a member: the code cylinders on the chest chosen by the
// position, the rank insignia plate chosen by the rank, and the colours of the uniform's materials.

// The meshes of the four code-cylinder slots for a position index, left to right: "data/cyl1",
// "data/cyl2", or empty for a slot that is hidden (and keeps whatever mesh it had). Positions
// without cylinders (line and flag ranks, none) hide all four.
using CodeCylinderSlots = std::array<QString, 4>;
CodeCylinderSlots CodeCylinderMeshes(int positionIndex);

// The insignia plate for a rank index: its mesh, and the mesh objects whose first face group is
// given a plain material, blanking the places the rank does not fill.
struct RankPlateChoice {
    QString mesh;                  // "data/rank22" .. "data/rank26"
    QString blankMaterial;         // "blue" or "red"
    std::vector<int> blankObjects; // in increasing order
};
// No rank (-1) is shown as the lowest; an index above the highest as the highest.
RankPlateChoice RankPlateFor(int rankIndex);

// The colours the designer gives the uniform's materials, addressed by their index in the
// material library after the creation meshes ("data/duty", "data/cyl1", "data/cyl2",
// "data/rank26") have been loaded; applied with ApplyMaterialColourings.
const std::vector<MaterialColouring>& DutyMaterialColourings();

// The meshes loaded once when the designer is created, and the turns (degrees about the
// object's own axes, applied as pitch, then roll, then turn) that seat the insignia plate and the
// four cylinder slots on the chest.
inline constexpr const char* DutyUniformMesh = "data/duty";
struct SeatTurn {
    float pitch;
    float roll;
    float turn;
};
inline constexpr SeatTurn RankPlateTurn{20.74f, -9.085f, 1.325f};
inline constexpr std::array<SeatTurn, 4> CylinderSlotTurns = {{
    {-172.965f, -209.434f, 10.19f},
    {-172.465f, -191.302f, 8.731f},
    {186.882f, -158.518f, -9.916f},
    {184.393f, -131.718f, -11.894f},
}};
