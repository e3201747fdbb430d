#pragma once

#include "dress/DressMember.h"

#include <QString>
#include <QVector3D>

#include <array>
#include <vector>

// Medals, neck orders, breast stars and the honor-guard badge of the dress uniform as plain
// values: which are worn, in which slot, with how many award devices, and where they hang.

// The five hanging medals in their fixed order (the order gives the slots).
struct HangingMedal {
    const char* field; // record field: "GS"
    const char* key;   // ribbon material and scene name part: "gs"
    const char* mesh;  // "data/gs"
    const char* metal; // material of the ribbon mesh's metal part
};
inline constexpr std::array<HangingMedal, 5> HangingMedals = {{
    {"GS", "gs", "data/gs", "gold"},
    {"SS", "ss", "data/ss", "silver"},
    {"BS", "bs", "data/bs", "bronze"},
    {"PC", "pc", "data/pc", "copper"},
    {"ISM", "ism", "data/ism", "silver"},
}};
inline constexpr const char* MedalRibbonMesh = "data/medal";
inline constexpr const char* MedalDeviceMesh = "data/mab";

// A worn hanging medal: its place in HangingMedals, its award count and its slot 1..m.
struct WornMedal {
    int order;
    int count;
    int slot;
    bool operator==(const WornMedal&) const = default;
};
// The worn medals (count at least 1) in order; their number is m.
std::vector<WornMedal> WornHangingMedals(const DressMember& member);

// The award devices on a medal's ribbon: how many of the device mesh's four objects show (from
// object 0) and the material of object 0 ("bronze", "silver" or "gold"; empty when none show).
struct MedalDevices {
    int shown = 0;
    QString material;
};
MedalDevices MedalDevicesFor(int count);
// The device count the scene receives: the award count minus one, 0 for a single award.
int SceneDeviceCount(int count);

// Placement of a ribbon or medal object: position in scene units, angles a1, a2, a3 in degrees
// (the preview sets pitch -a1, then turn a2, then roll a3).
struct MedalPlacement {
    float x = 0, y = 0, z = 0;
    float a1 = 0, a2 = 0, a3 = 0;
};
// Indexed [m - 1][s - 1]; cells with s > m are zero.
using MedalPlacementTable = std::array<std::array<MedalPlacement, 5>, 5>;
MedalPlacementTable MakeMedalRibbonTable();
MedalPlacementTable MakeMedalBodyTable();
// Where a worn medal's body hangs: the table's place, lowered by 0.5 for the stars, raised by 1.3
// for the crescent and the security medal in a single row.
QVector3D MedalBodyPosition(const MedalPlacementTable& bodies, const WornMedal& medal, int m);

// Neck orders.
enum class NeckOrders { Neither, CrossOnly, OrderOnly, Both };
NeckOrders NeckOrdersFor(const DressMember& member);
inline constexpr const char* OneNeckRibbonMesh = "data/one_neck";
inline constexpr const char* SharedNeckRibbonMesh = "data/icgoe_neck";
inline constexpr const char* CrossMesh = "data/ic";
inline constexpr const char* GrandOrderMesh = "data/goe";

// Breast stars: positions, and the turns given once when the window is made (pitch, roll, turn).
inline constexpr const char* MedalOfHonorMesh = "data/moh";
inline constexpr const char* RenegadeOrderMesh = "data/oor";

// The honor-guard badge for an FCHG value 1..20: the badge objects shown, the materials of
// objects 19 and 20, how many 0.8 steps objects 18 and 19 are lowered from their creation place,
// its picture ("data/fchg/07_gall.gif") and its scene object name ("gall"). Other values give an
// empty plan (no badge).
struct HonorGuardBadge {
    std::vector<int> objects; // increasing
    QString material19;
    QString material20; // empty when object 20 keeps the mesh's material
    int lowerings = 0;  // 0 (bronze), 1 (silver) or 2 (gold)
    QString picture;
    QString sceneName;
    bool worn() const { return !objects.empty(); }
};
inline constexpr int HonorGuardBadgeObjects = 21;
inline constexpr float HonorGuardShiftStep = 0.8f;
HonorGuardBadge HonorGuardBadgeFor(int fchg);
inline constexpr const char* HonorGuardMesh = "data/fchg";
