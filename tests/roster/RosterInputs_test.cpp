// What a roster takes in and prints about names it did not choose: member folders and PIN lists that
// are not what they seem, file names made to run commands or split lines, and the report's table and
// progress lines seen by a spreadsheet and a terminal.

#include "roster/RosterReport.h"
#include "roster/RosterTable.h"
#include "shell/DatabaseImportRecords.h"
#include "support/LoopbackHttpServer.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a minimal profile with CRLF line ends, a fixed position and rank, and the given name
// written as raw bytes, so a test can put any bytes into the name.
QByteArray Member(const QByteArray& name) {
    return "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n[Name, Position and Rank]\r\nposition=5\r\n"
           "rank=9\r\nname=" +
           name + "\r\n";
}

// A file whose name is given as bytes, as any program may make it whatever this system's encoding.
void WriteRawName(const QString& folder, const QByteArray& name, const QByteArray& bytes) {
    // mkpath also makes any missing parent folders and succeeds when the folder already exists.
    QDir().mkpath(folder);
    // The name is appended as raw bytes, so a sequence that is invalid in the local encoding
    // reaches the file system as it stands.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed ASSERT in a void helper only returns from the helper. The failure is still
    // recorded, and the calling test goes on.
    ASSERT_GE(fd, 0) << path.toStdString();
    ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
    ::close(fd);
}

// A control character other than the line end in text a terminal shows.
bool HoldsRawControl(const QString& text) {
    // Flags C0 controls below 0x20 and the range 0x7f to 0x9f, which holds DEL and the C1
    // controls. A newline is allowed because the output is read line by line. A tab counts as a
    // control.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c != u'\n' && (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f));
    });
}

// Each test gets a fresh ScratchProgramDir holding kav2 and a fresh temporary folder, which is the
// working directory of every run. So relative paths such as members and out resolve inside that
// folder.
class RosterInputs : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp stops the test before its body runs.
        ASSERT_TRUE(program.addExecutable());
    }

    QString file(const QString& relative) const { return work.filePath(relative); }

    // Every run must end by itself within a minute: an input it waits on forever fails the test.
    ProcessRun kav2(const QStringList& arguments) {
        return RunWithoutDisplay(program.file("kav2"), arguments, work.path(), 60000);
    }

    ScratchProgramDir program;
    QTemporaryDir work;
};

// The rows of roster.csv by member: the name, the status and the message, as a spreadsheet reads them.
QMap<QString, QStringList> CsvByMember(const QString& path) {
    QMap<QString, QStringList> rows;
    const QList<QStringList> csv = ParseCsv(ReadAll(path));
    // Row 0 is the header and is skipped, and rows without exactly seven fields are dropped.
    // QMap::insert replaces an earlier row, so a member with several pieces keeps only its last
    // row.
    for (qsizetype i = 1; i < csv.size(); ++i)
        if (csv[i].size() == 7)
            rows.insert(csv[i][0], {csv[i][1], csv[i][3], csv[i][6]});
    return rows;
}

} // namespace

