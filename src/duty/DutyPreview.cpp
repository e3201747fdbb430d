#include "duty/DutyPreview.h"

#include <algorithm>

namespace {
const QString C1 = QStringLiteral("data/cyl1");
const QString C2 = QStringLiteral("data/cyl2");
const QString Hidden = QString();

// Position index 0 (FM) .. 11 (FC): the mesh of each slot, empty for a hidden slot.
const std::array<CodeCylinderSlots, 12> CodeCylinderTable = {{
    {Hidden, Hidden, C1, Hidden}, // FM
    {Hidden, Hidden, C2, Hidden}, // FL
    {Hidden, C2, Hidden, Hidden}, // CMDR
    {Hidden, C1, C1, Hidden},     // WC
    {Hidden, C1, C2, Hidden},     // COM
    {Hidden, C2, C2, Hidden},     // BGCOM
    {Hidden, C2, C1, C2},         // IA
    {C2, C1, C2, Hidden},         // CA
    {C1, C1, C1, C1},             // SGCOM
    {C2, C1, C1, C2},             // CS
    {C2, C1, C2, C2},             // XO
    {C2, C2, C2, C2},             // FC
}};

// Each plate carries the ranks up to its highest; a lower rank blanks one more place per step
// below it, from the plate's first blank mesh object on.
struct RankPlate {
    const char* mesh;
    int highestRank; // LT, CPT, GN, AD, GA
    int firstBlankObject;
    const char* blankMaterial;
};
constexpr std::array<RankPlate, 5> RankPlates = {{
    {"data/rank22", 1, 3, "blue"},
    {"data/rank23", 4, 4, "blue"},
    {"data/rank24", 8, 5, "blue"},
    {"data/rank25", 11, 8, "red"},
    {"data/rank26", 15, 9, "red"},
}};
} // namespace

CodeCylinderSlots CodeCylinderMeshes(int positionIndex) {
    if (positionIndex < 0 || positionIndex >= static_cast<int>(CodeCylinderTable.size()))
        return {};
    return CodeCylinderTable[positionIndex];
}

RankPlateChoice RankPlateFor(int rankIndex) {
    const int rank = std::clamp(rankIndex, 0, RankPlates.back().highestRank);
    for (const RankPlate& plate : RankPlates) {
        if (rank > plate.highestRank)
            continue;
        RankPlateChoice choice{QLatin1String(plate.mesh), QLatin1String(plate.blankMaterial), {}};
        for (int k = 0; k < plate.highestRank - rank; ++k)
            choice.blankObjects.push_back(plate.firstBlankObject + k);
        return choice;
    }
    return {};
}

const std::vector<MaterialColouring>& DutyMaterialColourings() {
    static const std::vector<MaterialColouring> table = [] {
        const auto text = [](const char* t) { return std::optional<QString>(QLatin1String(t)); };
        const std::optional<QString> black = text("clBlack");
        const std::optional<QString> none;
        const auto gloss = [](int s) { return std::optional<int>(s); };
        // 0..4 the uniform's own (cloth, leather, metal, shade, tan); 5, 6 the plain "blue" and
        // "red" of the code cylinders, with which an empty place of the rank plate is shown; 7..10
        // the plate's: filled blue places, the enamel grounds of both rows (as dark as an empty
        // place), filled red places. The plate itself is of the uniform's metal.
        return std::vector<MaterialColouring>{
            {0, black, text("0x002F382F"), black, {}, {}, false, true},
            {1, text("0x00606060"), text("0x00020202"), text("0x00606060"), gloss(64), {}, false, false},
            {2, none, text("0x00505050"), none, {}, {}, false, false},
            {3, black, black, black, {}, 0.1f, true, false},
            {4, black, text("0x00526F8F"), none, {}, {}, false, false},
            {5, none, text("0x00401408"), black, {}, {}, false, false},
            {6, none, text("0x00060C40"), black, {}, {}, false, false},
            {7, none, text("0x008C300C"), text("0x00808080"), gloss(128), {}, false, false},
            {8, none, text("0x00401408"), black, {}, {}, false, false},
            {9, none, text("0x00060C40"), black, {}, {}, false, false},
            {10, none, text("0x000C14AA"), text("0x00808080"), gloss(128), {}, false, false},
        };
    }();
    return table;
}
