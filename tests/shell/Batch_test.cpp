/*
 * Runs the built program as a child process without a display and checks its command-line batch
 * mode: exit status, standard output, standard error and the files it leaves. The fixture builds
 * one scratch program folder per suite, holding a copy of the executable and a fleet settings
 * file, and deletes it after the last test, so every test shares that folder and any files earlier
 * tests wrote into it. Exit status 1 goes with usage errors, 2 with a failed read, write or
 * import, and 0 with success, warnings included. The PIN import test serves its records from a
 * loopback HTTP server.
 */
#include "DatabaseImportRecords.h"
#include "MemberProfileWindowFixture.h"

#include "platform/IniFile.h"
#include "platform/ProgramPaths.h"
#include "shell/MemberProfile.h"
#include "support/LoopbackHttpServer.h"
#include "support/SmallDisk.h"

#include <QFileInfo>
#include <QProcess>
#include <sys/stat.h>

// The program run as a process from a private program folder, so that its settings are the test's.
class BatchProcess : public ::testing::Test {
protected:
    // Runs once before the first test; the fleet file is written before the executable is added,
    // and a failed ASSERT here returns only from this function.
    static void SetUpTestSuite() {
        s_scratch = new ScratchProgramDir;
        WriteAll(s_scratch->file("settings/fleet.ini"), kTestFleet);
        ASSERT_TRUE(s_scratch->addExecutable());
        SetProgramDirectory(BuiltProgramDir()); // this process keeps its own folder
    }
    // Resetting the pointer after the delete lets a later SetUpTestSuite start from null.
    static void TearDownTestSuite() {
        delete s_scratch;
        s_scratch = nullptr;
    }

    QString file(const QString& name) const { return s_scratch->file(name); }

    ProcessRun run(const QStringList& arguments) {
        return RunWithoutDisplay(file("kav2"), arguments, {}, 60000);
    }

    // Writes a member profile, and has the program open it and save it as `copy`.
    ProcessRun openAndSave(const QString& source, const QByteArray& profile, const QString& copy) {
        // The source is rewritten on each call, so a file of the same name left in the shared
        // folder by an earlier test never leaks in.
        WriteAll(source, profile);
        return run({"--member", source, "--save-member", copy});
    }

    // Shared by every test in the suite; files written through file() persist from one test to the
    // next.
    static ScratchProgramDir* s_scratch;
};

ScratchProgramDir* BatchProcess::s_scratch = nullptr;

