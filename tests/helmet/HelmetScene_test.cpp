/*
 * Tests the helmet scene writer, which turns a helmet's values into a table of markers, fills the
 * helmet.tpt template with them into helmet.pov, and saves the texture, nametag and logo mask
 * pictures beside it. The file tests share a fixture whose SetUp gives a scratch program folder a
 * small CRLF template, a fallback logo picture and no fallback mask, so each write has to make the
 * mask itself. Failures that stop the writer throw PlatformError, while a missing template is only
 * reported as a user message. The last test uses a nearly full disk to show that pictures that
 * cannot be written leave the previous ones in place.
 */
#include "helmet/HelmetSceneWriter.h"
#include "platform/GifWriter.h"
#include "platform/PlatformError.h"
#include "platform/UserMessages.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The values of a helmet as the window is created, with pictures of the right size.
HelmetSceneValues CreatedHelmet(const QString& programDir) {
    // Only the pictures and both logo paths are set; every design value keeps its default. The
    // texture is the writer's 720x600 size, filled with a flat dark grey.
    HelmetSceneValues values;
    values.design.logo1File = programDir + "data/misc/implogo.gif";
    values.design.logo2File = values.design.logo1File;
    values.helmetTexture = QImage(720, 600, QImage::Format_RGB32);
    values.helmetTexture.fill(QColor(10, 10, 10));
    values.nametagPicture = NewNametagPicture();
    PaintNametag(values.nametagPicture, values.design.nametagText, values.design.nametagFont);
    return values;
}

// An 8x8 transparent picture with an opaque red diagonal from (2,2) to (5,5). A mask made from it
// is expected black at the transparent corner (0,0) and white at (3,3) on the diagonal.
QImage Patch() {
    QImage patch(8, 8, QImage::Format_ARGB32);
    patch.fill(Qt::transparent);
    for (int i = 2; i < 6; ++i)
        patch.setPixel(i, i, qRgba(200, 0, 0, 255));
    return patch;
}

} // namespace

// The markers are checked by position, so their order is part of what is tested; the second half
// reads index 3 as &BGCOLOUR&, 16 as &SHADOWLESS& and 17 as &HOMOGENOUS&.
TEST(HelmetScene, MarkersAtWindowCreation) {
    const QString program = QStringLiteral("/opt/kav2/");
    const MarkerTable markers = HelmetSceneMarkers(CreatedHelmet(program), program);
    const std::pair<const char*, const char*> expected[] = {
        {"&POSRANKFILE&", "FM_SL"},
        {"&HELMCOLOUR&", "0.039, 0.039, 0.039"},
        {"&DECOCOLOUR&", "0.125, 0.125, 0.125"},
        {"&BGCOLOUR&", "0.270, 0.305, 0.439"},
        {"&LIGHTCOLOUR&", "1, 1, 1"},
        {"&AMBIENT&", "0.3"},
        {"&SPECULAR&", "0.5"},
        {"&ROUGHNESS&", "0.01"},
        {"&REFLECTION&", "0.1"},
        {"&CAMERA&", "21.70, -65.19, 31.46"},
        {"&TARGET&", "-5.68, -4.45, 10.52"},
        {"&LIGHT&", "22.44, -50.89, 52.82"},
        {"&LOGO1STENCIL&", R"(gif "./misc/implogo.gif")"},
        {"&LOGO1PIGMENT&", "pigment_pattern { image_map { gif \"./misc/implogo.gif\" interpolate 2 } } "
                           "color_map { [0 color srgb 0] [1 color srgb <0.125, 0.125, 0.125> ] }"},
        {"&LOGO2STENCIL&", R"(gif "./squads/fallback_mask.gif")"},
        {"&LOGO2PIGMENT&", R"(image_map { png "./squads/fallback.png" interpolate 2 })"},
        {"&SHADOWLESS&", ""},
        {"&HOMOGENOUS&", "P_plane"},
    };
    // Comparing sizes first keeps the index loop below within both arrays.
    ASSERT_EQ(markers.size(), std::size(expected));
    for (size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i].first, QLatin1String(expected[i].first));
        EXPECT_EQ(markers[i].second, QString::fromUtf8(expected[i].second)) << expected[i].first;
    }

    // Switching on shadowless and the homogeneous backdrop changes the last two markers, and the
    // reset background gives a green of 0.309 where the created window had 0.305.
    HelmetSceneValues switched = CreatedHelmet(program);
    switched.design.shadowless = true;
    switched.design.homogeneousBackground = true;
    switched.design.backgroundColour = HelmetBackgroundReset;
    const MarkerTable changed = HelmetSceneMarkers(switched, program);
    EXPECT_EQ(changed[3].second, QStringLiteral("0.270, 0.309, 0.439"));
    EXPECT_EQ(changed[16].second, QStringLiteral("shadowless"));
    EXPECT_EQ(changed[17].second, QStringLiteral("P_backdrop"));
}

