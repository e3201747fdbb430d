/*
 * Checks how held decorations become ribbon keys and how those keys are laid out on the breast.
 * RibbonListFor gives one key per decoration in a fixed order. LayOutRibbonRack maps a key list to
 * numbered places, a row count and one scene line per key, and PlaqueRowsFor and
 * PlaquePlacementFor then raise the rank plaque with the rack. Rank insignia mesh and recoloured
 * squares are checked by rank.
 */
#include "dress/DressRibbons.h"

#include <gtest/gtest.h>

namespace {

// Placeholder keys k0 to k(n−1), so that the layout is tested apart from any real ribbon.
QStringList Keys(int n) {
    QStringList keys;
    for (int i = 0; i < n; ++i)
        keys << QStringLiteral("k%1").arg(i);
    return keys;
}

// The object numbers of the rack's places, in place order.
std::vector<int> Objects(const RibbonRackLayout& rack) {
    std::vector<int> objects;
    for (const RibbonPlace& place : rack.places)
        objects.push_back(place.object);
    return objects;
}

// Inclusive at both ends: Range(20, 23) gives 20, 21, 22, 23.
std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i)
        r.push_back(i);
    return r;
}

// Appends b to a copy of a.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(RibbonList, FollowsTheFixedOrderWithOneKeyPerDecoration) {
    DressMember member;
    member.setDecoration("MoT_GH", 1);
    member.setDecoration("MoT_RH", 2); // more awards, still one ribbon
    member.setDecoration("MoI", 1);
    // MoI comes first though it was set last. MoT_RH at 2 awards still gives a single key.
    EXPECT_EQ(RibbonListFor(member), QStringList({"moi", "mot-rh", "mot-gh"}));

    member = DressMember();
    member.setDecoration("OV", 12);
    member.setDecoration("LoC", 3);
    member.setDecoration("DFC", 4);
    member.setDecoration("MoI", 6);
    member.setDecoration("CoB", 1);
    member.setDecoration("IS_BW", 7);
    member.setDecoration("MoC_DOC", 1);
    member.setDecoration("MoC_BOC", 1);
    member.setDecoration("GS", 3); // hanging medals are no ribbons
    // Some keys carry a grade from the count: MoI 6 gives moi-dc, LoC 3 loc-is, DFC 4 dfc-gw and
    // OV 12 ov-12e. GS, a hanging medal, adds no key.
    EXPECT_EQ(RibbonListFor(member),
              QStringList({"moi-dc", "is-bw", "loc-is", "dfc-gw", "moc-doc", "moc-boc", "cob", "ov-12e"}));
}

TEST(RibbonList, EveryDecorationHeldGivesTwentyFourKnownKeys) {
    DressMember member;
    for (const char* field :
         {"MoI",     "MoT_BH",  "MoT_RH",  "MoT_GH", "IS_PW", "IS_GW", "IS_SW",   "IS_BW",
          "IS_PR",   "IS_GR",   "IS_SR",   "IS_BR",  "LoC",   "DFC",   "MoC_DOC", "MoC_POC",
          "MoC_GOC", "MoC_SOC", "MoC_BOC", "CoS",    "CoE",   "CoL",   "CoB",     "OV"})
        member.setDecoration(field, 2);
    const QStringList list = RibbonListFor(member);
    // Each of the 24 fields held at count 2 gives exactly one key.
    ASSERT_EQ(list.size(), 24);
    for (const QString& key : list)
        EXPECT_TRUE(AllRibbonKeys().contains(key)) << key.toStdString();
    EXPECT_EQ(AllRibbonKeys().size(), 55);
    EXPECT_EQ(AllRibbonKeys().last(), QStringLiteral("ov-19e"));
    // A grade or echelon outside its range gives no ribbon.
    DressMember odd;
    odd.setDecoration("DFC", 5);
    odd.setDecoration("OV", 20);
    // DFC accepts 4 (dfc-gw) but not 5, and OV ends at 19 (the last key, ov-19e).
    EXPECT_TRUE(RibbonListFor(odd).isEmpty());
}

