// Batch renders that save their picture with --output, each in a private program folder: what they
// write is their own, what they read is what the program folder holds, and nothing of the private
// folder outlives them.

#include "app/BatchMode.h"
#include "designer/PieceRenderFiles.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Builds a profile with CRLF line ends; Profile("duty", s) gives
// "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n" followed by s unchanged.
QByteArray Profile(const QByteArray& type, const QByteArray& sections) {
    return "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=" + type + "\r\n" + sections;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty array, so it compares equal to an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A square of one colour on black, as a member's logo picture.
void SaveSquareLogo(const QString& path, QRgb colour) {
    // The square runs from 8 to 55 in both directions: 48 × 48 = 2304 coloured pixels inside an
    // 8-pixel black border.
    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(Qt::black);
    for (int y = 8; y < 56; ++y)
        for (int x = 8; x < 56; ++x)
            logo.setPixel(x, y, colour);
    // A fatal failure here only returns from this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(logo.save(path, "PNG")) << path.toStdString();
}

// Pixels whose colour is clearly led by one channel (0 red, 1 green, 2 blue).
int PixelsLedBy(const QImage& picture, int channel) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const int c[] = {qRed(p), qGreen(p), qBlue(p)};
            // The channel must beat each of the other two by more than 60. For channel 2 the
            // others are (3 % 3) = 0 and (4 % 3) = 1, so qRgb(20, 20, 230) counts (230 > 80),
            // while a grey such as 128, 128, 128 and black count for no channel. The comparison's
            // bool adds 0 or 1.
            count += c[channel] > c[(channel + 1) % 3] + 60 && c[channel] > c[(channel + 2) % 3] + 60;
        }
    return count;
}

// The exit status as a shell reports it: 128 + the signal for a process a signal ended.
int ShellStatus(const QProcess& process) {
    // For a process a signal ended, exitCode is taken as the signal number: SIGINT (2) gives 130,
    // SIGTERM (15) 143, SIGKILL (9) 137.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 128 + process.exitCode();
}

