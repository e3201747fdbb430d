// The roster run as a process: kav2 --roster SOURCE --output-dir DIR ..., with the real POV-Ray at a
// small picture size set by a profile folder.

#include "platform/IniFile.h"
#include "roster/RosterJobs.h"
#include "roster/RosterReport.h"
#include "roster/RosterTable.h"
#include "shell/DatabaseImportRecords.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

using namespace roster;

namespace {

// The rows of roster.csv by "member piece": the status and the message.
QMap<QString, QStringList> CsvRows(const QString& path) {
    // The map is keyed by "file piece", such as "kell dress" or "pin-321 duty". Each value holds
    // the status, the message, the member's name and the picture file, in that order. So value(0)
    // is the status and value(1) the message.
    QMap<QString, QStringList> rows;
    const QList<QStringList> csv = ParseCsv(ReadAll(path));
    // Starts at 1 to pass over the header row. Every later row is one member file and one piece.
    for (qsizetype i = 1; i < csv.size(); ++i) {
        const QStringList& row = csv[i];
        // A row that does not split into exactly seven fields fails the test here and is not
        // inserted. Its key then reads back as an empty list, and value(0) on that list gives an
        // empty string.
        EXPECT_EQ(row.size(), 7) << row.join(u'|').toStdString();
        // Columns 0 and 2 form the key. Columns 3, 6, 1 and 4 become the value, so rows["pin-321
        // duty"] compares equal to {"kept", "", "Orr", "pin-321-duty.png"}.
        if (row.size() == 7)
            rows.insert(row[0] + u' ' + row[2], {row[3], row[6], row[1], row[4]});
    }
    return rows;
}

// Builds a member file in the program's INI form with CR LF line ends. `more` is appended right
// after the name line, so bare keys such as "callsign=Kell" fall into the [Name, Position and
// Rank] section. Text that opens with its own header starts a new section.
QByteArray Member(const QByteArray& name, int position, int rank, const QByteArray& more = {}) {
    return "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n[Name, Position and Rank]\r\nposition=" +
           QByteArray::number(position) + "\r\nrank=" + QByteArray::number(rank) + "\r\nname=" + name +
           "\r\n" + more;
}

// Small quick pictures, each piece on its own background colour.
QByteArray SmallProfile(const char* type, const char* background) {
    // The profile sets resolution=120, and the pictures come out 120 by 160. Quality 2 with
    // anti-aliasing off keeps each render short. The duty profile's corner is expected near
    // qRgb(48,0,0) and the dress profile's near qRgb(0,0,48).
    return QByteArray("[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=") + type +
           "\r\n[Colours]\r\nbackground=" + background +
           "\r\n[POV-Ray]\r\nresolution=120\r\nquality=2\r\nanti-aliasing=0\r\n";
}

// Each test gets a scratch copy of the program and a temporary working folder. Relative paths
// given to kav2, such as "members" or "out", resolve inside that folder.
class Roster : public ::testing::Test {
protected:
    void SetUp() override {
        // Every later step runs program.file("kav2"), so nothing can go on without the copied
        // executable.
        ASSERT_TRUE(program.addExecutable());
        // Both profile types sit in profiles/ before any test runs. Tests that pass --profile-dir
        // profiles therefore render duty and dress at the small size.
        WriteAll(file("profiles/duty.kdu"), SmallProfile("duty", "$00000030"));
        WriteAll(file("profiles/dress.kdr"), SmallProfile("dress", "$00300000"));
    }

    QString file(const QString& relative) const { return work.filePath(relative); }

    // The program imports PINs from the server, which knows PIN 321.
    static QString RecordPath(int pin) { return QStringLiteral("/kavbackend.xml?record=%1").arg(pin); }
    void importFrom(LoopbackHttpServer& server) {
        // Points the scratch program's settings at the loopback server, so PIN imports reach it
        // and not a real service.
        server.useAsRecordService(program.file("settings/KAV2.ini"));
        // PIN 321 answers with a full record. Any other PIN has no record set here.
        server.setXml(RecordPath(321),
                      RecordXml({{"name", "Orr"}, {"callsign", "Raven"}, {"position", "7"}, {"rank", "12"}}));
    }

    ProcessRun kav2(const QStringList& arguments) {
        // Runs kav2 with no display, in the working folder, with a limit of 600000 ms, ten
        // minutes, for the real renders.
        return RunWithoutDisplay(program.file("kav2"), arguments, work.path(), 600000);
    }

    // The progress lines: "[n/m] member piece 1.2 s".
    static QStringList ProgressLines(const QString& err) {
        // Matches only whole progress lines: a bracketed count, the member and piece, then one
        // decimal of seconds and "s". Other stderr text, such as warnings and the summary, is left
        // out.
        static const QRegularExpression line(QStringLiteral(R"(^\[\d+/\d+\] .* \d+\.\d s$)"));
        QStringList lines;
        for (const QString& l : err.split(u'\n'))
            if (line.match(l).hasMatch())
                lines << l;
        return lines;
    }

    // The program's own folder, holding kav2 and settings/KAV2.ini, kept apart from `work`, where
    // members and output live.
    ScratchProgramDir program;
    QTemporaryDir work;
};

QDateTime Modified(const QString& path) {
    // Tests compare these times to tell whether a picture was written again.
    return QFileInfo(path).lastModified();
}

} // namespace

