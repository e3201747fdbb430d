/*
 * Runs the program from a command line without a display, through the desktop program's own
 * handlers. RunBatchMode hands roster commands to RunRosterMode; otherwise ParseBatchArguments
 * applies the option table through ApplyCommandOptions and then checks which options may go
 * together. A wrong argument prints the error and the usage and gives exit status 1. Otherwise the
 * offscreen application starts, message boxes are routed to standard error, a render with --output
 * moves into a private program folder, and the windows are created before RunBatch opens or
 * imports, saves, then renders.
 */
#include "app/BatchMode.h"

#include "app/RosterMode.h"
#include "app/Startup.h"
#include "designer/Pieces.h"
#include "designer/PovRayLauncher.h"
#include "platform/CommandOptions.h"
#include "platform/ProgramPaths.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "roster/PrivateProgramFolder.h"
#include "shell/Form1.h"
#include "shell/ImportPanel.h"
#include "shell/MemberProfileActions.h"

#include <QApplication>
#include <QTextStream>
#include <array>
#include <cstdio>
#include <memory>

namespace {

// Shared by the options that take a file name; an empty answer means the value was taken. A repeat
// is reported before an empty value, so "--member a --member ''" says "given twice", and the field
// is set only when both checks pass.
QString setOnce(QString& field, const QString& value, const char* option) {
    if (!field.isEmpty())
        return QStringLiteral("%1 is given twice").arg(QLatin1String(option));
    if (value.isEmpty())
        return QStringLiteral("%1 needs a file name").arg(QLatin1String(option));
    field = value;
    return QString();
}

// Rows whose value name is null take no value, so their apply ignores the text it is given.
const std::array<BatchOption, 8> kOptions{{
    {"--member", "FILE", "open the member profile FILE, as \"Open Profile\" does",
     [](BatchOptions& o, const QString& v) { return setOnce(o.memberFile, v, "--member"); }},
    {"--pin", "N",
     "import the member with the PIN N (0..99999) from the corps database, as \"import\" does; "
     "the import log goes to standard output",
     [](BatchOptions& o, const QString& v) {
         bool ok = false;
         const int pin = v.toInt(&ok, 10);
         // The repeat check comes first, so a second --pin is reported as given twice even when
         // its value is also bad.
         if (o.pin)
             return QStringLiteral("--pin is given twice");
         // toInt in base 10 takes "007" as 7 and fails on "1e3"; "-1" parses but falls outside the
         // range.
         if (!ok || pin < 0 || pin > 99999)
             return QStringLiteral("--pin needs a whole number from 0 to 99999, not \"%1\"").arg(v);
         o.pin = pin;
         return QString();
     }},
    {"--save-member", "FILE", "then save the member profile to FILE, as \"Save Profile\" does",
     [](BatchOptions& o, const QString& v) { return setOnce(o.saveMemberFile, v, "--save-member"); }},
    {"--render", "PIECE",
     "then render {pieces}: press its button on the main window and \"Raytrace\" in its "
     "designer; the picture stays at data/PIECE.bmp",
     [](BatchOptions& o, const QString& v) { return SetBatchRenderPiece(o.render, v); }},
    {"--profile", "FILE", "load the designer profile FILE before the render, as the designer's \"load\" does",
     [](BatchOptions& o, const QString& v) { return SetBatchRenderProfile(o.render, v); }},
    {"--scene-only", nullptr, "write the scene file and its pictures, but do not start POV-Ray",
     [](BatchOptions& o, const QString&) { return SetBatchRenderSceneOnly(o.render); }},
    {"--output", "FILE", "save the rendered picture to FILE (.png, .bmp, .jpg or .gif), as \"save...\" does",
     [](BatchOptions& o, const QString& v) { return SetBatchRenderOutput(o.render, v); }},
    {"--help", nullptr, "show this text",
     [](BatchOptions& o, const QString&) {
         o.help = true;
         return QString();
     }},
}};

// A render whose picture is saved elsewhere works in a private program folder, so that several
// batch renders can run at once beside each other (roster/PrivateProgramFolder.h). Such a render
// never works in the shared program folder: when the private one cannot be made (TMPDIR missing or
// not writable) it is refused and `refused` is set.
std::unique_ptr<roster::PrivateProgramFolder> UsePrivateProgramFolder(const BatchOptions& options,
                                                                      QTextStream& err, bool& refused) {
    // Reset first, so that the caller can test it after every return.
    refused = false;
    // A render without --output, or no render at all, keeps the shared program folder.
    if (options.render.piece.isEmpty() || options.render.outputFile.isEmpty())
        return nullptr;
    auto work = std::make_unique<roster::PrivateProgramFolder>(ProgramDirectory());
    if (work->path().isEmpty()) {
        err << "kav2: " << work->error()
            << "; a render saved with --output works in a private program folder of its own, so "
               "that renders at once never share their files: set TMPDIR to a folder you can write to"
            << Qt::endl;
        refused = true;
        return nullptr;
    }
    // The rest of the run uses the private folder, so RunBatchMode keeps the returned object until
    // it returns.
    SetProgramDirectory(work->path());
    return work;
}

} // namespace

