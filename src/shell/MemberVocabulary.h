#pragma once

// The corps' vocabulary as plain tables: ranks, positions, decorations with their variants and the
// ranks of the Fleet Commander's Honor Guard. Every window, profile, import and scene writer that
// needs a name, a control, a key or a code reads it from here, by one loop over a table.

#include <QString>
#include <span>

namespace vocabulary {

// ---- Ranks -------------------------------------------------------------------------------------

struct Rank {
    int index;           // RankIndex 0..15
    const char* button;  // "Rank00".."Rank15"
    const char* caption; // "Sub-Lieutenant (SL)"
    const char* abbrev;  // "SL"
    int databaseCode;    // value of the record's "rank" element (2..17)
    const char* logName; // "Sub-Lieutenant", as the import log writes it
};

inline constexpr int RankCount = 16;
inline constexpr int FirstFlagRank = 9; // 0..8 line ranks (SL..GN), 9..15 flag ranks (RA..GA)

std::span<const Rank> Ranks();
// nullptr when the index is not 0..15.
const Rank* RankByIndex(int rankIndex);
// nullptr when no rank has this database code.
const Rank* RankByDatabaseCode(int code);

// ---- Positions ---------------------------------------------------------------------------------

struct Position {
    int index;           // PositionIndex: 0..11, 21 line rank, 22 flag rank
    const char* button;  // "Pos00".."Pos11", "PosLine", "PosFlag"
    const char* caption; // "Flight Member (FM)"
    const char* abbrev;  // "FM".."FC"; empty for line and flag rank
    // Database "position" code, or 0 where the code alone does not decide (staff types, command
    // staff, reserve): the import tells those apart.
    int databaseCode;
};

inline constexpr int PositionLineRank = 21;
inline constexpr int PositionFlagRank = 22;
inline constexpr int LastPilotPosition = 3; // 0..3 fly in a squadron or lead a wing
inline constexpr int PositionCommodore = 4; // commander of a ship
inline constexpr int PositionFleetCommander = 11;

// The fourteen position buttons in the order the window shows them.
std::span<const Position> Positions();
// nullptr for any value that no position button produces.
const Position* PositionByIndex(int positionIndex);

// ---- Honor guard -------------------------------------------------------------------------------

struct HonorGuardRank {
    int index;        // FCHG 0..20, the item index of ComboBox_FCHG
    const char* item; // "Grenadier (10 Pts)"
    int databaseCode; // the record's "fchg" code; 0 for "None" (any unknown code)
};

inline constexpr int HonorGuardRankCount = 21;

std::span<const HonorGuardRank> HonorGuardRanks();
// The combo index for a database "fchg" code; 0 for every code not in the table.
int HonorGuardIndexForCode(int code);

// ---- Decorations -------------------------------------------------------------------------------

enum class DecorationKind {
    Flag,    // check box: 0/1
    Count,   // spin edit: 0..99
    Grade,   // check box + radio buttons: 0 when not held, else the variant 1..n
    Echelon, // check box + spin edit 1..19: 0 when not held, else the echelon
};

struct GradeVariant {
    const char* radio;        // "Radio_MoI2"
    const char* caption;      // "with Blue Cross (MoI-BC)"
    const char* importSuffix; // " with Blue Cross"; empty for the first variant
    int minimumAwards;        // number of awards from which the database grants this variant
};

struct Decoration {
    const char* field; // record field: "MoH", "MoT_BH", "OV"
    const char* name;  // "Medal of Honor"
    DecorationKind kind;
    const char* control;         // the control holding the value: "CheckBox_MoH", "SpinEdit_GS"
    const char* valueControl;    // Echelon only: "SpinEdit_OV"; else nullptr
    const char* caption;         // check box caption, or the label over a count's spin edit
    const char* profileKey;      // "moh", "mot-bh"
    const char* databaseElement; // "MoH", "MoT-bh"
    const char* importLogName;   // "Medal of Honor"; counts add " (x" n ")"
    int minimum;                 // lowest value a held decoration takes (1 for the echelon)
    int maximum;                 // 1 for flags, 99 for counts, variant count for grades, 19 for the echelon
    std::span<const GradeVariant> variants; // Grade only
};

// All 33 decoration fields in the record's order (the order profiles write them in).
std::span<const Decoration> Decorations();
// Lookups; nullptr when nothing matches. Field names and profile keys are matched without regard
// to case, database elements exactly (the record service's names are case-sensitive).
const Decoration* DecorationByField(const QString& field);
const Decoration* DecorationByProfileKey(const QString& key);
const Decoration* DecorationByDatabaseElement(const QString& element);

// Grade for a number of awards from the database (0 for none).
int GradeForAwards(const Decoration& decoration, int awards);
// The value a decoration field stores for a requested value: counts and echelons are held within
// their limits, grades outside their range give no variant (0), flags are 0 or 1.
int ClampDecorationValue(const Decoration& decoration, int value);
// "1st", "2nd", otherwise n followed by "th" (3th, 21th...), as the import writes echelons.
QString EchelonOrdinal(int n);
// The import log line for a held decoration (value > 0): "Medal of Honor",
// "Gold Star of the Empire (x3)", "Legion of Combat with Iridium Scimitar",
// "Order of the Vanguard - 3th Echelon" (for the echelon, value is the number before clamping).
QString ImportLogLine(const Decoration& decoration, int value);

// ---- Medals panel ------------------------------------------------------------------------------

// One entry of the medals list: the item text, the group box it shows, the group's caption and the
// record fields edited in that group box (in the order the box shows them).
struct MedalGroup {
    const char* item;     // "Medal of Honour (MoH)"
    const char* groupBox; // "Group_MoH"
    const char* caption;  // "Medal of Honor"
    std::span<const char* const> fields;
};

inline constexpr int MedalGroupCount = 17;
std::span<const MedalGroup> MedalGroups();

inline QString Text(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace vocabulary
