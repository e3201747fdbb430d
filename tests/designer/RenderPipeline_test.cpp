/*
 * Tests the render path from start to finish, with a shell script installed as bin/povray, along
 * with the helpers that path relies on: settings-file paths and text, preview sizes, argument
 * building and translation, and parsing of POV-Ray's output. FakeInstall lays out bin/ and ini/ so
 * the swap of povray.ini can be watched. Capture collects user messages, counts presentations and
 * puts the global render settings back afterwards. The tests expect RunRender to back up the
 * user's settings, write its own, write the scene, remove the old picture, run the renderer,
 * restore the settings and only then present the picture. Each failure is reported once and yields
 * its own RenderOutcome.
 */
#include "designer/PovRayLauncher.h"
#include "designer/PovRaySettings.h"
#include "designer/RenderPipeline.h"
#include "platform/FileWriting.h"
#include "platform/PlatformError.h"
#include "platform/UserMessages.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A POV-Ray installation in a scratch folder: <root>/bin/povray and <root>/ini/povray.ini holding
// the user's own settings.
struct FakeInstall {
    // Deleted with the struct, so each install lasts only as long as its test.
    QTemporaryDir root;
    QString exe() const { return root.filePath("bin/povray"); }
    QString settings() const { return root.filePath("ini/povray.ini"); }
    // Where the user's own settings are kept while the program's file stands in their place.
    QString backup() const { return root.filePath("ini/povray.kavbak"); }

    // The script stands in for POV-Ray: it records its arguments and the settings file it finds,
    // then runs `body` in the working folder.
    void install(const QByteArray& body, bool executable = true) {
        // The script writes args.txt and settings-seen.txt into its working folder. The tests read
        // both from the program's data folder, which is where RunRender runs it.
        WriteAll(exe(),
                 "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\ncat \"$(dirname \"$0\")/../ini/povray.ini\" "
                 "> settings-seen.txt\n" +
                     body + "\n");
        // Without the execute bit the file exists but cannot be started, which produces the
        // NotStarted case.
        QFile::setPermissions(exe(), executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                : QFile::ReadOwner | QFile::WriteOwner);
        // Each install starts with a known user file, which the tests expect back after every kind
        // of render.
        WriteAll(settings(), "user's own settings\r\n");
    }
};

struct Capture {
    QStringList messages;
    int presented = 0;
    // Every message meant for the user during the test is collected here instead of being
    // displayed.
    ScopedUserMessages scope{[this](const QString& text) { messages << text; }};
    // Members are initialised before the constructor body runs, so this copy holds the settings as
    // the test found them, and the destructor restores them.
    RenderSettings saved = CurrentRenderSettings();
    Capture() {
        // The progress window is off and presenting only counts, so tests run without showing any
        // window unless they switch progress back on.
        CurrentRenderSettings().showProgress = false;
        CurrentRenderSettings().present = [this](const RenderTarget&) { ++presented; };
    }
    ~Capture() { CurrentRenderSettings() = saved; }
};

// Builds a duty render request against the fake install and scratch folder. When no writer is
// given, the scene step does nothing.
RenderRequest DutyRequest(const FakeInstall& pov, const ScratchProgramDir& dir,
                          std::function<void()> write = {}) {
    RenderRequest request;
    request.povRayPath = pov.exe();
    request.programDir = dir.path();
    request.target = DutyRenderTarget;
    // An empty writer is replaced with a no-op, so RunRender can always call it.
    request.writeScene = write ? std::move(write) : [] {};
    return request;
}

} // namespace