// Every file and folder under a folder, relative to it, links and FIFOs included.
QStringList Entries(const QString& folder) {
    QStringList entries;
    // System takes in FIFOs, sockets and broken links, and Hidden takes in dot files, so nothing a
    // run leaves behind is missed; sorting lets two listings compare whatever order the iterator
    // walks in.
    for (QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// Each file under a folder with its size and time of change.
QMap<QString, QPair<qint64, QDateTime>> FileStates(const QString& folder) {
    QMap<QString, QPair<qint64, QDateTime>> states;
    // Only files are recorded, so a folder made empty adds nothing; a file rewritten with the same
    // size shows only by its time of change, hence the pause before each render below.
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        // Keys are relative to the folder so that maps taken before and after a run compare key by
        // key.
        states.insert(QDir(folder).relativeFilePath(it.filePath()),
                      {it.fileInfo().size(), it.fileInfo().lastModified()});
    }
    return states;
}

class PrivateRender : public ::testing::Test {
protected:
    void SetUp() override {
        // Every run starts program.file("kav2"), so the setup stops at once when that executable
        // cannot be put in place.
        ASSERT_TRUE(program.addExecutable());
        WriteAll(program.file("admiral.kav"),
                 Profile("main", "[Name, Position and Rank]\r\nname=Tarek Voss\r\nposition=2\r\nrank=9\r\n"
                                 "[Medals, Ribbons and FCHG]\r\nmoh=1\r\ngs=2\r\n"));
        // A pilot of the squadron Corsair, whose patch the dress uniform shows.
        WriteAll(program.file("pilot.kav"),
                 Profile("main", "[Name, Position and Rank]\r\nname=Anna Vell\r\nposition=1\r\nrank=4\r\n"
                                 "[Wing and Squadron]\r\nelite=0\r\nshipchosen=1\r\nwingchosen=1\r\n"
                                 "squadchosen=1\r\nship=0\r\nwing=1\r\nsquad=2\r\n"));
        // Low-resolution profiles for the duty, dress and case pieces, which the tests below
        // render.
        WriteAll(program.file("small.kdu"),
                 Profile("duty", "[POV-Ray]\r\nresolution=120\r\nquality=2\r\nanti-aliasing=0\r\n"));
        WriteAll(program.file("small.kdr"),
                 Profile("dress", "[POV-Ray]\r\nresolution=120\r\nquality=2\r\nanti-aliasing=0\r\n"));
        WriteAll(program.file("small.kmc"),
                 Profile("case", "[POV-Ray]\r\nresolution=120\r\nquality=2\r\nanti-aliasing=0\r\n"));
        // Each batch run makes its private folder under this TMPDIR, where the tests can look for
        // what is left.
        environment.insert(QStringLiteral("TMPDIR"), temporary.path());
        // The toolkit's runtime folder would otherwise be made in TMPDIR.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        // Without DISPLAY the runs have no display to open.
        environment.remove(QStringLiteral("DISPLAY"));
    }

    // Every run gets the current environment and works in the program folder, so relative
    // arguments such as "admiral.kav" or "red.png" name files there.
    void start(QProcess& process, const QStringList& arguments) {
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(program.path());
        process.start(program.file("kav2"), arguments);
        ASSERT_TRUE(process.waitForStarted());
    }

    ScratchProgramDir program;
    QTemporaryDir temporary; // the batch runs' TMPDIR
    QTemporaryDir runtime;
    // A copy of the test's own environment at construction, which SetUp and the tests change
    // before each start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

} // namespace

TEST_F(PrivateRender, HelmetsRenderedAtOnceShowTheirOwnLogosAndLeaveTheProgramFolderAlone) {
    // Copies of logos an earlier render left in the program folder, in a colour no member uses.
    for (const char* copy : {"data/helmet/logo1.png", "data/helmet/logo2.png"})
        ASSERT_NO_FATAL_FAILURE(SaveSquareLogo(program.file(copy), qRgb(20, 230, 20)));
    // Kept so the end of the test can show that no render wrote over the leftover copy.
    const QByteArray leftoverBytes = FileBytes(program.file("data/helmet/logo1.png"));
    // Logos outside the data folder: each render writes its own PNG copies beside its scene.
    QTemporaryDir logos;
    const struct {
        const char* name;
        QRgb colour;
        int channel;
    } members[] = {{"red", qRgb(230, 20, 20), 0}, {"blue", qRgb(20, 20, 230), 2}};
    for (const auto& m : members) {
        const QString logo = logos.filePath(QString::fromLatin1(m.name) + ".png");
        ASSERT_NO_FATAL_FAILURE(SaveSquareLogo(logo, m.colour));
        // Both logo places name the member's own picture by absolute path, outside the program
        // folder.
        WriteAll(program.file(QString::fromLatin1(m.name) + ".khs"),
                 Profile("helmet",
                         "[Colours]\r\nmain=$00808080\r\n[Decorations]\r\nmode1=1\r\nfile1=" + logo.toUtf8() +
                             "\r\nmode2=1\r\nfile2=" + logo.toUtf8() +
                             "\r\n[POV-Ray]\r\nresolution=200\r\nquality=9\r\nanti-aliasing=0\r\n"));
    }

    QProcess red, blue;
    // Both runs start before either is waited for, so the two renders run at once in the same
    // program folder.
    start(red,
          {"--member", "admiral.kav", "--render", "helmet", "--profile", "red.khs", "--output", "red.png"});
    start(blue,
          {"--member", "admiral.kav", "--render", "helmet", "--profile", "blue.khs", "--output", "blue.png"});
    // Up to five minutes (300000 ms) for each run.
    ASSERT_TRUE(red.waitForFinished(300000) && blue.waitForFinished(300000));
    EXPECT_EQ(ShellStatus(red), BatchDone) << red.readAllStandardError().toStdString();
    EXPECT_EQ(ShellStatus(blue), BatchDone) << blue.readAllStandardError().toStdString();

    for (const auto& m : members) {
        SCOPED_TRACE(m.name);
        const QImage picture(program.file(QString::fromLatin1(m.name) + ".png"));
        ASSERT_FALSE(picture.isNull());
        const int own = PixelsLedBy(picture, m.channel);
        const int other = PixelsLedBy(picture, 2 - m.channel);
        EXPECT_GT(own, 40) << "own logo colour " << own << ", the other member's " << other;
        EXPECT_EQ(other, 0) << "own logo colour " << own;
        // The leftover logos are qRgb(20, 230, 20), so any green-led pixel means a render showed
        // the program folder's copy.
        EXPECT_EQ(PixelsLedBy(picture, 1), 0) << "the program folder's leftover logo shows";
    }
    EXPECT_EQ(FileBytes(program.file("data/helmet/logo1.png")), leftoverBytes)
        << "a render wrote into the program folder";
}

TEST_F(PrivateRender, WithoutAPrivateFolderRendersAreRefusedAndTheProgramFolderStaysAsItWas) {
    QTemporaryDir scratch;
    const QString regularFile = scratch.filePath("a file");
    WriteAll(regularFile, "not a folder");
    const QString lockedFolder = scratch.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(lockedFolder));
    // The folder is marked immutable with chattr +i; where that cannot be done, the test is
    // skipped.
    const ImmutableFile locked(lockedFolder);
    if (!locked.made())
        GTEST_SKIP() << "chattr +i does not work on this file system";
    const QStringList dataBefore = Entries(program.file("data"));
    const QStringList programBefore = QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // Three TMPDIRs a private folder cannot be made in: a regular file, a path that does not
    // exist, and a folder that cannot be changed.
    for (const QString& tmpdir : {regularFile, scratch.filePath("missing"), lockedFolder}) {
        SCOPED_TRACE(tmpdir.toStdString());
        environment.insert(QStringLiteral("TMPDIR"), tmpdir);
        // Three runs at once for each TMPDIR, each of which must fail and report on its own.
        QProcess runs[3];
        for (int i = 0; i < 3; ++i)
            start(runs[i], {"--member", "admiral.kav", "--render", "duty", "--profile", "small.kdu",
                            "--output", QStringLiteral("duty%1.png").arg(i)});
        for (QProcess& run : runs) {
            ASSERT_TRUE(run.waitForFinished(120000));
            const QString err = QString::fromLocal8Bit(run.readAllStandardError());
            EXPECT_EQ(ShellStatus(run), BatchFailed) << err.toStdString();
            EXPECT_TRUE(err.contains("kav2: cannot make a private program folder in " + tmpdir))
                << err.toStdString();
            EXPECT_TRUE(err.contains("set TMPDIR to a folder you can write to")) << err.toStdString();
        }
        // A refused run adds, removes or changes no entry, neither in data/ nor at the top of the
        // program folder.
        EXPECT_EQ(Entries(program.file("data")), dataBefore);
        EXPECT_EQ(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), programBefore);
    }
    // Not even a partial private folder was made in the immutable folder.
    EXPECT_TRUE(QDir(lockedFolder).isEmpty());
}

