// The program run as a process: kav2 --member M.kav --render duty [--profile P] [--scene-only]
// [--output FILE], with no display.

#include "app/BatchMode.h"
#include "designer/Pieces.h"
#include "shell/DatabaseImportRecords.h"
#include "support/LoopbackHttpServer.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE here ends only this helper, not the calling test. Append mode creates the file when
// it does not exist yet.
void AppendAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write(bytes);
}

// A private program folder with the executable, so that its data/ takes the pictures.
class BatchRender : public ::testing::Test {
protected:
    // Writes a member with position and rank, and a duty profile whose resolution 160, quality 3
    // and no anti-aliasing keep renders small and quick.
    void SetUp() override {
        ASSERT_TRUE(program.addExecutable());
        AppendAll(program.file("member.kav"),
                  "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n"
                  "[Name, Position and Rank]\r\nname=Tarek Voss\r\nposition=2\r\nrank=9\r\n");
        AppendAll(program.file("small.kdu"),
                  "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n"
                  "[Colours]\r\nbackground=$00000020\r\n"
                  "[POV-Ray]\r\nresolution=160\r\nquality=3\r\nanti-aliasing=0\r\n");
    }

    ProcessRun kav2(const QStringList& arguments) {
        // Runs the scratch folder's executable with that folder as its working directory, so
        // relative names such as member.kav and the --output files resolve inside it.
        return RunWithoutDisplay(program.file("kav2"), arguments, program.path());
    }

    // The settings name this executable as POV-Ray.
    void usePovRay(const QString& executable) {
        // Removed first because AppendAll appends, and the new [POV] section must be the file's
        // only content.
        QFile::remove(program.file("settings/KAV2.ini"));
        AppendAll(program.file("settings/KAV2.ini"),
                  "[POV]\r\nfromregistry=0\r\npath=" + executable.toUtf8() + "\r\n");
    }

    ScratchProgramDir program;
};

} // namespace

// Each output name, including upper-case extensions, must give a file whose content is in the
// format the extension names.
TEST_F(BatchRender, DutyPictureSavedByItsExtension) {
    const struct {
        const char* file;
        QByteArray format; // as the file's content says, whatever its name
    } cases[] = {{"duty.png", "png"},   {"duty.BMP", "bmp"},   {"duty.jpg", "jpeg"},
                 {"duty.jpeg", "jpeg"}, {"duty.JPEG", "jpeg"}, {"duty.gif", "gif"}};
    for (const auto& c : cases) {
        const ProcessRun run = kav2(
            {"--member", "member.kav", "--render", "duty", "--profile", "small.kdu", "--output", c.file});
        EXPECT_EQ(run.status, BatchDone) << c.file << run.err.toStdString();
        QImageReader reader(program.file(c.file));
        // The format is read from the file's bytes, not from its name, so a PNG written under .jpg
        // would fail.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), c.format) << c.file;
        const QImage picture = reader.read();
        // The width follows the profile's resolution=160, and the height must match it for every
        // format.
        ASSERT_EQ(picture.size(), QSize(160, 213)) << c.file;
        const QRgb corner = picture.pixel(1, 1);
        EXPECT_GT(qRed(corner), qGreen(corner) + 10) << c.file; // the profile's background, red 32
    }
    // A render saved elsewhere works in a private program folder: several can run at once, and
    // none leaves its scene or picture in the program's data folder.
    for (const char* left : {"data/duty.bmp", "data/duty.png", "data/duty.pov"})
        EXPECT_FALSE(QFile::exists(program.file(left))) << left;
}