TEST(PovRaySettingsFile, PathsFollowTheFirstBin) {
    const struct {
        const char* exe;
        const char* settings;
        const char* backup;
    } cases[] = {
        {"/opt/POV-Ray v3.7/bin/pvengine.exe", "/opt/POV-Ray v3.7/ini/pvengine.ini",
         "/opt/POV-Ray v3.7/ini/pvengine.kavbak"},
        {"/usr/bin/povray", "/usr/ini/povray.ini", "/usr/ini/povray.kavbak"},
        // Only the first "bin" of the whole path is replaced, wherever it stands.
        {"/home/cabinet/pov/bin/povray", "/home/cainiet/pov/bin/povray.ini",
         "/home/cainiet/pov/bin/povray.kavbak"},
        {"/opt/pov.d/BIN/povray", "/opt/pov.d/ini/povray.ini", "/opt/pov.d/ini/povray.kavbak"},
        // No "bin": no settings file.
        {"/opt/povray/povray", "", ""},
    };
    // The settings path replaces the first "bin" found anywhere in the path, in any case, with
    // "ini", and gives the file the .ini extension. In /home/cabinet the match falls inside the
    // word, giving cainiet. A path with no "bin" gives empty paths.
    for (const auto& c : cases) {
        EXPECT_EQ(PovRaySettingsPath(c.exe), QString::fromUtf8(c.settings)) << c.exe;
        EXPECT_EQ(PovRaySettingsBackupPath(c.exe), QString::fromUtf8(c.backup)) << c.exe;
    }
}

TEST(PovRaySettingsFile, SixtyLinesWithTheStartTime) {
    // The text is built around a start time of 1000. Some entries are derived from it:
    // ItsAboutTime becomes 1100.
    const QString text = PovRaySettingsText(1000);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // SkipEmptyParts drops the empty piece after the final CRLF, so exactly 60 lines are counted.
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 60);
    EXPECT_EQ(lines[0], QStringLiteral("[General]"));
    EXPECT_EQ(lines[1], QStringLiteral("BigSplash=1000"));
    EXPECT_EQ(lines[3], QStringLiteral("ItsAboutTime=1100"));
    EXPECT_EQ(lines[6], QStringLiteral("CommandLine="));
    EXPECT_EQ(lines[15], QStringLiteral("LastTipTime=1000"));
    EXPECT_EQ(lines[19], QStringLiteral("IO Restrictions=0"));
    EXPECT_EQ(lines[46], QStringLiteral("Priority=2305"));
    EXPECT_EQ(lines[59], QStringLiteral("Rendering=0"));
}

TEST(PovRaySettingsFile, TwoRendersInARowGiveTheUsersFileBack) {
    FakeInstall pov;
    pov.install("");
    for (int render = 0; render < 2; ++render) {
        // Each round backs up the user's file and writes the program's text. Restoring then puts
        // the user's file back and deletes the backup, so the second round starts from the same
        // state as the first.
        WritePovRaySettings(pov.exe(), 1000);
        EXPECT_EQ(ReadAll(pov.backup()), QStringLiteral("user's own settings\r\n"));
        EXPECT_EQ(ReadAll(pov.settings()), PovRaySettingsText(1000));
        RestorePovRaySettings(pov.exe());
        EXPECT_EQ(ReadAll(pov.settings()), QStringLiteral("user's own settings\r\n"));
        EXPECT_FALSE(QFile::exists(pov.backup()));
    }
}

TEST(PovRaySettingsFile, ABackupLeftFromAnInterruptedRenderIsKept) {
    FakeInstall pov;
    pov.install("");
    WritePovRaySettings(pov.exe(), 1000); // the completion never came
    // A backup already present is not overwritten by the program's file from the unfinished
    // render, so the user's settings survive a missed restore.
    WritePovRaySettings(pov.exe(), 2000);
    EXPECT_EQ(ReadAll(pov.backup()), QStringLiteral("user's own settings\r\n"));
    EXPECT_EQ(ReadAll(pov.settings()), PovRaySettingsText(2000));
    RestorePovRaySettings(pov.exe());
    EXPECT_EQ(ReadAll(pov.settings()), QStringLiteral("user's own settings\r\n"));
}

TEST(PovRaySettingsFile, NothingWithoutTheExecutableOrTheFolder) {
    FakeInstall pov;
    WriteAll(pov.settings(), "mine");
    // No executable at the path: the user's file is left alone and no backup is made.
    WritePovRaySettings(pov.exe(), 1000); // no executable
    EXPECT_EQ(ReadAll(pov.settings()), QStringLiteral("mine"));
    EXPECT_FALSE(QFile::exists(pov.backup()));

    QTemporaryDir bare;
    WriteAll(bare.filePath("bin/povray"), "");
    // A folder with bin but no ini: nothing is created, and restoring afterwards must not throw.
    WritePovRaySettings(bare.filePath("bin/povray"), 1000); // no ini folder: passed over
    EXPECT_FALSE(QFile::exists(bare.filePath("ini/povray.ini")));
    RestorePovRaySettings(bare.filePath("bin/povray"));
}