TEST_F(Roster, MakesSkipsReportsAndKeepsWhatIsCurrent) {
    // Kell has a position and rank, so both the dress and duty pieces apply.
    WriteAll(file("members/kell.kav"), Member("Kell Arden", 5, 9, "[Wing and Squadron]\r\nelite=0\r\n"));
    WriteAll(file("members/tarek.kav"), Member("Tarek Voss", 1, 4)); // a pilot without a ship
    // The length is given because the bytes hold NULs that would end a C string. The content is
    // not a member file at all.
    WriteAll(file("members/broken.kav"), QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 18));
    const QStringList roster{"--roster", "members", "--output-dir",  "out",     "--pieces", "dress,duty",
                             "--jobs",   "2",       "--profile-dir", "profiles"};

    // --jobs 2 lets two renders run at once, so progress lines may finish in any order and are
    // sorted before the comparison.
    const ProcessRun first = kav2(roster);
    // Status 2 is the outcome expected when some member failed, even though the other pictures
    // were made.
    EXPECT_EQ(first.status, 2) << first.err.toStdString(); // the damaged profile failed
    QStringList progress = ProgressLines(first.err);
    QStringList rendered;
    for (const QString& line : progress)
        rendered << line.section(u' ', 1, -3);
    rendered.sort();
    EXPECT_EQ(rendered, QStringList({"Kell Arden dress", "Kell Arden duty", "Tarek Voss duty"}))
        << first.err.toStdString();
    ASSERT_EQ(progress.size(), 3);
    // The count shown is the total of pictures actually rendered, 3 here, not every member and
    // piece pair.
    EXPECT_TRUE(progress[2].startsWith(QLatin1String("[3/3] "))) << progress[2].toStdString();
    // Kell's two pictures and Tarek's duty make 3 done. Tarek's dress is skipped, and the broken
    // file fails once for each of its two pieces.
    EXPECT_TRUE(first.err.contains(QLatin1String("3 done, 0 kept, 1 skipped, 2 failed")))
        << first.err.toStdString();

    // Each picture at the profile folder's size and on its piece's background.
    const struct {
        const char* picture;
        QRgb background;
    } pictures[] = {{"out/kell-dress.png", qRgb(0, 0, 48)},
                    {"out/kell-duty.png", qRgb(48, 0, 0)},
                    {"out/tarek-duty.png", qRgb(48, 0, 0)}};
    // Checks size, background and thumbnail for each made picture. Green is not compared, only red
    // and blue, each within 8.
    for (const auto& p : pictures) {
        const QImage picture(file(p.picture));
        ASSERT_EQ(picture.size(), QSize(120, 160)) << p.picture;
        const QRgb corner = picture.pixel(1, 1);
        EXPECT_NEAR(qRed(corner), qRed(p.background), 8) << p.picture;
        EXPECT_NEAR(qBlue(corner), qBlue(p.background), 8) << p.picture;
        // A thumbnail with the same file name goes under out/thumbs and keeps the full 160 height.
        EXPECT_EQ(QImage(file(QStringLiteral("out/thumbs/") + QFileInfo(p.picture).fileName())).height(),
                  160);
    }
    // A skipped piece and a failed member leave no picture file behind.
    EXPECT_FALSE(QFile::exists(file("out/tarek-dress.png")));
    EXPECT_FALSE(QFile::exists(file("out/broken-dress.png")));

    const QMap<QString, QStringList> rows = CsvRows(file("out/roster.csv"));
    // Three member files times two pieces gives six rows. Skipped and failed pairs are listed too.
    EXPECT_EQ(rows.size(), 6);
    EXPECT_EQ(rows["kell dress"].value(0), "done");
    EXPECT_EQ(rows["tarek duty"].value(0), "done");
    EXPECT_EQ(rows["tarek dress"].value(0), "skipped");
    EXPECT_EQ(
        rows["tarek dress"].value(1),
        "Error: As a pilot you need to specify at least a ship and a wing before a dress uniform can be "
        "created.");
    EXPECT_EQ(rows["broken duty"].value(0), "failed");
    // The failure message for the broken file is only checked to contain this phrase.
    EXPECT_TRUE(rows["broken duty"].value(1).contains(QLatin1String("not a KAV2 profile")));

    const QString page = ReadAll(file("out/index.html"));
    // The page names the member and a title, and links each thumbnail to its full picture. It also
    // shows failure messages.
    for (const char* text : {"Kell Arden", "Battle Group Commander", "thumbs/kell-dress.png",
                             "href=\"kell-dress.png\"", "not a KAV2 profile"})
        EXPECT_TRUE(page.contains(QLatin1String(text))) << text;
    // The page carries no script element.
    EXPECT_FALSE(page.contains(QLatin1String("<script"), Qt::CaseInsensitive));

    // Nothing changed: nothing is rendered again.
    const QDateTime made = Modified(file("out/kell-duty.png"));
    // With every input unchanged, the second run renders nothing. It still ends with status 2
    // because the broken file fails again.
    const ProcessRun second = kav2(roster);
    EXPECT_EQ(second.status, 2);
    EXPECT_TRUE(ProgressLines(second.err).isEmpty()) << second.err.toStdString();
    EXPECT_EQ(Modified(file("out/kell-duty.png")), made);
    // A picture that was left as it was is reported as "kept" rather than "done".
    EXPECT_EQ(CsvRows(file("out/roster.csv"))["kell duty"].value(0), "kept");

    // A member changed after the pictures: only that member's picture is made again.
    QThread::msleep(20);
    // Only Tarek's rank changes. His dress stays skipped, so exactly one duty picture is due, and
    // the count reads "[1/1]".
    WriteAll(file("members/tarek.kav"), Member("Tarek Voss", 1, 5));
    const ProcessRun third = kav2(roster);
    progress = ProgressLines(third.err);
    ASSERT_EQ(progress.size(), 1) << third.err.toStdString();
    EXPECT_TRUE(progress[0].startsWith(QLatin1String("[1/1] Tarek Voss duty "))) << progress[0].toStdString();
    EXPECT_EQ(Modified(file("out/kell-duty.png")), made);
}

