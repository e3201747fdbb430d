// The program run as a process: kav2 --member M.kav --render duty [--profile P] [--scene-only]
// [--output FILE], with no display.

#include "app/BatchMode.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

void AppendAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write(bytes);
}

struct ProcessRun {
    int status = -1;
    QString err;
};

// A private program folder with the executable, so that its data/ takes the pictures.
class BatchRender : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(QStringLiteral(KAV2_EXECUTABLE), program.file("kav2")));
        QFile::setPermissions(program.file("kav2"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        AppendAll(program.file("member.kav"),
                  "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n"
                  "[Name, Position and Rank]\r\nname=Tarek Voss\r\nposition=2\r\nrank=9\r\n");
        AppendAll(program.file("small.kdu"),
                  "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n"
                  "[Colours]\r\nbackground=$00000020\r\n"
                  "[POV-Ray]\r\nresolution=160\r\nquality=3\r\nanti-aliasing=0\r\n");
    }

    ProcessRun kav2(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(program.path());
        process.start(program.file("kav2"), arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
    }

    ScratchProgramDir program;
};

} // namespace

TEST_F(BatchRender, DutyPictureSavedByItsExtension) {
    const ProcessRun run = kav2(
        {"--member", "member.kav", "--render", "duty", "--profile", "small.kdu", "--output", "duty.png"});
    EXPECT_EQ(run.status, BatchDone) << run.err.toStdString();
    const QImage picture(program.file("duty.png"), "PNG");
    ASSERT_EQ(picture.size(), QSize(160, 213));
    const QRgb corner = picture.pixel(1, 1);
    EXPECT_GT(qRed(corner), qGreen(corner) + 10); // the profile's background, red 32
    // A render saved elsewhere works in a private program folder: several can run at once, and
    // none leaves its scene or picture in the program's data folder.
    EXPECT_FALSE(QFile::exists(program.file("data/duty.bmp")));
    EXPECT_FALSE(QFile::exists(program.file("data/duty.pov")));
}