TEST_F(RosterInputs, ListedCommandsReadBackAsTheirOwnWordsInParallelAndTheShell) {
    // Names made to run a command, in the stem and after an inner dot; those with a control character
    // are refused, the others listed quoted.
    const QStringList listed{
        "it's $(touch PWNED) `touch PWNED`; touch PWNED & *",
        "M\u00fcller {} \\ \"q\" | > < ~ #x",
        "kell.$(touch PWNED);x `touch PWNED`",
        "tarek.;touch PWNED;'",
    };
    // Each refused name holds a C0 control or DEL. In the fifth, the newline comes after an inner
    // dot, so the check must cover the whole name, not just the part before the first dot.
    const QStringList refused{"x\ntouch PWNED #", "cr\rtouch PWNED",    "tab\there",
                              "esc\x1b[31mred",   "ext.x\ntouch PWNED", "del\x7f"};
    // Names starting with t get an upper-case extension, which checks that the extension is
    // matched without regard to case.
    for (const QString& base : listed)
        WriteAll(file("members/" + base + (base.startsWith(u't') ? ".KAV" : ".kav")), Member("Kell"));
    for (const QString& base : refused)
        WriteAll(file("members/" + base + ".kav"), Member("Kell"));
    // The look and output folder names also hold quotes, a command substitution and backticks, so
    // every path in a listed command must come through intact as well.
    const QString looks = file("looks 'q' $(touch PWNED)");
    const QString out = file("out $(touch PWNED) `x` 'y'");
    WriteAll(looks + "/duty.kdu", "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n");

    const ProcessRun list = kav2(
        {"--roster", "members", "--output-dir", out, "--pieces", "duty", "--profile-dir", looks, "--list"});
    // Status 2 comes from the refused names; the accepted ones are still listed on standard
    // output.
    EXPECT_EQ(list.status, 2) << list.err.toStdString();
    EXPECT_FALSE(HoldsRawControl(list.err)) << list.err.toStdString();
    // One message for each refused name.
    EXPECT_EQ(list.err.count(QLatin1String("holds a control character")), refused.size())
        << list.err.toStdString();
    // The escape byte is shown as the four characters \x1b rather than sent raw to the terminal.
    EXPECT_TRUE(list.err.contains(QLatin1String("esc\\x1b[31mred.kav"))) << list.err.toStdString();
    const QStringList lines = list.out.split(u'\n', Qt::SkipEmptyParts);
    // Exactly one line for each accepted name, so no name splits a command over two lines.
    ASSERT_EQ(lines.size(), listed.size()) << list.out.toStdString();

    // What each command should hand the program, word for word.
    QSet<QStringList> meant;
    for (const QString& base : listed) {
        const QString profile = file("members/" + base + (base.startsWith(u't') ? ".KAV" : ".kav"));
        // The picture is named after the whole name before the profile extension, inner dots
        // included, followed by -duty.png.
        meant.insert({"--member", profile, "--render", "duty", "--profile", QDir(looks).filePath("duty.kdu"),
                      "--output", QDir(out).filePath(base + "-duty.png")});
    }

    // The listed program becomes one that only writes down its arguments, one file a run.
    QTemporaryDir records;
    // The executable is replaced by a shell script at the same path, so the listed commands, which
    // name that path, run the script.
    QFile::remove(program.file("kav2"));
    // Each argument is appended to a fresh mktemp file, followed by a NUL. Arguments holding
    // spaces, quotes or newlines thus come back split exactly as the shell passed them.
    WriteAll(program.file("kav2"), "#!/bin/sh\nf=$(mktemp " + records.filePath("run.XXXXXX").toUtf8() +
                                       ")\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$f\"; done\n");
    // Read, write and execute for the owner only; without execute the listed commands could not
    // run it.
    QFile::setPermissions(program.file("kav2"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Reads and then deletes every record, so each call returns only the runs made since the
    // previous call.
    auto recorded = [&records] {
        QList<QStringList> runs;
        for (const QString& name : QDir(records.path()).entryList(QDir::Files)) {
            QFile run(records.filePath(name));
            EXPECT_TRUE(run.open(QIODevice::ReadOnly));
            QStringList arguments;
            for (const QByteArray& argument : run.readAll().split('\0'))
                arguments << QString::fromUtf8(argument);
            // Splitting on NUL leaves an empty piece after the final terminator. A run with no
            // arguments therefore gives an empty list.
            arguments.removeLast(); // after the last NUL
            runs << arguments;
            run.remove();
        }
        return runs;
    };
    QTemporaryDir sandbox; // where the commands run: a PWNED would land here
    // Searches the sandbox and the working folder, including subfolders and hidden files, for a
    // file named exactly PWNED.
    auto noCommandRan = [&] {
        for (const QString& folder : {sandbox.path(), work.path()})
            for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                 it.hasNext();)
                if (it.next().contains(QLatin1String("PWNED")) &&
                    QFileInfo(it.filePath()).fileName() == "PWNED")
                    return false;
        return true;
    };

    // GNU parallel runs every line as one command.
    WriteAll(sandbox.filePath("list"), list.out.toUtf8());
    QProcess parallel;
    parallel.setWorkingDirectory(sandbox.path());
    parallel.setStandardInputFile(sandbox.filePath("list"));
    // parallel reads one command per line from standard input, and -j1 runs them one after
    // another.
    parallel.start(QStringLiteral("parallel"), {"-j1"});
    ASSERT_TRUE(parallel.waitForFinished(60000));
    // Exit code 0 means every listed line ran as a valid command.
    EXPECT_EQ(parallel.exitCode(), 0) << parallel.readAllStandardError().toStdString();
    QList<QStringList> runs = recorded();
    EXPECT_EQ(runs.size(), listed.size());
    // The runs are compared as sets because the random record names from mktemp do not follow the
    // order of the runs.
    EXPECT_EQ(QSet<QStringList>(runs.begin(), runs.end()), meant);
    EXPECT_TRUE(noCommandRan());

    // A POSIX shell, a line at a time.
    for (const QString& line : lines) {
        QProcess shell;
        shell.setWorkingDirectory(sandbox.path());
        // sh -c gets each line as one script, just as if it were pasted into a shell.
        shell.start(QStringLiteral("sh"), {"-c", line});
        ASSERT_TRUE(shell.waitForFinished(60000));
        EXPECT_EQ(shell.exitCode(), 0) << line.toStdString();
    }
    runs = recorded();
    EXPECT_EQ(runs.size(), listed.size());
    EXPECT_EQ(QSet<QStringList>(runs.begin(), runs.end()), meant);
    EXPECT_TRUE(noCommandRan());
}

TEST_F(RosterInputs, AControlCharacterInAPathOfEveryCommandListsNone) {
    WriteAll(file("members/kell.kav"), Member("Kell"));
    // A look folder whose name holds a tab.
    QDir(work.path()).mkpath(QStringLiteral("looks\tx"));
    const QString installed = file("kav\r2"); // the program installed in a folder with a CR
    // A second installation, so that kav2 itself runs from a path holding a CR.
    ASSERT_TRUE(CopyFolder(program.path(), installed));
    const struct {
        QString executable;
        QStringList arguments;
        const char* what;
    } cases[] = {
        {program.file("kav2"), {"--output-dir", "out\nx"}, "--output-dir"},
        {program.file("kav2"), {"--output-dir", "out", "--profile-dir", "looks\tx"}, "--profile-dir"},
        {installed + "/kav2", {"--output-dir", "out"}, "the program's path"},
    };
    for (const auto& c : cases) {
        const ProcessRun list = RunWithoutDisplay(
            c.executable, QStringList{"--roster", "members", "--pieces", "duty", "--list"} + c.arguments,
            work.path(), 60000);
        EXPECT_EQ(list.status, 2) << list.err.toStdString();
        // The whole listing is refused: not even kell, whose own name is plain, is listed, because
        // its command would carry the bad path.
        EXPECT_TRUE(list.out.isEmpty()) << list.out.toStdString();
        // The message names the path at fault, such as "--output-dir (" followed by the escaped
        // value.
        EXPECT_TRUE(list.err.contains(QLatin1String(c.what) + QLatin1String(" (")) &&
                    list.err.contains(QLatin1String("holds a control character")))
            << list.err.toStdString();
        EXPECT_FALSE(HoldsRawControl(list.err)) << list.err.toStdString();
    }
}

TEST_F(RosterInputs, ASourceThatIsNoFolderOfProfilesNorAListOfPinsIsRefused) {
    // A reader opening this FIFO would wait for a writer that never comes. Here it must be
    // reported as not a file, and the one-minute limit of kav2 turns a hang into a failure.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("pins.fifo")).constData(), 0600), 0);
    // Five MiB of newlines, which must be reported as too large.
    WriteAll(file("big.txt"), QByteArray(5 * 1024 * 1024, '\n'));
    WriteAll(file("kell.kav"), Member("Kell"));
    WriteAll(file("club.txt"), Member("Kell")); // a profile by its content
    // Only comments and blank lines: a list file that holds no PINs.
    WriteAll(file("comments.txt"), "# the club\n\n# nobody yet\n");
    QDir(work.path()).mkpath(QStringLiteral("empty"));
    // A folder that holds a file but no profile.
    WriteAll(file("empty/readme.txt"), "not a profile");
    const struct {
        QString source;
        QString error;
    } cases[] = {
        {file("pins.fifo"), file("pins.fifo") + " is not a file"},
        {"/dev/zero", "/dev/zero is not a file"},
        {file("big.txt"), file("big.txt") + " is too large"},
        {file("kell.kav"), file("kell.kav") + " is a member profile"},
        {file("club.txt"), file("club.txt") + " is a member profile"},
        {file("comments.txt"), file("comments.txt") + " holds no PINs"},
        {file("empty"), file("empty") + " holds no member profiles"},
    };
    for (const auto& c : cases) {
        const ProcessRun run = kav2({"--roster", c.source, "--output-dir", "out", "--list"});
        EXPECT_EQ(run.status, 2) << c.source.toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.error)) << c.source.toStdString() << ": " << run.err.toStdString();
        // Nothing is listed when the source itself is refused.
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(RosterInputs, AKeptProfileThatIsAFifoFailsItsMember) {
    // A loopback HTTP server answers record requests, and useAsRecordService points the program's
    // settings file at it.
    LoopbackHttpServer server;
    server.useAsRecordService(program.file("settings/KAV2.ini"));
    // The server has a record for both PINs.
    for (const char* pin : {"321", "322"})
        server.setXml(QStringLiteral("/kavbackend.xml?record=") + pin,
                      RecordXml({{"name", "Orr"}, {"callsign", "Raven"}, {"position", "7"}, {"rank", "12"}}));
    WriteAll(file("pins.txt"), "321\n322\n");
    QDir(work.path()).mkpath(QStringLiteral("out/members"));
    // A FIFO sits where the profile for PIN 321 goes under out/members.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("out/members/pin-321.kav")).constData(), 0600), 0);

    const ProcessRun list =
        kav2({"--roster", "pins.txt", "--output-dir", "out", "--pieces", "duty", "--list"});
    EXPECT_EQ(list.status, 2) << list.err.toStdString();
    EXPECT_TRUE(list.err.contains("pin-321: " + file("out/members/pin-321.kav") + " is not a file"))
        << list.err.toStdString();
    EXPECT_EQ(list.out.count(QLatin1String("--member")), 1) << list.out.toStdString(); // 322 still listed
    EXPECT_TRUE(list.out.contains(QLatin1String("pin-322.kav"))) << list.out.toStdString();
}

TEST_F(RosterInputs, EveryProfileInTheFolderIsAMemberAndNoTwoShareAPicture) {
    const QByteArray profile = Member("Kell");
    WriteAll(file("members/ok.kav"), profile);
    WriteRawName(file("members"), "M\xfcller.kav", profile); // Latin-1 on a UTF-8 system
    // The folder's own removal cannot name it.
    const struct Remove {
        QByteArray path;
        // Runs when the test body returns, after both runs, and removes the file by its byte path.
        ~Remove() { ::unlink(path.constData()); }
    } removeLatin1{QFile::encodeName(file("members")) + "/M\xfcller.kav"};
    // A dangling link: gone.kav points at members/gone, which does not exist.
    ASSERT_TRUE(QFile::link(file("members/gone"), file("members/gone.kav")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("members/pipe.kav")).constData(), 0600), 0);
    QDir(work.path()).mkpath(QStringLiteral("members/folder.kav"));
    // kell.kav and kell.KAV share the exact stem, while Tarek.kav and tarek.Kav differ only in
    // case. Both pairs are refused, so picture names are compared without regard to case.
    WriteAll(file("members/kell.kav"), profile);
    WriteAll(file("members/kell.KAV"), profile);
    WriteAll(file("members/Tarek.kav"), profile);
    WriteAll(file("members/tarek.Kav"), profile);
    const ProcessRun list =
        kav2({"--roster", "members", "--output-dir", "out", "--pieces", "duty", "--list"});
    EXPECT_EQ(list.status, 2) << list.err.toStdString();
    const QStringList lines = list.out.split(u'\n', Qt::SkipEmptyParts);
    // ok.kav is the only member left to list.
    ASSERT_EQ(lines.size(), 1) << list.out.toStdString();
    // The trailing space checks that the path ends at ok.kav.
    EXPECT_TRUE(lines[0].contains(QLatin1String("/members/ok.kav "))) << lines[0].toStdString();
    const QString members = file("members");
    // Each refused file is reported with its stem, its full path and its reason. The invalid
    // Latin-1 byte is shown escaped as \xfc.
    for (const QString& reason :
         {"M\\xfcller: " + members + "/M\\xfcller.kav: the file name is not valid in this system's encoding",
          "gone: " + members + "/gone.kav: the link leads to no file",
          "pipe: " + members + "/pipe.kav is not a file", "folder: " + members + "/folder.kav is not a file",
          "kell: " + members +
              "/kell.kav: its pictures (kell-PIECE.png) would have the same names as those of kell.KAV",
          "kell: " + members +
              "/kell.KAV: its pictures (kell-PIECE.png) would have the same names as those of kell.kav",
          "Tarek: " + members +
              "/Tarek.kav: its pictures (Tarek-PIECE.png) would have the same names as those of tarek.Kav",
          "tarek: " + members +
              "/tarek.Kav: its pictures (tarek-PIECE.png) would have the same names as those of Tarek.kav"})
        EXPECT_TRUE(list.err.contains(reason)) << reason.toStdString() << "\n" << list.err.toStdString();

    // Pictures a run by another machine left: a gallery of them must show each member's own. The
    // table names each member, failed with its reason; the colliding members show no picture.
    for (const char* name : {"ok-duty.png", "kell-duty.png", "Tarek-duty.png"}) {
        QImage picture(30, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(file(QStringLiteral("out/") + name)));
    }
    const ProcessRun gallery =
        kav2({"--roster", "members", "--output-dir", "out", "--pieces", "duty", "--gallery-only"});
    EXPECT_EQ(gallery.status, 2) << gallery.err.toStdString();
    // Nine members: the eight refused files plus ok. Only ok's picture counts as kept.
    EXPECT_TRUE(gallery.err.contains(
        QLatin1String("Roster: 9 members, 9 pictures: 0 done, 1 kept, 0 skipped, 8 failed")))
        << gallery.err.toStdString();
    const QMap<QString, QStringList> rows = CsvByMember(file("out/roster.csv"));
    // Keyed by stem, so kell.kav and kell.KAV share one key, leaving eight keys for nine members.
    // QMap sorts the keys, with upper case before lower.
    EXPECT_EQ(rows.keys(),
              QStringList({"M\\xfcller", "Tarek", "folder", "gone", "kell", "ok", "pipe", "tarek"}));
    for (const QString& base : rows.keys())
        EXPECT_EQ(rows[base].value(1), base == "ok" ? "kept" : "failed") << base.toStdString();
    EXPECT_TRUE(rows["kell"].value(2).contains(QLatin1String("would have the same names")));
    const QString page = ReadAll(file("out/index.html"));
    EXPECT_TRUE(page.contains(QLatin1String("src=\"thumbs/ok-duty.png\"")));
    // kell-duty.png is in out, but it belongs to colliding members, so the page must not show it
    // for either.
    EXPECT_FALSE(page.contains(QLatin1String("kell-duty.png")));
    EXPECT_FALSE(page.contains(QLatin1String("Tarek-duty.png")));
}