TEST_F(Roster, ListedCommandsRunOneByOneMakeTheSamePictures) {
    // A file name a shell would split or end the quote in.
    WriteAll(file("members/Kell O'Hara & co.kav"), Member("Kell O'Hara", 5, 9));
    WriteAll(file("members/tarek.kav"), Member("Tarek Voss", 1, 4));
    const QStringList common{"--roster", "members", "--pieces", "dress,duty", "--profile-dir", "profiles"};

    // --list prints one command per picture to stdout and renders nothing itself, as the missing
    // tarek-duty.png shows.
    const ProcessRun list = kav2(common + QStringList{"--output-dir", "listed", "--list"});
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    const QStringList lines = list.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << list.out.toStdString(); // the pilot has no dress uniform
    EXPECT_FALSE(QFile::exists(file("listed/tarek-duty.png")));
    for (const QString& line : lines) {
        EXPECT_TRUE(line.contains(QLatin1String(" --member "))) << line.toStdString();
        QProcess shell;
        // Running from the root folder shows the commands do not depend on the working folder.
        shell.setWorkingDirectory(QDir::rootPath()); // the commands hold whole paths
        shell.start(QStringLiteral("sh"), {"-c", line});
        ASSERT_TRUE(shell.waitForFinished(300000));
        EXPECT_EQ(shell.exitCode(), 0) << line.toStdString() << shell.readAllStandardError().toStdString();
    }
    // --gallery-only writes the report and page from pictures already present. The pictures made
    // by the commands are reported as "kept".
    const ProcessRun gallery = kav2(common + QStringList{"--output-dir", "listed", "--gallery-only"});
    EXPECT_EQ(gallery.status, 0) << gallery.err.toStdString();
    EXPECT_EQ(CsvRows(file("listed/roster.csv"))["Kell O'Hara & co dress"].value(0), "kept");

    // The pictures made by the listed commands are current for the roster too.
    const ProcessRun again = kav2(common + QStringList{"--output-dir", "listed"});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_TRUE(ProgressLines(again.err).isEmpty()) << again.err.toStdString();

    // A second output folder rendered by the roster itself gives pictures to compare pixel for
    // pixel with the listed ones.
    const ProcessRun roster = kav2(common + QStringList{"--output-dir", "made"});
    EXPECT_EQ(roster.status, 0) << roster.err.toStdString();
    // Output names come from the member file's base name plus "-piece.png", spaces and quote
    // included.
    for (const char* name : {"Kell O'Hara & co-dress.png", "Kell O'Hara & co-duty.png", "tarek-duty.png"}) {
        const QImage listed(file(QStringLiteral("listed/") + name));
        const QImage made(file(QStringLiteral("made/") + name));
        ASSERT_FALSE(listed.isNull()) << name;
        // Both images are converted to one format first, so only their pixels are compared.
        EXPECT_EQ(listed.convertToFormat(QImage::Format_RGB32), made.convertToFormat(QImage::Format_RGB32))
            << name;
    }
}

TEST_F(Roster, AMemberWithAPositionAndNoRankHasNoUniforms) {
    // The main window keeps both uniform buttons disabled without a rank; a click cannot reach them.
    WriteAll(file("members/unranked.kav"), Member("Ila Renn", 5, -1));
    const ProcessRun list =
        kav2({"--roster", "members", "--pieces", "dress,duty", "--output-dir", "out", "--list"});
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    // No command lines are printed, yet the exit status is still 0.
    EXPECT_TRUE(list.out.trimmed().isEmpty()) << list.out.toStdString();
}

