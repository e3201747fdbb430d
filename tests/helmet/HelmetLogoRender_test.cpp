// Every logo a member can pick, written into the helmet scene and rendered by the real POV-Ray.

#include "helmet/HelmetSceneWriter.h"
#include "platform/GifWriter.h"
#include "platform/PlatformError.h"
#include "support/PovRayInstallation.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A helmet with the default camera and a vivid decoration colour, its pictures painted plain.
HelmetSceneValues PlainHelmet(const QString& programDir) {
    HelmetSceneValues values;
    values.design.decorationColour = QColor(20, 230, 20);
    values.design.logo1File = programDir + "data/misc/implogo.gif";
    values.design.logo2File = values.design.logo1File;
    values.design.shadowless = true;
    values.helmetTexture =
        QImage(programDir + "data/helmet/helmtex_m.gif").convertToFormat(QImage::Format_RGB32);
    values.nametagPicture = NewNametagPicture();
    return values;
}

// A logo picture: a square on black (black is the corner's key colour and the stencil's clear).
QImage SquareLogo(QRgb colour = qRgb(230, 20, 20)) {
    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(Qt::black);
    for (int y = 8; y < 56; ++y)
        for (int x = 8; x < 56; ++x)
            logo.setPixel(x, y, colour);
    return logo;
}

struct Rendered {
    int exitCode = -1;
    QString log;
    QImage picture;
};

// Renders data/helmet.pov as the program does: POV-Ray started in the data folder.
Rendered RenderHelmet(const QString& programDir, const QString& povRay) {
    QFile::remove(programDir + "data/rendered.png");
    QProcess pov;
    pov.setWorkingDirectory(programDir + "data");
    pov.start(povRay, {"+Ihelmet.pov", "+Orendered.png", "+W200", "+H172", "-D", "+Q9", "-A"});
    Rendered out;
    if (!pov.waitForFinished(300000))
        return out;
    out.exitCode = pov.exitStatus() == QProcess::NormalExit ? pov.exitCode() : -1;
    out.log = QString::fromLocal8Bit(pov.readAllStandardError()).right(1500);
    out.picture = QImage(programDir + "data/rendered.png");
    return out;
}

int Count(const QImage& picture, bool (*match)(QRgb)) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += match(picture.pixel(x, y));
    return n;
}
bool Red(QRgb c) {
    return qRed(c) > qGreen(c) + 60 && qRed(c) > qBlue(c) + 60;
}
bool Green(QRgb c) {
    return qGreen(c) > qRed(c) + 60 && qGreen(c) > qBlue(c) + 60;
}

// The pixels that match in the picture but not at the same place of the baseline: what a logo adds
// to the same helmet without it (the stripes and nametag already show the decoration colour).
int Added(const QImage& picture, const QImage& baseline, bool (*match)(QRgb)) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += match(picture.pixel(x, y)) && !match(baseline.pixel(x, y));
    return n;
}

// The views of logo 1 (the default camera) and logo 2, on the wearer's right: the default mirrored.
void ViewLogo(HelmetSceneValues& values, int side) {
    if (side == 2) {
        values.cameraCaptions = {"X: -36.30", "Y: -65.19", "Z: 31.46"};
        values.targetCaptions = {"X: -8.92", "Y: -4.45", "Z: 10.52"};
    }
}

} // namespace

