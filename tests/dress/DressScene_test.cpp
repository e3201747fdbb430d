/*
 * Checks the dress-uniform scene writer from its values to the written file. DressSceneMarkers
 * turns a DressSceneValues into an ordered table of marker texts. DressSceneTitle and
 * DressSceneCredits fill the comment box, and WriteDressSceneFile substitutes the markers into
 * data/dress.tpt to make data/dress.pov. UpdateSquadronMask keeps a squadron's _mask.gif in step
 * with its picture. Tests that write files each use their own ScratchProgramDir, so every
 * template, scene and mask read back belongs to that test alone.
 */
#include "designer/SceneFileFrame.h"
#include "dress/DressSceneWriter.h"
#include "platform/PlatformError.h"
#include "platform/UserMessages.h"
#include "support/SceneMarkers.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Builds the whole marker table for the values and returns the text of the one marker named,
// through the support overload that takes a table.
QString Marker(const DressSceneValues& values, const char* marker) {
    return Marker(DressSceneMarkers(values), marker);
}

// Values with only the position and rank indices set and everything else at its default; Member(1,
// 4) is the titled FL/CPT officer several tests start from.
DressSceneValues Member(int position, int rank) {
    DressSceneValues values;
    values.member.positionIndex = position;
    values.member.rankIndex = rank;
    return values;
}

} // namespace

TEST(DressScene, AllMarkersInTheirOrder) {
    // Default values are enough here, since only the names and their order are checked, not their
    // texts.
    const MarkerTable markers = DressSceneMarkers(DressSceneValues());
    QStringList names;
    for (const auto& [name, text] : markers)
        names << name;
    // Joining the names with single spaces gives one string, so a missing, extra or swapped marker
    // shows up as one readable failure.
    EXPECT_EQ(names.join(u' '),
              QStringLiteral("&BGCOLOUR& &SPOTLIGHTCOLOUR& &ENVLIGHTCOLOUR& &CAMERA& &TARGET& &LIGHT& "
                             "&SHADOWLESS& &CLOTH& &POSITION& &RANK& &RANKROTATE& &RANKTRANSLATE& &CATEGORY& "
                             "&SHIP& &WING& &SQUAD& &TRIMCOLOUR& &MABGS& &MABSS& &MABBS& &MABPC& &MABISM& "
                             "&PADINCLUDE& &FCHGINCLUDE& &SABERINCLUDE& &MOHINCLUDE& &OORINCLUDE& "
                             "&ICGOEINCLUDE& &MEDALSINCLUDE& &FCHG& &SABER& &GOEDAGGER& &MEDALS& &RIBBONS&"));
}

TEST(DressScene, TitlePositionAndCategory) {
    // Position 1 with rank 4 puts both abbreviations in the title, FL/CPT, and falls in the line
    // category.
    DressSceneValues flightLeader = Member(1, 4);
    EXPECT_EQ(DressSceneTitle(flightLeader), QStringLiteral("Varn Corps Dress Uniform of FL/CPT Unknown"));
    EXPECT_EQ(Marker(flightLeader, "&POSITION&"), QStringLiteral("FL"));
    EXPECT_EQ(Marker(flightLeader, "&CATEGORY&"), QStringLiteral("line"));
    // Position 22 with rank 8 leaves the title with the rank alone, writes NUL as the position and
    // falls in the reserve category with the plain pad include.
    const DressSceneValues reserve = Member(22, 8);
    EXPECT_EQ(DressSceneTitle(reserve), QStringLiteral("Varn Corps Dress Uniform of GN Unknown"));
    EXPECT_EQ(Marker(reserve, "&POSITION&"), QStringLiteral("NUL"));
    EXPECT_EQ(Marker(reserve, "&CATEGORY&"), QStringLiteral("reserve"));
    EXPECT_EQ(Marker(reserve, "&PADINCLUDE&"), QStringLiteral("#include \"pad_g.inc\""));
    // Position 11 is a flag position; positions 7 and 10 pick the pad_braid and pad_braids
    // includes.
    EXPECT_EQ(Marker(Member(11, 15), "&CATEGORY&"), QStringLiteral("flag"));
    EXPECT_EQ(Marker(Member(7, 15), "&PADINCLUDE&"), QStringLiteral("#include \"pad_braid_g.inc\""));
    EXPECT_EQ(Marker(Member(10, 15), "&PADINCLUDE&"), QStringLiteral("#include \"pad_braids_g.inc\""));
}

