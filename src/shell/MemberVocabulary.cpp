/*
 * Holds the corps' fixed tables as constants and answers lookups over them by linear search.
 * Ranks, positions and honor guard ranks each pair a window index with a database code.
 * Decorations are built through three small helpers that fill in the limits each kind needs, and
 * the medal groups name those decorations by field. Callers get the tables as spans and look up
 * single entries by index, code, field, profile key or database element. Further functions turn
 * values into clamped field values, grades and import log text.
 */
#include "shell/MemberVocabulary.h"

#include <algorithm>
#include <array>

namespace vocabulary {
namespace {

// Each rank's index equals its array position, and its database code is the index plus two: code 5
// finds index 3, Commander.
constexpr std::array<Rank, RankCount> kRanks{{
    {0, "Rank00", "Sub-Lieutenant (SL)", "SL", 2, "Sub-Lieutenant"},
    {1, "Rank01", "Lieutenant (LT)", "LT", 3, "Lieutenant"},
    {2, "Rank02", "Lieutenant Commander (LCM)", "LCM", 4, "Lieutenant Commander"},
    {3, "Rank03", "Commander (CM)", "CM", 5, "Commander"},
    {4, "Rank04", "Captain (CPT)", "CPT", 6, "Captain"},
    {5, "Rank05", "Major (MAJ)", "MAJ", 7, "Major"},
    {6, "Rank06", "Lieutenant Colonel (LC)", "LC", 8, "Lieutenant Colonel"},
    {7, "Rank07", "Colonel (COL)", "COL", 9, "Colonel"},
    {8, "Rank08", "General (GN)", "GN", 10, "General"},
    {9, "Rank09", "Rear Admiral (RA)", "RA", 11, "Rear Admiral"},
    {10, "Rank10", "Vice Admiral (VA)", "VA", 12, "Vice Admiral"},
    {11, "Rank11", "Admiral (AD)", "AD", 13, "Admiral"},
    {12, "Rank12", "Fleet Admiral (FA)", "FA", 14, "Fleet Admiral"},
    {13, "Rank13", "High Admiral (HA)", "HA", 15, "High Admiral"},
    {14, "Rank14", "Sector Admiral (SA)", "SA", 16, "Sector Admiral"},
    {15, "Rank15", "Grand Admiral (GA)", "GA", 17, "Grand Admiral"},
}};

// Array order is the order of the buttons, not of the indices: the last two entries carry 21 and
// 22, so lookups go by the index field and Positions()[12].index is 21. Several entries share
// database code 0.
constexpr std::array<Position, 14> kPositions{{
    {0, "Pos00", "Flight Member (FM)", "FM", 2},
    {1, "Pos01", "Flight Leader (FL)", "FL", 3},
    {2, "Pos02", "Squadron Commander (CMDR)", "CMDR", 4},
    {3, "Pos03", "Wing Commander (WC)", "WC", 5},
    {4, "Pos04", "Commodore (COM)", "COM", 6},
    {5, "Pos05", "Battle Group Commander (BGCOM)", "BGCOM", 7},
    {6, "Pos06", "Imperial Advisor (IA)", "IA", 0},
    {7, "Pos07", "Command Attache (CA)", "CA", 8},
    {8, "Pos08", "Subgroup Commander (SGCOM)", "SGCOM", 0},
    {9, "Pos09", "Command Staff (CS)", "CS", 0},
    {10, "Pos10", "Executive Officer (XO)", "XO", 0},
    {11, "Pos11", "Fleet Commander (FC)", "FC", 0},
    {PositionLineRank, "PosLine", "line rank", "", 0},
    {PositionFlagRank, "PosFlag", "flag rank", "", 0},
}};

// The index matches the array position, but the database codes do not follow it: code 10 belongs
// to Centurion at index 15, and code 11 to Legionnaire at index 10.
constexpr std::array<HonorGuardRank, HonorGuardRankCount> kHonorGuard{{
    {0, "None (0 Pts)", 0},           {1, "Grenadier (10 Pts)", 1},       {2, "Lancer (25 Pts)", 2},
    {3, "Hussar (50 Pts)", 3},        {4, "Fusilier (75 Pts)", 4},        {5, "Dragoon (100 Pts)", 5},
    {6, "Cavalier (150 Pts)", 6},     {7, "Gallant (200 Pts)", 7},        {8, "Knight (250 Pts)", 8},
    {9, "Paladin (300 Pts)", 9},      {10, "Legionnaire (400 Pts)", 11},  {11, "Aquilifer (500 Pts)", 17},
    {12, "Decurion (750 Pts)", 18},   {13, "Tesserarius (1000 Pts)", 19}, {14, "Optio (1500 Pts)", 20},
    {15, "Centurion (2000 Pts)", 10}, {16, "Executor (3000 Pts)", 12},    {17, "Gladiator (4500 Pts)", 13},
    {18, "Archon (6000 Pts)", 14},    {19, "Templar (8000 Pts)", 15},     {20, "Imperator (10000 Pts)", 16},
}};

// Minimum awards rise from the first variant to the last in each of these tables. GradeForAwards
// keeps the last variant whose minimum is met, so this order makes that the highest variant
// earned.
constexpr std::array<GradeVariant, 6> kMoIVariants{{
    {"Radio_MoI1", "single/initial MoI", "", 1},
    {"Radio_MoI2", "with Blue Cross (MoI-BC)", " with Blue Cross", 5},
    {"Radio_MoI3", "with Gold Cross (MoI-GC)", " with Gold Cross", 10},
    {"Radio_MoI4", "with Platinum Cross (MoI-PC)", " with Platinum Cross", 25},
    {"Radio_MoI5", "with Emerald Cross (MoI-EC)", " with Emerald Cross", 50},
    {"Radio_MoI6", "with Diamond Cross (MoI-DC)", " with Diamond Cross", 100},
}};

constexpr std::array<GradeVariant, 6> kLoCVariants{{
    {"Radio_LoC1", "single/initial LoC", "", 1},
    {"Radio_LoC2", "with Copper Scimitar (LoC-CS)", " with Copper Scimitar", 5},
    {"Radio_LoC3", "with Iridium Scimitar (LoC-IS)", " with Iridium Scimitar", 50},
    {"Radio_LoC4", "with Thallium Scimitar (LoC-TS)", " with Thallium Scimitar", 100},
    {"Radio_LoC5", "with Rubidium Scimitar (LoC-RS)", " with Rubidium Scimitar", 200},
    {"Radio_LoC6", "with Platinum Scimitar (LoC-PS)", " with Platinum Scimitar", 500},
}};

constexpr std::array<GradeVariant, 4> kDFCVariants{{
    {"Radio_DFC1", "single/initial DFC", "", 1},
    {"Radio_DFC2", "with Bronze Wings (DFC-BW)", " with Bronze Wings", 5},
    {"Radio_DFC3", "with Silver Wings (DFC-SW)", " with Silver Wings", 10},
    {"Radio_DFC4", "with Gold Wings (DFC-GW)", " with Gold Wings", 20},
}};

// Flags run 0..1 and use the display name as the import log name; they have no variants and no
// second control.
constexpr Decoration flag(const char* field, const char* name, const char* control, const char* caption,
                          const char* key, const char* element) {
    return {field, name, DecorationKind::Flag, control, nullptr, caption, key, element, name, 0, 1, {}};
}

// Counts run 0..99 and, unlike flags, carry their own import log name.
constexpr Decoration count(const char* field, const char* name, const char* control, const char* label,
                           const char* key, const char* element, const char* logName) {
    return {field, name, DecorationKind::Count, control, nullptr, label, key, element, logName, 0, 99, {}};
}

// A grade's minimum is 1, the first variant, and its maximum is its variant count: 6 for MoI and
// LoC, 4 for DFC.
constexpr Decoration grade(const char* field, const char* name, const char* control, const char* caption,
                           const char* key, const char* element, std::span<const GradeVariant> variants) {
    return {field,
            name,
            DecorationKind::Grade,
            control,
            nullptr,
            caption,
            key,
            element,
            name,
            1,
            static_cast<int>(variants.size()),
            variants};
}

// These 33 entries are in the record's order. MemberProfile::decorations holds one value per entry
// by position, and profiles write the values in this order, so inserting or moving an entry shifts
// the meaning of every stored value after it. The Order of the Vanguard is written out in full
// because it alone names a second control, the spin edit holding the echelon 1..19.
const std::array<Decoration, 33> kDecorations{{
    flag("MoH", "Medal of Honor", "CheckBox_MoH", "Medal of Honor (MoH)", "moh", "MoH"),
    flag("IC", "Imperial Cross", "CheckBox_IC", "Imperial Cross (IC)", "ic", "IC"),
    flag("OoR", "Order of the Renegade", "CheckBox_OoR", "Order of the Renegade (OoR)", "oor", "OoR"),
    flag("GOE", "Grand Order of the Emperor", "CheckBox_GOE", "Grand Order of the Emperor (GOE)", "goe",
         "GOE"),
    count("GS", "Gold Star of the Empire", "SpinEdit_GS", "Gold Star(s) of the Empire (GS)", "gs", "GS",
          "Gold Star of the Empire"),
    count("SS", "Silver Star of the Empire", "SpinEdit_SS", "Silver Star(s) of the Empire (SS)", "ss", "SS",
          "Silver Star of the Empire"),
    count("BS", "Bronze Star of the Empire", "SpinEdit_BS", "Bronze Star(s) of the Empire (BS)", "bs", "BS",
          "Bronze Star of the Empire"),
    count("PC", "Pellarin Crescent", "SpinEdit_PC", "Pellarin Crescent(s) (PC)", "pc", "PC",
          "Pellarin Crescent"),
    count("ISM", "Imperial Security Medal", "SpinEdit_ISM", "Imperial Security Medal(s) (ISM)", "ism", "ISM",
          "Imperial Security Medal"),
    grade("MoI", "Medal of Instruction", "CheckBox_MoI", "Medal of Instruction (MoI)", "moi", "MoI",
          kMoIVariants),
    count("MoT_BH", "Medal of Tactics, Blue Hammer", "SpinEdit_MoT_BH", "Blue Hammer (MoT-BH)", "mot-bh",
          "MoT-bh", "Medal of Tactics, Blue Hammer"),
    count("MoT_GH", "Medal of Tactics, Green Hammer", "SpinEdit_MoT_GH", "Green Hammer (MoT-GH)", "mot-gh",
          "MoT-gh", "Medal of Tactics, Green Hammer"),
    count("MoT_RH", "Medal of Tactics, Red Hammer", "SpinEdit_MoT_RH", "Red Hammer (MoT-RH)", "mot-rh",
          "MoT-rh", "Medal of Tactics, Red Hammer"),
    count("IS_BW", "Iron Star, Bronze Wings", "SpinEdit_IS_BW", "Bronze Wings", "is-bw", "IS-BW",
          "Iron Star with Bronze Wings"),
    count("IS_SW", "Iron Star, Silver Wings", "SpinEdit_IS_SW", "Silver Wings", "is-sw", "IS-SW",
          "Iron Star with Silver Wings"),
    count("IS_GW", "Iron Star, Gold Wings", "SpinEdit_IS_GW", "Gold Wings", "is-gw", "IS-GW",
          "Iron Star with Gold Wings"),
    count("IS_PW", "Iron Star, Platinum Wings", "SpinEdit_IS_PW", "Platinum Wings", "is-pw", "IS-PW",
          "Iron Star with Platinum Wings"),
    count("IS_BR", "Iron Star, Bronze Ribbon", "SpinEdit_IS_BR", "Bronze Ribbon", "is-br", "IS-BR",
          "Iron Star with Bronze Ribbon"),
    count("IS_SR", "Iron Star, Silver Ribbon", "SpinEdit_IS_SR", "Silver Ribbon", "is-sr", "IS-SR",
          "Iron Star with Silver Ribbon"),
    count("IS_GR", "Iron Star, Gold Ribbon", "SpinEdit_IS_GR", "Gold Ribbon", "is-gr", "IS-GR",
          "Iron Star with Gold Ribbon"),
    count("IS_PR", "Iron Star, Platinum Ribbon", "SpinEdit_IS_PR", "Platinum Ribbon", "is-pr", "IS-PR",
          "Iron Star with Platinum Ribbon"),
    grade("LoC", "Legion of Combat", "CheckBox_LoC", "Legion of Combat (LoC)", "loc", "LoC", kLoCVariants),
    grade("DFC", "Distinguished Flying Cross", "CheckBox_DFC", "Distinguished Flying Cross (DFC)", "dfc",
          "DFC", kDFCVariants),
    count("MoC_BOC", "Medal of Communication, Bronze Oak Cluster", "SpinEdit_MoC_BOC", "Bronze Oak Cl.",
          "moc-boc", "MoC-boc", "Medal of Communication with Bronze Oak Cluster"),
    count("MoC_SOC", "Medal of Communication, Silver Oak Cluster", "SpinEdit_MoC_SOC", "Silver Oak Cl.",
          "moc-soc", "MoC-soc", "Medal of Communication with Silver Oak Cluster"),
    count("MoC_GOC", "Medal of Communication, Gold Oak Cluster", "SpinEdit_MoC_GOC", "Gold Oak Cl.",
          "moc-goc", "MoC-goc", "Medal of Communication with Gold Oak Cluster"),
    count("MoC_POC", "Medal of Communication, Platinum Oak Cluster", "SpinEdit_MoC_POC", "Platinum Oak Cl.",
          "moc-poc", "MoC-poc", "Medal of Communication with Platinum Oak Cluster"),
    count("MoC_DOC", "Medal of Communication, Diamond Oak Cluster", "SpinEdit_MoC_DOC", "Diamond Oak Cl.",
          "moc-doc", "MoC-doc", "Medal of Communication with Diamond Oak Cluster"),
    count("CoS", "Commendation of Service", "SpinEdit_CoS", "Commendation(s) of Service (CoS)", "cos", "CoS",
          "Commendation of Service"),
    count("CoE", "Commendation of Excellence", "SpinEdit_CoE", "Commendation(s) of Excellence (CoE)", "coe",
          "CoE", "Commendation of Excellence"),
    count("CoL", "Commendation of Loyalty", "SpinEdit_CoL", "Commendation(s) of Loyalty (CoL)", "col", "CoL",
          "Commendation of Loyalty"),
    flag("CoB", "Commendation of Bravery", "CheckBox_CoB", "Commendation of Bravery (CoB)", "cob", "CoB"),
    {"OV",
     "Order of the Vanguard",
     DecorationKind::Echelon,
     "CheckBox_OV",
     "SpinEdit_OV",
     "Order of the Vanguard (OV)",
     "ov",
     "ov",
     "Order of the Vanguard",
     1,
     19,
     {}},
}};

// Field lists for the medal groups. Each list names kDecorations entries by their field, and
// across all the lists every one of the 33 fields appears exactly once.
constexpr const char* kMoH[] = {"MoH"};
constexpr const char* kIC[] = {"IC"};
constexpr const char* kOoR[] = {"OoR"};
constexpr const char* kGOE[] = {"GOE"};
constexpr const char* kGS[] = {"GS"};
constexpr const char* kSS[] = {"SS"};
constexpr const char* kBS[] = {"BS"};
constexpr const char* kPC[] = {"PC"};
constexpr const char* kISM[] = {"ISM"};
constexpr const char* kMoI[] = {"MoI"};
constexpr const char* kMoT[] = {"MoT_BH", "MoT_GH", "MoT_RH"};
// Two columns, wings on the left and ribbons on the right, row by row.
constexpr const char* kIS[] = {"IS_BW", "IS_BR", "IS_SW", "IS_SR", "IS_GW", "IS_GR", "IS_PW", "IS_PR"};
constexpr const char* kLoC[] = {"LoC"};
constexpr const char* kDFC[] = {"DFC"};
constexpr const char* kMoC[] = {"MoC_BOC", "MoC_SOC", "MoC_GOC", "MoC_POC", "MoC_DOC"};
// CoB is a flag and the other three are counts, yet all four share one group box.
constexpr const char* kCoX[] = {"CoS", "CoE", "CoL", "CoB"};
constexpr const char* kOV[] = {"OV"};

// Fields are plain names, so renaming a decoration's field in kDecorations requires the same
// change in the lists above.
const std::array<MedalGroup, MedalGroupCount> kMedalGroups{{
    {"Medal of Honour (MoH)", "Group_MoH", "Medal of Honor", kMoH},
    {"Imperial Cross (IC)", "Group_IC", "Imperial Cross", kIC},
    {"Order of the Renegade (OoR)", "Group_OoR", "Order of the Renegade", kOoR},
    {"Grand Order of the Emperor (GOE)", "Group_GOE", "Grand Order of the Emperor", kGOE},
    {"Gold Star of the Empire (GS)", "Group_GS", "Gold Star of the Empire", kGS},
    {"Silver Star of the Empire (SS)", "Group_SS", "Silver Star of the Empire", kSS},
    {"Bronze Star of the Empire (BS)", "Group_BS", "Bronze Star of the Empire", kBS},
    {"Pellarin Crescent (PC)", "Group_PC", "Pellarin Crescent", kPC},
    {"Imperial Security Medal (ISM)", "Group_ISM", "Imperial Security Medal", kISM},
    {"Medal of Instruction (MoI)", "Group_MoI", "Medal of Instruction", kMoI},
    {"Medal of Tactics (MoT)", "Group_MoT", "Medal of Tactics", kMoT},
    {"Iron Star (IS)", "Group_IS", "Iron Star", kIS},
    {"Legion of Combat (LoC)", "Group_LoC", "Legion of Combat", kLoC},
    {"Distinguished Flying Cross (DFC)", "Group_DFC", "Distinguished Flying Cross", kDFC},
    {"Medal of Communication (MoC)", "Group_MoC", "Medal of Communication", kMoC},
    {"Commendation of... (CoX)", "Group_CoX", "Commendation of...", kCoX},
    {"Order of the Vanguard (OV)", "Group_OV", "Order of the Vanguard", kOV},
}};

// Returns the first entry the predicate accepts, or nullptr; where keys repeat, the earlier entry
// wins.
template <typename T, typename Pred> const T* findIn(std::span<const T> table, Pred pred) {
    for (const T& entry : table)
        if (pred(entry))
            return &entry;
    return nullptr;
}

} // namespace

// The spans returned here and below point into namespace-scope arrays, as do the entry pointers
// the lookups return, so all of them stay valid for the whole run.
std::span<const Rank> Ranks() {
    return kRanks;
}

// Matches the index field, so any value outside 0..15 gives nullptr instead of reading outside the
// array.
const Rank* RankByIndex(int rankIndex) {
    return findIn(Ranks(), [rankIndex](const Rank& r) { return r.index == rankIndex; });
}

// Codes run 2..17; 0, 1 or 18 give nullptr.
const Rank* RankByDatabaseCode(int code) {
    return findIn(Ranks(), [code](const Rank& r) { return r.databaseCode == code; });
}

std::span<const Position> Positions() {
    return kPositions;
}

// Only the indices the buttons carry match: 12 through 20 give nullptr, while 21 and 22 succeed.
const Position* PositionByIndex(int positionIndex) {
    return findIn(Positions(), [positionIndex](const Position& p) { return p.index == positionIndex; });
}

std::span<const HonorGuardRank> HonorGuardRanks() {
    return kHonorGuard;
}

// Code 0 would also find the None entry; the early return only skips the scan. A code missing from
// the table also gives 0, so an unknown code shows as None: 11 gives 10, and 99 gives 0.
int HonorGuardIndexForCode(int code) {
    if (code == 0)
        return 0;
    const HonorGuardRank* rank =
        findIn(HonorGuardRanks(), [code](const HonorGuardRank& h) { return h.databaseCode == code; });
    return rank ? rank->index : 0;
}

std::span<const Decoration> Decorations() {
    return kDecorations;
}

// Field names are compared without regard to case, so "mot_bh" finds MoT_BH.
const Decoration* DecorationByField(const QString& field) {
    return findIn(Decorations(), [&field](const Decoration& d) {
        return field.compare(QLatin1StringView(d.field), Qt::CaseInsensitive) == 0;
    });
}

// Profile keys are also compared without regard to case: "MOT-BH" and "mot-bh" find the same
// entry.
const Decoration* DecorationByProfileKey(const QString& key) {
    return findIn(Decorations(), [&key](const Decoration& d) {
        return key.compare(QLatin1StringView(d.profileKey), Qt::CaseInsensitive) == 0;
    });
}

// Exact comparison: "MoT-bh" matches but "MoT-BH" does not, and the echelon's element is the
// lowercase "ov".
const Decoration* DecorationByDatabaseElement(const QString& element) {
    return findIn(Decorations(), [&element](const Decoration& d) {
        return element == QLatin1StringView(d.databaseElement);
    });
}

// Keeps the 1-based number of the last variant whose minimum is met. For LoC, 60 awards meet 1, 5
// and 50 but not 100, giving 3 (Iridium Scimitar). 0 awards meet none and give 0, and a decoration
// without variants always gives 0.
int GradeForAwards(const Decoration& decoration, int awards) {
    int result = 0;
    for (std::size_t i = 0; i < decoration.variants.size(); ++i)
        if (awards >= decoration.variants[i].minimumAwards)
            result = static_cast<int>(i) + 1;
    return result;
}

// Each kind has its own rule. Flags: 7 gives 1. Counts: -3 gives 0 and 150 gives 99. Grades: a
// value out of range is dropped rather than moved into range, so 7 for MoI gives 0. Echelons: 25
// gives 19, and 0 or below gives 0.
int ClampDecorationValue(const Decoration& decoration, int value) {
    switch (decoration.kind) {
    case DecorationKind::Flag:
        return value != 0 ? 1 : 0;
    case DecorationKind::Count:
        return std::clamp(value, decoration.minimum, decoration.maximum);
    case DecorationKind::Grade:
        return value >= 1 && value <= decoration.maximum ? value : 0;
    case DecorationKind::Echelon:
        return value <= 0 ? 0 : std::min(value, decoration.maximum);
    }
    // Reached only when kind holds a value outside the enum; such a value gives 0.
    return 0;
}

// Only 1 and 2 get their own suffix; 3 gives "3th" and 22 gives "22th".
QString EchelonOrdinal(int n) {
    if (n == 1)
        return QStringLiteral("1st");
    if (n == 2)
        return QStringLiteral("2nd");
    return QString::number(n) + QStringLiteral("th");
}

// A grade outside 1..variant count logs the bare name instead of indexing past the variants, and a
// flag ignores the value. GS with 3 gives "Gold Star of the Empire (x3)", and OV with 3 gives
// "Order of the Vanguard - 3th Echelon".
QString ImportLogLine(const Decoration& decoration, int value) {
    const QString name = Text(decoration.importLogName);
    switch (decoration.kind) {
    case DecorationKind::Flag:
        return name;
    case DecorationKind::Count:
        return name + QStringLiteral(" (x") + QString::number(value) + QStringLiteral(")");
    case DecorationKind::Grade:
        if (value >= 1 && value <= static_cast<int>(decoration.variants.size()))
            return name + Text(decoration.variants[value - 1].importSuffix);
        return name;
    case DecorationKind::Echelon:
        return name + QStringLiteral(" - ") + EchelonOrdinal(value) + QStringLiteral(" Echelon");
    }
    return name;
}

// Each group's fields span points at one of the field arrays above, and the groups come in the
// order of the medals list.
std::span<const MedalGroup> MedalGroups() {
    return kMedalGroups;
}

} // namespace vocabulary
