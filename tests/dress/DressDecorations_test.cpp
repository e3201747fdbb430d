/*
 * Checks the rules behind the worn decorations without drawing anything. WornHangingMedals turns a
 * member's counts into slots and places, and the placement tables and MedalBodyPosition then give
 * where each ribbon and medal body sits for a given number worn. Separate cases cover the devices
 * that mark repeated awards, which neck orders show, and which badge parts, metals and picture
 * follow from an FCHG number. All tests build members through WithMedals.
 */
#include "dress/DressDecorations.h"

#include <gtest/gtest.h>

namespace {

// Builds a member with only the listed decorations set, in the order given; every other field
// keeps DressMember's default.
DressMember WithMedals(std::initializer_list<std::pair<const char*, int>> counts) {
    DressMember member;
    for (const auto& [field, count] : counts)
        member.setDecoration(field, count);
    return member;
}

} // namespace

TEST(HangingMedals, SlotsFollowTheFixedOrder) {
    EXPECT_TRUE(WornHangingMedals(DressMember()).empty());
    EXPECT_EQ(WornHangingMedals(WithMedals({{"PC", 1}})), (std::vector<WornMedal>{{3, 1, 1}}));
    // Given out of order, the medals come back sorted by slot (GS 0, BS 2, ISM 4), each with its
    // own count and its 1-based place among the worn ones (1, 2, 3).
    EXPECT_EQ(WornHangingMedals(WithMedals({{"ISM", 12}, {"GS", 1}, {"BS", 2}})),
              (std::vector<WornMedal>{{0, 1, 1}, {2, 2, 2}, {4, 12, 3}}));
    // With all five worn, ISM still takes the last slot and the fifth place.
    EXPECT_EQ(WornHangingMedals(WithMedals({{"GS", 1}, {"SS", 1}, {"BS", 1}, {"PC", 1}, {"ISM", 1}})).back(),
              (WornMedal{4, 1, 5}));
}

TEST(HangingMedals, MedalsHangUnderTheirRibbons) {
    // The first index of both tables is the number of medals worn minus one, and the second is the
    // place in that row.
    const MedalPlacementTable ribbons = MakeMedalRibbonTable();
    const MedalPlacementTable bodies = MakeMedalBodyTable();
    // One medal (PC): the middle of the row, raised by 1.3.
    EXPECT_FLOAT_EQ(ribbons[0][0].x, 51.211f);
    EXPECT_FLOAT_EQ(ribbons[0][0].z, 150.247f);
    // PC worn alone: slot 3, count 1, place 1, with m = 1 medal worn.
    const QVector3D pc = MedalBodyPosition(bodies, {3, 1, 1}, 1);
    EXPECT_FLOAT_EQ(pc.x(), 50.5f);
    EXPECT_FLOAT_EQ(pc.y(), -144.393f);
    EXPECT_NEAR(pc.z(), 116.537f, 1e-4);
    // All five: the upper row of three, the lower row of two without the raise.
    EXPECT_FLOAT_EQ(ribbons[4][0].x, 27.655f);
    EXPECT_FLOAT_EQ(ribbons[4][2].x, 74.576f);
    EXPECT_FLOAT_EQ(ribbons[4][3].z, 125.443f);
    // The fourth of five sits in the lower row, about 25 units below the single medal's body.
    EXPECT_NEAR(MedalBodyPosition(bodies, {3, 1, 4}, 5).z(), 91.442f, 1e-4);
    // The stars hang 0.5 lower; the security medal as third of three 1.3 higher.
    EXPECT_NEAR(MedalBodyPosition(bodies, {0, 1, 1}, 3).z(), 115.235f - 0.5f, 1e-4);
    EXPECT_NEAR(MedalBodyPosition(bodies, {4, 1, 3}, 3).z(), 115.1f + 1.3f, 1e-4);
    // Cells beyond m stay empty.
    EXPECT_EQ(bodies[1][2].x, 0.0f);
    EXPECT_FLOAT_EQ(bodies[4][4].a2, -0.105f);
}