// The two runs share member.kav and data/ and differ only in the profile, so each picture's corner
// shows whether it got its own render or the other's.
TEST_F(BatchRender, RendersAtOnceInOneProgramFolderKeepTheirOwnPictures) {
    // Two members, on two backgrounds, rendered at the same time by the same program folder.
    AppendAll(program.file("blue.kdu"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n"
                                        "[Colours]\r\nbackground=$00400000\r\n"
                                        "[POV-Ray]\r\nresolution=160\r\nquality=3\r\nanti-aliasing=0\r\n");
    QProcess red, blue;
    // The pointers let one loop start both QProcess objects, which cannot be copied.
    for (auto [process, profile] : {std::pair{&red, "small.kdu"}, std::pair{&blue, "blue.kdu"}}) {
        process->setWorkingDirectory(program.path());
        process->start(program.file("kav2"), {"--member", "member.kav", "--render", "duty", "--profile",
                                              profile, "--output", QString::fromLatin1(profile) + ".png"});
    }
    // Both runs are started before either is awaited, so they overlap.
    ASSERT_TRUE(red.waitForFinished(120000) && blue.waitForFinished(120000));
    EXPECT_EQ(red.exitCode(), BatchDone) << red.readAllStandardError().toStdString();
    EXPECT_EQ(blue.exitCode(), BatchDone) << blue.readAllStandardError().toStdString();
    const QRgb redCorner = QImage(program.file("small.kdu.png")).pixel(1, 1);
    const QRgb blueCorner = QImage(program.file("blue.kdu.png")).pixel(1, 1);
    EXPECT_GT(qRed(redCorner), qBlue(redCorner) + 10);
    EXPECT_GT(qBlue(blueCorner), qRed(blueCorner) + 10);
}

// Without --output or a profile, the scene goes to data/duty.pov and must name the member from
// member.kav.
TEST_F(BatchRender, SceneOnlyWritesTheSceneAndStartsNoRender) {
    const ProcessRun run = kav2({"--member", "member.kav", "--render", "duty", "--scene-only"});
    EXPECT_EQ(run.status, BatchDone) << run.err.toStdString();
    QFile scene(program.file("data/duty.pov"));
    ASSERT_TRUE(scene.open(QIODevice::ReadOnly));
    EXPECT_TRUE(scene.readAll().contains("Varn Corps Duty Uniform of CMDR/RA Tarek Voss"));
    EXPECT_FALSE(QFile::exists(program.file("data/duty.bmp")));
}

namespace {

// The data folder's files by name (relative, '/' between folders) with their contents' digest.
QHash<QString, QByteArray> DataFolderFiles(const QString& dataFolder) {
    // Files that cannot be opened are left out; the SHA-256 digest lets a file rewritten with new
    // content count as written even when its name was already there.
    QHash<QString, QByteArray> files;
    for (QDirIterator it(dataFolder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(dataFolder).relativeFilePath(path),
                         QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

} // namespace

// Each render sees the data folder as the previous one left it, so only files that are new or
// whose content changed count as this piece's.
TEST_F(BatchRender, EachPieceWritesTheFilesItsDescriptionNamesAndNoOther) {
    // A member who holds every piece: the clean-up and the private program folders know a
    // render's files only from the piece table, so each render must write no file beyond it.
    AppendAll(program.file("admiral.kav"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n"
                                           "[Name, Position and Rank]\r\nname=Sera Quill\r\n"
                                           "callsign=Sovereign\r\nposition=11\r\nrank=15\r\n"
                                           "[Medals, Ribbons and FCHG]\r\nmoh=1\r\ngs=3\r\nov=2\r\n");
    for (const PieceDescription& piece : EveryPiece()) {
        const QHash<QString, QByteArray> before = DataFolderFiles(program.file("data"));
        const ProcessRun run =
            kav2({"--member", "admiral.kav", "--render", QLatin1String(piece.name), "--scene-only"});
        ASSERT_EQ(run.status, BatchDone) << piece.name << ": " << run.err.toStdString();
        const QStringList described = RenderFileNames(piece.renderFiles);
        QStringList written;
        const QHash<QString, QByteArray> after = DataFolderFiles(program.file("data"));
        // before.value() gives an empty digest for an unknown name, so a new file always differs
        // and counts as written. Files removed by a render are not looked at.
        for (auto file = after.cbegin(); file != after.cend(); ++file)
            if (before.value(file.key()) != file.value())
                written << file.key();
        // Every piece must at least write its scene file, named from its render base name and the
        // scene extension.
        EXPECT_TRUE(written.contains(QLatin1String(piece.renderFiles.target.renderBaseName) +
                                     QLatin1String(SceneFileExtension)))
            << piece.name << " wrote " << written.join(u' ').toStdString();
        // Mask files count as allowed even when the description does not name them.
        for (const QString& name : written)
            EXPECT_TRUE(described.contains(name) || name.endsWith(QLatin1String(MaskFileSuffix)))
                << piece.name << " wrote " << name.toStdString() << ", which its description does not name";
    }
}

// The nametag comes from the member's callsign when a member is given, and from the profile only
// when none is.
TEST_F(BatchRender, AHelmetProfileGivesTheLookAndTheMemberKeepsTheCallsign) {
    // A look saved from another member: a gold shell and that member's callsign.
    AppendAll(program.file("gold.khs"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=helmet\r\n"
                                        "[Colours]\r\nmain=$0000C0FF\r\n"
                                        "[Nametag]\r\ntext=THALE\r\n");
    AppendAll(program.file("kestrel.kav"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n"
                                           "[Name, Position and Rank]\r\nname=Ivo Marr\r\n"
                                           "callsign=Kestrel\r\nposition=2\r\nrank=9\r\n");
    // The loopback server is entered in the program's settings as the record service, so --pin
    // fetches the record below instead of going over the network.
    LoopbackHttpServer server;
    server.useAsRecordService(program.file("settings/KAV2.ini"));
    // The callsign Raven in this record is what the --pin 321 case must put on the helmet.
    server.setXml("/kavbackend.xml?record=321",
                  RecordXml({{"name", "Orr"}, {"callsign", "Raven"}, {"position", "7"}, {"rank", "12"}}));
    const struct {
        QStringList member;
        const char* nametag;
    } cases[] = {
        {{"--member", "kestrel.kav"}, "KESTREL"},
        {{"--pin", "321"}, "RAVEN"},
        {{}, "THALE"}, // no member: the profile's nametag, as the designer's "load" gives it
    };
    QList<QImage> nametags;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nametag);
        const ProcessRun run =
            kav2(c.member + QStringList{"--render", "helmet", "--profile", "gold.khs", "--scene-only"});
        EXPECT_EQ(run.status, BatchDone) << run.err.toStdString();
        const QString scene = ReadAll(program.file("data/helmet.pov"));
        // Captures the second run of non-space characters after "Pilot Helmet of", which the cases
        // expect to be the nametag text in capitals.
        static const QRegularExpression title(QStringLiteral(R"(Pilot Helmet of \S+ (\S+))"));
        EXPECT_EQ(title.match(scene).captured(1).toStdString(), c.nametag);
        // The gold from the profile must be in the scene in every case, whatever member is used.
        EXPECT_TRUE(scene.contains(QStringLiteral("1, 0.752, 0"))) << "the profile's gold shell";
        EXPECT_FALSE(QFile::exists(program.file("data/helmet.bmp")));
        // The nametag picture POV-Ray reads is painted with that text.
        nametags << QImage(program.file("data/helmet/nametag.gif")).convertToFormat(QImage::Format_RGB32);
    }
    // Comparing each picture with the next, wrapping from the last to the first, checks all three
    // pairs: 0 with 1, 1 with 2, 2 with 0.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(nametags[i].isNull()) << cases[i].nametag;
        EXPECT_TRUE(nametags[i] != nametags[(i + 1) % 3]) << cases[i].nametag << " looks like the next";
    }
}

// A member with no name and rank -1, and profiles of the wrong type, must each be refused with
// status BatchFailed and their message on standard error.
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
    // None of the refused runs may have got as far as writing a scene.
    EXPECT_FALSE(QFile::exists(program.file("data/duty.pov")));
}

TEST_F(BatchRender, AFailedRenderShowsPovRaysErrorLines) {
    // Appending a line that names an undeclared object to the duty template makes the real POV-Ray
    // fail while parsing.
    AppendAll(program.file("data/duty.tpt"), "object { NoSuchThing }\n");
    const ProcessRun run =
        kav2({"--member", "member.kav", "--render", "duty", "--profile", "small.kdu", "--output", "x.png"});
    EXPECT_EQ(run.status, BatchFailed);
    EXPECT_TRUE(run.err.contains(QStringLiteral("POV-Ray failed (exit status 1); the picture ")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Parse Error"))) << run.err.toStdString();
    // A failed render must not leave the picture asked for with --output.
    EXPECT_FALSE(QFile::exists(program.file("x.png")));
}

TEST_F(BatchRender, AnOldPictureThatCannotBeRemovedIsNeverTakenForANewOne) {
    // The last render's picture (of another member) stays where POV-Ray would write the new one.
    QImage old(160, 213, QImage::Format_RGB32);
    old.fill(Qt::green);
    ASSERT_TRUE(old.save(program.file("data/duty.bmp"), "BMP"));
    // The file is made immutable so that the program cannot remove it; the test skips when the
    // file system does not allow this.
    const ImmutableFile stuck(program.file("data/duty.bmp"));
    if (!stuck.made())
        GTEST_SKIP() << "chattr +i does not work on this file system";
    const ProcessRun run = kav2({"--member", "member.kav", "--render", "duty", "--profile", "small.kdu"});
    EXPECT_EQ(run.status, BatchFailed);
    EXPECT_TRUE(
        run.err.contains("The last picture " + program.file("data/duty.bmp") + " could not be removed"))
        << run.err.toStdString();
    // Still the green picture written above, so the program neither used it as the new one nor
    // wrote over it.
    EXPECT_EQ(QImage(program.file("data/duty.bmp")).pixel(1, 1), qRgb(0, 255, 0)); // untouched
}

// A POV-Ray that writes the picture `part` in the file type it is asked for (+FB, +FN), says
// `lines` on standard error and ends with `status`.
QString FakePovRay(const QTemporaryDir& install, const QImage& part, const char* lines, int status) {
    // Both formats are saved in the install folder, so the script only needs to copy the one it is
    // asked for.
    part.save(install.filePath("part.bmp"), "BMP");
    part.save(install.filePath("part.png"), "PNG");
    const QString povray = install.filePath("bin/povray");
    // Surrounding "$*" with spaces lets ' +FN ' match even as the first or last argument: with +FN
    // the script writes duty.png, otherwise duty.bmp, into its working directory. Then the given
    // stderr lines run and it exits with the given status.
    WriteAll(povray, "#!/bin/sh\nhere=\"$(dirname \"$0\")/..\"\n"
                     "case \" $* \" in *' +FN '*) cp \"$here/part.png\" duty.png;; *) cp \"$here/part.bmp\" "
                     "duty.bmp;; esac\n" +
                         QByteArray(lines) + "exit " + QByteArray::number(status) + "\n");
    // Only the owner may run it, which is enough for the program started by this test.
    QFile::setPermissions(povray, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return povray;
}

TEST_F(BatchRender, ThePictureOfAFailedRenderIsNotUsed) {
    // A POV-Ray that fails as the real one does on a full disk: it writes part of the picture,
    // repeats its cause, halts and ends with status 1.
    QTemporaryDir install;
    QImage part(160, 213, QImage::Format_RGB32);
    part.fill(Qt::blue);
    // The script copies a blue picture, repeats the cause three times on standard error and ends
    // with status 1.
    usePovRay(FakePovRay(install, part,
                         "echo '==== [Rendering...] ====' >&2\n"
                         "for i in 1 2 3; do echo 'Cannot access data in file.' >&2; done\n"
                         "echo 'Fatal error in renderer: Frontend halted render.' >&2\n",
                         1));
    const ProcessRun run = kav2({"--member", "member.kav", "--render", "duty", "--profile", "small.kdu"});
    EXPECT_EQ(run.status, BatchFailed);
    EXPECT_TRUE(run.err.contains("POV-Ray failed (exit status 1)")) << run.err.toStdString();
    // The cause, once, before POV-Ray's last word.
    EXPECT_TRUE(
        run.err.contains("Cannot access data in file.\nFatal error in renderer: Frontend halted render."))
        << run.err.toStdString();
    // Three identical lines from POV-Ray must reach the user as one.
    EXPECT_EQ(run.err.count("Cannot access data in file."), 1);
    // The partial picture written before the failure must not stay in data/.
    EXPECT_FALSE(QFile::exists(program.file("data/duty.bmp")));

    // Saved elsewhere, in every format: the picture saved before stays as it was.
    for (const char* output : {"old.png", "old.bmp", "old.jpg", "old.gif"}) {
        // Each output file already exists with known content, which a failed render must leave
        // unchanged.
        WriteAll(program.file(output), "the picture saved before");
        const ProcessRun saving = kav2(
            {"--member", "member.kav", "--render", "duty", "--profile", "small.kdu", "--output", output});
        EXPECT_EQ(saving.status, BatchFailed) << output;
        EXPECT_TRUE(saving.err.contains("POV-Ray failed (exit status 1)")) << saving.err.toStdString();
        EXPECT_EQ(ReadAll(program.file(output)), QStringLiteral("the picture saved before")) << output;
    }
}

TEST_F(BatchRender, AnUnfinishedPictureIsNotSaved) {
    // POV-Ray ends well, but the last row of its picture marks it as unfinished.
    QTemporaryDir install;
    QImage part(160, 213, QImage::Format_RGB32);
    part.fill(Qt::blue);
    // Row 212 is the last row of a 213-row picture; these two pixels are what the program reads as
    // the sign of an unfinished picture.
    part.setPixel(0, 212, qRgb(0x75, 0x05, 0x15));
    part.setPixel(1, 212, qRgb(0, 0, 0));
    // Exit status 0 and no stderr output, so only the picture itself can show the render failed.
    usePovRay(FakePovRay(install, part, "", 0));
    for (const char* output : {"x.png", "x.bmp", "x.jpg", "x.gif"}) {
        const ProcessRun run = kav2(
            {"--member", "member.kav", "--render", "duty", "--profile", "small.kdu", "--output", output});
        // Each format is refused the same way and no file is written.
        EXPECT_EQ(run.status, BatchFailed) << output;
        EXPECT_TRUE(run.err.contains("the picture is unfinished")) << output << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(program.file(output))) << output;
    }
}

TEST_F(BatchRender, FleetNamesBeyondTheStringLimitStillRender) {
    // A ship name of 10,000 characters and a wing name full of quotes and backslashes.
    const QByteArray ship(10000, 'S');
    // Quotes and backslashes must be escaped in the scene's strings, or POV-Ray would read the
    // scene wrongly.
    const QByteArray wing = QByteArray(200, '"') + QByteArray(200, '\\');
    QFile::remove(program.file("settings/fleet.ini"));
    // The fleet lists one ship, that ship's section lists one wing, and the wing's section lists
    // one squadron; each section is named by the name listed above it.
    AppendAll(program.file("settings/fleet.ini"), "[fleet]\r\ncount=1\r\n1=" + ship + "\r\n[" + ship +
                                                      "]\r\ncount=1\r\n1=" + wing + "\r\n[" + wing +
                                                      "]\r\ncount=1\r\n1=Alpha\r\n");
    // ship=0 and wing=0 pick the first entry of each list, so the member wears the overlong names.
    AppendAll(program.file("pilot.kav"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n"
                                         "[Name, Position and Rank]\r\nposition=1\r\nrank=4\r\n"
                                         "[Wing and Squadron]\r\nshipchosen=1\r\nship=0\r\nwingchosen=1\r\n"
                                         "wing=0\r\n");
    AppendAll(program.file("small.kdr"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=dress\r\n"
                                         "[POV-Ray]\r\nresolution=160\r\nquality=3\r\nanti-aliasing=0\r\n");
    const ProcessRun run = kav2({"--member", "pilot.kav", "--render", "dress", "--profile", "small.kdr"});
    EXPECT_EQ(run.status, BatchDone) << run.err.toStdString();
    EXPECT_EQ(QImage(program.file("data/dress.bmp")).size(), QSize(160, 213));
    const QString scene = ReadAll(program.file("data/dress.pov"));
    // The 10,000-character ship name is cut to 255 characters in the scene.
    EXPECT_TRUE(scene.contains(QStringLiteral("#declare Ship = \"%1\";").arg(QString(255, u'S'))));
}

TEST_F(BatchRender, AFullDiskStopsTheSceneAndThePicture) {
    // The picture onto a full disk: reported, and no part of it left.
    SmallDisk disk;
    // Skips when no small file system can be made.
    if (!disk.ready())
        GTEST_SKIP() << disk.skipReason().toStdString();
    disk.fill();
    // The output file is on the full disk while data/ still has room, so only saving the picture
    // fails.
    ProcessRun run = kav2({"--member", "member.kav", "--render", "duty", "--profile", "small.kdu", "--output",
                           disk.file("duty.png")});
    EXPECT_EQ(run.status, BatchFailed);
    EXPECT_TRUE(run.err.contains("Unable to write to " + disk.file("duty.png"))) << run.err.toStdString();
    // The failed save must not leave a partial file.
    EXPECT_FALSE(QFile::exists(disk.file("duty.png")));

    // The scene onto a full data folder: the render stops with the message, nothing is done.
    QFile::remove(program.file("data/duty.pov")); // the last render's, whose room the new scene would take
    QFile::remove(program.file("data/duty.bmp"));
    // The data folder is replaced by a 64 KiB copy, which FillDisk then fills up.
    if (const QString error = MountSmallCopy(program.file("data"), 64 * 1024); !error.isEmpty())
        GTEST_SKIP() << error.toStdString();
    FillDisk(program.file("data"));
    run = kav2({"--member", "member.kav", "--render", "duty", "--scene-only"});
    EXPECT_EQ(run.status, BatchFailed);
    EXPECT_TRUE(run.err.contains("Unable to write to " + program.file("data/duty.pov")))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(program.file("data/duty.pov")));
    // Reached even when the checks above fail, because EXPECT does not end the test.
    UnmountSmallCopy(program.file("data"));
}

TEST_F(BatchRender, PovRayEndsWithTheProgramAndLeavesNothingBehind) {
    // A POV-Ray that never finishes: it starts a continue-state file, then notes its process id.
    QTemporaryDir install;
    const QString povray = install.filePath("bin/povray");
    // The script runs in data/, where it leaves the state file and its process id, then exec makes
    // sleep take that process id.
    WriteAll(povray, "#!/bin/sh\ntouch duty.pov-state\necho $$ > pid.txt\nexec sleep 60\n");
    QFile::setPermissions(povray, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString userSettings = install.filePath("ini/povray.ini");
    WriteAll(userSettings, "user's own settings\r\n");
    usePovRay(povray);

    // Each signal gets a new program run; pid.txt is removed so the wait below sees only this
    // run's POV-Ray.
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(signalNumber);
        QFile::remove(program.file("data/pid.txt"));
        QProcess process;
        process.setWorkingDirectory(program.path());
        process.start(program.file("kav2"), {"--member", "member.kav", "--render", "duty"});
        // Waiting for the process id makes sure POV-Ray is running before the program gets the
        // signal.
        ASSERT_TRUE(WaitFor([&] { return !ReadAll(program.file("data/pid.txt")).isEmpty(); }));
        const qint64 povRayPid = ReadAll(program.file("data/pid.txt")).trimmed().toLongLong();
        ASSERT_GT(povRayPid, 0);
        ::kill(static_cast<pid_t>(process.processId()), signalNumber);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_TRUE(WaitFor([&] { return ProcessEnded(povRayPid); })) << "POV-Ray outlived the program";
        if (signalNumber != SIGKILL) {
            // The shell's convention for a program a signal ended.
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            // 128 plus the signal number, e.g. 143 for SIGTERM, reported as a normal exit.
            EXPECT_EQ(process.exitCode(), 128 + signalNumber);
            EXPECT_TRUE(process.readAllStandardError().contains("the render was stopped"));
        } else {
            // Killed at once: the next start puts things right.
            EXPECT_TRUE(QFile::exists(program.file("data/duty.pov-state")));
            EXPECT_EQ(kav2({"--member", "member.kav"}).status, BatchDone);
        }
        // Whichever path was taken, no state file may remain.
        EXPECT_FALSE(QFile::exists(program.file("data/duty.pov-state")));
        // The user's povray.ini in the install folder must end with its own content, and no
        // povray.kavbak copy may be left next to it.
        EXPECT_EQ(ReadAll(userSettings), QStringLiteral("user's own settings\r\n"));
        EXPECT_FALSE(QFile::exists(install.filePath("ini/povray.kavbak")));
    }
}

namespace {

// The processes whose parent is the given one.
QList<qint64> ChildrenOf(qint64 parent) {
    QList<qint64> children;
    const QDir proc(QStringLiteral("/proc"));
    // Only the numeric entries of /proc are processes.
    for (const QString& entry : proc.entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        const QByteArray stat = [&] {
            QFile file(proc.filePath(entry + QStringLiteral("/stat")));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // The command name in parentheses may hold spaces, so fields start two characters after
        // the last ')': fields[0] is the state, fields[1] the parent's id. A process that has
        // ended gives empty stat, one empty field, and is skipped.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == parent)
            children << pid;
    }
    return children;
}

QByteArray CommandOf(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/comm").arg(pid));
    // The trailing newline of comm is trimmed; an ended process gives an empty name.
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

} // namespace

TEST_F(BatchRender, TheRealPovRayBehindALauncherScriptEndsWithTheProgram) {
    // A launcher script as users write them to set a nice level: it runs POV-Ray without exec, so
    // POV-Ray is the script's child and not the program's.
    const QString realPovRay = QStandardPaths::findExecutable(QStringLiteral("povray"));
    if (realPovRay.isEmpty())
        GTEST_SKIP() << "POV-Ray is not installed";
    QTemporaryDir install;
    const QString launcher = install.filePath("bin/povray");
    // Without exec, the shell stays the program's child and POV-Ray becomes the shell's child, so
    // stopping the program's child alone would leave POV-Ray running.
    WriteAll(launcher, "#!/bin/sh\necho $$ > launcher.txt\nnice -n 5 " + realPovRay.toUtf8() + " \"$@\"\n");
    QFile::setPermissions(launcher, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    usePovRay(launcher);
    // A render that takes minutes.
    AppendAll(program.file("large.kdu"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n"
                                         "[POV-Ray]\r\nresolution=3200\r\nquality=9\r\nanti-aliasing=1\r\n");

    // SIGTERM lets the program clean up; SIGKILL does not, and POV-Ray and the launcher must still
    // end.
    for (const int signalNumber : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signalNumber);
        QFile::remove(program.file("data/launcher.txt"));
        QProcess process;
        process.setWorkingDirectory(program.path());
        process.start(program.file("kav2"),
                      {"--member", "member.kav", "--render", "duty", "--profile", "large.kdu"});
        ASSERT_TRUE(WaitFor([&] { return !ReadAll(program.file("data/launcher.txt")).isEmpty(); }));
        const qint64 launcherPid = ReadAll(program.file("data/launcher.txt")).trimmed().toLongLong();
        qint64 povRayPid = 0;
        // Searches the launcher's children until one of them runs as povray.
        ASSERT_TRUE(WaitFor([&] {
            for (const qint64 child : ChildrenOf(launcherPid))
                if (CommandOf(child) == "povray")
                    povRayPid = child;
            return povRayPid > 0;
        }));
        // Gives POV-Ray time to start rendering the large picture before the signal is sent.
        QThread::msleep(500); // rendering by now
        ::kill(static_cast<pid_t>(process.processId()), signalNumber);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_TRUE(WaitFor([&] { return ProcessEnded(povRayPid); })) << "POV-Ray outlived the program";
        EXPECT_TRUE(WaitFor([&] { return ProcessEnded(launcherPid); }))
            << "the launcher outlived the program";
        // Only SIGTERM lets the program exit on its own, with 128 plus the signal number.
        if (signalNumber == SIGTERM) {
            EXPECT_EQ(process.exitCode(), 128 + SIGTERM);
        }
    }
}

// ParseBatchArguments alone, without starting a process: an empty expected error means the
// arguments must parse without error.
TEST(BatchRenderArguments, OptionsBelongTogether) {
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"--render", "cape"}, "--render needs dress, duty, helmet or case, not \"cape\""},
        {{"--output", "a.png"}, "--output needs --render"},
        {{"--profile", "p.kdu"}, "--profile needs --render"},
        {{"--render", "duty", "--output", "a.tif"},
         "--output needs a file name ending in .png, .bmp, .jpg, .jpeg or .gif, not \"a.tif\""},
        {{"--render", "duty", "--output", "a.png.tif"}, "--output needs a file name ending in .png"},
        {{"--render", "duty", "--output", "a.GIF"}, ""},
        {{"--render", "duty", "--scene-only", "--output", "a.png"}, "--scene-only makes no picture"},
        {{"--render", "duty", "--output", "A.JPG", "--profile", "p.kdu"}, ""},
    };
    for (const auto& c : cases) {
        const BatchArguments parsed = ParseBatchArguments(c.arguments);
        // Expected messages may be the start of a longer error, so only the prefix is compared.
        if (*c.error) {
            EXPECT_TRUE(parsed.error.startsWith(QLatin1String(c.error)))
                << c.arguments.join(u' ').toStdString() << ": " << parsed.error.toStdString();
        }
        // An error must be reported exactly when one is expected.
        EXPECT_EQ(parsed.error.isEmpty(), *c.error == 0) << c.arguments.join(u' ').toStdString();
    }
}