TEST(PovRaySettingsFile, TheUsersNewerFileIsNeverOverwritten) {
    FakeInstall pov;
    pov.install("");
    WritePovRaySettings(pov.exe(), 1000); // a render the program never completed
    WriteAll(pov.settings(), "user's newer settings\r\n");
    // The settings file now holds neither the program's text nor the backup's, so it counts as the
    // user's. Neither writing, restoring nor start-up cleanup replaces it, and the backup is kept
    // as well.
    WritePovRaySettings(pov.exe(), 2000);
    EXPECT_EQ(ReadAll(pov.settings()), QStringLiteral("user's newer settings\r\n"));
    RestorePovRaySettings(pov.exe());
    EXPECT_EQ(ReadAll(pov.settings()), QStringLiteral("user's newer settings\r\n"));
    EXPECT_EQ(ReadAll(pov.backup()), QStringLiteral("user's own settings\r\n"));
    ScratchProgramDir dir;
    CleanUpInterruptedRenders(pov.exe(), dir.path()); // at the next start too
    EXPECT_EQ(ReadAll(pov.settings()), QStringLiteral("user's newer settings\r\n"));

    // Only the exact text the program writes counts as its own.
    EXPECT_FALSE(IsOwnPovRaySettings(pov.settings()));
    // The program's exact text counts as its own, whatever the start time. A single added line
    // makes it the user's.
    WriteAll(pov.settings(), PovRaySettingsText(3000).toUtf8());
    EXPECT_TRUE(IsOwnPovRaySettings(pov.settings()));
    WriteAll(pov.settings(), PovRaySettingsText(3000).toUtf8() + "UseEditors=1\r\n");
    EXPECT_FALSE(IsOwnPovRaySettings(pov.settings()));
}

TEST(PovRaySettingsFile, LeftoversOfAnInterruptedRenderAreCleanedUpAtStart) {
    // Runs once with the program's file in place and once with it already gone. In both cases
    // start-up cleanup brings back the user's file from the backup and deletes the backup.
    for (const bool settingsWritten : {true, false}) {
        FakeInstall pov;
        pov.install("");
        ScratchProgramDir dir;
        WritePovRaySettings(pov.exe(), 1000); // the program was killed during the render
        if (!settingsWritten)
            QFile::remove(pov.settings()); // ... before it wrote its own file
        // One state file per piece base name, all of which the cleanup must delete.
        for (const char* base : {"duty", "dress", "helmet", "case"})
            WriteAll(dir.file(QStringLiteral("data/%1.pov-state").arg(QLatin1String(base))), "state");
        CleanUpInterruptedRenders(pov.exe(), dir.path());
        EXPECT_EQ(ReadAll(pov.settings()), QStringLiteral("user's own settings\r\n")) << settingsWritten;
        EXPECT_FALSE(QFile::exists(pov.backup()));
        EXPECT_EQ(QDir(dir.file("data")).entryList({"*.pov-state"}), QStringList());
    }
}

TEST(PovRayPreview, DrawnAsPovRayScalesItToTheScreen) {
    // The sizes the packaged POV-Ray drew these pictures at on a 640 x 480 screen.
    const struct {
        QSize picture;
        QSize drawn;
    } cases[] = {
        {{1280, 960}, {533, 400}},
        {{700, 100}, {630, 90}},
        {{641, 100}, {630, 98}},
        {{600, 400}, {600, 400}},
    };
    // On a 640 x 480 screen, these cases bound the drawing at 630 wide and 400 high, keeping the
    // aspect ratio and rounding down. 1280 x 960 scaled to 400 high gives 533 x 400, and 641 x 100
    // scaled to 630 wide gives 630 x 98. A picture already inside the bound keeps its size.
    for (const auto& c : cases)
        EXPECT_EQ(PovRayPreviewSize(c.picture, {640, 480}), c.drawn)
            << c.picture.width() << "x" << c.picture.height();
    EXPECT_FALSE(PovRayPreviewAvailable({640, 853})); // offscreen: no window to lend POV-Ray
}