// Help exits 0 with the usage line on standard output. Each wrong form exits 1 with the usage on
// standard error and nothing on standard output: an unknown option, --member without a value, a
// PIN with a non-digit, PIN 100000, --member together with --pin, --save-member given twice, and a
// bare argument.
TEST_F(BatchProcess, UsageAndWrongArguments) {
    const ProcessRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: kav2 [--member FILE | --pin N] [--save-member FILE]"));
    for (const QStringList& wrong :
         {QStringList{"--bogus"}, QStringList{"--member"}, QStringList{"--pin", "12x"},
          QStringList{"--pin", "100000"}, QStringList{"--member", "a", "--pin", "1"},
          QStringList{"--save-member", "a", "--save-member", "b"}, QStringList{"stray"}}) {
        const ProcessRun r = run(wrong);
        // Streaming the joined arguments names the case that failed.
        EXPECT_EQ(r.status, 1) << wrong.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("Usage: kav2")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(BatchProcess, OpenAndSaveRoundTrip) {
    const QString source = file("settings/source.kav");
    const QString copy = file("settings/copy.kav");
    const ProcessRun r =
        openAndSave(source,
                    "[System]\nname=KAV2\nversion=2b3\ntype=main\n"
                    "[Name, Position and Rank]\nposition=1\nrank=4\nname=Anna # Vell\ncallsign=VIXEN\n"
                    "[Wing and Squadron]\nelite=0\nshipchosen=1\nwingchosen=1\nsquadchosen=1\nship=0\n"
                    "wing=1\nsquad=2\n[Medals, Ribbons and FCHG]\nmoh=1\ngs=7\nmoi=3\nloc=2\ndfc=4\nov=5\n"
                    "fchg=12\n",
                    copy);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    // The copy is compared with the record read back from the source rather than with literal
    // values, so the check holds for any field as long as writing and reading agree.
    EXPECT_EQ(CheckMemberProfile(IniFile(copy), "2b3"), MemberProfileCheck::Member);
    ExpectSameRecord(ReadMemberProfile(IniFile(copy)), ReadMemberProfile(IniFile(source)));

    // Nothing but a save: the record of New.
    const QString fresh = file("settings/fresh.kav");
    // With no --member, the program saves the record as New leaves it, whose position reads back
    // as -1.
    EXPECT_EQ(run({"--save-member", fresh}).status, 0);
    EXPECT_EQ(ReadMemberProfile(IniFile(fresh)).position, -1);
}

// A profile whose type is helmet and a missing file both end with status 2, while an older version
// (2b1) loads with status 0 and only a warning on standard error.
TEST_F(BatchProcess, FailuresAndWarnings) {
    const QString helmet = file("settings/helmet.khs");
    WriteAll(helmet, "[System]\nname=KAV2\nversion=2b3\ntype=helmet\n");
    ProcessRun r = run({"--member", helmet});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("is not a KAV2 profile")) << r.err.toStdString();

    EXPECT_EQ(run({"--member", file("settings/missing.kav")}).status, 2);

    const QString old = file("settings/old.kav");
    WriteAll(old, "[System]\nname=KAV2\nversion=2b1\ntype=main\n[Name, Position and Rank]\nposition=5\n");
    r = run({"--member", old});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.contains("warning")) << r.err.toStdString();

    // The folder does not exist, so the write fails and is reported with status 2.
    r = run({"--save-member", file("no such folder/x.kav")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("Unable to write to")) << r.err.toStdString();
}

TEST_F(BatchProcess, OnlyRegularFilesAreReadOrReplaced) {
    // A FIFO no one writes to would block a reader for ever; /dev/zero would feed it without end.
    const QString fifo = file("settings/fifo.kav");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = file("settings/large.kav");
    // The header plus 5 * 1024 * 1024 = 5,242,880 bytes of ';' makes a file the program must
    // refuse as too large, both as a source and as a save target.
    const QByteArray largeBytes =
        "[System]\nname=KAV2\nversion=2b3\ntype=main\n" + QByteArray(5 * 1024 * 1024, ';');
    WriteAll(large, largeBytes);
    const QString dress = file("settings/dress.kav");
    WriteAll(dress,
             "[System]\nname=KAV2\nversion=2b3\ntype=main\n[Name, Position and Rank]\nposition=5\nrank=9\n");
    const struct {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{"--save-member", fifo}, fifo + " is not a file"},
        {{"--save-member", "/dev/zero"}, "/dev/zero is not a file"},
        {{"--member", fifo}, fifo + " is not a file"},
        {{"--member", "/dev/zero"}, "/dev/zero is not a file"},
        {{"--member", file("settings")}, file("settings") + " is not a file"},
        {{"--member", dress, "--render", "dress", "--profile", fifo, "--scene-only"},
         fifo + " is not a file"},
        {{"--save-member", large}, large + " is too large"},
        {{"--member", large}, large + " is too large"},
    };
    // Every case must end with status 2 and name the path and its reason; the render case shows
    // that the --profile path is checked too.
    for (const auto& c : cases) {
        const ProcessRun r = run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    // Nothing changed: the FIFO is still one, the large file is as it was.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_TRUE(QFileInfo(fifo).exists());
    EXPECT_EQ(QFileInfo(large).size(), largeBytes.size());
}

// Skipped when no small disk can be set up; otherwise an existing profile is written, the disk is
// filled, and a save over that profile must fail with status 2 and leave its bytes unchanged.
TEST_F(BatchProcess, SaveOntoAFullDiskKeepsTheProfileAndFails) {
    const QString source = file("settings/full-source.kav");
    WriteAll(source, "[System]\nname=KAV2\nversion=2b3\ntype=main\n"
                     "[Name, Position and Rank]\nposition=1\nrank=4\nname=Anna Vell\n");
    SmallDisk disk;
    if (!disk.ready())
        GTEST_SKIP() << disk.skipReason().toStdString();
    // Comparing the raw bytes, CRLF endings included, means that any rewrite, even one of the same
    // record, would be seen.
    const QByteArray existing = "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n"
                                "[Name, Position and Rank]\r\nname=Existing Member\r\n";
    WriteAll(disk.file("existing.kav"), existing);
    disk.fill();
    const ProcessRun r = run({"--member", source, "--save-member", disk.file("existing.kav")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("Unable to write to " + disk.file("existing.kav"))) << r.err.toStdString();
    QFile kept(disk.file("existing.kav"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), existing);
}

TEST_F(BatchProcess, NamesWrittenByAWindowsEditorSurviveOpenAndSave) {
    const QString copy = file("settings/windows-copy.kav");
    // The callsign literal is split because a hex escape takes every hex digit that follows, so
    // "\xc9BASTIEN" would run into the B and A. The bytes \xfc, \xf6 and \xc9 with CRLF endings
    // must come back as ü, ö and É after open and save.
    const ProcessRun r =
        openAndSave(file("settings/windows.kav"),
                    "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n"
                    "[Name, Position and Rank]\r\nposition=1\r\nrank=4\r\nname=J\xfcrgen M\xf6ller\r\n"
                    "callsign=S\xc9"
                    "BASTIEN\r\n",
                    copy);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const MemberProfile saved = ReadMemberProfile(IniFile(copy));
    EXPECT_EQ(saved.name, QStringLiteral("J\u00fcrgen M\u00f6ller"));
    EXPECT_EQ(saved.callsign, QStringLiteral("S\u00c9BASTIEN"));
}

// The server is registered as the record service for the scratch folder's KAV2.ini and serves
// record 321. Database position 7 and rank 12 are logged by name and stored as profile position 5
// and rank 10, an empty callsign is logged as not specified, and GS 2 appears as (x2).
TEST_F(BatchProcess, ImportByPin) {
    LoopbackHttpServer server;
    server.useAsRecordService(file("settings/KAV2.ini"));
    server.setXml("/kavbackend.xml?record=321", RecordXml({{"name", "Orr"},
                                                           {"callsign", ""},
                                                           {"position", "7"},
                                                           {"rank", "12"},
                                                           {"fchg", "3"},
                                                           {"fchgname", "Hussar"},
                                                           {"MoH", "1"},
                                                           {"GS", "2"}}));
    const QString saved = file("settings/orr.kav");
    ProcessRun r = run({"--pin", "321", "--save-member", saved});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Importing uniform data for Orr\nCallsign not specified\n"
                                 "Position: Battle Group Commander\nRank: Vice Admiral\n"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("Gold Star of the Empire (x2)\n\nImport finished.\n")) << r.out.toStdString();
    const MemberProfile p = ReadMemberProfile(IniFile(saved));
    EXPECT_EQ(p.name, "Orr");
    EXPECT_EQ(p.position, 5);
    EXPECT_EQ(p.rank, 10);
    EXPECT_EQ(p.fchg, 3);
    EXPECT_EQ(p.decoration("GS"), 2);

    // A PIN the database does not know: the reasons on standard output, no file written.
    const QString none = file("settings/none.kav");
    // No document is registered for 322, so the import fails with status 2, its reasons go to
    // standard output, and no file is created.
    r = run({"--pin", "322", "--save-member", none});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.contains("An error occurred while trying to access VK database record #322."));
    EXPECT_FALSE(QFile::exists(none));
}
