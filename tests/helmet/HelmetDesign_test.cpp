/*
 * Unit tests for the helmet design helpers, which need no renderer or window: stripe picture
 * names, surface level conversions, shading and flooding of the helmet texture, fitting and
 * drawing the nametag, and the logo pipeline. The logo tests follow one path. A squadron patch or
 * logo file is checked, its extension or content gives the renderer's picture type, and it is read
 * and flattened or turned into stencil shades. Its path and mode then become the stencil and
 * pigment text written into the scene, with program data paths shortened to "./".
 */
#include "helmet/HelmetDesign.h"
#include "platform/GifWriter.h"
#include "platform/ProgramPaths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

// Positions 0 to 3 and ranks 0 to 8 give a picture name; anything outside either range, including
// negatives, gives "NIL".
TEST(HelmetStripes, PositionAndRankNameThePicture) {
    const struct {
        int position;
        int rank;
        const char* file;
    } cases[] = {
        {0, 4, "FM_CPT"}, {2, 3, "CMDR_CM"}, {0, 8, "FM_GN"}, {1, 0, "FL_SL"}, {3, 7, "WC_COL"},
        {0, 9, "NIL"},    {4, 0, "NIL"},     {-1, 2, "NIL"},  {2, -1, "NIL"},  {11, 15, "NIL"},
    };
    // The streamed position and rank name the failing case when a picture name differs.
    for (const auto& c : cases)
        EXPECT_EQ(PosRankFile(c.position, c.rank), QLatin1String(c.file)) << c.position << " " << c.rank;
    // The stripe picture is the program folder plus "data/helmet stripes/", the name and ".gif";
    // the folder name keeps its space.
    EXPECT_EQ(StripePicturePath(QStringLiteral("/opt/kav2/"), QStringLiteral("CMDR_CM")),
              QStringLiteral("/opt/kav2/data/helmet stripes/CMDR_CM.gif"));
}

// A level from 0 to 100 is written as level/100 without trailing zeros, so 30 gives "0.3" and 100
// gives "1".
TEST(HelmetSurface, LevelsAsTextGreyAndShininess) {
    const struct {
        int level;
        const char* text;
        int grey;
        int shininess;
    } cases[] = {
        {30, "0.3", 76, 89}, {50, "0.5", 127, 64}, {1, "0.01", 2, 126},  {100, "1", 255, 0},
        {0, "0", 0, 128},    {29, "0.29", 73, 90}, {7, "0.07", 17, 119},
    };
    // Grey and shininess are both cut, not rounded. Grey for 29 is 29 × 255 / 100 = 73.95, giving
    // 73. Shininess for 29 is 128 × 71 / 100 = 90.88, giving 90.
    for (const auto& c : cases) {
        EXPECT_EQ(SurfaceValueText(c.level), QLatin1String(c.text)) << c.level;
        EXPECT_EQ(SurfaceGrey(c.level), QColor(c.grey, c.grey, c.grey)) << c.level;
        EXPECT_EQ(RoughnessShininess(c.level), c.shininess) << c.level;
    }
}

