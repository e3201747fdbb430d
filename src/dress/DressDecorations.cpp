/*
 * Turns a member's decoration values into plain placement plans. WornHangingMedals gives each worn
 * hanging medal a consecutive slot, and MedalDevicesFor and SceneDeviceCount derive the ribbon
 * devices from its award count. The ribbon and body tables, built from MedalRows, give each slot's
 * place by (number worn m, slot s), and MedalBodyPosition adjusts that place per medal.
 * NeckOrdersFor and HonorGuardBadgeFor separately decide the neck orders and the honor-guard
 * badge's objects, materials and picture. The tables are rebuilt from the fixed array on each
 * call.
 */
#include "dress/DressDecorations.h"

#include <algorithm>

namespace {
// One table row: (m, s), ribbon place, medal place.
struct MedalRow {
    // Rows are 1-based: m is how many medals are worn, s is the slot.
    int m, s;
    MedalPlacement ribbon, body;
};
// clang-format off
const MedalRow MedalRows[] = {
    {1, 1, {51.211f, -141.995f, 150.247f, -6.909f, 1.128f, 7.168f}, {50.5f, -144.393f, 115.237f, -0.909f, 1.128f, 5.168f}},
    {2, 1, {39.41f, -143.793f, 150.253f, -6.937f, 0.941f, 7.689f}, {38.9f, -146.011f, 115.159f, -0.937f, 0.941f, 3.878f}},
    {2, 2, {62.893f, -140.046f, 150.297f, -5.924f, 0.957f, 9.14f}, {62.2f, -141.5f, 115.2f, 0.076f, 0.957f, 5.14f}},
    {3, 1, {27.655f, -145.351f, 150.246f, -6.954f, 0.805f, 6.569f}, {27.2f, -147.635f, 115.235f, -0.954f, 0.805f, 1.569f}},
    {3, 2, {51.211f, -141.995f, 150.247f, -6.909f, 1.128f, 7.168f}, {50.5f, -144.393f, 115.237f, -0.909f, 1.128f, 5.168f}},
    {3, 3, {74.576f, -137.43f, 150.248f, -6.843f, 1.476f, 12.116f}, {73.5f, -139.6f, 115.1f, -0.843f, 1.476f, 12.116f}},
    {4, 1, {15.913f, -146.746f, 150.253f, -6.941f, 0.91f, 7.429f}, {15.5f, -148.8f, 115.1f, -0.941f, 0.91f, -4.308f}},
    {4, 2, {39.41f, -143.793f, 150.253f, -6.937f, 0.941f, 7.689f}, {38.9f, -146.011f, 115.159f, -0.937f, 0.941f, 3.878f}},
    {4, 3, {62.893f, -140.046f, 150.297f, -5.924f, 0.957f, 9.14f}, {62.2f, -141.5f, 115.2f, 0.076f, 0.957f, 5.14f}},
    {4, 4, {86.294f, -134.413f, 150.292f, -5.81f, 1.501f, 14.439f}, {85.3f, -135.9f, 115.2f, 0.19f, 1.501f, 14.439f}},
    {5, 1, {27.655f, -145.351f, 150.246f, -6.954f, 0.805f, 6.569f}, {27.2f, -147.635f, 115.235f, -0.954f, 0.805f, 1.569f}},
    {5, 2, {51.211f, -141.995f, 150.247f, -6.909f, 1.128f, 7.168f}, {50.5f, -144.393f, 115.237f, -0.909f, 1.128f, 5.168f}},
    {5, 3, {74.576f, -137.43f, 150.248f, -6.843f, 1.476f, 12.116f}, {73.5f, -139.6f, 115.1f, -0.843f, 1.476f, 12.116f}},
    {5, 4, {39.381f, -143.823f, 125.443f, -0.989f, 0.145f, 8.329f}, {39.268f, -143.596f, 91.442f, 0.011f, 0.145f, 1.619f}},
    {5, 5, {62.829f, -140.079f, 125.443f, -0.983f, 0.186f, 11.696f}, {62.681f, -139.409f, 91.442f, -0.048f, -0.105f, 7.406f}},
};
// clang-format on

MedalPlacementTable MakeTable(MedalPlacement MedalRow::*part) {
    // The table is value-initialised, so every cell without a row (those with s > m) stays all
    // zero. part picks ribbon or body through a pointer to member, so both tables share this loop.
    // Each row's m and s must lie in 1..5 because they index the table unchecked.
    MedalPlacementTable table{};
    for (const MedalRow& row : MedalRows)
        table[static_cast<size_t>(row.m - 1)][static_cast<size_t>(row.s - 1)] = row.*part;
    return table;
}

// Picture names of the honor-guard ranks 1..20; the scene object is the name after "nn_".
const char* const BadgePictures[] = {
    "01_gren", "02_lanc", "03_huss", "04_fusl", "05_drag", "06_cavl", "07_gall",
    "08_kngt", "09_pldn", "10_lgnr", "11_aqfr", "12_dcrn", "13_tsrs", "14_opti",
    "15_cntr", "16_excr", "17_gldr", "18_arcn", "19_tmpr", "20_impr",
};
} // namespace