// The underscore in posRankFile becomes a slash, and the nametag text follows it: the default text
// gives "DV VK", and "ACE" is appended to "NIL".
TEST(HelmetScene, TitleNamesStripesAndCallsign) {
    HelmetSceneValues values;
    values.posRankFile = QStringLiteral("CMDR_LCM");
    EXPECT_EQ(HelmetSceneTitle(values), QStringLiteral("Varn Corps Pilot Helmet of CMDR/LCM DV VK"));
    values.posRankFile = QStringLiteral("NIL");
    values.design.nametagText = QStringLiteral("ACE");
    EXPECT_EQ(HelmetSceneTitle(values), QStringLiteral("Varn Corps Pilot Helmet of NIL ACE"));
    EXPECT_EQ(HelmetSceneCredits().size(), 3);
}

class HelmetSceneFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The camera marker is written in lower case and twice on one line; the expected output
        // replaces both, so markers are matched without regard to case and every occurrence is
        // replaced.
        WriteAll(program.file("data/helmet.tpt"),
                 "// helmet\r\n"
                 "#declare Stripes = \"helmet stripes/&POSRANKFILE&.gif\";\r\n"
                 "camera { location <&camera&> look_at <&TARGET&> } // &camera&\r\n"
                 "#declare L2 = pigment { &LOGO2PIGMENT& }\r\n"
                 "#declare S2 = &LOGO2STENCIL&;\r\n"
                 "object { &HOMOGENOUS& }\r\n");
        // With the mask gone, each write in these tests must first build it from fallback.png.
        QFile::remove(program.file("data/squads/fallback_mask.gif"));
        QDir().mkpath(program.file("data/squads"));
        ASSERT_TRUE(Patch().save(program.file("data/squads/fallback.png"), "PNG"));
    }
    // Read again on each call, so it always shows the file as it is on disk at that moment.
    QString scene() const { return ReadAll(program.file("data/helmet.pov")); }

    ScratchProgramDir program;
};