// The shading square lands with its corner at (300, 170) of the texture, so shading pixel (379,
// 379) covers texture pixel (679, 549).
TEST(HelmetTexture, SquareShadedBackgroundFloodedIslandsKept) {
    // A texture whose background (grey 90) surrounds the square and an island of another colour;
    // inside the island lies a pocket of the background colour that the flood cannot reach.
    QImage texture(720, 600, QImage::Format_RGB32);
    texture.fill(QColor(90, 90, 90));
    for (int y = 10; y < 60; ++y)
        for (int x = 10; x < 60; ++x)
            texture.setPixel(x, y, qRgb(0, 0, 255));
    texture.setPixel(30, 30, qRgb(90, 90, 90));
    QImage shading(380, 380, QImage::Format_RGB32);
    shading.fill(Qt::black);
    // The shading's red value is taken off each channel of the fill colour, but not below 8. Here
    // (200, 100, 5) less 50 gives (150, 50, 8).
    shading.setPixel(0, 0, qRgb(50, 0, 0));
    // A shading of 250 takes every channel down to the floor, giving (8, 8, 8).
    shading.setPixel(379, 379, qRgb(250, 250, 250));

    PaintHelmetTexture(texture, shading, QColor(200, 100, 5));
    EXPECT_EQ(QColor(texture.pixel(300, 170)), QColor(150, 50, 8));  // darkened, blue held at 8
    // Unshaded pixels keep the fill colour exactly, blue 5 included; the floor of 8 only applies
    // where shading darkens.
    EXPECT_EQ(QColor(texture.pixel(301, 170)), QColor(200, 100, 5)); // black shading: as filled
    EXPECT_EQ(QColor(texture.pixel(679, 549)), QColor(8, 8, 8));
    EXPECT_EQ(QColor(texture.pixel(1, 1)), QColor(200, 100, 5));
    EXPECT_EQ(QColor(texture.pixel(719, 599)), QColor(200, 100, 5));
    // The island and the grey pocket it encloses are not connected to the outer background, so the
    // flood leaves both as they were.
    EXPECT_EQ(QColor(texture.pixel(20, 20)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(texture.pixel(30, 30)), QColor(90, 90, 90));

    // Painting again floods the background that the first colour took.
    PaintHelmetTexture(texture, shading, QColor(10, 200, 10));
    EXPECT_EQ(QColor(texture.pixel(1, 1)), QColor(10, 200, 10));
    // The square is filled afresh from the new colour on each call rather than darkened again:
    // (10, 200, 10) less 50 gives (8, 150, 8), whatever the first paint left there.
    EXPECT_EQ(QColor(texture.pixel(300, 170)), QColor(8, 150, 8));
}

namespace {
// The smallest rectangle holding every pixel lighter than grey 128; it stays a null rectangle when
// no pixel qualifies, which is how the tests detect an empty nametag.
QRect WhiteBounds(const QImage& picture) {
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) > 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
} // namespace

TEST(HelmetNametag, EmptyTextLeavesTheNametagBlack) {
    QImage picture = NewNametagPicture();
    // With no text the returned size is 0, and the picture keeps its 720 × 264 one-bit form with
    // no ink.
    EXPECT_EQ(PaintNametag(picture, QString(), QStringLiteral("DejaVu Sans")), 0);
    EXPECT_EQ(picture.size(), QSize(720, 264));
    EXPECT_EQ(picture.format(), QImage::Format_Mono);
    EXPECT_TRUE(WhiteBounds(picture).isNull());
}

// The fit allows 700 of the picture's 720 pixels in width and the full 264 in height.
TEST(HelmetNametag, LargestSizeThatFitsWidthOrHeight) {
    const QImage device = NewNametagPicture();
    const struct {
        const char* text;
        const char* family;
        bool widthLimited;
    } cases[] = {
        {"DV VK", "DejaVu Sans", true}, // a wide face: the 700 pixels end the search
        {"I", "DejaVu Sans", false},    // one narrow letter: the 264 pixels end it
        {"WWWWWWWWWWWW", "Bebas Neue", true}, {"MAXIMILIANO VK", "Impact", true}, // the stand-in face, bold
        {"..", "DejaVu Sans", false},                                             // hardly any width
    };
    for (const auto& c : cases) {
        const QString text = QLatin1String(c.text);
        // Faces that are not installed are swapped for their drawing family before measuring, so
        // the fit is measured with the face actually drawn.
        const QString family = NametagDrawingFamily(QLatin1String(c.family));
        const int size = NametagFitSize(text, family, device);
        // Size 1 or less would mean the search never grew, leaving nothing meaningful to compare
        // with the next size.
        ASSERT_GT(size, 1) << c.text;
        const QFontMetrics fits(NametagDrawingFont(family, size), &device);
        // The size just above the fit must break the limit that the case names, which proves the
        // returned size is the largest that fits.
        const QFontMetrics next(NametagDrawingFont(family, size + 1), &device);
        EXPECT_LE(fits.horizontalAdvance(text), 700) << c.text;
        EXPECT_LE(fits.height(), 264) << c.text;
        if (c.widthLimited)
            EXPECT_GT(next.horizontalAdvance(text), 700) << c.text;
        else
            EXPECT_GT(next.height(), 264) << c.text;

        QImage picture = NewNametagPicture();
        // PaintNametag is given the requested family, not the drawing one, and must still return
        // the same size as the fit on the drawing family.
        EXPECT_EQ(PaintNametag(picture, text, QLatin1String(c.family)), size);
        const QRect ink = WhiteBounds(picture);
        ASSERT_FALSE(ink.isNull()) << c.text;
        // Centred: the margins left and right differ only by the letters' side bearings.
        EXPECT_LE(std::abs(ink.left() - (719 - ink.right())), 40) << c.text;
    }
}

TEST(HelmetNametag, MissingFontIsDrawnWithTheStandInFace) {
    EXPECT_EQ(NametagDrawingFamily(QStringLiteral("Impact")), QLatin1String(NametagStandInFamily));
    // Installed families match without regard to case, and the installed spelling is returned.
    EXPECT_EQ(NametagDrawingFamily(QStringLiteral("dejavu sans")), QStringLiteral("DejaVu Sans"));
    QImage missing = NewNametagPicture();
    QImage standIn = NewNametagPicture();
    PaintNametag(missing, QStringLiteral("DV VK"), QStringLiteral("Impact"));
    PaintNametag(standIn, QStringLiteral("DV VK"), QLatin1String(NametagStandInFamily));
    EXPECT_EQ(missing, standIn);
}

TEST(HelmetLogos, ModeTable) {
    const auto& modes = LogoModes();
    EXPECT_STREQ(modes[0].itemText, "Squadron patch");
    EXPECT_STREQ(modes[1].itemText, "Image - bg. transparent");
    EXPECT_STREQ(modes[2].itemText, "Image - stencil mask");
    // Patch and transparent-background modes key out the top-left corner's colour with sharp
    // magnification; the stencil mode keys out black, filters smoothly and takes the decoration
    // colour.
    for (int mode : {0, 1}) {
        EXPECT_EQ(modes[mode].imageAlpha, scene3d::ImageAlpha::TopLeftPointColorTransparent);
        EXPECT_EQ(modes[mode].magFilter, scene3d::MagFilter::Nearest);
        EXPECT_FALSE(modes[mode].decorationDiffuse);
    }
    EXPECT_EQ(modes[2].imageAlpha, scene3d::ImageAlpha::SuperBlackTransparent);
    EXPECT_EQ(modes[2].magFilter, scene3d::MagFilter::Linear);
    EXPECT_TRUE(modes[2].decorationDiffuse);
}

// A patch file is looked for only in data/squads. A PNG is preferred over a BMP of the same name,
// as Rogue shows.
TEST(HelmetLogos, SquadronPatchWithItsFallback) {
    QTemporaryDir dir;
    const QString program = WithTrailingSlash(dir.path()) + "kav2/";
    WriteAll(program + "data/squads/Rogue.png", "png");
    WriteAll(program + "data/squads/Rogue.bmp", "bmp");
    WriteAll(program + "data/squads/Wraith.bmp", "bmp");
    // Pictures a squadron name from the fleet file could reach as a path.
    WriteAll(dir.filePath("victim/victim.png"), "png");
    // "../victim" from data/squads would reach this file, so it must not be chosen.
    WriteAll(program + "data/victim.bmp", "bmp");
    const struct {
        bool chosen;
        const char* name;
        const char* path;
        const char* word;
    } cases[] = {
        {true, "Rogue", "data/squads/Rogue.png", "png"},
        {true, "Wraith", "data/squads/Wraith.bmp", "bmp"},
        {true, "Ghost", "data/squads/fallback.png", "png"},
        {false, "Rogue", "data/squads/fallback.png", "png"},
        {true, "../../../victim/victim", "data/squads/fallback.png", "png"},
        {true, "..\\victim", "data/squads/fallback.png", "png"},
        {true, "../victim", "data/squads/fallback.png", "png"},
        {true, "..", "data/squads/fallback.png", "png"},
    };
    // A name that is not chosen, has no picture, or holds a path step falls back to
    // data/squads/fallback.png.
    for (const auto& c : cases) {
        const PatchPicture patch = SquadronPatchPicture(program, c.chosen, QLatin1String(c.name));
        EXPECT_EQ(patch.path, program + QLatin1String(c.path)) << c.name;
        EXPECT_EQ(patch.formatWord, QLatin1String(c.word)) << c.name;
    }
}

// Only the last extension counts, matched without regard to case; jpg maps to "jpeg" and tif to
// "tiff".
TEST(HelmetLogos, FormatWordsAreTheRenderersPictureTypes) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.bmp", "bmp"},
        {"a.BMP", "bmp"},
        {"a.jpg", "jpeg"},
        {"a.JPG", "jpeg"},
        {"a.jpeg", "jpeg"},
        {"a.b.Png", "png"},
        {"a.gif", "gif"},
        {"a.tif", "tiff"},
        {"a.tga", "tga"},
        {"a.pgm", "pgm"},
        // Anything else is no picture type, so it never reaches the scene.
        {R"(evil.gif #fopen F "pwned" write #write(F "hi") #fclose F)", ""},
        {"evil.png }#debug", ""},
        {"a.exe", ""},
        {"a.sys", ""},
        {"noextension", ""},
    };
    for (const auto& [file, word] : cases)
        EXPECT_EQ(PictureFormatWord(QString::fromUtf8(file)), QLatin1String(word)) << file;
    // ContentFormatWord maps a decoder's format name to the same words, and returns empty for
    // types the scene cannot take.
    EXPECT_EQ(ContentFormatWord("jpg"), QStringLiteral("jpeg"));
    EXPECT_EQ(ContentFormatWord("svg"), QString());
}