void PrepareWindowlessApplication() {
    // No display is needed or used. The toolkit's own notes about what the offscreen platform
    // cannot do (OpenGL, window opacity) are not the user's business; its critical errors are.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Debug, info and warning messages are dropped; this is installed before the application
    // object exists, so messages from its start are filtered as well.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            QTextStream(stderr) << text << Qt::endl;
    });
}

std::span<const BatchOption> BatchOptionTable() {
    return kOptions;
}

BatchArguments ParseBatchArguments(const QStringList& arguments) {
    BatchArguments result;
    result.error = ApplyCommandOptions(BatchOptionTable(), arguments, result.options);
    // Combinations are checked only after the table accepted every argument, so only the first
    // error is reported.
    if (result.error.isEmpty() && !result.options.memberFile.isEmpty() && result.options.pin)
        result.error = QStringLiteral("--member and --pin cannot be used together");
    if (result.error.isEmpty())
        result.error = CheckBatchRenderOptions(result.options.render);
    return result;
}

QString BatchUsage() {
    QString text =
        QStringLiteral("Usage: kav2 [--member FILE | --pin N] [--save-member FILE]\n"
                       "            [--render {piece choices} [--profile FILE] [--scene-only]\n"
                       "             [--output FILE]]\n\n"
                       "Without arguments KAV 2 starts as the desktop program. With arguments it runs\n"
                       "without a window: it opens or imports a member, saves the member, then renders.\n\n");
    text += CommandOptionsHelp(BatchOptionTable());
    text += QStringLiteral("\nExit status: 0 done, 1 wrong arguments, 2 the work failed, 128 + N when the\n"
                           "signal N (TERM, INT, HUP) stopped a render.\n");
    // The pieces as the piece table names them.
    text.replace(QLatin1String("{pieces}"), ListedInWords(PieceNames(), QStringLiteral(" or ")));
    // The usage line lists the pieces between bars, for example dress|duty|helmet|case.
    text.replace(QLatin1String("{piece choices}"), PieceNames().join(u'|'));
    return text;
}