TEST_F(RosterInputs, TheTableHoldsNoFormulaAndTheTerminalNoControlCharacter) {
    // A file name and member names a spreadsheet would run, and a name that would retitle a terminal.
    const struct {
        QString base;
        QByteArray name;
    } members[] = {{"=HYPERLINK(\"http:\",\"x\")", "+SUM(A1)"},
                   {"@cmd", "-2+3"},
                   {"tab", "Tab\there"},
                   {"esc", "Kell \x1b]0;PWNED\x07 Arden"}};
    for (const auto& m : members)
        WriteAll(file("members/" + m.base + ".kav"), Member(m.name));
    // A POV-Ray that fails at once: every picture's progress line names its member.
    const QString povray = file("bin/povray");
    // The script prints one parse error and exits with 1, so every picture fails at once.
    WriteAll(povray, "#!/bin/sh\necho 'Parse Error: no scene' >&2\nexit 1\n");
    QFile::setPermissions(povray, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The old settings file is removed, and a new one is written whose [POV] path is the failing
    // script.
    QFile::remove(program.file("settings/KAV2.ini"));
    WriteAll(program.file("settings/KAV2.ini"),
             "[POV]\r\nfromregistry=0\r\npath=" + povray.toUtf8() + "\r\n");

    const ProcessRun run =
        kav2({"--roster", "members", "--output-dir", "out", "--pieces", "duty", "--jobs", "1"});
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    EXPECT_FALSE(HoldsRawControl(run.err)) << run.err.toStdString();
    // The escape and bell bytes in the name are shown as \x1b and \x07.
    EXPECT_TRUE(run.err.contains(QLatin1String("] Kell \\x1b]0;PWNED\\x07 Arden duty failed")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("] Tab\\there duty failed"))) << run.err.toStdString();

    const QList<QStringList> csv = ParseCsv(ReadAll(file("out/roster.csv")));
    // A header plus one row for each of the four members, since there is one piece.
    ASSERT_EQ(csv.size(), 5);
    QStringList cells;
    for (const QStringList& row : csv.mid(1))
        cells << row;
    // No cell may begin with =, +, -, @, tab or CR, which a spreadsheet could read as a formula or
    // a control.
    for (const QString& cell : cells)
        EXPECT_TRUE(cell.isEmpty() || !QStringLiteral("=+-@\t\r").contains(cell.front()))
            << cell.toStdString();
    // Such text is kept, behind a leading apostrophe.
    for (const char* shown : {"'=HYPERLINK(\"http:\",\"x\")", "'+SUM(A1)", "'@cmd", "'-2+3"})
        EXPECT_TRUE(cells.contains(QString::fromUtf8(shown))) << shown;
}

TEST_F(RosterInputs, AThumbnailThatCannotBeWrittenLeavesThePictureShown) {
    WriteAll(file("members/kell.kav"), Member("Kell"));
    QDir(work.path()).mkpath(QStringLiteral("out/thumbs"));
    QImage picture(30, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(file("out/kell-duty.png")));
    // ImmutableFile makes the thumbs folder immutable so no thumbnail can be written into it;
    // made() reports whether that worked.
    const ImmutableFile stuck(file("out/thumbs"));
    if (!stuck.made())
        GTEST_SKIP() << "chattr +i does not work on this file system";

    const ProcessRun run =
        kav2({"--roster", "members", "--output-dir", "out", "--pieces", "duty", "--gallery-only"});
    // Status 0: a thumbnail that cannot be written is only a warning.
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("warning: Unable to write to " + file("out/thumbs/kell-duty.png")))
        << run.err.toStdString();
    EXPECT_TRUE(
        run.err.contains(QLatin1String("Roster: 1 member, 1 picture: 0 done, 1 kept, 0 skipped, 0 failed")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Gallery: " + file("out/index.html"))) << run.err.toStdString();
    EXPECT_EQ(CsvByMember(file("out/roster.csv"))["kell"].value(1), "kept");
    // The page shows the picture itself.
    EXPECT_TRUE(ReadAll(file("out/index.html")).contains(QLatin1String("<img src=\"kell-duty.png\"")));
}

TEST_F(RosterInputs, OnAFullDiskThePicturesCountAsTheyAreAndNoGalleryIsNamed) {
    SmallDisk disk;
    if (!disk.ready())
        GTEST_SKIP() << disk.skipReason().toStdString();
    WriteAll(file("members/kell.kav"), Member("Kell"));
    const QString out = disk.file("out");
    QDir().mkpath(out + "/thumbs");
    QImage picture(30, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(out + "/kell-duty.png"));
    // The fill leaves no free space, so every later write to that disk fails.
    disk.fill();

    const ProcessRun run =
        kav2({"--roster", "members", "--output-dir", out, "--pieces", "duty", "--gallery-only"});
    EXPECT_EQ(run.status, 2) << run.err.toStdString(); // the page and the table could not be written
    EXPECT_TRUE(run.err.contains("warning: Unable to write to " + out + "/thumbs/kell-duty.png"))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Unable to write to " + out + "/index.html")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("1 picture: 0 done, 1 kept, 0 skipped, 0 failed")))
        << run.err.toStdString();
    // With index.html unwritten, the line that names the gallery is left out.
    EXPECT_FALSE(run.err.contains(QLatin1String("Gallery:"))) << run.err.toStdString();
}

TEST_F(RosterInputs, NoGalleryIsNamedWhenThePageWasNotWritten) {
    WriteAll(file("members/kell.kav"), Member("Kell"));
    QDir(work.path()).mkpath(QStringLiteral("out/index.html")); // a folder where the page goes
    const ProcessRun run =
        kav2({"--roster", "members", "--output-dir", "out", "--pieces", "duty", "--gallery-only"});
    EXPECT_EQ(run.status, 2) << run.err.toStdString();
    // A folder where the page goes is reported as not a file.
    EXPECT_TRUE(run.err.contains(file("out/index.html") + " is not a file")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QLatin1String("Gallery:"))) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(file("out/roster.csv")).isFile()); // the table is still written
}