// The check runs when a file is picked; a missing file passes here because the error comes when
// the modes are applied.
TEST(HelmetLogos, LogoPicturesRefusedBeforeTheyAreChosen) {
    QTemporaryDir dir;
    WriteAll(dir.filePath("ok.png"), "png");
    const QString fifo = dir.filePath("pipe.png");
    // mkfifo makes a named pipe, so that something that is not a regular file carries a picture
    // extension.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkpath(dir.filePath("folder.gif"));
    EXPECT_TRUE(LogoPictureRefusal(dir.filePath("ok.png")).isEmpty());
    EXPECT_TRUE(LogoPictureRefusal(dir.filePath("missing.png")).isEmpty()); // told when the modes are applied
    EXPECT_EQ(LogoPictureRefusal(fifo), fifo + " is not a file");
    EXPECT_EQ(LogoPictureRefusal(dir.filePath("folder.gif")), dir.filePath("folder.gif") + " is not a file");
    // An unknown extension, a scene command inside the name, or a newline is each refused.
    for (const char* name : {R"(evil.gif #fopen F "pwned" write)", "a.sys", "a\nb.png"})
        EXPECT_FALSE(LogoPictureRefusal(dir.filePath(QString::fromUtf8(name))).isEmpty()) << name;
}

// Paths under the program's data folder are shortened without regard to case:
// "/opt/kav2/DATA/misc" under program "/opt/KAV2/" becomes "./misc".
TEST(HelmetLogos, SceneValuesOfEachMode) {
    const QString program = QStringLiteral("/opt/KAV2/");
    const PatchPicture fallback{program + "data/squads/fallback.png", QStringLiteral("png")};
    const PatchPicture bitmap{program + "data/squads/Wraith.bmp", QStringLiteral("bmp")};
    const QColor deco(212, 175, 55);
    const struct {
        int mode;
        PatchPicture picture;
        const char* stencil;
        const char* pigment;
    } cases[] = {
        {0, fallback, R"(gif "./squads/fallback_mask.gif")",
         R"(image_map { png "./squads/fallback.png" interpolate 2 })"},
        {0, bitmap, R"(gif "./squads/Wraith_mask.gif")",
         R"(image_map { bmp "./squads/Wraith.bmp" interpolate 2 })"},
        {1,
         {"/opt/kav2/DATA/misc/crest.png", "png"},
         R"(gif "./misc/crest_mask.gif")",
         R"(image_map { png "./misc/crest.png" interpolate 2 })"},
        // A stencil shades the decoration colour, given as sRGB like the template's, by its picture.
        {2,
         {"/home/ace/Pictures/wolf.jpg", "jpeg"},
         R"(jpeg "/home/ace/Pictures/wolf.jpg")",
         R"(pigment_pattern { image_map { jpeg "/home/ace/Pictures/wolf.jpg" interpolate 2 } } )"
         R"(color_map { [0 color srgb 0] [1 color srgb <0.831, 0.686, 0.215> ] })"},
        // A file name cannot end the scene's string literal.
        {1,
         {R"(/tmp/a"b\c.gif)", "gif"},
         R"(gif "/tmp/a\"b\\c_mask.gif")",
         R"(image_map { gif "/tmp/a\"b\\c.gif" interpolate 2 })"},
        // No logo: a stencil clear everywhere, whatever the picture.
        {-1, {"/tmp/x.png", "png"}, "function 1, 1 { 0 }", "color rgbt 1"},
        {7, {"", ""}, "function 1, 1 { 0 }", "color rgbt 1"},
    };
    for (const auto& c : cases) {
        // Modes 0 and 1 build a "_mask.gif" stencil beside the picture. Mode 2 uses the picture
        // itself as the stencil and ramps black to the decoration colour, each channel over 255
        // cut to three decimals: 55 / 255 = 0.2157 is written as 0.215.
        const LogoSceneValues values = LogoValues(c.mode, c.picture, deco, program);
        EXPECT_EQ(values.stencil, QString::fromUtf8(c.stencil))
            << c.mode << " " << c.picture.path.toStdString();
        EXPECT_EQ(values.pigment, QString::fromUtf8(c.pigment))
            << c.mode << " " << c.picture.path.toStdString();
        // Only the modes with a separate mask name a source to build it from.
        EXPECT_EQ(values.maskSource.isEmpty(), c.mode != 0 && c.mode != 1) << c.mode;
    }
}

