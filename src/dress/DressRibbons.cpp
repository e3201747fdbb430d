/*
 * Turns a member's decoration values into ribbon texture keys in the rack's fixed order. It lays
 * up to 24 of them onto the rack mesh's numbered objects, with one scene line each, and the
 * resulting row count selects the rank plaque's stored placement. RibbonOrder's table drives
 * RibbonListFor. Its list feeds LayOutRibbonRack, which calls RibbonSceneLine for each place, and
 * the rackRows it returns is what PlaquePlacementFor expects. RankInsigniaFor separately picks an
 * insignia mesh and the objects to recolour for a rank index.
 */
#include "dress/DressRibbons.h"

#include <algorithm>

namespace {

enum class RibbonRule { Count, Grade, Held, Echelon };
// One decoration in rack order. field is the name looked up on the member and key is the texture
// key or its stem. For Grade entries, grade g takes gradeSuffixes[g - 2], so MoI at grade 3 gives
// "moi-gc".
struct RibbonEntry {
    const char* field;
    RibbonRule rule;
    const char* key;
    std::vector<const char*> gradeSuffixes; // grades 2..n
};

// Table order is rack order, with the first entry in the highest row. The 24 entries each yield at
// most one key, which is where the list's limit of 24 comes from.
const std::vector<RibbonEntry>& RibbonOrder() {
    static const std::vector<RibbonEntry> order = {
        {"MoI", RibbonRule::Grade, "moi", {"-bc", "-gc", "-pc", "-ec", "-dc"}},
        {"MoT_BH", RibbonRule::Count, "mot-bh", {}},
        {"MoT_RH", RibbonRule::Count, "mot-rh", {}},
        {"MoT_GH", RibbonRule::Count, "mot-gh", {}},
        {"IS_PW", RibbonRule::Count, "is-pw", {}},
        {"IS_GW", RibbonRule::Count, "is-gw", {}},
        {"IS_SW", RibbonRule::Count, "is-sw", {}},
        {"IS_BW", RibbonRule::Count, "is-bw", {}},
        {"IS_PR", RibbonRule::Count, "is-pr", {}},
        {"IS_GR", RibbonRule::Count, "is-gr", {}},
        {"IS_SR", RibbonRule::Count, "is-sr", {}},
        {"IS_BR", RibbonRule::Count, "is-br", {}},
        {"LoC", RibbonRule::Grade, "loc", {"-cs", "-is", "-ts", "-rs", "-ps"}},
        {"DFC", RibbonRule::Grade, "dfc", {"-bw", "-sw", "-gw"}},
        {"MoC_DOC", RibbonRule::Count, "moc-doc", {}},
        {"MoC_POC", RibbonRule::Count, "moc-poc", {}},
        {"MoC_GOC", RibbonRule::Count, "moc-goc", {}},
        {"MoC_SOC", RibbonRule::Count, "moc-soc", {}},
        {"MoC_BOC", RibbonRule::Count, "moc-boc", {}},
        {"CoS", RibbonRule::Count, "cos", {}},
        {"CoE", RibbonRule::Count, "coe", {}},
        {"CoL", RibbonRule::Count, "col", {}},
        {"CoB", RibbonRule::Held, "cob", {}},
        {"OV", RibbonRule::Echelon, "ov-", {}},
    };
    return order;
}

constexpr int HighestEchelon = 19;

} // namespace

const QStringList& AllRibbonKeys() {
    static const QStringList keys = [] {
        QStringList list{"moi",    "moi-bc", "moi-gc", "moi-pc",  "moi-ec",  "moi-dc",  "mot-bh",  "mot-gh",
                         "mot-rh", "is-bw",  "is-sw",  "is-gw",   "is-pw",   "is-br",   "is-sr",   "is-gr",
                         "is-pr",  "loc",    "loc-cs", "loc-is",  "loc-ts",  "loc-rs",  "loc-ps",  "dfc",
                         "dfc-bw", "dfc-sw", "dfc-gw", "moc-boc", "moc-soc", "moc-goc", "moc-poc", "moc-doc",
                         "cos",    "coe",    "col",    "cob"};
        // The 19 echelon keys follow the 36 fixed ones, giving 55 keys.
        for (int echelon = 1; echelon <= HighestEchelon; ++echelon)
            list << QStringLiteral("ov-%1e").arg(echelon);
        return list;
    }();
    return keys;
}