TEST_F(Roster, AStopEndsTheRunningRendersAndKeepsTheRest) {
    // A POV-Ray that never finishes.
    QTemporaryDir install;
    // A fake POV-Ray that appends its shell's PID to a file, then becomes a two-minute sleep
    // through exec. The recorded PID is the sleeping process.
    const QString povray = install.filePath("bin/povray");
    WriteAll(povray, "#!/bin/sh\necho $$ >> " + install.filePath("pids").toUtf8() + "\nexec sleep 120\n");
    QFile::setPermissions(povray, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The settings file is replaced rather than edited, so it holds only the POV section pointing
    // at the fake. fromregistry=0 makes the program take `path` as given.
    QFile::remove(program.file("settings/KAV2.ini"));
    WriteAll(program.file("settings/KAV2.ini"),
             "[POV]\r\nfromregistry=0\r\npath=" + povray.toUtf8() + "\r\n");
    for (const char* name : {"a", "b", "c"})
        WriteAll(file(QStringLiteral("members/%1.kav").arg(QLatin1String(name))), Member(name, 5, 9));
    // An old page placed in advance. The check at the end shows it was replaced by a complete one.
    WriteAll(file("out/index.html"), "the page before");

    QProcess process;
    process.setWorkingDirectory(work.path());
    process.start(program.file("kav2"),
                  {"--roster", "members", "--output-dir", "out", "--pieces", "duty", "--jobs", "2"});
    auto povRays = [&] { return ReadAll(install.filePath("pids")).split(u'\n', Qt::SkipEmptyParts); };
    // Polls every 50 ms for up to 60 s, until both job slots have started a render.
    for (int i = 0; i < 1200 && povRays().size() < 2; ++i)
        QThread::msleep(50);
    // With --jobs 2 and three members, exactly two renders start before the stop.
    ASSERT_EQ(povRays().size(), 2); // two at a time
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(60000));
    // 128 plus the signal number is the status the program ends with when stopped, 143 for
    // SIGTERM. waitForFinished alone cannot tell that from a crash.
    EXPECT_EQ(process.exitCode(), 128 + SIGTERM);
    // A recorded PID counts as ended when /proc has no entry for it, or when its cmdline is empty,
    // as it is for a process that has exited but not been reaped.
    for (const QString& pid : povRays())
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1/cmdline").arg(pid.trimmed())) &&
                     !ReadAll(QStringLiteral("/proc/%1/cmdline").arg(pid.trimmed())).isEmpty())
            << "POV-Ray " << pid.toStdString() << " outlived the roster";
    EXPECT_EQ(povRays().size(), 2); // the third was never started
    // Stopped renders leave no picture, not even part of one.
    EXPECT_TRUE(QDir(file("out")).entryList({"*.png"}, QDir::Files).isEmpty());
    // The page tells what happened, written whole.
    EXPECT_TRUE(ReadAll(file("out/index.html")).contains(QLatin1String("</html>")));
    const QMap<QString, QStringList> rows = CsvRows(file("out/roster.csv"));
    // The member that never reached a slot gets its own message. A member whose render was cut off
    // is marked "failed".
    EXPECT_EQ(rows["c duty"].value(1), "not made: the roster was stopped");
    EXPECT_EQ(rows["a duty"].value(0), "failed");
}

namespace {

// The processes whose parent is `parent`.
QList<qint64> ChildProcesses(qint64 parent) {
    // Reads the parent PID of every process in /proc. Only Linux is supported.
    QList<qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        // Entries under /proc that are not numbers, such as "self" or "sys", are filtered out
        // further down.
        const qint64 pid = entry.toLongLong(&isPid);
        const QString stat = ReadAll(QStringLiteral("/proc/%1/stat").arg(entry));
        // "pid (command) state parent ...": the command may hold blanks and parentheses.
        const QStringList fields = stat.mid(stat.lastIndexOf(u')') + 2).split(u' ');
        // The size check also drops entries whose stat could not be read.
        if (isPid && fields.size() > 1 && fields[1].toLongLong() == parent)
            children << pid;
    }
    return children;
}

} // namespace