TEST_F(PrivateRender, ASquadronPictureThatIsAFifoIsRefusedWithAndWithoutOutput) {
    const QString patch = program.file("data/squads/Corsair.png");
    ASSERT_TRUE(QFile::remove(patch));
    // A FIFO with mode 0600 in place of the squadron's patch picture. Opening a FIFO for reading
    // blocks until a writer comes, so a run that opened it would not end; the two-minute wait
    // bounds that.
    ASSERT_EQ(::mkfifo(QFile::encodeName(patch).constData(), 0600), 0);
    const QStringList render{"--member", "pilot.kav", "--render", "dress", "--profile", "small.kdr"};
    // Once saving into the data folder and once with --output; both must refuse the FIFO.
    for (const QStringList& arguments : {render, render + QStringList{"--output", "dress.png"}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QProcess run;
        start(run, arguments);
        ASSERT_TRUE(run.waitForFinished(120000));
        const QString err = QString::fromLocal8Bit(run.readAllStandardError());
        EXPECT_EQ(ShellStatus(run), BatchFailed) << err.toStdString();
        EXPECT_TRUE(err.contains("/data/squads/Corsair.png is not a file")) << err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(program.file("dress.png")));
    EXPECT_FALSE(QFile::exists(program.file("data/dress.bmp")));
    // lstat, not stat, so that the FIFO itself is examined.
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(patch).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)); // left as it was
}