int RunBatch(const BatchOptions& options, QTextStream& out, QTextStream& err) {
    // Form1 must already exist: RunBatchMode creates the program windows before calling this.
    TForm1& form = *Form1;
    if (!options.memberFile.isEmpty()) {
        switch (OpenMemberProfileFile(form, options.memberFile)) {
        case ProfileOpenResult::Opened:
            break;
        case ProfileOpenResult::Missing:
            // Only a missing file gets a line here; the other results return BatchFailed without
            // adding one.
            err << "kav2: " << options.memberFile << ": no such file" << Qt::endl;
            return BatchFailed;
        case ProfileOpenResult::NotAProfile:
        case ProfileOpenResult::Unreadable:
        case ProfileOpenResult::Declined:
            return BatchFailed;
        }
    }
    if (options.pin) {
        ImportPanel& panel = *form.importPanel;
        // The import runs through the panel's spin box and click handler, just as a user's click
        // would.
        panel.SpinEdit_PIN->setValue(*options.pin);
        panel.Button_importClick();
        const QStringList log = panel.importLog();
        for (const QString& line : log)
            out << line << '\n';
        out.flush();
        // The log is printed even when the import fails; success means the last line is exactly
        // "Import finished.", so an empty log counts as failure.
        if (log.isEmpty() || log.constLast() != QLatin1String("Import finished."))
            return BatchFailed;
    }
    if (!options.saveMemberFile.isEmpty() && !SaveMemberProfileFile(form, options.saveMemberFile))
        return BatchFailed;
    if (!options.render.piece.isEmpty()) {
        // Tells the render whether a member was opened or imported, so that a designer profile
        // loaded for it keeps that member's callsign.
        const bool forMember = !options.memberFile.isEmpty() || options.pin.has_value();
        return RunBatchRender(options.render, forMember, err) == 0 ? BatchDone : BatchFailed;
    }
    return BatchDone;
}

int RunBatchMode(int argc, char* argv[]) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments;
    // argv[0] is skipped; each argument is decoded with the system's local 8-bit encoding.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Roster commands are recognised before batch parsing, so their arguments are never checked
    // against this option table.
    if (roster::IsRosterCommand(arguments))
        return RunRosterMode(argc, argv);
    const BatchArguments parsed = ParseBatchArguments(arguments);
    if (!parsed.error.isEmpty()) {
        err << "kav2: " << parsed.error << "\n\n" << BatchUsage() << Qt::flush;
        return BatchWrongArguments;
    }
    // --help is honoured only when parsing succeeded, so "--help --pin x" still reports the bad
    // PIN.
    if (parsed.options.help) {
        out << BatchUsage() << Qt::flush;
        return BatchDone;
    }

    PrepareWindowlessApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAV 2"));
    // Closing a window during the work never quits the application.
    QApplication::setQuitOnLastWindowClosed(false);
    EndRenderOnTerminationSignals();

    // Message boxes become lines on standard error; a question (another program version) is
    // answered Yes with a warning, as the work was asked for.
    auto toStandardError = [&err](const QString& text) { err << text << Qt::endl; };
    // Questions asked during the work are answered Yes, with a warning line naming the question.
    auto answerYes = [&err](const QString& text) {
        err << "kav2: warning: " << text << " Yes." << Qt::endl;
        return true;
    };
    // The message routing lasts until RunBatchMode returns, and so covers the work and the
    // destruction of the windows.
    ScopedUserMessages messages(toStandardError, answerYes);
    SetOpenHandler([](const QUrl&) {});

    bool refused = false;
    const std::unique_ptr<roster::PrivateProgramFolder> work =
        UsePrivateProgramFolder(parsed.options, err, refused);
    // The refusal comes before any window is created; UsePrivateProgramFolder has already written
    // why.
    if (refused)
        return BatchFailed;
    int status = BatchFailed;
    // An exception from creating the windows or from the work gives exit status 2 together with
    // its message.
    try {
        // No window is shown; only the designer the work asks for reads its meshes and pictures.
        CreateProgramWindows(toStandardError, {}, StartupMode::Windowless);
        status = RunBatch(parsed.options, out, err);
    } catch (const std::exception& error) {
        err << "kav2: " << QString::fromLocal8Bit(error.what()) << Qt::endl;
        status = BatchFailed;
    }
    out.flush();
    // Standard output is flushed before the windows are destroyed.
    DestroyProgramWindows();
    // A termination signal stopped the work: the shell's convention, 128 + the signal.
    if (const int signalNumber = TerminationSignalDuringRender())
        return 128 + signalNumber;
    // Otherwise the work's status; for example, SIGTERM (15) during a render gives 143 instead.
    return status;
}