QStringList RibbonListFor(const DressMember& member) {
    QStringList list;
    for (const RibbonEntry& entry : RibbonOrder()) {
        const int value = member.decoration(QLatin1String(entry.field));
        const QString key = QLatin1String(entry.key);
        switch (entry.rule) {
        case RibbonRule::Count:
        case RibbonRule::Held:
            // Count and Held decorations show one ribbon whatever their value, as long as it is at
            // least 1.
            if (value >= 1)
                list << key;
            break;
        // Grade 1 is the bare key, and grades past the last suffix give no ribbon. DFC, with three
        // suffixes, accepts 1 to 4 and drops 5.
        case RibbonRule::Grade:
            if (value == 1)
                list << key;
            else if (value >= 2 && value <= static_cast<int>(entry.gradeSuffixes.size()) + 1)
                list << key + QLatin1String(entry.gradeSuffixes[static_cast<size_t>(value - 2)]);
            break;
        case RibbonRule::Echelon:
            // Echelon 7 gives "ov-7e"; values outside 1..19 give no ribbon.
            if (value >= 1 && value <= HighestEchelon)
                list << key + QString::number(value) + u'e';
            break;
        }
    }
    return list;
}

QString RibbonSceneLine(int object, const QString& key) {
    QString texture = key;
    // Hyphens become underscores to form the texture identifier: "moi-bc" gives T_r_moi_bc.
    texture.replace(u'-', u'_');
    return QStringLiteral("object { P_r%1 texture { T_r_%2 } }\n").arg(object).arg(texture);
}

RibbonRackLayout LayOutRibbonRack(const QStringList& ribbonList) {
    RibbonRackLayout rack;
    // Keys past the 24th are dropped.
    const int n = static_cast<int>(std::min<qsizetype>(ribbonList.size(), 24));
    if (n == 0)
        return rack;
    // With 10 ribbons, full = 2 and rest = 2, so start = 16 moves up to 12: the full rows take
    // objects 12 to 19 and the short row takes 21 and 22. With 4 ribbons, objects 20 to 23 are
    // filled. With 3 ribbons there is no full row, and they take 24 to 26.
    const int full = n / 4;
    const int rest = n % 4;
    // The lowest full row ends at object 23; a short row pushes the full rows up by one row.
    int start = full <= 1 ? 20 : 4 * (6 - full);
    if (rest > 0 && start >= 4)
        start -= 4;
    const auto place = [&rack](int object, const QString& key) {
        rack.places.push_back({object, key});
        rack.sceneText += RibbonSceneLine(object, key);
    };
    for (int i = 0; i < 4 * full; ++i)
        place(start + i, ribbonList[i]);
    // One ribbon sits at 25, two at 21 and 22, three at 24 to 26.
    const int first = rest == 1 ? 25 : rest == 2 ? 21 : 24;
    for (int j = 0; j < rest; ++j)
        place(first + j, ribbonList[4 * full + j]);
    rack.rackRows = full + (rest > 0 ? 1 : 0);
    return rack;
}

const std::array<PlaquePlacement, 5> RankPlaqueTable = {{
    {51.32f, -131.973f, 213.127f, 18.894f, 0.351f, 7.929f},
    {51.103f, -130.444f, 217.598f, 18.894f, 0.351f, 7.929f},
    {50.854f, -128.715f, 222.033f, 20.895f, 0.25f, 7.647f},
    {50.592f, -126.779f, 226.338f, 23.795f, 0.265f, 7.681f},
    {50.326f, -124.832f, 230.479f, 25.624f, 0.265f, 7.681f},
}};

int PlaqueRowsFor(int rackRows) {
    // No ribbons or a single row still use the two-row placement; the upper bound of 6 matches the
    // rack's six rows.
    return std::clamp(rackRows, 2, 6);
}

const PlaquePlacement& PlaquePlacementFor(int rackRows) {
    // Rows 2 to 6 map to table indices 0 to 4.
    return RankPlaqueTable[static_cast<size_t>(PlaqueRowsFor(rackRows) - 2)];
}

RankInsignia RankInsigniaFor(int rankIndex) {
    // Each mesh carries the ranks up to its highest; each step below it recolours one more
    // square, from the mesh's first recoloured object on.
    struct Plate {
        const char* mesh;
        int highestRank;
        int firstObject;
        const char* material;
    };
    static constexpr std::array<Plate, 5> plates = {{
        {"data/rank22", 1, 3, "rankblue"},
        {"data/rank23", 4, 4, "rankblue"},
        {"data/rank24", 8, 5, "rankblue"},
        {"data/rank25", 11, 8, "rankred"},
        {"data/rank26", 15, 9, "rankred"},
    }};
    // Clamping to 0..15, the last plate's highest rank, means find_if always stops on a plate, so
    // the dereference has a target.
    const int rank = std::clamp(rankIndex, 0, plates.back().highestRank);
    const Plate& plate =
        *std::find_if(plates.begin(), plates.end(), [rank](const Plate& p) { return rank <= p.highestRank; });
    RankInsignia insignia{QLatin1String(plate.mesh), QLatin1String(plate.material), {}};
    // Rank 6 picks data/rank24 (highest 8) and recolours 8 - 6 = 2 objects, 5 and 6. A plate's own
    // highest rank recolours none, and no rank (-1) becomes 0 and recolours object 3.
    for (int k = 0; k < plate.highestRank - rank; ++k)
        insignia.objects.push_back(plate.firstObject + k);
    return insignia;
}