TEST(HelmetLogos, ShorteningIgnoresCaseAndLeavesOtherFoldersAlone) {
    // Every occurrence is replaced, not just the first.
    EXPECT_EQ(ShortenToDataFolder(QStringLiteral("a /OPT/kav/Data/x and /opt/kav/data/y"),
                                  QStringLiteral("/opt/kav/")),
              QStringLiteral("a ./x and ./y"));
    EXPECT_EQ(ShortenToDataFolder(QStringLiteral("/srv/data/x.png"), QStringLiteral("/opt/kav/")),
              QStringLiteral("/srv/data/x.png"));
    // Spaces and quotes are kept, since the scene text escapes them; a newline makes the path
    // unusable.
    EXPECT_TRUE(UsableLogoPath(QStringLiteral("/home/a b/\"quoted\".png")));
    EXPECT_FALSE(UsableLogoPath(QStringLiteral("/home/a\nb.png")));
}

TEST(HelmetLogos, PicturesReadByContentAndFlattened) {
    QTemporaryDir dir;
    QImage logo(4, 4, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    logo.setPixel(2, 2, qRgba(255, 255, 0, 255));
    ASSERT_TRUE(logo.save(dir.filePath("logo.png"), "PNG"));
    QImage plain(3, 3, QImage::Format_RGB32);
    plain.fill(Qt::red);
    SaveGif(plain, dir.filePath("PLAIN.GIF"));
    // A JPEG named as a PNG, in capitals: read as what it holds.
    ASSERT_TRUE(plain.save(dir.filePath("PHOTO.PNG"), "JPEG"));
    WriteAll(dir.filePath("text.png"), "not a picture");

    const QColor main(10, 20, 200);
    // With flattening, transparent pixels take the main colour and opaque ones keep their own.
    const QImage flat = ReadLogoPicture(dir.filePath("logo.png"), true, main);
    ASSERT_EQ(flat.size(), QSize(4, 4));
    EXPECT_EQ(QColor(flat.pixel(0, 0)), main);
    EXPECT_EQ(QColor(flat.pixel(2, 2)), QColor(255, 255, 0));
    const QImage asRead = ReadLogoPicture(dir.filePath("logo.png"), false, main);
    EXPECT_EQ(qAlpha(asRead.pixel(0, 0)), 0);
    EXPECT_EQ(ReadLogoPicture(dir.filePath("PLAIN.GIF"), true, main).size(), QSize(3, 3));
    // The decoder goes by content, so a JPEG named "PHOTO.PNG" still reads at 3 × 3.
    EXPECT_EQ(ReadLogoPicture(dir.filePath("PHOTO.PNG"), true, main).size(), QSize(3, 3));
    QString error;
    // A file that does not decode gives a null picture and fills the optional error text.
    EXPECT_TRUE(ReadLogoPicture(dir.filePath("text.png"), false, main, &error).isNull());
    EXPECT_EQ(error, "Cannot read the picture " + dir.filePath("text.png"));
}

TEST(HelmetLogos, StencilShadesAreThePicturesGreys) {
    QImage picture(3, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 255, 255));
    picture.setPixel(2, 0, qRgb(0, 255, 0));
    const QImage shades = StencilShades(picture);
    // Only the colour bits are compared, so the alpha of the black shade does not matter.
    EXPECT_EQ(shades.pixel(0, 0) & 0xFFFFFF, 0u); // black stays clear
    EXPECT_EQ(QColor(shades.pixel(1, 0)), QColor(255, 255, 255));
    // Full green comes out at 150, not the 85 an even average of the channels would give.
    EXPECT_EQ(QColor(shades.pixel(2, 0)), QColor(150, 150, 150));
}
