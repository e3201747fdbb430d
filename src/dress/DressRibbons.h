#pragma once

#include "dress/DressMember.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The ribbon rack on the chest and the rank plaque above it, as plain values: which ribbons a
// member wears in which order, where each sits on the rack mesh, the scene lines naming them,
// and where the plaque stands for the height of the rack.

// Every ribbon key, in the order of the designer's ribbon picture materials.
const QStringList& AllRibbonKeys();

// The member's ribbons in the rack's fixed order (at most 24 keys, one per decoration).
QStringList RibbonListFor(const DressMember& member);

// The rack mesh has 27 places: objects 4r .. 4r + 3 form row r (0 the highest, 5 the lowest);
// objects 21, 22 and 24..26 take a short lowest row of one to three ribbons.
inline constexpr int RibbonRackPlaces = 27;

struct RibbonPlace {
    int object;
    QString key;
    bool operator==(const RibbonPlace&) const = default;
};

struct RibbonRackLayout {
    std::vector<RibbonPlace> places; // in the order they are filled (full rows, then the short row)
    QString sceneText;               // one scene line per place, in the same order
    int rackRows = 0;                // full rows plus one for a short row; 0 without ribbons
};

// The rack for a ribbon list (first keys in the highest row, four to a row).
RibbonRackLayout LayOutRibbonRack(const QStringList& ribbonList);
// "object { P_r20 texture { T_r_moi_bc } }" and a line feed.
QString RibbonSceneLine(int object, const QString& key);

// The rank plaque's placement by rack height: position in scene units, absolute angles in degrees.
struct PlaquePlacement {
    float x, y, z;
    float pitch, turn, roll;
};
// Rows 2 to 6 (fewer rows use row 2).
extern const std::array<PlaquePlacement, 5> RankPlaqueTable;
int PlaqueRowsFor(int rackRows);
const PlaquePlacement& PlaquePlacementFor(int rackRows);

// The rank insignia mesh of a rank and the mesh objects whose face group 0 is recoloured.
struct RankInsignia {
    QString mesh;     // "data/rank22" .. "data/rank26"
    QString material; // "rankblue" or "rankred"
    std::vector<int> objects;
};
// No rank (-1) shows as the lowest, an index above the highest as the highest.
RankInsignia RankInsigniaFor(int rankIndex);