TEST(PovRayParameters, TextAndHeights) {
    PovRayOptions options;
    // Default options produce a 640 x 853 duty picture at quality 9 with anti-aliasing. The text
    // starts with a space and ends with /NR /RENDER duty.pov /EXIT.
    EXPECT_EQ(
        BuildPovRayArguments(DutyRenderTarget, options),
        QStringLiteral(" +Iduty.pov +W640 +H853 +Q9 +AM2 +A0.2 +D +F +GA +J1.0 /NR /RENDER duty.pov /EXIT"));
    // With these options, anti-aliasing is replaced by -A and +SP64 is added, at quality 3 and 160
    // x 137.
    options = {160, 137, 3, false, true};
    EXPECT_EQ(BuildPovRayArguments(HelmetRenderTarget, options),
              QStringLiteral(
                  " +Ihelmet.pov +W160 +H137 +Q3 -A +SP64 +D +F +GA +J1.0 /NR /RENDER helmet.pov /EXIT"));
    // The dress target uses its own anti-alias threshold, 0.1, where duty uses 0.2.
    EXPECT_TRUE(BuildPovRayArguments(DressRenderTarget, {}).contains(QStringLiteral(" +Q9 +AM2 +A0.1 +D")));

    const struct {
        const RenderTarget* target;
        int width;
        int height;
    } heights[] = {{&DutyRenderTarget, 640, 853},   {&DressRenderTarget, 640, 853},
                   {&HelmetRenderTarget, 640, 548}, {&DutyRenderTarget, 160, 213},
                   {&HelmetRenderTarget, 160, 137}, {&DressRenderTarget, 800, 1066},
                   {&DutyRenderTarget, 3360, 4480}, {&HelmetRenderTarget, 3360, 2880}};
    // Height follows width by each target's proportions: duty and dress turn 640 into 853, and
    // helmet turns 640 into 548. The same proportions hold at small widths and at 3360.
    for (const auto& h : heights)
        EXPECT_EQ(RenderHeightFromWidth(*h.target, h.width), h.height) << h.target->renderBaseName << h.width;
    // 161 is lowered to 160, while 321 is kept as given.
    EXPECT_EQ(AdjustedRenderWidth(161), 160);
    EXPECT_EQ(AdjustedRenderWidth(321), 321);
}

TEST(PovRayParameters, TranslatedForTheCommandLineRenderer) {
    const QString text = BuildPovRayArguments(DutyRenderTarget, {});
    const QStringList common{"+Iduty.pov", "+W640", "+H853", "+Q9", "+AM2", "+A0.2"};
    // Translation splits the text into separate arguments and drops the slash switches. +F becomes
    // +FB for BMP or +FN for PNG, and the second argument chooses +D or -D.
    EXPECT_EQ(TranslatePovRayArguments(text, true), common + QStringList({"+D", "+FB", "+GA", "+J1.0"}));
    EXPECT_EQ(TranslatePovRayArguments(text, false), common + QStringList({"-D", "+FB", "+GA", "+J1.0"}));
    EXPECT_EQ(TranslatePovRayArguments(text, false, PictureFileType::Png),
              common + QStringList({"-D", "+FN", "+GA", "+J1.0"}));
}