TEST(DressScene, RankPlaqueTextsUseTheSinglePrecisionDigits) {
    const DressSceneValues values;
    // The expected digits are the float constants widened to double and printed to 15 significant
    // digits: 51.32f becomes 51.3199996948242. Printing the double literal instead would change
    // every figure.
    EXPECT_EQ(Marker(values, "&RANKROTATE&"),
              QStringLiteral("-18.8939990997314,0.351000010967255,7.92899990081787"));
    EXPECT_EQ(Marker(values, "&RANKTRANSLATE&"),
              SceneFloat(51.32f) + "," + SceneFloat(-131.973f) + "," + SceneFloat(213.127f));
    EXPECT_EQ(SceneFloat(51.32f), QStringLiteral("51.3199996948242"));
    // Zero prints as a bare 0 with no decimal digits.
    EXPECT_EQ(SceneFloat(0), QStringLiteral("0"));
}

TEST(DressScene, MedalsDevicesAndIncludes) {
    DressSceneValues values;
    values.member.setDecoration("GS", 1);
    values.member.setDecoration("ISM", 12);
    // Each MAB count is the decoration count minus one: GS 1 gives 0, ISM 12 gives 11, and SS,
    // never set, gives 0.
    EXPECT_EQ(Marker(values, "&MABGS&"), QStringLiteral("0"));
    EXPECT_EQ(Marker(values, "&MABISM&"), QStringLiteral("11"));
    EXPECT_EQ(Marker(values, "&MABSS&"), QStringLiteral("0"));
    // Medals are listed in marker order, and their object names carry the row size and their place
    // in it: gs takes _2_1 and ism _2_2. The include list starts with medal_g.inc and then adds
    // one include per medal in the same order.
    EXPECT_EQ(Marker(values, "&MEDALS&"), QStringLiteral("object { P_gs_2_1 }\nobject { P_ism_2_2 }"));
    EXPECT_EQ(Marker(values, "&MEDALSINCLUDE&"),
              QStringLiteral("#include \"medal_g.inc\"\n#include \"gs_g.inc\"\n#include \"ism_g.inc\""));
    // Zeroing ISM removes it, and BS 4 takes the second place with _2_2. The expected text here
    // ends with a newline.
    values.member.setDecoration("ISM", 0);
    values.member.setDecoration("BS", 4);
    EXPECT_EQ(Marker(values, "&MEDALS&"), QStringLiteral("object { P_gs_2_1 }\nobject { P_bs_2_2 }\n"));
    EXPECT_EQ(Marker(values, "&MABBS&"), QStringLiteral("3"));
    // With no decorations, both the object and include texts are empty, with no lone medal_g.inc.
    EXPECT_TRUE(Marker(DressSceneValues(), "&MEDALSINCLUDE&").isEmpty());
    EXPECT_TRUE(Marker(DressSceneValues(), "&MEDALS&").isEmpty());
}

TEST(DressScene, OrdersStarsBadgeSaberAndDagger) {
    DressSceneValues values;
    // A default member with no saber has every order, saber and dagger marker empty.
    EXPECT_TRUE(Marker(values, "&SABER&").isEmpty());
    EXPECT_TRUE(Marker(values, "&SABERINCLUDE&").isEmpty());
    EXPECT_TRUE(Marker(values, "&GOEDAGGER&").isEmpty());
    EXPECT_TRUE(Marker(values, "&FCHG&").isEmpty());
    EXPECT_TRUE(Marker(values, "&ICGOEINCLUDE&").isEmpty());
    values.saber = true;
    // Style 1 selects the saber2 include and object.
    values.saberStyle = 1;
    values.member.setDecoration("GOE", 1);
    EXPECT_EQ(Marker(values, "&SABERINCLUDE&"), QStringLiteral("#include \"saber2_g.inc\""));
    EXPECT_EQ(Marker(values, "&SABER&"), QStringLiteral("object { saber2_right }"));
    // The saber and dagger hang on opposite sides. Right-handed puts the saber right and the
    // dagger left, and leftHanded swaps both.
    EXPECT_EQ(Marker(values, "&GOEDAGGER&"), QStringLiteral("object { dagger_left }"));
    EXPECT_EQ(Marker(values, "&ICGOEINCLUDE&"), QStringLiteral("#include \"goe_g.inc\""));
    values.leftHanded = true;
    EXPECT_EQ(Marker(values, "&SABER&"), QStringLiteral("object { saber2_left }"));
    EXPECT_EQ(Marker(values, "&GOEDAGGER&"), QStringLiteral("object { dagger_right }"));
    // IC together with GOE switches the neck include from goe_g to ic_goe_g. MoH adds its own
    // include, while OoR, not set, stays empty.
    values.member.setDecoration("IC", 1);
    values.member.setDecoration("MoH", 1);
    EXPECT_EQ(Marker(values, "&ICGOEINCLUDE&"), QStringLiteral("#include \"ic_goe_g.inc\""));
    EXPECT_EQ(Marker(values, "&MOHINCLUDE&"), QStringLiteral("#include \"moh_g.inc\""));
    EXPECT_TRUE(Marker(values, "&OORINCLUDE&").isEmpty());
    // Badge 11 names the aqfr object and pulls in fchg_g.inc.
    values.member.fchg = 11;
    EXPECT_EQ(Marker(values, "&FCHG&"), QStringLiteral("object { aqfr }"));
    EXPECT_EQ(Marker(values, "&FCHGINCLUDE&"), QStringLiteral("#include \"fchg_g.inc\""));
    values.member.fchg = 25; // only a hand-edited profile holds this: no badge to name
    EXPECT_TRUE(Marker(values, "&FCHG&").isEmpty());
}

