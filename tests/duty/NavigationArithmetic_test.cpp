#include "designer/NavigationArithmetic.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <vector>

TEST(NavigationArithmetic, NumberTextIsTheShortestDecimalWithAPoint) {
    struct Case {
        int position;
        double unit;
        const char* text;
    };
    const Case cases[] = {
        {-2608, 0.1, "-260.8"}, {2090, 0.1, "209"},     {0, 0.1, "0"},
        {-128, 0.1, "-12.8"},   {3, 0.1, "0.3"},        {17501, 0.1, "1750.1"},
        {20000, 0.1, "2000"},   {-20000, 0.1, "-2000"}, {2170, 0.01, "21.7"},
        {-445, 0.01, "-4.45"},  {1, 0.01, "0.01"},      {-7, 0.01, "-0.07"},
        {10000, 0.01, "100"},   {3146, 0.01, "31.46"},  {-13311, 0.1, "-1331.1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrackBarNumberText(c.position, c.unit), QLatin1String(c.text))
            << c.position << " x " << c.unit;
    EXPECT_EQ(TrackBarCaption('Z', 2090, 0.1), QStringLiteral("Z: 209"));
    EXPECT_EQ(TrackBarCaption('Y', -13311, 0.1), QStringLiteral("Y: -1331.1"));
}

TEST(NavigationArithmetic, NumberTextKeepsThePointUnderACommaLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* cLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(TrackBarNumberText(-2608, 0.1), QStringLiteral("-260.8"));
    QLocale::setDefault(previous);
    if (cLocale)
        std::setlocale(LC_NUMERIC, "C");
}

TEST(NavigationArithmetic, ScenePositionsAreCutTowardZero) {
    struct Case {
        double coordinate;
        double unit;
        int position;
    };
    const Case cases[] = {
        {12.37, 0.1, 123},
        {-12.37, 0.1, -123},
        {0.09, 0.1, 0},
        {-0.09, 0.1, 0},
        {0.4567, 0.01, 45},
        {-0.4567, 0.01, -45},
        {209.0, 0.1, 2090},
        {1999.99, 0.1, 19999},
        // Single-precision storage of a whole step is read back as that step, not one less.
        {static_cast<double>(-260.8f), 0.1, -2608},
        {static_cast<double>(21.7f), 0.01, 2170},
        {static_cast<double>(-1331.1f), 0.1, -13311},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrackBarPosition(c.coordinate, c.unit), c.position) << c.coordinate << " / " << c.unit;
    EXPECT_EQ(TrackBarPositions({-260.8, -1331.1, 209}, 0.1), (TrackBarTriple{-2608, -13311, 2090}));
}

TEST(NavigationArithmetic, NearestSightStepWalksToThePointNearestTheOrigin) {
    // Straight at the origin from 100 units away: the hundredth step reaches it.
    EXPECT_EQ(NearestSightStep({0, -100, 0}, {0, 1, 0}), 100);
    // Passing beside the origin: the foot of the perpendicular.
    const NavVector beside = NearestSightPoint({5, -10, 3}, {0, 1, 0});
    EXPECT_DOUBLE_EQ(beside.x, 5);
    EXPECT_DOUBLE_EQ(beside.y, 0);
    EXPECT_DOUBLE_EQ(beside.z, 3);
    // Between two steps at equal distance the search stops at the first.
    EXPECT_EQ(NearestSightStep({0, -10.5, 0}, {0, 1, 0}), 10);
    // Whole steps only: 7.6 units away gives 8 steps (0.4 beyond beats 0.6 short).
    EXPECT_EQ(NearestSightStep({0, -7.6, 0}, {0, 1, 0}), 8);
    // Looking away from the origin, or standing in it: one step.
    EXPECT_EQ(NearestSightStep({0, -100, 0}, {0, -1, 0}), 1);
    EXPECT_EQ(NearestSightStep({0, 0, 0}, {1, 0, 0}), 1);
    EXPECT_EQ(NearestSightStep({0, -100, 0}, {0, 0, 0}), 1);
}

TEST(NavigationArithmetic, LookDirectionIsAUnitVectorOrNothing) {
    NavVector d{9, 9, 9};
    ASSERT_TRUE(LookDirection({0, 0, 0}, {3, 0, 4}, &d));
    EXPECT_DOUBLE_EQ(d.x, 0.6);
    EXPECT_DOUBLE_EQ(d.y, 0);
    EXPECT_DOUBLE_EQ(d.z, 0.8);
    EXPECT_FALSE(LookDirection({1, 2, 3}, {1, 2, 3}, &d));
    EXPECT_DOUBLE_EQ(d.x, 0.6); // untouched
}

TEST(NavigationArithmetic, MouseTurnsByHalfTheMoveTruncated) {
    struct Case {
        int last, now, degrees;
    };
    const Case cases[] = {{10, 9, 0}, {10, 11, 0}, {10, 7, 1},  {7, 10, -1},
                          {0, 5, -2}, {5, 0, 2},   {100, 0, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(MouseTurnAngle(c.last, c.now), c.degrees) << c.last << " -> " << c.now;
}

TEST(NavigationArithmetic, MouseTurnsAddUpOverSmallMoves) {
    // Each case: the positions of one drag along an axis, and the degrees after each move.
    struct Case {
        std::vector<int> positions;
        std::vector<int> degrees;
    };
    const Case cases[] = {
        {{10, 9, 8, 7, 6}, {0, 1, 0, 1}},   // one pixel at a time: a degree every second move
        {{10, 11, 12, 13}, {0, -1, 0}},     // the other way round
        {{10, 7, 6}, {1, 1}},               // three pixels leave one over for the next move
        {{10, 9, 10, 9, 10}, {0, 0, 0, 0}}, // jitter back and forth turns nothing
        {{0, 5, 0}, {-2, 2}},               // a move back undoes the turn, remainder and all
        {{100, 0}, {50}},                   // a single move turns as it always did
    };
    for (const Case& c : cases) {
        MouseTurnAccumulator turns;
        std::vector<int> degrees;
        for (size_t i = 1; i < c.positions.size(); ++i)
            degrees.push_back(turns.turn(c.positions[i - 1], c.positions[i]));
        EXPECT_EQ(degrees, c.degrees) << "drag starting at " << c.positions.front();
    }
    // Sixty one-pixel moves turn as far as one move of sixty pixels.
    MouseTurnAccumulator slow;
    int total = 0;
    for (int x = 0; x < 60; ++x)
        total += slow.turn(x, x + 1);
    EXPECT_EQ(total, MouseTurnAngle(0, 60));
    // A new drag starts without what the last one left over.
    slow.turn(0, 1);
    slow.reset();
    EXPECT_EQ(slow.turn(0, 1), 0);
}

// An orbit keeps the distance to its centre and turns about the level up: a turn keeps the
// camera's height; a swing over the top stops short of straight above; a floor stops it below.
TEST(NavigationArithmetic, OrbitTurnsAboutTheLevelUpAndStaysAboveTheFloor) {
    const NavVector centre{-5, -4, 10};
    const NavVector camera{21.7, -65.19, 31.46};
    const double distance = Length(camera - centre);
    const double noFloor = -1e300;
    struct Case {
        const char* name;
        double pitch, turn, lowestZ;
        double expectedZ; // NaN: only the checks below
    };
    const Case cases[] = {
        {"half a turn keeps the height", 0, 180, noFloor, camera.z},
        {"a quarter turn keeps the height", 0, 90, noFloor, camera.z},
        {"over the top stops short of straight above", -400, 0, noFloor,
         centre.z + distance * std::cos(0.025)},
        {"down to the floor and no further", 170, 0, 1.0, 1.0},
        {"down without a floor goes below", 100, 0, noFloor, std::nan("")},
    };
    for (const Case& c : cases) {
        const NavVector moved = OrbitPosition(camera, centre, c.pitch, c.turn, c.lowestZ);
        EXPECT_NEAR(Length(moved - centre), distance, 1e-9) << c.name;
        if (!std::isnan(c.expectedZ)) {
            EXPECT_NEAR(moved.z, c.expectedZ, 1e-9) << c.name;
        }
    }
    EXPECT_LT(OrbitPosition(camera, centre, 100, 0, noFloor).z, 0);
    // The turn goes round the centre: half a turn lands opposite.
    const NavVector opposite = OrbitPosition(camera, centre, 0, 180, noFloor);
    EXPECT_NEAR(opposite.x - centre.x, -(camera.x - centre.x), 1e-9);
    EXPECT_NEAR(opposite.y - centre.y, -(camera.y - centre.y), 1e-9);
}