TEST_F(BatchRender, RendersAtOnceInOneProgramFolderKeepTheirOwnPictures) {
    // Two members, on two backgrounds, rendered at the same time by the same program folder.
    AppendAll(program.file("blue.kdu"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n"
                                        "[Colours]\r\nbackground=$00400000\r\n"
                                        "[POV-Ray]\r\nresolution=160\r\nquality=3\r\nanti-aliasing=0\r\n");
    QProcess red, blue;
    for (auto [process, profile] : {std::pair{&red, "small.kdu"}, std::pair{&blue, "blue.kdu"}}) {
        process->setWorkingDirectory(program.path());
        process->start(program.file("kav2"), {"--member", "member.kav", "--render", "duty", "--profile",
                                              profile, "--output", QString::fromLatin1(profile) + ".png"});
    }
    ASSERT_TRUE(red.waitForFinished(120000) && blue.waitForFinished(120000));
    EXPECT_EQ(red.exitCode(), BatchDone) << red.readAllStandardError().toStdString();
    EXPECT_EQ(blue.exitCode(), BatchDone) << blue.readAllStandardError().toStdString();
    const QRgb redCorner = QImage(program.file("small.kdu.png")).pixel(1, 1);
    const QRgb blueCorner = QImage(program.file("blue.kdu.png")).pixel(1, 1);
    EXPECT_GT(qRed(redCorner), qBlue(redCorner) + 10);
    EXPECT_GT(qBlue(blueCorner), qRed(blueCorner) + 10);
}

TEST_F(BatchRender, SceneOnlyWritesTheSceneAndStartsNoRender) {
    const ProcessRun run = kav2({"--member", "member.kav", "--render", "duty", "--scene-only"});
    EXPECT_EQ(run.status, BatchDone) << run.err.toStdString();
    QFile scene(program.file("data/duty.pov"));
    ASSERT_TRUE(scene.open(QIODevice::ReadOnly));
    EXPECT_TRUE(scene.readAll().contains("Varn Corps Duty Uniform of CMDR/RA Tarek Voss"));
    EXPECT_FALSE(QFile::exists(program.file("data/duty.bmp")));
}

TEST_F(BatchRender, HelmetSceneFromAProfile) {
    AppendAll(program.file("gold.khs"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=helmet\r\n"
                                        "[Colours]\r\nmain=$0000C0FF\r\n[Nametag]\r\ntext=ACE\r\n");
    const ProcessRun run =
        kav2({"--member", "member.kav", "--render", "helmet", "--profile", "gold.khs", "--scene-only"});
    EXPECT_EQ(run.status, BatchDone) << run.err.toStdString();
    const QString scene = ReadAll(program.file("data/helmet.pov"));
    // Rear admiral has no stripes of his own; the profile's callsign and gold shell reach the scene.
    EXPECT_TRUE(scene.contains(QStringLiteral("Varn Corps Pilot Helmet of NIL ACE")))
        << scene.left(800).toStdString();
    EXPECT_TRUE(scene.contains(QStringLiteral("1, 0.752, 0"))) << scene.toStdString();
    EXPECT_TRUE(QFile::exists(program.file("data/helmet/nametag.gif")));
    EXPECT_FALSE(QFile::exists(program.file("data/helmet.bmp")));
}

TEST_F(BatchRender, RefusalsAndFailuresEndWithStatusTwo) {
    AppendAll(program.file("norank.kav"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n"
                                          "[Name, Position and Rank]\r\nposition=-1\r\nrank=-1\r\n");
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--member", "norank.kav", "--render", "duty"},
         "Error: You must enter position and rank before a duty uniform can be created."},
        {{"--member", "member.kav", "--render", "helmet", "--profile", "small.kdu"},
         "is not a KAV2 helmet profile"},
        {{"--member", "member.kav", "--render", "duty", "--profile", "member.kav"},
         "is not a KAV2 duty uniform profile"},
    };
    for (const auto& c : cases) {
        const ProcessRun run = kav2(c.arguments);
        EXPECT_EQ(run.status, BatchFailed) << c.message;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(program.file("data/duty.pov")));
}

TEST_F(BatchRender, RenderWithoutPictureShowsPovRaysErrorLines) {
    AppendAll(program.file("data/duty.tpt"), "object { NoSuchThing }\n");
    const ProcessRun run =
        kav2({"--member", "member.kav", "--render", "duty", "--profile", "small.kdu", "--output", "x.png"});
    EXPECT_EQ(run.status, BatchFailed);
    EXPECT_TRUE(run.err.contains(QStringLiteral("POV-Ray ended without writing the picture")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Parse Error"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(program.file("x.png")));
}

TEST_F(BatchRender, AFullDiskStopsTheSceneAndThePicture) {
    // The picture onto a full disk: reported, and no part of it left.
    SmallDisk disk;
    if (!disk.ready())
        GTEST_SKIP() << disk.skipReason().toStdString();
    disk.fill();
    ProcessRun run = kav2({"--member", "member.kav", "--render", "duty", "--profile", "small.kdu", "--output",
                           disk.file("duty.png")});
    EXPECT_EQ(run.status, BatchFailed);
    EXPECT_TRUE(run.err.contains("Unable to write to " + disk.file("duty.png"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(disk.file("duty.png")));

    // The scene onto a full data folder: the render stops with the message, nothing is done.
    QFile::remove(program.file("data/duty.pov")); // the last render's, whose room the new scene would take
    QFile::remove(program.file("data/duty.bmp"));
    if (const QString error = MountSmallCopy(program.file("data"), 64 * 1024); !error.isEmpty())
        GTEST_SKIP() << error.toStdString();
    FillDisk(program.file("data"));
    run = kav2({"--member", "member.kav", "--render", "duty", "--scene-only"});
    EXPECT_EQ(run.status, BatchFailed);
    EXPECT_TRUE(run.err.contains("Unable to write to " + program.file("data/duty.pov")))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(program.file("data/duty.pov")));
    UnmountSmallCopy(program.file("data"));
}

namespace {

bool ProcessEnded(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2, 1) == "Z"; // ended, not yet collected
}

bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 600 && !condition(); ++i)
        QThread::msleep(50);
    return condition();
}

} // namespace

TEST_F(BatchRender, PovRayEndsWithTheProgramAndLeavesNothingBehind) {
    // A POV-Ray that never finishes: it notes its process id and starts a continue-state file.
    QTemporaryDir install;
    const QString povray = install.filePath("bin/povray");
    WriteAll(povray, "#!/bin/sh\necho $$ > pid.txt\ntouch duty.pov-state\nexec sleep 60\n");
    QFile::setPermissions(povray, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString userSettings = install.filePath("ini/povray.ini");
    WriteAll(userSettings, "user's own settings\r\n");
    QFile::remove(program.file("settings/KAV2.ini"));
    AppendAll(program.file("settings/KAV2.ini"),
              "[POV]\r\nfromregistry=0\r\npath=" + povray.toUtf8() + "\r\n");

    for (const int signalNumber : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signalNumber == SIGTERM ? "TERM" : "KILL");
        QFile::remove(program.file("data/pid.txt"));
        QProcess process;
        process.setWorkingDirectory(program.path());
        process.start(program.file("kav2"), {"--member", "member.kav", "--render", "duty"});
        ASSERT_TRUE(WaitFor([&] { return !ReadAll(program.file("data/pid.txt")).isEmpty(); }));
        const qint64 povRayPid = ReadAll(program.file("data/pid.txt")).trimmed().toLongLong();
        ASSERT_GT(povRayPid, 0);
        ::kill(static_cast<pid_t>(process.processId()), signalNumber);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_TRUE(WaitFor([&] { return ProcessEnded(povRayPid); })) << "POV-Ray outlived the program";
        if (signalNumber == SIGTERM) {
            EXPECT_EQ(process.exitCode(), BatchFailed);
            EXPECT_TRUE(process.readAllStandardError().contains("the render was stopped"));
        } else {
            // Killed at once: the next start puts things right.
            EXPECT_TRUE(QFile::exists(program.file("data/duty.pov-state")));
            EXPECT_EQ(kav2({"--member", "member.kav"}).status, BatchDone);
        }
        EXPECT_FALSE(QFile::exists(program.file("data/duty.pov-state")));
        EXPECT_EQ(ReadAll(userSettings), QStringLiteral("user's own settings\r\n"));
        EXPECT_FALSE(QFile::exists(install.filePath("ini/povray.kavbak")));
    }
}

TEST(BatchRenderArguments, OptionsBelongTogether) {
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"--render", "cape"}, "--render needs dress, duty or helmet, not \"cape\""},
        {{"--output", "a.png"}, "--output needs --render"},
        {{"--profile", "p.kdu"}, "--profile needs --render"},
        {{"--render", "duty", "--output", "a.gif"},
         "--output needs a file name ending in .png, .bmp or .jpg"},
        {{"--render", "duty", "--scene-only", "--output", "a.png"}, "--scene-only makes no picture"},
        {{"--render", "duty", "--output", "A.JPG", "--profile", "p.kdu"}, ""},
    };
    for (const auto& c : cases) {
        const BatchArguments parsed = ParseBatchArguments(c.arguments);
        if (*c.error)
            EXPECT_TRUE(parsed.error.startsWith(QLatin1String(c.error)))
                << c.arguments.join(u' ').toStdString() << ": " << parsed.error.toStdString();
        EXPECT_EQ(parsed.error.isEmpty(), *c.error == 0) << c.arguments.join(u' ').toStdString();
    }
}