TEST(PovRayOutput, ProgressAndErrorLines) {
    // Text with no phase banner yields no progress.
    EXPECT_FALSE(ParsePovRayProgress(QStringLiteral("Parser Options\n  Input file: duty.pov\n")));
    const auto parsing = ParsePovRayProgress(QStringLiteral("==== [Parsing...] =========\n"));
    ASSERT_TRUE(parsing);
    EXPECT_EQ(parsing->phase, QStringLiteral("Parsing"));
    EXPECT_EQ(parsing->percent, -1);
    // The last Rendered line counts, even when it has no percentage: 17408 of 34080 gives 51
    // percent.
    const auto rendering = ParsePovRayProgress(QStringLiteral(
        "==== [Rendering...] ====\nRendered 1024 of 34080 pixels (3%)\rRendered 17408 of 34080 pixels"));
    ASSERT_TRUE(rendering);
    EXPECT_EQ(rendering->phase, QStringLiteral("Rendering"));
    EXPECT_EQ(rendering->percent, 51);

    const QString failed = QStringLiteral("  Warning Stream to console.......On \n==== [Parsing...] ====\n"
                                          "File 'duty.pov' line 1: Parse Warning: Pigment type unspecified.\n"
                                          "File 'duty.pov' line 1: Parse Error: No matching } in 'pigment', "
                                          "undeclared\n identifier 'colr' found instead\n"
                                          "Fatal error in parser: Cannot parse input.\nRender failed\n");
    // Lines before the first one naming an error, warnings included, are dropped. The leading
    // space of a continuation line is trimmed.
    EXPECT_EQ(PovRayErrorLines(failed),
              (QStringList{"File 'duty.pov' line 1: Parse Error: No matching } in 'pigment', undeclared",
                           "identifier 'colr' found instead", "Fatal error in parser: Cannot parse input.",
                           "Render failed"}));
    // With no line naming an error, the last three lines are returned.
    EXPECT_EQ(PovRayErrorLines(QStringLiteral("a\nb\nc\nd\n")), (QStringList{"b", "c", "d"}));

    // A full disk: the cause, repeated once per block, stands before the first line naming an error.
    const QString fullDisk = QStringLiteral("Render Options\n  Quality:  9\n==== [Rendering...] ====\n"
                                            "Rendered 1024 of 160000 pixels (0%)\r"
                                            "Cannot access data in file.\nCannot access data in file.\n"
                                            "Cannot access data in file.\n"
                                            "Fatal error in renderer: Frontend halted render.\n");
    // A line repeated one after another is returned only once.
    EXPECT_EQ(PovRayErrorLines(fullDisk), (QStringList{"Cannot access data in file.",
                                                       "Fatal error in renderer: Frontend halted render."}));
}

TEST(RenderRoad, MissingPovRayIsReportedAndNothingIsWritten) {
    Capture capture;
    ScratchProgramDir dir;
    FakeInstall pov; // nothing installed
    bool sceneWritten = false;
    // Without the executable, the scene writer is never called and exactly one message points to
    // the path setting.
    const RenderResult result = RunRender(DutyRequest(pov, dir, [&] { sceneWritten = true; }));
    EXPECT_EQ(result.outcome, RenderOutcome::NoPovRay);
    EXPECT_FALSE(sceneWritten);
    EXPECT_EQ(capture.messages,
              QStringList{
                  "The POV-Ray executable could not be found. Make sure that POV-Ray is installed correctly "
                  "and check the path in the KAV2 settings (\"Configuration\" button on the main window)."});
}

TEST(RenderRoad, PictureIsShownAfterTheSettingsAreRestored) {
    Capture capture;
    ScratchProgramDir dir;
    FakeInstall pov;
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(pov.root.filePath("picture.bmp"), "BMP"));
    // The script copies the prepared picture to duty.bmp in its working folder, which is where
    // RunRender looks for the result.
    pov.install("cp \"$(dirname \"$0\")/../picture.bmp\" duty.bmp");
    WriteAll(dir.file("data/duty.bmp"), "an old picture");
    QString settingsAtPresent;
    // The present callback reads the settings file, which shows whether it already holds the
    // user's text when the picture is shown.
    CurrentRenderSettings().present = [&](const RenderTarget& target) {
        ++capture.presented;
        EXPECT_STREQ(target.renderBaseName, "duty");
        settingsAtPresent = ReadAll(pov.settings());
    };
    QStringList order;
    // The scene writer runs after the backup exists and before the old duty.bmp is removed.
    const RenderResult result = RunRender(DutyRequest(pov, dir, [&] {
        order << (QFile::exists(pov.backup()) ? "settings before scene" : "no backup at scene");
        EXPECT_TRUE(QFile::exists(dir.file("data/duty.bmp"))); // deleted only after the scene is written
    }));
    EXPECT_EQ(result.outcome, RenderOutcome::Picture);
    EXPECT_EQ(order, QStringList{"settings before scene"});
    EXPECT_EQ(capture.presented, 1);
    EXPECT_TRUE(capture.messages.isEmpty());
    EXPECT_EQ(settingsAtPresent, QStringLiteral("user's own settings\r\n"));
    EXPECT_FALSE(QFile::exists(pov.backup()));
    // While the script ran, POV-Ray's settings file held the program's text.
    EXPECT_TRUE(
        ReadAll(dir.file("data/settings-seen.txt")).startsWith(QStringLiteral("[General]\r\nBigSplash=")));
    const QStringList args = ReadAll(dir.file("data/args.txt")).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(args.first(), QStringLiteral("+Iduty.pov"));
    EXPECT_TRUE(args.contains(QStringLiteral("+FB")));
    // The slash switches of the argument text never reach the command-line renderer.
    EXPECT_FALSE(args.contains(QStringLiteral("/EXIT")));
    EXPECT_EQ(QImage(result.imagePath).size(), QSize(4, 3));
}