TEST(HelmetLogoRender, EveryLogoTypeInEveryModeRendersAndShows) {
    PovRayInstallation install;
    ASSERT_NO_FATAL_FAILURE(install.make());
    ScratchProgramDir program;
    QTemporaryDir outside;
    const QString longFolder = outside.filePath(QString(120, u'l') + u'/' + QString(120, u'm'));
    const QString backslashFolder = outside.filePath(QStringLiteral(R"(a\b "q")"));
    QDir().mkpath(longFolder);
    QDir().mkpath(backslashFolder);
    const struct {
        const char* label;
        QString file;
        const char* format;
        int mode;
    } cases[] = {
        {"bitmap, own colours", outside.filePath("crest.bmp"), "BMP", 1},
        {"bitmap, stencil", outside.filePath("crest.bmp"), "BMP", 2},
        {"JPEG, own colours", outside.filePath("crest.jpg"), "JPEG", 1},
        {"JPEG, stencil", outside.filePath("crest.jpeg"), "JPEG", 2},
        {"PNG in capitals", outside.filePath("CREST.PNG"), "PNG", 1},
        {"GIF stencil", outside.filePath("crest.gif"), "GIF", 2},
        {"JPEG named .png", outside.filePath("photo.png"), "JPEG", 1},
        {"folder with backslash and quotes", backslashFolder + "/crest.png", "PNG", 1},
        {"path longer than a scene string", longFolder + "/crest.png", "PNG", 2},
        {"in the data folder", program.file("data/misc/crest.bmp"), "BMP", 1},
    };
    // Each side's view of the same helmet with both logos off.
    QImage withoutLogos[3];
    for (int side : {1, 2}) {
        HelmetSceneValues values = PlainHelmet(program.path());
        values.design.logo1Mode = values.design.logo2Mode = LogoNone;
        ViewLogo(values, side);
        ASSERT_NO_THROW(WriteHelmetSceneFile(program.path(), "2b3", values));
        const Rendered r = RenderHelmet(program.path(), install.executable());
        ASSERT_EQ(r.exitCode, 0) << r.log.toStdString();
        withoutLogos[side] = r.picture;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A stencil shows its light parts in the decoration colour: a white square.
        const QImage logo = SquareLogo(c.mode == LogoStencilMask ? qRgb(255, 255, 255) : qRgb(230, 20, 20));
        if (QByteArray(c.format) == "GIF")
            SaveGif(logo, c.file);
        else
            ASSERT_TRUE(logo.save(c.file, c.format)) << c.file.toStdString();
        for (int side : {1, 2}) {
            HelmetSceneValues values = PlainHelmet(program.path());
            (side == 1 ? values.design.logo1Mode : values.design.logo2Mode) = c.mode;
            (side == 1 ? values.design.logo1File : values.design.logo2File) = c.file;
            (side == 1 ? values.design.logo2Mode : values.design.logo1Mode) = LogoNone;
            ViewLogo(values, side);
            ASSERT_NO_THROW(WriteHelmetSceneFile(program.path(), "2b3", values));
            const Rendered r = RenderHelmet(program.path(), install.executable());
            ASSERT_EQ(r.exitCode, 0) << r.log.toStdString();
            ASSERT_FALSE(r.picture.isNull());
            ASSERT_EQ(r.picture.size(), withoutLogos[side].size());
            // Stencils take the decoration colour (green); pictures bring their red.
            const int shown = Added(r.picture, withoutLogos[side], c.mode == LogoStencilMask ? Green : Red);
            // The square covers most of the decal: about 250 pixels of this view.
            EXPECT_GT(shown, 200) << "logo " << side;
        }
    }
    // A stencil of a black picture is clear all over: it adds nothing in the decoration colour.
    SaveGif(SquareLogo(qRgb(0, 0, 0)), outside.filePath("clear.gif"));
    HelmetSceneValues values = PlainHelmet(program.path());
    values.design.logo1Mode = LogoStencilMask;
    values.design.logo1File = outside.filePath("clear.gif");
    values.design.logo2Mode = LogoNone;
    ASSERT_NO_THROW(WriteHelmetSceneFile(program.path(), "2b3", values));
    const Rendered clear = RenderHelmet(program.path(), install.executable());
    ASSERT_EQ(clear.exitCode, 0) << clear.log.toStdString();
    EXPECT_LT(Added(clear.picture, withoutLogos[1], Green), 10);
}

TEST(HelmetLogoRender, LogoOffAndASquadronBitmapRender) {
    PovRayInstallation install;
    ASSERT_NO_FATAL_FAILURE(install.make());
    ScratchProgramDir program;
    ASSERT_TRUE(SquareLogo().save(program.file("data/squads/Wraith.bmp"), "BMP"));

    HelmetSceneValues values = PlainHelmet(program.path());
    values.squadChosen = true;
    values.squadName = QStringLiteral("Wraith");
    values.design.logo1Mode = LogoSquadronPatch;
    values.design.logo2Mode = LogoSquadronPatch;
    ASSERT_NO_THROW(WriteHelmetSceneFile(program.path(), "2b3", values));
    const Rendered patch = RenderHelmet(program.path(), install.executable());
    ASSERT_EQ(patch.exitCode, 0) << patch.log.toStdString();
    EXPECT_GT(Count(patch.picture, Red), 40);

    // Both logos off (a mode out of range in a profile loads as off): no decal at all.
    values.design.logo1Mode = LogoNone;
    values.design.logo2Mode = LogoNone;
    ASSERT_NO_THROW(WriteHelmetSceneFile(program.path(), "2b3", values));
    const Rendered off = RenderHelmet(program.path(), install.executable());
    ASSERT_EQ(off.exitCode, 0) << off.log.toStdString();
    EXPECT_EQ(Count(off.picture, Red), 0);
}

TEST(HelmetLogoRender, NoPictureBeyondTheBoundReachesTheRenderer) {
    ScratchProgramDir program;
    QTemporaryDir outside;
    // Claims 9000 x 9000 pixels; its pixels are never decoded.
    QImage huge(9000, 9000, QImage::Format_Grayscale8);
    huge.fill(0);
    const QString big = outside.filePath("big.png");
    ASSERT_TRUE(huge.save(big, "PNG"));
    huge = QImage();
    const QString fifo = outside.filePath("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& file : {big, fifo}) {
        for (int mode : {LogoTransparentBackground, LogoStencilMask}) {
            HelmetSceneValues values = PlainHelmet(program.path());
            values.design.logo1Mode = mode;
            values.design.logo1File = file;
            try {
                WriteHelmetSceneFile(program.path(), "2b3", values);
                ADD_FAILURE() << file.toStdString() << " reached the scene";
            } catch (const PlatformError& error) {
                EXPECT_TRUE(error.message().startsWith(file.endsWith("pipe.png") ? fifo + " is not a file"
                                                                                 : "The picture " + big))
                    << error.message().toStdString();
            }
            // The scene holds its header only: no render starts from it.
            EXPECT_FALSE(ReadAll(program.file("data/helmet.pov")).contains("camera"));
        }
    }
}