TEST(RibbonRack, PlacesRowsFromTheTopWithTheShortRowLast) {
    struct Case {
        int n;
        std::vector<int> objects;
        int rows;
        int plaqueRows;
    };
    // Rows are n/4 rounded up, and the plaque never uses fewer than 2 rows. Full rows end at
    // object 23, or at 19 when a short last row follows. That short row uses 25 for one key, 21–22
    // for two and 24–26 for three. For 9 keys: 12–19, then 25, giving 3 rows.
    const Case cases[] = {
        {0, {}, 0, 2},
        {1, {25}, 1, 2},
        {2, {21, 22}, 1, 2},
        {3, {24, 25, 26}, 1, 2},
        {4, Range(20, 23), 1, 2},
        {5, Join(Range(16, 19), {25}), 2, 2},
        {7, Join(Range(16, 19), {24, 25, 26}), 2, 2},
        {8, Range(16, 23), 2, 2},
        {9, Join(Range(12, 19), {25}), 3, 3},
        {20, Range(4, 23), 5, 5},
        {23, Join(Range(0, 19), {24, 25, 26}), 6, 6},
        {24, Range(0, 23), 6, 6},
    };
    for (const Case& c : cases) {
        const QStringList keys = Keys(c.n);
        const RibbonRackLayout rack = LayOutRibbonRack(keys);
        EXPECT_EQ(Objects(rack), c.objects) << c.n;
        EXPECT_EQ(rack.rackRows, c.rows) << c.n;
        EXPECT_EQ(PlaqueRowsFor(rack.rackRows), c.plaqueRows) << c.n;
        for (size_t i = 0; i < rack.places.size(); ++i)
            EXPECT_EQ(rack.places[i].key, keys[static_cast<int>(i)]) << c.n; // in the list's order
        // One scene line per key, so 0 keys give empty text.
        EXPECT_EQ(rack.sceneText.count(u'\n'), c.n);
    }
}

TEST(RibbonRack, SceneLinesNameThePlacesAndTextures) {
    const RibbonRackLayout rack = LayOutRibbonRack({"moi", "mot-rh", "mot-gh"});
    // In the texture name the key's hyphens become underscores, so mot-rh gives T_r_mot_rh.
    EXPECT_EQ(rack.sceneText, QStringLiteral("object { P_r24 texture { T_r_moi } }\n"
                                             "object { P_r25 texture { T_r_mot_rh } }\n"
                                             "object { P_r26 texture { T_r_mot_gh } }\n"));
    EXPECT_EQ(RibbonSceneLine(20, "moi-bc"), QStringLiteral("object { P_r20 texture { T_r_moi_bc } }\n"));
    EXPECT_EQ(RibbonSceneLine(3, "ov-12e"), QStringLiteral("object { P_r3 texture { T_r_ov_12e } }\n"));
}

TEST(RankPlaque, ClimbsWithTheRack) {
    // With 0 to 2 rack rows the plaque stays at the same height; it moves only from 3 rows on.
    EXPECT_FLOAT_EQ(PlaquePlacementFor(0).z, 213.127f);
    EXPECT_FLOAT_EQ(PlaquePlacementFor(2).z, 213.127f);
    EXPECT_FLOAT_EQ(PlaquePlacementFor(3).y, -130.444f);
    EXPECT_FLOAT_EQ(PlaquePlacementFor(4).pitch, 20.895f);
    EXPECT_FLOAT_EQ(PlaquePlacementFor(6).x, 50.326f);
    EXPECT_FLOAT_EQ(PlaquePlacementFor(6).roll, 7.681f);
}

TEST(RankInsignia, MeshAndRecolouredSquaresByRank) {
    struct Case {
        int rank;
        const char* mesh;
        const char* material;
        std::vector<int> objects;
    };
    // Mesh bands: −1 to 1 use rank22, 2 to 4 rank23, 5 to 8 rank24, 9 and 10 rank25, and 12 to 15
    // rank26. The colour is blue up to 8 and red from 9, and the recoloured squares thin out as
    // the rank climbs within a band.
    const Case cases[] = {
        {-1, "data/rank22", "rankblue", {3}},        {0, "data/rank22", "rankblue", {3}},
        {1, "data/rank22", "rankblue", {}},          {2, "data/rank23", "rankblue", {4, 5}},
        {4, "data/rank23", "rankblue", {}},          {5, "data/rank24", "rankblue", {5, 6, 7}},
        {6, "data/rank24", "rankblue", {5, 6}},      {8, "data/rank24", "rankblue", {}},
        {9, "data/rank25", "rankred", {8, 9}},       {10, "data/rank25", "rankred", {8}},
        {12, "data/rank26", "rankred", {9, 10, 11}}, {14, "data/rank26", "rankred", {9}},
        {15, "data/rank26", "rankred", {}},
    };
    for (const Case& c : cases) {
        const RankInsignia insignia = RankInsigniaFor(c.rank);
        EXPECT_EQ(insignia.mesh, QLatin1String(c.mesh)) << c.rank;
        // The material is checked only when some square is recoloured.
        if (!c.objects.empty()) {
            EXPECT_EQ(insignia.material, QLatin1String(c.material)) << c.rank;
        }
        EXPECT_EQ(insignia.objects, c.objects) << c.rank;
    }
}