TEST(DressScene, NamesCannotLeaveTheirStringLiterals) {
    // Ship, wing and squad names go inside scene string literals. Quotes and backslashes are
    // escaped, and line breaks and control characters are dropped without a space: "HC
    // \"Bad\"\nShip" becomes HC \"Bad\"Ship.
    DressSceneValues values = Member(0, 2);
    values.member.shipChosen = values.member.wingChosen = values.member.squadChosen = true;
    values.member.shipName = QStringLiteral("HC \"Bad\"\nShip");
    values.member.wingName = QStringLiteral("Wing\\I\r");
    values.member.squadName = QStringLiteral("Omega\x01");
    values.member.name = QStringLiteral("Evil\"\n#declare X = 1;");
    EXPECT_EQ(Marker(values, "&SHIP&"), QStringLiteral("HC \\\"Bad\\\"Ship"));
    EXPECT_EQ(Marker(values, "&WING&"), QStringLiteral("Wing\\\\I"));
    EXPECT_EQ(Marker(values, "&SQUAD&"), QStringLiteral("Omega"));
    // The member's name goes into the comment box title instead, where the only demand is that the
    // line holds no line break.
    EXPECT_FALSE(CommentBoxTextLine(DressSceneTitle(values)).contains(u'\n'));
    // An unchosen ship gives an empty marker even though a name is still set.
    values.member.shipChosen = false;
    EXPECT_TRUE(Marker(values, "&SHIP&").isEmpty());
}

TEST(DressScene, CommentBoxShowsTheNameAsItIsOnItsOwnLine) {
    // The box is a run of line comments: the name needs no escaping there, only a line break would
    // let it out. The credit lines keep the box's closing slashes.
    struct Case {
        const char* name;
        const char* shown;
    };
    // In the second case, the newline and carriage return each become a space, and the trailing //
    // is left as is because the line is already a comment.
    const Case cases[] = {
        {"Aren \"Red\" O\\Tal", "Varn Corps Dress Uniform of FL/CPT Aren \"Red\" O\\Tal"},
        {"Evil\n#declare X = 1;\r//", "Varn Corps Dress Uniform of FL/CPT Evil #declare X = 1; //"},
    };
    for (const Case& c : cases) {
        ScratchProgramDir program;
        // The template's single declaration holds no marker, so finding that line in the output
        // marks where the box ends.
        WriteAll(program.file("data/dress.tpt"), "#declare Marker = 1;\r\n");
        DressSceneValues values = Member(1, 4);
        values.member.name = QString::fromUtf8(c.name);
        WriteDressSceneFile(program.path(), QStringLiteral("2b3"), values);
        // The writer ends lines with CRLF, so the file is split on that, and the title is expected
        // on the third line.
        const QStringList lines = ReadAll(program.file("data/dress.pov")).split(QStringLiteral("\r\n"));
        ASSERT_GT(lines.size(), 3);
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("// ") + QString::fromUtf8(c.shown)))
            << lines[2].toStdString();
        // The template line must come after at least one box line; index 0 would mean no box, and
        // -1 would mean the line was lost.
        const int end = static_cast<int>(lines.indexOf(QStringLiteral("#declare Marker = 1;")));
        ASSERT_GT(end, 0);
        // Every line of the box is a comment: nothing of the name reaches the scene language.
        for (int i = 0; i < end; ++i)
            EXPECT_TRUE(lines[i].isEmpty() || lines[i].startsWith(u'/') ||
                        lines[i].startsWith(QStringLiteral(" /")))
                << i << ": " << lines[i].toStdString();
        for (const QString& credit : DressSceneCredits()) {
            const QString line = CommentBoxTextLine(credit);
            EXPECT_TRUE(lines.contains(line));
            // Every credit line is padded to 69 characters and closes with the box's // edge.
            EXPECT_EQ(line.size(), 69) << credit.toStdString();
            EXPECT_TRUE(line.endsWith(QStringLiteral("//"))) << line.toStdString();
        }
    }
}