TEST_F(HelmetSceneFile, HeaderMarkersPicturesAndMasks) {
    HelmetSceneValues values = CreatedHelmet(program.path());
    values.posRankFile = QStringLiteral("FM_CPT");
    // A callsign with a line break (from a hand-edited profile) stays inside the comment.
    values.design.nametagText = QStringLiteral("DV\nVK");
    // Written twice: the header is found exactly once, so a second write replaces helmet.pov
    // rather than appending to it.
    WriteHelmetSceneFile(program.path(), QStringLiteral("2b3"), values);
    WriteHelmetSceneFile(program.path(), QStringLiteral("2b3"), values);

    // Lines are split on CRLF, so the output must keep the template's Windows line ends.
    const QStringList lines = scene().split(QStringLiteral("\r\n"));
    EXPECT_EQ(scene().count(QStringLiteral("POV Scene file generated by Kavrasto 2b3")), 1);
    // The line break in the callsign comes out as a space inside the comment box line.
    EXPECT_TRUE(lines.contains(CommentBoxTextLine(QStringLiteral("Varn Corps Pilot Helmet of FM/CPT DV VK"))))
        << scene().left(600).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("#declare Stripes = \"helmet stripes/FM_CPT.gif\";")));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "camera { location <21.70, -65.19, 31.46> look_at <-5.68, -4.45, 10.52> } // 21.70, -65.19, 31.46")));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        R"(#declare L2 = pigment { image_map { png "./squads/fallback.png" interpolate 2 } })")));
    EXPECT_TRUE(lines.contains(QStringLiteral("#declare S2 = gif \"./squads/fallback_mask.gif\";")));
    EXPECT_TRUE(lines.contains(QStringLiteral("object { P_plane }")));

    const QImage texture(program.file("data/helmet/helmtex.bmp"), "BMP");
    EXPECT_EQ(texture.size(), QSize(720, 600));
    const QImage nametag(program.file("data/helmet/nametag.gif"), "GIF");
    ASSERT_EQ(nametag.size(), QSize(720, 264));
    // The alpha byte is masked off, so only the RGB values count; the nametag holds nothing but
    // black and white.
    QSet<QRgb> colours;
    for (int y = 0; y < nametag.height(); ++y)
        for (int x = 0; x < nametag.width(); ++x)
            colours.insert(nametag.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(colours, (QSet<QRgb>{0x000000, 0xFFFFFF}));

    // The mask is made at the logo picture's own 8x8 size.
    const QImage mask(program.file("data/squads/fallback_mask.gif"), "GIF");
    ASSERT_EQ(mask.size(), QSize(8, 8));
    EXPECT_EQ(qGray(mask.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(mask.pixel(3, 3)), 255);
}

TEST_F(HelmetSceneFile, MaskMadeAgainOnlyWhenThePictureIsNewer) {
    const QString mask = program.file("data/squads/fallback_mask.gif");
    WriteHelmetSceneFile(program.path(), QStringLiteral("2b3"), CreatedHelmet(program.path()));
    ASSERT_TRUE(QFile::exists(mask));

    // A mask newer than its picture is kept as it is.
    QImage blank(8, 8, QImage::Format_RGB32);
    blank.fill(Qt::white);
    SaveGif(blank, mask);
    WriteHelmetSceneFile(program.path(), QStringLiteral("2b3"), CreatedHelmet(program.path()));
    EXPECT_EQ(qGray(QImage(mask, "GIF").pixel(0, 0)), 255);

    // The picture replaced after the mask: the mask follows it.
    QFile picture(program.file("data/squads/fallback.png"));
    // The picture's modification time is set a minute into the future, making it newer than the
    // mask, so the next write rebuilds the mask and (0,0) turns black again.
    ASSERT_TRUE(picture.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        picture.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    picture.close();
    WriteHelmetSceneFile(program.path(), QStringLiteral("2b3"), CreatedHelmet(program.path()));
    EXPECT_EQ(qGray(QImage(mask, "GIF").pixel(0, 0)), 0);

    // A FIFO in the mask's place, however new, is not taken for the mask (POV-Ray would open it):
    // making the mask anew fails on it, and the scene is not written.
    ASSERT_TRUE(QFile::remove(mask));
    ASSERT_EQ(::mkfifo(QFile::encodeName(mask).constData(), 0600), 0);
    // Removing the old scene makes the final check meaningful: a scene with the S2 line would only
    // exist if the writer had gone on past the failed mask.
    QFile::remove(program.file("data/helmet.pov"));
    EXPECT_THROW(WriteHelmetSceneFile(program.path(), QStringLiteral("2b3"), CreatedHelmet(program.path())),
                 PlatformError);
    EXPECT_FALSE(scene().contains(QStringLiteral("_mask.gif")));
}

// A logo whose bytes are not a picture stops the writer after the header: the title is already in
// helmet.pov, but the camera line never is.
TEST_F(HelmetSceneFile, UnreadableLogoStopsTheWriterAfterTheHeader) {
    HelmetSceneValues values = CreatedHelmet(program.path());
    values.design.logo1Mode = LogoTransparentBackground;
    values.design.logo1File = program.file("broken.png");
    WriteAll(values.design.logo1File, "not a picture");
    EXPECT_THROW(WriteHelmetSceneFile(program.path(), QStringLiteral("2b3"), values), PlatformError);
    // "FM/SL" comes from the default position and rank, as in the first test's &POSRANKFILE&.
    EXPECT_TRUE(scene().contains(QStringLiteral("Pilot Helmet of FM/SL")));
    EXPECT_FALSE(scene().contains(QStringLiteral("camera {")));
}

// A missing template does not throw; it is reported through the user messages, and the scene gets
// placeholder text in its place.
TEST_F(HelmetSceneFile, MissingTemplateIsReported) {
    QFile::remove(program.file("data/helmet.tpt"));
    QStringList messages;
    ScopedUserMessages capture([&](const QString& text) { messages << text; });
    WriteHelmetSceneFile(program.path(), QStringLiteral("2b3"), CreatedHelmet(program.path()));
    EXPECT_EQ(messages, QStringList{QStringLiteral("File missing: data/helmet.tpt")});
    EXPECT_TRUE(scene().contains(QStringLiteral(" - helmet.tpt could not be found - ")));
}

TEST(HelmetScenePictures, FullDiskLeavesThePreviousPictures) {
    // A disk with room for the scene's small files but not for a new helmet texture.
    SmallDisk disk(3 * 1024 * 1024);
    if (!disk.ready())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString program = disk.path();
    WriteAll(program + "data/helmet.tpt", "camera { location <&CAMERA&> }\r\n");
    QDir().mkpath(program + "data/squads");
    ASSERT_TRUE(Patch().save(program + "data/squads/fallback.png", "PNG"));
    HelmetSceneValues values = CreatedHelmet(program);
    // With the first logo off, only the fallback logo and the two helmet pictures need to be
    // written.
    values.design.logo1Mode = LogoNone;
    WriteHelmetSceneFile(program, QStringLiteral("2b3"), values);
    ASSERT_TRUE(QFile::exists(program + "data/helmet/nametag.gif"));
    const qint64 oldSize = QFileInfo(program + "data/helmet/helmtex.bmp").size();
    ASSERT_GT(oldSize, 0);

    // Fill up what is left, then write a helmet of another colour: the texture cannot be written.
    disk.fill();
    // A different colour means the texture has to be written anew, and that cannot fit on the
    // filled disk.
    values.helmetTexture.fill(QColor(200, 0, 0));
    EXPECT_THROW(WriteHelmetSceneFile(program, QStringLiteral("2b3"), values), PlatformError);
    const QImage kept(program + "data/helmet/helmtex.bmp", "BMP");
    // The same size and the old grey at (5,5) show that the old texture is untouched, not partly
    // overwritten.
    EXPECT_EQ(QFileInfo(program + "data/helmet/helmtex.bmp").size(), oldSize);
    ASSERT_EQ(kept.size(), QSize(720, 600));
    EXPECT_EQ(QColor(kept.pixel(5, 5)), QColor(10, 10, 10));
    EXPECT_EQ(QDir(program + "data/helmet").entryList(QDir::Files).size(), 2); // no piece left beside them
}
