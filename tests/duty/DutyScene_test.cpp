/*
 * Checks how the duty uniform's scene is filled in. It covers the marker table built from the
 * designer's values, the title line made from position, rank and member name, and the shipped
 * template written out with every marker replaced. The first two tests work on values alone. The
 * last writes data/duty.pov into a scratch copy of the program folder and inspects its text,
 * including the framed comment box at its top.
 */
#include "duty/DutySceneWriter.h"
#include "platform/UserMessages.h"
#include "support/SceneMarkers.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(DutyScene, MarkersInOrderWithTheDefaults) {
    DutySceneValues values;
    values.rankIndex = 1;
    values.positionIndex = 0;
    // The camera marker is built from these label captions with the axis prefix dropped, so X:
    // -260.8 becomes -260.8 in the joined value.
    values.cameraCaptions = {"X: -260.8", "Y: -1331.1", "Z: 209"};
    const MarkerTable markers = DutySceneMarkers(values);
    // Values not set above take their defaults; shadowless off gives an empty marker value, and
    // cloth index 0 is written as 0.
    const MarkerTable expected{
        {"&BGCOLOUR&", "0.125, 0, 0"},
        {"&SPOTLIGHTCOLOUR&", "1, 1, 1"},
        {"&ENVLIGHTCOLOUR&", "0.501, 0.462, 0.423"},
        {"&CAMERA&", "-260.8, -1331.1, 209"},
        {"&TARGET&", "0, -12.8, 2.8"},
        {"&LIGHT&", "1518.5, -647.4, 1750.1"},
        {"&SHADOWLESS&", ""},
        {"&CLOTH&", "0"},
        {"&RANKROTATE&", "-20.74,1.325,9.085"},
        {"&RANKTRANSLATE&", "69.846,-125.146,223.304"},
        {"&RANK&", "LT"},
        {"&POSITION&", "object { P_FM }"},
    };
    // The whole table is compared, names and values together, so a marker added, dropped or
    // renamed fails here.
    EXPECT_EQ(markers, expected);
    DutySceneValues fleetMarshal;
    fleetMarshal.memberName = QStringLiteral("Tarek Voss");
    fleetMarshal.rankIndex = 1;
    fleetMarshal.positionIndex = 0;
    // The title is position code, a slash, rank code, then the member name: position 0 and rank 1
    // give FM/LT.
    EXPECT_EQ(DutySceneTitle(fleetMarshal), QStringLiteral("Varn Corps Duty Uniform of FM/LT Tarek Voss"));
}

TEST(DutyScene, RankPositionAndOptionsCases) {
    // One row per case: the inputs, then the expected translation, rank code, position object and
    // title.
    const struct {
        int rank;
        int position;
        bool shadowless;
        int cloth;
        const char* translate;
        const char* rankText;
        const char* positionText;
        const char* title;
    } cases[] = {
        {8, 2, false, 4, "69.846,-125.146,223.304", "GN", "object { P_CMDR }",
         "Varn Corps Duty Uniform of CMDR/GN M"},
        {9, 11, true, 1, "69.846,-124.146,223.304", "RA", "object { P_FC }",
         "Varn Corps Duty Uniform of FC/RA M"},
        {-1, 21, false, -1, "69.846,-125.146,223.304", "SL", "", "Varn Corps Duty Uniform of SL M"},
        {15, 22, true, 0, "69.846,-124.146,223.304", "GA", "", "Varn Corps Duty Uniform of GA M"},
    };
    // Edge rows: rank -1 still yields SL, positions 21 and 22 give no position object and drop the
    // position part of the title, and cloth -1 is written as -1.
    for (const auto& c : cases) {
        DutySceneValues values;
        values.memberName = "M";
        values.rankIndex = c.rank;
        values.positionIndex = c.position;
        values.shadowless = c.shadowless;
        values.clothIndex = c.cloth;
        const MarkerTable markers = DutySceneMarkers(values);
        // In this table only ranks 9 and 15 give a Y translation of -124.146, one above the
        // -125.146 of the others.
        EXPECT_EQ(Marker(markers, "&RANKTRANSLATE&"), QString::fromLatin1(c.translate)) << c.rank;
        EXPECT_EQ(Marker(markers, "&RANK&"), QString::fromLatin1(c.rankText)) << c.rank;
        EXPECT_EQ(Marker(markers, "&POSITION&"), QString::fromLatin1(c.positionText)) << c.position;
        // The shadowless option writes the keyword itself, or an empty value when off.
        EXPECT_EQ(Marker(markers, "&SHADOWLESS&"), c.shadowless ? QStringLiteral("shadowless") : QString());
        EXPECT_EQ(Marker(markers, "&CLOTH&"), QString::number(c.cloth));
        EXPECT_EQ(DutySceneTitle(values), QString::fromLatin1(c.title));
    }
}

TEST(DutyScene, TheShippedTemplateIsFilledCompletely) {
    ScratchProgramDir dir;
    // The scratch folder must hold the template; without it the rest would only test the not-found
    // path.
    ASSERT_TRUE(QFile::exists(dir.file("data/duty.tpt"))) << "the program folder has no duty template";
    QStringList messages;
    ScopedUserMessages capture([&](const QString& text) { messages << text; });
    DutySceneValues values;
    values.memberName = "Tarek Voss";
    values.rankIndex = 12;
    values.positionIndex = 2;
    values.shadowless = true;
    // Rank 12 with position 2 should give CMDR/FA in the title, as checked below.
    WriteDutySceneFile(dir.path(), "2b3", values);
    EXPECT_TRUE(messages.isEmpty());
    QFile scene(dir.file("data/duty.pov"));
    ASSERT_TRUE(scene.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(scene.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("// Varn Corps Duty Uniform of CMDR/FA Tarek Voss")));
    EXPECT_TRUE(text.contains(QStringLiteral("-260.8, -1331.1, 209.0")));
    EXPECT_TRUE(text.contains(QStringLiteral("object { P_CMDR }")));
    EXPECT_TRUE(text.contains(QStringLiteral("FA")));
    // Every marker of the template found its value.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("&[A-Za-z]+&"))));
    // Guards against a marker that was replaced by a not-found notice instead of a value.
    EXPECT_FALSE(text.contains(QStringLiteral("could not be found")));
    // Every line of the comment box, the credits too, is as wide as its frame and closes it.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // The box ends at the first line made of 68 slashes; the lines between the top line and it
    // form the framed text.
    const qsizetype boxEnd = lines.indexOf(QString(68, u'/'));
    // The box must hold at least two framed lines, which also means the closing line was found at
    // all.
    ASSERT_GT(boxEnd, 2);
    for (qsizetype i = 1; i < boxEnd; ++i) {
        // Each framed line is one character longer than the closing line of slashes, so its
        // closing slashes line up with the frame.
        EXPECT_EQ(lines[i].size(), 69) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral("//"))) << lines[i].toStdString();
    }
    // Each credit must appear as a whole line formatted by CommentBoxTextLine, so long credits
    // must not break the frame.
    for (const QString& credit : DutySceneCredits())
        EXPECT_TRUE(lines.contains(CommentBoxTextLine(credit))) << credit.toStdString();
}