TEST(DressScene, WrittenFromTheTemplateWithMarkersInAnyCase) {
    ScratchProgramDir program;
    // Markers match without regard to case: &rank& and &Position& are filled with CPT and FL.
    WriteAll(program.file("data/dress.tpt"),
             "// &rank& &Position&\r\n&RIBBONS&\r\n#declare C = &CLOTH&;\r\n");
    DressSceneValues values = Member(1, 4);
    // Ribbon text ending in a bare \n is inserted unchanged, so the scene holds that LF followed
    // by the template's own CRLF.
    values.ribbonSceneText = QStringLiteral("object { P_r25 texture { T_r_moi } }\n");
    values.clothIndex = 3;
    WriteDressSceneFile(program.path(), QStringLiteral("2b3"), values);
    const QString scene = ReadAll(program.file("data/dress.pov"));
    EXPECT_TRUE(scene.contains("Varn Corps Dress Uniform of FL/CPT Unknown"));
    EXPECT_TRUE(scene.contains("// CPT FL\r\nobject { P_r25 texture { T_r_moi } }\n\r\n#declare C = 3;\r\n"))
        << scene.toStdString();
}

TEST(DressScene, SquadronMaskIsMadeAndRemadeWhenThePictureIsNewer) {
    ScratchProgramDir program;
    QDir().mkpath(program.file("data/squads"));
    const QString base = program.file("data/squads/Test Squad");
    // An 8×8 transparent picture with one opaque red pixel at (4, 4), so white and black in the
    // mask can be told apart pixel by pixel.
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(4, 4, qRgb(200, 0, 0));
    ASSERT_TRUE(picture.save(base + ".png"));
    // The picture's path is returned, and a _mask.gif is made beside it.
    EXPECT_EQ(UpdateSquadronMask(program.path(), "Test Squad"), base + ".png");
    ASSERT_TRUE(QFile::exists(base + "_mask.gif"));

    // A mask newer than the picture is kept.
    WriteAll(base + "_mask.gif", "kept");
    UpdateSquadronMask(program.path(), "Test Squad");
    EXPECT_EQ(ReadAll(base + "_mask.gif"), QStringLiteral("kept"));

    // The picture changed after the mask was made: the mask follows it.
    QFile png(base + ".png");
    ASSERT_TRUE(png.open(QIODevice::ReadWrite));
    // Moving the picture's time a minute ahead makes it newer than the mask just written, whatever
    // the file system's time resolution.
    ASSERT_TRUE(png.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    png.close();
    UpdateSquadronMask(program.path(), "Test Squad");
    QImage mask(base + "_mask.gif");
    ASSERT_FALSE(mask.isNull());
    // The opaque pixel becomes white in the mask, and the transparent corner becomes black.
    EXPECT_EQ(qGray(mask.pixel(4, 4)), 255);
    EXPECT_EQ(qGray(mask.pixel(0, 0)), 0);

    // No picture, no mask, no message.
    EXPECT_TRUE(UpdateSquadronMask(program.path(), "Nobody").isEmpty());
    EXPECT_FALSE(QFile::exists(program.file("data/squads/Nobody_mask.gif")));
}

// POV-Ray opens the squadron's picture and mask by name: what stands there must be a regular file,
// whatever the age of the mask (a FIFO would hang the render and the program reading it).
TEST(DressScene, SquadronPictureOrMaskThatIsNotAFileNeverReachesTheScene) {
    ScratchProgramDir program;
    QDir().mkpath(program.file("data/squads"));
    const QString base = program.file("data/squads/Fifo Squad");
    // A FIFO stands in the picture's place, with a mask a minute newer, so the age check alone
    // would keep the mask, and only the file-type check can refuse the FIFO.
    ASSERT_EQ(::mkfifo(QFile::encodeName(base + ".png"), 0600), 0);
    WriteAll(base + "_mask.gif", "newer than the picture");
    QFile mask(base + "_mask.gif");
    ASSERT_TRUE(mask.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        mask.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    mask.close();
    try {
        UpdateSquadronMask(program.path(), "Fifo Squad");
        // Reaching this line means the call returned instead of throwing PlatformError.
        ADD_FAILURE() << "a FIFO is taken as the squadron picture";
    } catch (const PlatformError& error) {
        // The error is expected to name the path that is not a file.
        EXPECT_TRUE(error.message().contains(base + ".png")) << error.message().toStdString();
    }

    // A FIFO in the mask's place, however new, is not taken for the mask: the mask is made anew,
    // which the FIFO refuses, and the render stops with the reason.
    const QString picture = program.file("data/squads/Mask Squad.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A real picture this time, so only the FIFO in the mask's place can cause the failure.
    ASSERT_TRUE(image.save(picture));
    const QString fifoMask = program.file("data/squads/Mask Squad_mask.gif");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoMask), 0600), 0);
    try {
        UpdateSquadronMask(program.path(), "Mask Squad");
        ADD_FAILURE() << "a FIFO is taken as the squadron mask";
    } catch (const PlatformError& error) {
        EXPECT_TRUE(error.message().contains(fifoMask)) << error.message().toStdString();
    }
}