TEST(RenderRoad, NoPictureIsReportedWithPovRaysOwnLines) {
    Capture capture;
    ScratchProgramDir dir;
    FakeInstall pov;
    WriteAll(dir.file("data/duty.bmp"), "an old picture");
    // The script exits with status 0 but writes no picture. The error lines it sends to stderr end
    // the message, after a blank line.
    pov.install("touch duty.pov-state\n"
                "echo \"File 'duty.pov' line 3: Parse Error: Expected 'object', } found instead\" >&2\n"
                "echo 'Render failed' >&2\nexit 0");
    const RenderResult result = RunRender(DutyRequest(pov, dir));
    EXPECT_EQ(result.outcome, RenderOutcome::NoPicture);
    EXPECT_EQ(capture.presented, 0);
    ASSERT_EQ(capture.messages.size(), 1);
    EXPECT_TRUE(capture.messages[0].startsWith(QStringLiteral("POV-Ray ended without writing the picture")));
    EXPECT_TRUE(capture.messages[0].endsWith(QStringLiteral(
        "\n\nFile 'duty.pov' line 3: Parse Error: Expected 'object', } found instead\nRender failed")));
    EXPECT_EQ(ReadAll(pov.settings()), QStringLiteral("user's own settings\r\n"));
    // The old picture is removed before POV-Ray starts, and the state file left by POV-Ray is
    // removed afterwards.
    EXPECT_FALSE(QFile::exists(dir.file("data/duty.bmp"))); // the old picture went before the start
    EXPECT_FALSE(QFile::exists(dir.file("data/duty.pov-state")));
}

TEST(RenderRoad, OnlyANormalEndWithStatusZeroCountsAsARender) {
    // POV-Ray wrote (part of) the picture, then failed: by its status, or ended by a signal.
    const struct {
        const char* end;
        const char* message;
    } cases[] = {
        {"echo 'Fatal error in renderer: Frontend halted render.' >&2\nexit 1",
         "POV-Ray failed (exit status 1); the picture "},
        {"kill -SEGV $$", "POV-Ray broke off the render; the picture "},
    };
    // In both cases duty.bmp exists when the script ends, yet the render counts as failed and the
    // file is removed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        Capture capture;
        ScratchProgramDir dir;
        FakeInstall pov;
        pov.install(QByteArray("cp args.txt duty.bmp\n") + c.end);
        const RenderResult result = RunRender(DutyRequest(pov, dir));
        EXPECT_EQ(result.outcome, RenderOutcome::Failed);
        EXPECT_EQ(capture.presented, 0);
        ASSERT_EQ(capture.messages.size(), 1);
        EXPECT_TRUE(capture.messages[0].startsWith(QLatin1String(c.message)))
            << capture.messages[0].toStdString();
        EXPECT_FALSE(QFile::exists(dir.file("data/duty.bmp"))); // nothing half-made is left
        EXPECT_EQ(ReadAll(pov.settings()), QStringLiteral("user's own settings\r\n"));
    }
}