TEST_F(Roster, ItsRendersEndWhenTheRosterIsKilled) {
    // POV-Ray behind a launcher that notes it, on pictures that take long to render.
    QTemporaryDir install;
    const QString povRayPids = install.filePath("pids");
    // The launcher script notes each POV-Ray's PID, then execs the real one, so the noted PID is
    // the renderer itself.
    UsePovRayScript(program, install.filePath("povray"),
                    "echo $$ >> '" + povRayPids.toUtf8() + "'\nexec /usr/bin/povray \"$@\"\n");
    // Resolution 2000 at quality 9 with anti-aliasing keeps each render running long enough to be
    // killed mid-way.
    WriteAll(file("large/duty.kdu"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n"
                                     "[POV-Ray]\r\nresolution=2000\r\nquality=9\r\nanti-aliasing=1\r\n");
    for (const char* name : {"a", "b"})
        WriteAll(file(QStringLiteral("members/%1.kav").arg(QLatin1String(name))), Member(name, 5, 9));
    // TMPDIR points here, so the test can tell afterwards whether any batch run's private folder
    // was left behind.
    QTemporaryDir temporary; // the batch runs' private folders are made here
    QTemporaryDir runtime;

    QProcess roster;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    // The runtime folder lies outside TMPDIR. Nothing but the batch runs' folders lands in
    // `temporary`, which the emptiness check relies on.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()); // not in TMPDIR
    roster.setProcessEnvironment(environment);
    roster.setWorkingDirectory(work.path());
    roster.start(program.file("kav2"), {"--roster", "members", "--output-dir", "out", "--pieces", "duty",
                                        "--profile-dir", "large", "--jobs", "2"});
    auto povRays = [&] {
        QList<qint64> pids;
        for (const QString& line : ReadAll(povRayPids).split(u'\n', Qt::SkipEmptyParts))
            pids << line.toLongLong();
        return pids;
    };
    // Waits until both job slots have a POV-Ray running.
    ASSERT_TRUE(WaitFor([&] { return povRays().size() == 2; }));
    // The roster's direct children are its batch runs, one per job slot, so two.
    const QList<qint64> batchRuns = ChildProcesses(roster.processId());
    ASSERT_EQ(batchRuns.size(), 2);
    ::kill(static_cast<pid_t>(roster.processId()), SIGKILL);
    ASSERT_TRUE(roster.waitForFinished(10000));

    // Within ten seconds nothing of the roster runs, and nothing of it is left.
    const QList<qint64> all = batchRuns + povRays();
    auto allEnded = [&] { return std::all_of(all.begin(), all.end(), ProcessEnded); };
    // Polls every 50 ms, 200 times, for ten seconds in total.
    for (int i = 0; i < 200 && !allEnded(); ++i)
        QThread::msleep(50);
    for (const qint64 pid : all) {
        EXPECT_TRUE(ProcessEnded(pid)) << ReadAll(QStringLiteral("/proc/%1/cmdline").arg(pid)).toStdString();
        // Kills whatever is still running, so a failing test does not leave renders behind.
        if (!ProcessEnded(pid)) // a failure leaves nothing running
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
    // The batch runs' private folders are removed, and no picture is left in out.
    EXPECT_TRUE(WaitFor([&] { return QDir(temporary.path()).isEmpty(); }));
    EXPECT_TRUE(QDir(file("out")).entryList({"*.png"}, QDir::Files).isEmpty());
}

TEST_F(Roster, MembersByPinAreImportedOnceAndKeptAsProfiles) {
    LoopbackHttpServer server;
    server.useAsRecordService(program.file("settings/KAV2.ini"));
    server.setXml("/kavbackend.xml?record=321",
                  RecordXml({{"name", "Orr"}, {"callsign", "Raven"}, {"position", "7"}, {"rank", "12"}}));
    WriteAll(file("pins.txt"), "# the club\n321\n\n322\n 321\nnot-a-pin\n");

    const ProcessRun list =
        kav2({"--roster", "pins.txt", "--output-dir", "out", "--pieces", "helmet,duty", "--list"});
    EXPECT_EQ(list.status, 2) << list.err.toStdString(); // 322 is not in the database, a line is no PIN
    const QStringList lines = list.out.split(u'\n', Qt::SkipEmptyParts);
    // Two lines: PIN 321 with the helmet and duty pieces. The repeated 321 adds none.
    ASSERT_EQ(lines.size(), 2) << list.out.toStdString();
    // An imported member is kept as a profile under out/members, named "pin-" plus the PIN. The
    // listed commands read that file.
    const QString kept = file("out/members/pin-321.kav");
    EXPECT_TRUE(lines[0].contains("--member " + kept + " --render helmet")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("--output " + file("out/pin-321-helmet.png"))) << lines[0].toStdString();
    EXPECT_TRUE(list.err.contains(QLatin1String("pin-322: "))) << list.err.toStdString();
    EXPECT_TRUE(list.err.contains(QLatin1String("line 6 is not a PIN"))) << list.err.toStdString();
    // The kept profile holds the record's name.
    EXPECT_EQ(IniFile(kept).readString("Name, Position and Rank", "name", ""), "Orr");

    // The same record again leaves the kept profile as it was, so its pictures stay current.
    const QDateTime saved = Modified(kept);
    QThread::msleep(20);
    // Fetching the same record again must not rewrite the file. Its unchanged modification time
    // keeps pictures made from it current.
    EXPECT_EQ(kav2({"--roster", "pins.txt", "--output-dir", "out", "--list"}).status, 2);
    EXPECT_EQ(Modified(kept), saved);
}

TEST_F(Roster, APictureIsMadeAgainWhenWhatItIsMadeFromChanged) {
    WriteAll(file("members/orr.kav"), Member("Orr", 7, 12));
    // The helmet profile names a logo file under the profile folder. That logo counts among the
    // inputs of the helmet picture.
    WriteAll(file("profiles/helmet.khs"),
             SmallProfile("helmet", "$00003000") + "[Decorations]\r\nfile1=logos/badge.png\r\n");
    QDir().mkpath(file("profiles/logos"));
    auto saveLogo = [&](Qt::GlobalColor colour) {
        QImage logo(64, 64, QImage::Format_RGB32);
        logo.fill(colour);
        // The ASSERT ends only this lambda, not the whole test.
        ASSERT_TRUE(logo.save(file("profiles/logos/badge.png")));
    };
    saveLogo(Qt::white);
    // The pieces made by one roster run.
    auto made = [&] {
        const ProcessRun run = kav2({"--roster", "members", "--output-dir", "out", "--pieces", "duty,helmet",
                                     "--profile-dir", "profiles", "--jobs", "2"});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        QStringList pieces;
        for (const QString& line : ProgressLines(run.err))
            pieces << line.section(u' ', -3, -3);
        pieces.sort();
        return pieces;
    };
    // The first run makes both pictures, and the second makes none.
    ASSERT_EQ(made(), QStringList({"duty", "helmet"}));
    EXPECT_EQ(made(), QStringList());

    // The logo the helmet profile names is another picture: the profile itself is as it was.
    saveLogo(Qt::black);
    // Only the logo's contents changed, so only the helmet picture is made again.
    EXPECT_EQ(made(), QStringList({"helmet"}));

    // The member restored from an older copy: different, with an older date than the pictures.
    const QString member = file("members/orr.kav");
    WriteAll(member, Member("Orr Tallis", 7, 12));
    QFile restored(member);
    ASSERT_TRUE(restored.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        restored.setFileTime(QDateTime(QDate(2001, 5, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    restored.close();
    EXPECT_EQ(made(), QStringList({"duty", "helmet"}));

    // The profile folder's duty profile removed: the duty uniform in the default look.
    ASSERT_TRUE(QFile::remove(file("profiles/duty.kdu")));
    // With the folder's duty profile gone, the duty piece falls back to the default look. That
    // changes its inputs, and the picture is made again.
    EXPECT_EQ(made(), QStringList({"duty"}));
    // The default look renders 853 pixels high, not the profile folder's 160.
    EXPECT_EQ(QImage(file("out/orr-duty.png")).height(), 853); // the default picture, not the small one
}

TEST_F(Roster, AProfileFolderFileThatIsNoFileFailsThatPiecesPictures) {
    // No --pieces is given below. The list then holds the case piece, with the other pieces each
    // failing on their entry.
    WriteAll(file("members/orr.kav"), Member("Orr", 7, 12, "[Medals, Ribbons and FCHG]\r\nfchg=1\r\n"));
    WriteAll(file("profiles/case.kmc"), SmallProfile("case", "$00303000"));
    // Each in place of a profile: a FIFO, a link that leads nowhere, a folder.
    ASSERT_TRUE(QFile::remove(file("profiles/duty.kdu")));
    // A FIFO takes the place of the duty profile.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("profiles/duty.kdu")).constData(), 0644), 0);
    // Creates profiles/helmet.khs as a link to profiles/gone.khs, which does not exist.
    ASSERT_TRUE(QFile::link(file("profiles/gone.khs"), file("profiles/helmet.khs")));
    ASSERT_TRUE(QFile::remove(file("profiles/dress.kdr")));
    ASSERT_TRUE(QDir().mkpath(file("profiles/dress.kdr")));
    // Each of these must be refused by name as "is not a file", both when listing and when
    // rendering.
    const char* refused[] = {"duty.kdu", "helmet.khs", "dress.kdr"};
    const QStringList roster{"--roster", "members", "--output-dir", "out", "--profile-dir", "profiles"};

    const ProcessRun list = kav2(roster + QStringList{"--list"});
    EXPECT_EQ(list.status, 2) << list.err.toStdString();
    const QStringList lines = list.out.split(u'\n', Qt::SkipEmptyParts);
    // Only the case profile is a regular file, so only its command is printed.
    ASSERT_EQ(lines.size(), 1) << list.out.toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String("--render case"))) << lines[0].toStdString();

    const ProcessRun run = kav2(roster);
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    const QMap<QString, QStringList> rows = CsvRows(file("out/roster.csv"));
    EXPECT_EQ(rows["orr case"].value(0), "done");
    // The width of 120 shows the case picture used the profile folder's small profile.
    EXPECT_EQ(QImage(file("out/orr-case.png")).width(), 120); // the profile folder's small picture
    for (const char* profile : refused) {
        // "duty.kdu" gives the piece "duty".
        const QString piece = QString::fromLatin1(profile).section(u'.', 0, 0);
        const QString refusal = QStringLiteral("profiles/%1 is not a file").arg(QLatin1String(profile));
        for (const ProcessRun* r : {&list, &run})
            EXPECT_TRUE(r->err.contains(refusal)) << profile << ": " << r->err.toStdString();
        const QStringList row = rows[QStringLiteral("orr ") + piece];
        EXPECT_EQ(row.value(0), "failed") << profile;
        EXPECT_EQ(row.value(1), refusal) << profile;
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("out/orr-%1.png").arg(piece)))) << profile;
    }
}

TEST_F(Roster, GalleryOnlyReadsThePinsKeptProfilesNotTheRecordService) {
    LoopbackHttpServer server;
    importFrom(server);
    WriteAll(file("pins.txt"), "321\n322\n");
    const QStringList roster{"--roster", "pins.txt", "--output-dir",  "out",
                             "--pieces", "duty",     "--profile-dir", "profiles"};
    // The first run imports 321 and makes its picture. 322 fails, which gives status 2.
    const ProcessRun first = kav2(roster);
    EXPECT_EQ(first.status, 2) << first.err.toStdString(); // 322 is not in the database
    ASSERT_TRUE(QFileInfo(file("out/pin-321-duty.png")).isFile()) << first.err.toStdString();

    // The record service is down.
    server.setResponse(RecordPath(321), {500, "down"});
    const qsizetype asked = server.requests().size();
    const ProcessRun gallery = kav2(roster + QStringList{"--gallery-only"});
    EXPECT_EQ(gallery.status, 2) << gallery.err.toStdString(); // 322 still has no profile
    // The request count is unchanged: --gallery-only read the kept profile and asked the server
    // nothing.
    EXPECT_EQ(server.requests().size(), asked);
    const QMap<QString, QStringList> rows = CsvRows(file("out/roster.csv"));
    // The kept profile still gives the row its name, Orr, and its picture file.
    EXPECT_EQ(rows["pin-321 duty"], QStringList({"kept", "", "Orr", "pin-321-duty.png"}));
    EXPECT_EQ(rows["pin-322 duty"].value(0), "failed");
    // 322 was never kept as a profile. Its message starts with "not imported yet".
    EXPECT_TRUE(rows["pin-322 duty"].value(1).startsWith(QLatin1String("not imported yet")))
        << rows["pin-322 duty"].value(1).toStdString();
    const QString page = ReadAll(file("out/index.html"));
    for (const char* text : {"Orr", "href=\"pin-321-duty.png\"", "thumbs/pin-321-duty.png"})
        EXPECT_TRUE(page.contains(QLatin1String(text))) << text;
}

TEST_F(Roster, AStopEndsAnImportWaitingForTheRecordService) {
    LoopbackHttpServer server;
    importFrom(server);
    // 322 would answer at once, so any request for it shows the import went on past the stop.
    server.setXml(RecordPath(322), RecordXml({{"name", "Tarek"}, {"position", "7"}, {"rank", "12"}}));
    LoopbackHttpServer::Response silent;
    silent.neverAnswer = true;
    // PIN 321 is requested but never answered, leaving the import waiting.
    server.setResponse(RecordPath(321), silent);
    WriteAll(file("pins.txt"), "321\n322\n");
    constexpr int FetchTimeoutMs = 15000; // what the import waits for an answer

    // Runs once as a full roster and once with --list. A stop must end the waiting import either
    // way.
    for (const QStringList& action : {QStringList(), QStringList{"--list"}}) {
        // Requests are counted before the start, so the wait below sees this process's request
        // rather than one from the earlier pass.
        const auto waiting = server.requests().count(RecordPath(321));
        QProcess process;
        process.setWorkingDirectory(work.path());
        process.start(program.file("kav2"),
                      QStringList{"--roster", "pins.txt", "--output-dir", "out"} + action);
        ASSERT_TRUE(WaitFor([&] { return server.requests().count(RecordPath(321)) > waiting; }));
        QElapsedTimer clock;
        clock.start();
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        // Allows twice the fetch timeout, so a process that waited out the whole timeout still
        // finishes and is caught by the time check below.
        ASSERT_TRUE(process.waitForFinished(2 * FetchTimeoutMs));
        // A stopped --list prints nothing, so a partial command list cannot be taken for a
        // complete one.
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty()); // no part of a list passes for all of it
        // The stop must take effect well within the fetch timeout, under 10000 ms.
        EXPECT_LT(clock.elapsed(), FetchTimeoutMs * 2 / 3) << action.join(u' ').toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 128 + SIGTERM) << action.join(u' ').toStdString();
        // Members are imported one after another, so the stop during 321 means 322 is never
        // requested.
        EXPECT_FALSE(server.requests().contains(RecordPath(322))); // no member after the stop
    }
}

