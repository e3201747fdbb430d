/*
 * Holds the dress designer's two fixed material tables. Each is built once, on first call, by a
 * lambda stored in a function-local static, so later calls return the same vector. The library
 * list combines fixed rows with names taken from HangingMedals and AllRibbonKeys, so its length
 * and entry numbers follow those lists.
 */
#include "dress/DressMaterials.h"

#include "dress/DressDecorations.h"
#include "dress/DressRibbons.h"

const std::vector<MaterialColouring>& DressCreationColourings() {
    static const std::vector<MaterialColouring> table = [] {
        const auto text = [](const char* t) { return std::optional<QString>(QLatin1String(t)); };
        const std::optional<QString> black = text("clBlack");
        const std::optional<QString> white = text("clWhite");
        const std::optional<QString> none;
        const auto gloss = [](int s) { return std::optional<int>(s); };
        const std::optional<QString> grey80 = text("0x00808080");
        const std::optional<QString> brass = text("0x000C73A1");
        // Each row starts with the entry index it colours; entries 4, 8 and 17 have no row here.
        // The shared optionals (black, brass, grey80) keep repeated colour texts identical across
        // rows.
        return std::vector<MaterialColouring>{
            {1, text("0x00606060"), text("0x00020202"), text("0x00606060"), gloss(64), {}, false},
            {2, none, text("0x00505050"), none, {}, {}, false},
            {3, none, text("0x002872AA"), none, gloss(64), {}, false},
            {5, black, black, black, {}, 0.1f, true},
            {6, none, brass, none, {}, {}, true},
            {7, none, white, black, {}, {}, true},
            {9, none, text("0x00505050"), none, gloss(64), {}, false},
            {10, none, text("0x006E280A"), grey80, gloss(128), {}, false},
            {11, none, text("0x00081163"), grey80, gloss(128), {}, false},
            {12, none, text("0x00184A90"), grey80, gloss(128), {}, false},
            {13, none, text("0x00004A7A"), none, gloss(64), {}, false},
            {14, none, text("0x00747474"), none, gloss(64), {}, false},
            {15, none, text("0x002872AA"), none, gloss(64), {}, false},
            {16, none, white, black, {}, {}, false},
            {18, none, brass, none, {}, {}, false},
            {19, none, brass, none, {}, {}, false},
        };
    }();
    return table;
}

const std::vector<DressLibraryEntry>& DressLibraryEntries() {
    static const std::vector<DressLibraryEntry> entries = [] {
        const QString black = QStringLiteral("clBlack");
        const QString white = QStringLiteral("clWhite");
        // Rows with five initialisers leave textured false; ic_cloth and goe_cloth add a picture
        // and set textured. The list position plus FirstDressLibraryEntry gives the entry number:
        // braid is 23, ic_cloth 32, cloth_red 35.
        std::vector<DressLibraryEntry> list{
            {"braid", "0x001C6391", black, {}, false},
            {"metal", "0x00606060", {}, {}, false},
            {"black", "0x00181818", black, {}, false},
            {"red", "0x00000080", {}, {}, false},
            {"copper", "0x00526E8F", {}, {}, false},
            {"button2", "0x0085BB6C", {}, {}, false},
            {"green", "0x00004000", {}, {}, false},
            {"white", "0x00B0B0B0", {}, {}, false},
            {"blue", "0x00602020", {}, {}, false},
            {"ic_cloth", white, black, "data/medals/ic.gif", true, true},
            {"goe_cloth", white, black, "data/medals/goe.gif", true, true},
            {"cloth_white", "0x00B0B0B0", black, {}, false},
            {"cloth_red", "0x00000060", black, {}, false},
        };
        // Each medal entry uses the medal's key as its name and picture name: gs becomes entry 36
        // with "data/medals/gs.gif", and ism becomes entry 40.
        for (const HangingMedal& medal : HangingMedals) {
            const QString key = QLatin1String(medal.key);
            list.push_back({key, white, black, QStringLiteral("data/medals/") + key + QStringLiteral(".gif"),
                            false, true});
        }
        // Ribbon entries follow from 41 in AllRibbonKeys order, so adding a ribbon key shifts the
        // number of the final entry.
        for (const QString& key : AllRibbonKeys())
            list.push_back({key, white, black, QStringLiteral("data/ribbons/") + key + QStringLiteral(".gif"),
                            false, true});
        // This entry is kept last, so its number comes after every ribbon.
        list.push_back(
            {QString(), white, black, QString(), false, true}); // a picture material without picture
        return list;
    }();
    return entries;
}