// Each case pairs an award count with the devices shown on the medal and their material, and with
// the count the scene receives, which is always one less than the awards.
TEST(HangingMedals, DevicesByAwardCount) {
    struct Case {
        int count;
        int shown;
        const char* material;
        int sceneCount;
    };
    // Worked from the cases: 2 to 5 awards show count − 1 bronze devices, 6 to 10 show one silver,
    // 11 and up show one gold, and a single award shows none.
    const Case cases[] = {{1, 0, "", 0},       {2, 1, "bronze", 1}, {4, 3, "bronze", 3},
                          {5, 4, "bronze", 4}, {6, 1, "silver", 5}, {10, 1, "silver", 9},
                          {11, 1, "gold", 10}, {99, 1, "gold", 98}};
    for (const Case& c : cases) {
        const MedalDevices devices = MedalDevicesFor(c.count);
        EXPECT_EQ(devices.shown, c.shown) << c.count;
        EXPECT_EQ(devices.material, QLatin1String(c.material)) << c.count;
        EXPECT_EQ(SceneDeviceCount(c.count), c.sceneCount) << c.count;
    }
}

TEST(NeckOrders, CrossOrderOrBoth) {
    EXPECT_EQ(NeckOrdersFor(DressMember()), NeckOrders::Neither);
    // IC alone gives the cross and GOE alone the order; holding both shows both.
    EXPECT_EQ(NeckOrdersFor(WithMedals({{"IC", 1}})), NeckOrders::CrossOnly);
    EXPECT_EQ(NeckOrdersFor(WithMedals({{"GOE", 1}})), NeckOrders::OrderOnly);
    EXPECT_EQ(NeckOrdersFor(WithMedals({{"IC", 1}, {"GOE", 1}})), NeckOrders::Both);
}

TEST(HonorGuardBadge, ObjectsMetalsAndPictureByRank) {
    struct Case {
        int fchg;
        std::vector<int> objects;
        const char* material19;
        const char* material20;
        int lowerings;
        const char* picture;
        const char* name;
    };
    // The objects accumulate with the number (5 from 5, 11 from 11, 17 from 17, 20 from 18). Metal
    // 19 goes bronze, then silver from 7, then gold from 14. Metal 20 is used only from 18 and is
    // gold at 20. The lowerings step 0, 1, 2 along with metal 19.
    const Case cases[] = {
        {1, {0, 1, 18, 19}, "bronze", "", 0, "data/fchg/01_gren.gif", "gren"},
        {5, {0, 5, 18, 19}, "bronze", "", 0, "data/fchg/05_drag.gif", "drag"},
        {7, {0, 5, 7, 18, 19}, "silver", "", 1, "data/fchg/07_gall.gif", "gall"},
        {11, {0, 5, 11, 18, 19}, "silver", "", 1, "data/fchg/11_aqfr.gif", "aqfr"},
        {14, {0, 5, 11, 14, 18, 19}, "gold", "", 2, "data/fchg/14_opti.gif", "opti"},
        {17, {0, 5, 11, 17, 18, 19}, "gold", "", 2, "data/fchg/17_gldr.gif", "gldr"},
        {18, {0, 5, 11, 17, 18, 19, 20}, "gold", "bronze", 2, "data/fchg/18_arcn.gif", "arcn"},
        {20, {0, 5, 11, 17, 18, 19, 20}, "gold", "gold", 2, "data/fchg/20_impr.gif", "impr"},
    };
    for (const Case& c : cases) {
        const HonorGuardBadge badge = HonorGuardBadgeFor(c.fchg);
        EXPECT_EQ(badge.objects, c.objects) << c.fchg;
        EXPECT_EQ(badge.material19, QLatin1String(c.material19)) << c.fchg;
        EXPECT_EQ(badge.material20, QLatin1String(c.material20)) << c.fchg;
        EXPECT_EQ(badge.lowerings, c.lowerings) << c.fchg;
        EXPECT_EQ(badge.picture, QLatin1String(c.picture)) << c.fchg;
        EXPECT_EQ(badge.sceneName, QLatin1String(c.name)) << c.fchg;
    }
    // Numbers outside 1 to 20 give a badge that is not worn.
    for (int none : {0, -1, 21, 99})
        EXPECT_FALSE(HonorGuardBadgeFor(none).worn()) << none;
}