TEST(PictureInputs, APictureIsCurrentWhenItsNoteHoldsWhatItIsMadeFromNow) {
    // Two distinct SHA-256 digests used as input notes. `now` stands for the inputs at check time,
    // `before` for older ones.
    const QByteArray now = QCryptographicHash::hash("now", QCryptographicHash::Sha256);
    const QByteArray before = QCryptographicHash::hash("before", QCryptographicHash::Sha256);
    // The listing note is dated a minute back. Each picture's time is set relative to it.
    const QDateTime listedAt = QDateTime::currentDateTime().addSecs(-60);
    const struct {
        const char* what;
        std::optional<QByteArray> made;   // the note of the picture made by the roster
        std::optional<QByteArray> listed; // the note of a command --list printed, at listedAt
        // The picture's modification time, counted in seconds after listedAt. A negative value
        // dates the picture before the listing.
        int pictureAfterListing;          // seconds
        bool current;
    } cases[] = {
        {"no note", {}, {}, 10, false},
        {"made from these inputs", now, {}, 10, true},
        {"made from other inputs", before, {}, 10, false},
        {"made by the listed command", {}, now, 10, true},
        {"made again by the listed command", before, now, 10, true},
        {"made before the command was listed", {}, now, -10, false},
        {"listed with other inputs", {}, before, 10, false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString picture = dir.filePath("kell-duty.png");
        WriteAll(picture, "a picture");
        auto setTime = [](const QString& path, const QDateTime& time) {
            QFile file(path);
            return file.open(QIODevice::ReadWrite) &&
                   file.setFileTime(time, QFileDevice::FileModificationTime);
        };
        // A note made by the roster is checked against `now` directly.
        if (c.made)
            ASSERT_TRUE(RecordPictureInputs(picture, *c.made)) << c.what;
        if (c.listed) {
            ASSERT_TRUE(RecordListedInputs(picture, *c.listed)) << c.what;
            // The listing note sits under .kav2 beside the picture, named after it with ".listed".
            // Its time is set so the picture's time can be compared with it.
            ASSERT_TRUE(setTime(dir.filePath(".kav2/kell-duty.png.listed"), listedAt)) << c.what;
        }
        // Set last, after the notes were written.
        ASSERT_TRUE(setTime(picture, listedAt.addSecs(c.pictureAfterListing))) << c.what;
        // A listed note counts only when it matches `now` and the picture is newer than the
        // listing note.
        EXPECT_EQ(PictureIsCurrent(picture, now), c.current) << c.what;
        // A picture found current by its listed command keeps that without the listing.
        QFile::remove(dir.filePath(".kav2/kell-duty.png.listed"));
        // The verdict is the same once the listing note is gone, so a second check does not depend
        // on that file staying.
        EXPECT_EQ(PictureIsCurrent(picture, now), c.current) << c.what;
        QFile::remove(picture);
        // Without the picture file, no note makes it current.
        EXPECT_FALSE(PictureIsCurrent(picture, now)) << c.what;
    }
}

TEST(RosterArguments, WrongArgumentsAreRefused) {
    // The temporary folder is an existing SOURCE. "/none" under it gives paths that do not exist.
    QTemporaryDir dir;
    const QString source = dir.path();
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"--roster", source}, "--output-dir is needed"},
        {{"--output-dir", "o", "--roster"}, "--roster needs SOURCE"},
        {{"--roster", source + "/none", "--output-dir", "o"}, "no such file or folder"},
        {{"--roster", source, "--output-dir", "o", "--pieces", "dress,cape"}, "not \"cape\""},
        {{"--roster", source, "--output-dir", "o", "--jobs", "0"}, "--jobs needs a whole number"},
        {{"--roster", source, "--output-dir", "o", "--list", "--gallery-only"}, "cannot be used together"},
        {{"--roster", source, "--output-dir", "o", "--render", "duty"}, "unknown argument \"--render\""},
        {{"--roster", source, "--output-dir", "o", "--profile-dir", source + "/none"}, "no such folder"},
    };
    for (const auto& c : cases) {
        const RosterArguments parsed = ParseRosterArguments(c.arguments);
        // Each case checks only that the error contains its phrase. The full wording may differ.
        EXPECT_TRUE(parsed.error.contains(QLatin1String(c.error)))
            << c.arguments.join(u' ').toStdString() << ": " << parsed.error.toStdString();
    }
    const RosterArguments good =
        ParseRosterArguments({"--roster=" + source, "--output-dir", "o", "--pieces", "helmet,duty"});
    EXPECT_TRUE(good.error.isEmpty()) << good.error.toStdString();
    ASSERT_EQ(good.options.pieces.size(), 2);
    EXPECT_STREQ(good.options.pieces[0]->name, "helmet");
    // Without --jobs, the count is DefaultRosterJobs.
    EXPECT_EQ(good.options.jobs, DefaultRosterJobs);
}