TEST(RenderRoad, AnOldPictureThatStaysStopsTheRenderBeforePovRay) {
    Capture capture;
    ScratchProgramDir dir;
    FakeInstall pov;
    pov.install("touch started.txt");
    WriteAll(dir.file("data/duty.bmp"), "the last render's picture");
    // chattr +i makes the file immutable, so it cannot be deleted. Where that is not supported,
    // the test is skipped.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), dir.file("data/duty.bmp")}) != 0)
        GTEST_SKIP() << "chattr +i does not work here";
    const RenderResult result = RunRender(DutyRequest(pov, dir));
    // The flag is cleared at once, so the temporary folder can be removed afterwards.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), dir.file("data/duty.bmp")});
    EXPECT_EQ(result.outcome, RenderOutcome::OldPicture);
    ASSERT_EQ(capture.messages.size(), 1);
    EXPECT_TRUE(capture.messages[0].startsWith("The last picture " + dir.file("data/duty.bmp") +
                                               " could not be removed"))
        << capture.messages[0].toStdString();
    // POV-Ray never ran, and the settings were never swapped.
    EXPECT_FALSE(QFile::exists(dir.file("data/started.txt")));
    EXPECT_EQ(capture.presented, 0);
    EXPECT_EQ(ReadAll(pov.settings()), QStringLiteral("user's own settings\r\n"));
    EXPECT_FALSE(QFile::exists(pov.backup()));
}

TEST(RenderRoad, ProgramThatCannotStartIsReportedAndTheSettingsComeBack) {
    Capture capture;
    ScratchProgramDir dir;
    FakeInstall pov;
    // Installed without the execute bit.
    pov.install("", false);
    const RenderResult result = RunRender(DutyRequest(pov, dir));
    EXPECT_EQ(result.outcome, RenderOutcome::NotStarted);
    ASSERT_EQ(capture.messages.size(), 1);
    EXPECT_TRUE(capture.messages[0].startsWith(QStringLiteral("POV-Ray could not be started")));
    EXPECT_EQ(ReadAll(pov.settings()), QStringLiteral("user's own settings\r\n"));
    EXPECT_FALSE(QFile::exists(pov.backup()));
}

TEST(RenderRoad, SceneWriterErrorStopsBeforePovRay) {
    Capture capture;
    ScratchProgramDir dir;
    FakeInstall pov;
    pov.install("touch started.txt");
    const RenderResult result = RunRender(
        DutyRequest(pov, dir, [] { throw PlatformError(QStringLiteral("Cannot read the picture x.png")); }));
    EXPECT_EQ(result.outcome, RenderOutcome::SceneFailed);
    EXPECT_EQ(capture.messages, QStringList{"Cannot read the picture x.png"});
    EXPECT_FALSE(QFile::exists(dir.file("data/started.txt")));
    EXPECT_EQ(ReadAll(pov.settings()), QStringLiteral("user's own settings\r\n"));
}

TEST(RenderRoad, ARenderNeverWritesThroughALinkStandingInPlaceOfItsFiles) {
    Capture capture;
    // Scene-only mode writes the scene and stops, which is enough to watch how the files are
    // written.
    CurrentRenderSettings().sceneOnly = true;
    ScratchProgramDir dir;
    FakeInstall pov;
    pov.install("");
    // Another folder's files, linked where the helmet's scene and side files go.
    QTemporaryDir elsewhere;
    const PieceRenderFiles* helmet = FindPieceRenderFiles(HelmetRenderTarget);
    ASSERT_TRUE(helmet);
    const QStringList linked = RenderFileNames(*helmet);
    ASSERT_TRUE(linked.contains(QLatin1String(HelmetLogoCopyFiles[0])));
    // Each of the helmet's render files is replaced by a symbolic link to a file in another
    // folder.
    for (const QString& name : linked) {
        const QString shared = elsewhere.filePath(QString(name).replace(u'/', u'_'));
        WriteAll(shared, "shared");
        QFile::remove(dir.file("data/" + name));
        ASSERT_TRUE(QFile::link(shared, dir.file("data/" + name))) << name.toStdString();
    }
    RenderRequest request = DutyRequest(pov, dir, [&] {
        for (const QString& name : linked)
            WriteFileWhole(dir.file("data/" + name), "this render's own");
    });
    request.target = HelmetRenderTarget;
    EXPECT_EQ(RunRender(request).outcome, RenderOutcome::SceneOnly)
        << capture.messages.join(u' ').toStdString();
    // The linked files keep their content, and each render file is now a regular file holding this
    // render's text.
    for (const QString& name : linked) {
        EXPECT_EQ(ReadAll(elsewhere.filePath(QString(name).replace(u'/', u'_'))), "shared")
            << name.toStdString();
        EXPECT_FALSE(QFileInfo(dir.file("data/" + name)).isSymLink()) << name.toStdString();
        EXPECT_EQ(ReadAll(dir.file("data/" + name)), "this render's own") << name.toStdString();
    }
}