TEST(RosterCsv, NoCellReadsAsAFormula) {
    roster::MemberEntry member;
    member.base = QStringLiteral("=1+2");
    member.name = QStringLiteral("\tTab");
    roster::PictureRow row;
    row.piece = FindPiece(QStringLiteral("duty"));
    row.status = roster::PictureStatus::Failed;
    row.picture = QStringLiteral("@x-duty.png");
    row.message = QStringLiteral("\rline, -1");
    member.pictures << row;
    const QList<QStringList> csv = ParseCsv(roster::RosterCsv({member}));
    ASSERT_EQ(csv.size(), 2);
    // Each cell whose first character is one of those is given a leading apostrophe. The empty
    // sixth field stays empty, and the comma in the message stays inside its one field.
    EXPECT_EQ(csv[1], QStringList({"'=1+2", "'\tTab", "duty", "failed", "'@x-duty.png", "", "'\rline, -1"}));
}

TEST(RosterArgumentsGivenTwice, NameTheOptionGivenTwice) {
    QTemporaryDir dir;
    for (const char* option : {"--list", "--gallery-only"}) {
        const roster::RosterArguments parsed =
            roster::ParseRosterArguments({"--roster", dir.path(), "--output-dir", "o", option, option});
        // A repeated flag is refused, with the flag named in the error.
        EXPECT_EQ(parsed.error, QLatin1String(option) + QLatin1String(" is given twice"));
    }
}