TEST_F(Roster, ASharedHelmetLookKeepsEachMembersCallsign) {
    // The club's look was saved from Thale's helmet: a gold shell, and Thale on the nametag.
    WriteAll(file("profiles/helmet.khs"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=helmet\r\n"
                                          "[Colours]\r\nmain=$0000C0FF\r\n[Nametag]\r\ntext=THALE\r\n"
                                          "[POV-Ray]\r\nresolution=120\r\nquality=2\r\nanti-aliasing=0\r\n");
    const struct {
        const char* file;
        int position, rank;
        const char* callsign;
    } members[] = {{"kell", 5, 9, "Kell"}, {"orr", 7, 12, "Raven"}, {"ivo", 4, 9, "Wren"}};
    for (const auto& m : members)
        WriteAll(file(QStringLiteral("members/%1.kav").arg(QLatin1String(m.file))),
                 Member(m.file, m.position, m.rank, QByteArray("callsign=") + m.callsign + "\r\n"));
    // The real POV-Ray behind a launcher that keeps a copy of the scene and the nametag it is given.
    const QString realPovRay = QStandardPaths::findExecutable(QStringLiteral("povray"));
    // Needs a real POV-Ray to render, so the test is skipped when none is on PATH.
    if (realPovRay.isEmpty())
        GTEST_SKIP() << "POV-Ray is not installed";
    QTemporaryDir install;
    const QString launcher = install.filePath("bin/povray");
    // The launcher copies helmet.pov and helmet/nametag.gif from POV-Ray's working folder, named
    // by its PID, then execs the real POV-Ray. Since $$ is the shell's PID and exec keeps it, each
    // render leaves its own pair of copies.
    WriteAll(launcher, "#!/bin/sh\ncp helmet.pov " + install.filePath("$$.pov").toUtf8() +
                           "\ncp helmet/nametag.gif " + install.filePath("$$.gif").toUtf8() + "\nexec " +
                           realPovRay.toUtf8() + " \"$@\"\n");
    QFile::setPermissions(launcher, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::remove(program.file("settings/KAV2.ini"));
    WriteAll(program.file("settings/KAV2.ini"),
             "[POV]\r\nfromregistry=0\r\npath=" + launcher.toUtf8() + "\r\n");

    const ProcessRun run = kav2(
        {"--roster", "members", "--output-dir", "out", "--pieces", "helmet", "--profile-dir", "profiles"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Width 120 shows each helmet used the profile folder's small settings.
    for (const auto& m : members)
        EXPECT_EQ(QImage(file(QStringLiteral("out/%1-helmet.png").arg(QLatin1String(m.file)))).width(), 120)
            << m.file;

    // Each scene's helmet carries its member's callsign and the club's gold shell.
    static const QRegularExpression title(QStringLiteral(R"(Pilot Helmet of \S+ (\S+))"));
    QStringList callsigns;
    QList<QImage> nametags;
    for (const QString& scene : QDir(install.path()).entryList({"*.pov"}, QDir::Files)) {
        const QString text = ReadAll(install.filePath(scene));
        callsigns << title.match(text).captured(1);
        // Every scene is expected to hold this colour triple from the shared profile's main
        // colour.
        EXPECT_TRUE(text.contains(QLatin1String("1, 0.752, 0"))) << scene.toStdString() << ": not gold";
        nametags << QImage(install.filePath(QFileInfo(scene).completeBaseName() + ".gif"))
                        .convertToFormat(QImage::Format_RGB32);
    }
    callsigns.sort();
    // Sorted, the three captures must read KELL RAVEN WREN, so THALE appears in none of them.
    EXPECT_EQ(callsigns.join(u' ').toStdString(), "KELL RAVEN WREN");
    // The nametag pictures POV-Ray read differ from each other: each is painted with its own name.
    ASSERT_EQ(nametags.size(), 3);
    // Comparing each nametag with the next, wrapping around, covers all three pairs, so every
    // nametag differs from the others.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(nametags[i].isNull());
        EXPECT_TRUE(nametags[i] != nametags[(i + 1) % 3]);
    }
}