TEST(RenderRoad, SceneOnlyLeavesTheSettingsAlone) {
    Capture capture;
    CurrentRenderSettings().sceneOnly = true;
    ScratchProgramDir dir;
    FakeInstall pov;
    pov.install("touch started.txt");
    bool written = false;
    const RenderResult result = RunRender(DutyRequest(pov, dir, [&] { written = true; }));
    EXPECT_EQ(result.outcome, RenderOutcome::SceneOnly);
    EXPECT_TRUE(written);
    // POV-Ray is not started and no backup is made.
    EXPECT_FALSE(QFile::exists(dir.file("data/started.txt")));
    EXPECT_FALSE(QFile::exists(pov.backup()));
    EXPECT_TRUE(capture.messages.isEmpty());
}

TEST(RenderRoad, ProgressIsShownAndARenderCanBeCancelled) {
    Capture capture;
    CurrentRenderSettings().showProgress = true;
    ScratchProgramDir dir;
    FakeInstall pov;
    // A launcher that runs its renderer without exec: the renderer is not the program's child.
    const QString renderer = pov.root.filePath("bin/renderer");
    // The renderer reports 50 percent and then sleeps. The launcher script runs it without exec,
    // so cancelling must also end a process the program did not start directly.
    WriteAll(renderer, "#!/bin/sh\necho $$ > renderer.txt\necho '==== [Rendering...] ====' >&2\n"
                       "printf 'Rendered 512 of 1024 pixels (50%%)\\r' >&2\nexec sleep 30\n");
    QFile::setPermissions(renderer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    pov.install("cp args.txt duty.bmp\ntouch duty.pov-state\n\"$(dirname \"$0\")/renderer\"");
    int percentSeen = -1;
    QProgressDialog* seen = nullptr;
    // Once the progress window shows half the pixels, the user presses "Cancel".
    QTimer poll;
    // Every 20 ms this finds the visible progress dialog and presses its Cancel button once the
    // dialog reads 50.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible()) {
                seen = dialog;
                percentSeen = dialog->value();
                if (percentSeen == 50)
                    if (auto* cancel = dialog->findChild<QPushButton*>())
                        cancel->click();
            }
    });
    poll.start(20);
    QElapsedTimer timer;
    timer.start();
    const RenderResult result = RunRender(DutyRequest(pov, dir));
    poll.stop();
    // Well short of the renderer's 30-second sleep, so the cancel did not wait for the renderer to
    // finish.
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(percentSeen, 50);
    EXPECT_EQ(result.outcome, RenderOutcome::Cancelled);
    EXPECT_TRUE(capture.messages.isEmpty());
    EXPECT_EQ(capture.presented, 0);
    // The cancelled render's partial picture and state file are removed, and the user's settings
    // are restored.
    EXPECT_FALSE(QFile::exists(dir.file("data/duty.bmp"))); // what the cancelled render left
    EXPECT_FALSE(QFile::exists(dir.file("data/duty.pov-state")));
    EXPECT_EQ(ReadAll(pov.settings()), QStringLiteral("user's own settings\r\n"));
    const qint64 rendererPid = ReadAll(dir.file("data/renderer.txt")).trimmed().toLongLong();
    ASSERT_GT(rendererPid, 0);
    // The renderer's own process also ends after the cancel.
    EXPECT_TRUE(WaitFor([&] { return ProcessEnded(rendererPid); })) << "the renderer outlived the cancel";
}