TEST_F(PrivateRender, AStopLeavesNothingInTheTemporaryFolder) {
    // POV-Ray started by a launcher script that does not hand over its process (no exec), on a
    // picture large enough to be stopped while it renders.
    QTemporaryDir install;
    const QString started = install.filePath("started");
    // The script appends its PID to `started` and then runs POV-Ray as its child, so a non-empty
    // `started` means the render has begun.
    UsePovRayScript(program, install.filePath("povray"),
                    "echo $$ >> '" + started.toUtf8() + "'\n/usr/bin/povray \"$@\"\n");
    WriteAll(program.file("large.kdu"),
             Profile("duty", "[POV-Ray]\r\nresolution=1600\r\nquality=9\r\nanti-aliasing=1\r\n"));
    const QStringList render{"--member",  "admiral.kav", "--render", "duty",
                             "--profile", "large.kdu",   "--output", "duty.png"};
    // Any entry in TMPDIR means the run has made its private folder.
    auto privateFolderMade = [&] { return !QDir(temporary.path()).isEmpty(); };
    auto povRayStarted = [&] { return QFileInfo(started).size() > 0; };

    const struct {
        const char* when;
        std::function<bool()> ready; // when the first signal goes
        int firstSignal;
        int secondSignal; // 0: none
    } cases[] = {
        {"INT while POV-Ray renders", povRayStarted, SIGINT, 0},
        // A roster stopped by Ctrl-C sends TERM after the INT its group had.
        {"INT while POV-Ray renders, then TERM", povRayStarted, SIGINT, SIGTERM},
        {"INT before POV-Ray starts", privateFolderMade, SIGINT, 0},
        {"KILL while POV-Ray renders", povRayStarted, SIGKILL, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        QFile::remove(started);
        QProcess run;
        start(run, render);
        // Polls at most 60000 times, 0.5 ms apart, stopping early once the moment has come or the
        // run has ended.
        for (int i = 0; i < 60000 && !c.ready() && run.state() == QProcess::Running; ++i)
            QThread::usleep(500);
        ASSERT_TRUE(c.ready());
        ::kill(static_cast<pid_t>(run.processId()), c.firstSignal);
        if (c.secondSignal) {
            // The second signal arrives 30 ms later, while the first is still being handled.
            QThread::msleep(30);
            ::kill(static_cast<pid_t>(run.processId()), c.secondSignal);
        }
        ASSERT_TRUE(run.waitForFinished(60000));
        const int status = ShellStatus(run);
        // The status shows the first signal, or the second when there is one: INT then TERM may
        // give 130 or 143.
        EXPECT_TRUE(status == 128 + c.firstSignal || (c.secondSignal && status == 128 + c.secondSignal))
            << status << run.readAllStandardError().toStdString();
        // Polled, because the temporary folder need not be empty the moment the process ends.
        EXPECT_TRUE(WaitFor([&] { return QDir(temporary.path()).isEmpty(); }))
            << Entries(temporary.path()).join(u' ').toStdString();
        // A stopped run must not leave a picture at its --output path.
        EXPECT_FALSE(QFile::exists(program.file("duty.png")));
    }
}

TEST_F(PrivateRender, EveryFileARenderWritesIsOneAPrivateFolderKeepsToItself) {
    // Renders in the program folder itself: whatever they write or change in data/ must count as
    // a render's own file, or a private folder would link it and a render would write through.
    QTemporaryDir logos;
    const QString logo = logos.filePath("crest.png");
    ASSERT_NO_FATAL_FAILURE(SaveSquareLogo(logo, qRgb(230, 20, 20)));
    WriteAll(program.file("small.khs"),
             Profile("helmet", "[Decorations]\r\nmode1=1\r\nfile1=" + logo.toUtf8() +
                                   "\r\nmode2=2\r\nfile2=" + logo.toUtf8() +
                                   "\r\n[POV-Ray]\r\nresolution=120\r\nquality=2\r\n"));
    const struct {
        const char* member;
        const char* piece;
        const char* profile;
    } renders[] = {{"admiral.kav", "duty", "small.kdu"},
                   {"pilot.kav", "dress", "small.kdr"},
                   {"admiral.kav", "helmet", "small.khs"},
                   {"admiral.kav", "case", "small.kmc"}};
    for (const auto& r : renders) {
        SCOPED_TRACE(r.piece);
        // The squadron's mask is made anew when it is missing.
        QFile::remove(program.file("data/squads/Corsair_mask.gif"));
        const auto before = FileStates(program.file("data"));
        // The pause gives any file the render rewrites a time of change that differs from the one
        // just recorded.
        QThread::msleep(20);
        // No --output here, so the render's scene and picture go into data/ itself.
        const ProcessRun run = RunWithoutDisplay(
            program.file("kav2"), {"--member", r.member, "--render", r.piece, "--profile", r.profile},
            program.path());
        ASSERT_EQ(run.status, BatchDone) << run.err.toStdString();
        QStringList written;
        const auto after = FileStates(program.file("data"));
        // A file counts as written when it is new or its size or time of change differs; files the
        // run deleted are not counted.
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (!before.contains(it.key()) || before.value(it.key()) != it.value())
                written << it.key();
        EXPECT_GE(written.size(), 2) << written.join(u' ').toStdString(); // the scene and the picture
        for (const QString& file : written)
            EXPECT_TRUE(IsRenderFile(file)) << file.toStdString();
    }
    // What a render reads is the program's data.
    for (const char* input : {"duty.tpt", "helmet/helmtex_m.gif", "squads/Corsair.png", "misc/implogo.gif"})
        EXPECT_FALSE(IsRenderFile(QLatin1String(input))) << input;
}