std::vector<WornMedal> WornHangingMedals(const DressMember& member) {
    std::vector<WornMedal> worn;
    // Slots count the medals already worn, so they stay consecutive. With GS 0, SS 2 and BS 1, SS
    // gets slot 1, BS gets slot 2, and m is 2. A zero or negative value means the medal is not
    // worn.
    for (int order = 0; order < static_cast<int>(HangingMedals.size()); ++order) {
        const int count = member.decoration(QLatin1String(HangingMedals[static_cast<size_t>(order)].field));
        if (count >= 1)
            worn.push_back({order, count, static_cast<int>(worn.size()) + 1});
    }
    return worn;
}

// Examples: count 3 gives two bronze devices, count 7 one silver, count 12 one gold. A count of 0
// or 1 gives none, with an empty material.
MedalDevices MedalDevicesFor(int count) {
    if (count <= 1)
        return {};
    if (count <= 5)
        return {count - 1, QStringLiteral("bronze")};
    return {1, count <= 10 ? QStringLiteral("silver") : QStringLiteral("gold")};
}

// Unlike MedalDevicesFor, this has no cap: count 12 gives 11.
int SceneDeviceCount(int count) {
    return count >= 2 ? count - 1 : 0;
}

MedalPlacementTable MakeMedalRibbonTable() {
    return MakeTable(&MedalRow::ribbon);
}

MedalPlacementTable MakeMedalBodyTable() {
    return MakeTable(&MedalRow::body);
}

QVector3D MedalBodyPosition(const MedalPlacementTable& bodies, const WornMedal& medal, int m) {
    // Precondition: m is the number of worn medals (1..5) and medal.slot lies in 1..m. Neither
    // index is checked.
    const MedalPlacement& place = bodies[static_cast<size_t>(m - 1)][static_cast<size_t>(medal.slot - 1)];
    float z = place.z;
    const QString key = QLatin1String(HangingMedals[static_cast<size_t>(medal.order)].key);
    // The three stars (gs, ss, bs) always sit 0.5 lower. pc and ism are raised 1.3 only when m is
    // 4 or fewer, so with five worn they keep the table's z.
    if (key == QLatin1String("gs") || key == QLatin1String("ss") || key == QLatin1String("bs"))
        z -= 0.5f;
    else if (m <= 4)
        z += 1.3f;
    return {place.x, place.y, z};
}

NeckOrders NeckOrdersFor(const DressMember& member) {
    // Any nonzero value, negative included, counts as wearing the cross or the order.
    const bool cross = member.decoration(QStringLiteral("IC")) != 0;
    const bool order = member.decoration(QStringLiteral("GOE")) != 0;
    if (cross && order)
        return NeckOrders::Both;
    if (cross)
        return NeckOrders::CrossOnly;
    return order ? NeckOrders::OrderOnly : NeckOrders::Neither;
}

HonorGuardBadge HonorGuardBadgeFor(int fchg) {
    HonorGuardBadge badge;
    // The limit 20 matches the 20 names in BadgePictures. Any other value returns the default
    // badge, whose worn() is false.
    if (fchg < 1 || fchg > HonorGuardBadgeObjects - 1)
        return badge;
    badge.objects = {0};
    badge.material19 = QStringLiteral("bronze");
    // The thresholds stack: 6 adds object 5 and silver, 12 adds object 11 and gold, and the later
    // assignment wins.
    if (fchg >= 6) {
        badge.objects.push_back(5);
        badge.material19 = QStringLiteral("silver");
        badge.lowerings = 1;
    }
    if (fchg >= 12) {
        badge.objects.push_back(11);
        badge.material19 = QStringLiteral("gold");
        badge.lowerings = 2;
    }
    // Ranks 18..20 share object 17 and add object 20 with a material chosen by rank; below 18 the
    // rank itself is the object. Example: fchg 7 gives {0, 5, 7, 18, 19}, silver, and one
    // lowering.
    if (fchg >= 18)
        badge.objects.push_back(17);
    else
        badge.objects.push_back(fchg);
    badge.objects.push_back(18);
    badge.objects.push_back(19);
    if (fchg >= 18) {
        badge.objects.push_back(20);
        badge.material20 = fchg == 18   ? QStringLiteral("bronze")
                           : fchg == 19 ? QStringLiteral("silver")
                                        : QStringLiteral("gold");
    }
    // Sorting and then removing repeats keep the objects increasing and free of duplicates,
    // whatever order the pushes above made.
    std::sort(badge.objects.begin(), badge.objects.end());
    badge.objects.erase(std::unique(badge.objects.begin(), badge.objects.end()), badge.objects.end());
    const QString picture = QLatin1String(BadgePictures[fchg - 1]);
    badge.picture = QStringLiteral("data/fchg/") + picture + QStringLiteral(".gif");
    // mid(3) drops the "nn_" prefix, so "07_gall" becomes "gall".
    badge.sceneName = picture.mid(3);
    return badge;
}
