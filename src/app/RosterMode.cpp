/*
 * Carries out a roster run. Each member from the roster source is opened from its profile, or
 * imported by PIN, on the hidden main window. Each requested piece's button is pressed there, and
 * every row with a picture name becomes a job unless it is refused, kept or only looked at. Jobs
 * are printed as shell commands for --list or run through a RosterPool, whose finished callback
 * fills the rows. The rows then feed the thumbnails, the gallery report and a summary on err. A
 * TerminationWatch lets a signal stop fetches, end the member loop or stop the pool, and sets the
 * exit status to 128 plus the signal.
 */
#include "app/RosterMode.h"

#include "app/BatchMode.h"
#include "app/DesignerButtonCheck.h"
#include "app/PieceWindows.h"
#include "app/Startup.h"
#include "platform/FileWriting.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "roster/CommandText.h"
#include "roster/RosterPool.h"
#include "shell/DatabaseImport.h"
#include "shell/Form1.h"
#include "shell/FormWait.h"
#include "shell/ImportPanel.h"
#include "shell/MemberProfileActions.h"
#include "shell/MemberVocabulary.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>

using namespace roster;

namespace {

// Runs work with the message boxes collected; returns what they said, one message a line.
template <typename Work> QString CollectMessages(Work&& work) {
    // The first handler takes plain messages; the second takes a yes/no prompt, records its text
    // like the others and answers it with true.
    QStringList messages;
    ScopedUserMessages collect([&messages](const QString& text) { messages << text; },
                               [&messages](const QString& text) {
                                   messages << text;
                                   return true; // another program version: read it, as asked
                               });
    work();
    return messages.join(u'\n');
}

// The reason a finished import gives for failing: its first line that is not empty nor its heading.
QString ImportFailure(const QStringList& log) {
    // Skips the lines that head an import (its title and the callsign, position and rank lines).
    // For a log of the title, "Callsign ..." and "X", the result is "X".
    for (const QString& line : log)
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1String("Importing uniform data")) &&
            !line.startsWith(QLatin1String("Callsign")) && !line.startsWith(QLatin1String("Position:")) &&
            !line.startsWith(QLatin1String("Rank:")))
            return line.trimmed();
    return QStringLiteral("the import did not finish");
}

// Keeps the imported member as a profile; the file is replaced only when the record changed, so
// that its time tells when the member last changed.
QString KeepImportedMember(TForm1& form, const QString& profileFile) {
    // The profile's folder is made first so the temporary file can be created beside the profile;
    // QTemporaryFile replaces XXXXXX with a unique suffix.
    QDir().mkpath(QFileInfo(profileFile).absolutePath());
    QTemporaryFile scratch(profileFile + QStringLiteral(".XXXXXX"));
    if (!scratch.open())
        return UnableToWriteMessage(profileFile);
    // Closed so SaveMemberProfileFile can write it by name; the QTemporaryFile object still
    // removes the file when it goes out of scope.
    scratch.close();
    QString message;
    const QString saved = CollectMessages([&] {
        if (!SaveMemberProfileFile(form, scratch.fileName()))
            message = UnableToWriteMessage(profileFile);
    });
    // A failed save reports the save's own message boxes when there were any, else the plain
    // unable-to-write text.
    if (!message.isEmpty())
        return saved.isEmpty() ? message : saved;
    QFile fresh(scratch.fileName());
    if (!fresh.open(QIODevice::ReadOnly))
        return UnableToWriteMessage(profileFile);
    const QByteArray bytes = fresh.readAll();
    // What stands at the kept profile's place is looked at without opening anything but a file.
    const RegularFileRead kept = ReadRegularFile(profileFile, MaxSettingsFileBytes);
    // Anything at that place that is not a regular file stops the keep here with its message, and
    // nothing is written over it.
    if (kept.status == RegularFileRead::Status::NotAFile)
        return kept.message;
    // Identical bytes leave the kept file untouched, so its modification time still marks the last
    // real change; any other read status falls through to a whole-file write.
    if (kept.status == RegularFileRead::Status::Read && kept.bytes == bytes)
        return {};
    return TryWriteFileWhole(profileFile, bytes) ? QString() : UnableToWriteMessage(profileFile);
}

// Returns an empty text on success, else why the member could not be read. An error already set on
// the member wins, a PIN means an import, and anything else opens profileFile.
QString OpenOrImport(TForm1& form, const RosterMember& member) {
    if (!member.error.isEmpty())
        return member.error;
    if (member.pin) {
        ImportPanel& panel = *form.importPanel;
        const QString messages = CollectMessages([&] {
            panel.SpinEdit_PIN->setValue(*member.pin);
            panel.Button_importClick();
        });
        const QStringList& log = panel.importLog();
        // Only a log whose last line is exactly "Import finished." counts as success. Otherwise
        // the collected messages explain the failure, or the log's first meaningful line when
        // there are none.
        if (log.isEmpty() || log.constLast() != QLatin1String("Import finished."))
            return messages.isEmpty() ? ImportFailure(log) : messages;
        return KeepImportedMember(form, member.profileFile);
    }
    ProfileOpenResult result = ProfileOpenResult::Missing;
    const QString messages =
        CollectMessages([&] { result = OpenMemberProfileFile(form, member.profileFile); });
    switch (result) {
    case ProfileOpenResult::Opened:
        return {};
    // A missing file gets its own short text; the other failures fall to the message boxes' text
    // or a plain "cannot be opened".
    case ProfileOpenResult::Missing:
        return QStringLiteral("%1: no such file").arg(member.profileFile);
    case ProfileOpenResult::NotAProfile:
    case ProfileOpenResult::Unreadable:
    case ProfileOpenResult::Declined:
        break;
    }
    return messages.isEmpty() ? QStringLiteral("%1 cannot be opened").arg(member.profileFile) : messages;
}

// The member as --gallery-only reads it: a PIN from the profile its import kept, never the record
// service.
RosterMember WithoutImport(const RosterMember& member) {
    // Dropping the PIN makes OpenOrImport open profileFile instead of importing. A profile that
    // does not exist becomes the member's error unless one is already set; a dangling symlink is
    // not treated as missing.
    if (!member.pin)
        return member;
    RosterMember kept = member;
    kept.pin.reset();
    if (kept.error.isEmpty() && !QFileInfo::exists(kept.profileFile) &&
        !QFileInfo(kept.profileFile).isSymLink())
        kept.error =
            QStringLiteral("not imported yet: %1 is missing; a roster run without --gallery-only imports it")
                .arg(QDir::toNativeSeparators(kept.profileFile));
    return kept;
}

// One decimal place: 12.34 seconds gives "12.3 s".
QString Seconds(double seconds) {
    return QString::number(seconds, 'f', 1) + QStringLiteral(" s");
}

} // namespace

// Works on the global main window, so members are checked one at a time and each open or import
// replaces the previous member's data. A failed member marks every piece row Failed. Otherwise a
// refused button makes the row Skipped, and a passing press names the picture file, which is what
// later lets RunRoster consider the row.
MemberEntry CheckRosterMember(const RosterMember& member, const QList<const PieceDescription*>& pieces) {
    TForm1& form = *Form1;
    MemberEntry entry;
    entry.base = member.base;
    entry.failure = OpenOrImport(form, member);
    if (entry.failure.isEmpty()) {
        entry.name = form.MemberName;
        entry.callsign = form.Callsign();
        // An index with no vocabulary entry leaves that text empty.
        if (const vocabulary::Position* position = vocabulary::PositionByIndex(form.PositionIndex))
            entry.position = QString::fromUtf8(position->caption);
        if (const vocabulary::Rank* rank = vocabulary::RankByIndex(form.RankIndex))
            entry.rank = QString::fromUtf8(rank->caption);
    }
    for (const PieceDescription* piece : pieces) {
        PictureRow row;
        row.piece = piece;
        if (!entry.failure.isEmpty()) {
            row.status = PictureStatus::Failed;
        } else if (QString refusal = DesignerButtonRefusal(form, WindowsOf(piece->piece).button,
                                                           WindowsOf(piece->piece).press, piece->noun);
                   !refusal.isEmpty()) {
            row.status = PictureStatus::Skipped;
            row.message = refusal;
        } else {
            row.picture = PictureFileName(member.base, *piece);
        }
        entry.pictures.append(row);
    }
    return entry;
}

int RunRoster(const RosterOptions& options, QTextStream& out, QTextStream& err) {
    QElapsedTimer clock;
    clock.start();
    // The watch's onSignal hook changes with the phase: it stops record fetches while members load
    // and stops the pool while pictures are made.
    TerminationWatch stop;
    const QDir outputDir(options.outputDir);
    if (!QDir().mkpath(outputDir.absolutePath())) {
        err << "kav2: " << options.outputDir << ": the folder cannot be made" << Qt::endl;
        return 2;
    }
    const RosterSource source =
        ReadRosterSource(options.source, outputDir.absoluteFilePath(QStringLiteral("members")));
    if (!source.error.isEmpty()) {
        err << "kav2: " << EscapedText(source.error) << Qt::endl;
        return 2;
    }

    QList<MemberEntry> members;
    // A signal ends an import that waits for the record service at once.
    stop.onSignal = [](int) { StopRecordFetches(QStringLiteral("the roster was stopped")); };
    for (const RosterMember& member : source.members) {
        if (stop.signalNumber())
            break; // the members read so far are reported
        // --gallery-only never imports: a member with a PIN is read from the profile an earlier
        // run kept.
        const RosterMember checked =
            options.action == RosterAction::GalleryOnly ? WithoutImport(member) : member;
        members.append(CheckRosterMember(checked, options.pieces));
        if (!members.constLast().failure.isEmpty())
            err << EscapedText(member.base) << ": " << EscapedText(members.constLast().failure) << Qt::endl;
    }
    stop.onSignal = {};
    StopRecordFetches({});

    // The profile folder's files, each refused once.
    QHash<const PieceDescription*, PieceProfileFile> pieceProfiles;
    // Each piece's profile is looked up once, so a refusal is printed once here and then only
    // marks that piece's rows Failed below.
    for (const PieceDescription* piece : options.pieces) {
        pieceProfiles.insert(piece, PieceProfile(options.profileDir, *piece));
        if (!pieceProfiles[piece].refusal.isEmpty())
            err << "kav2: " << EscapedText(pieceProfiles[piece].refusal) << Qt::endl;
    }

    // The pictures still to make.
    const QString program = QCoreApplication::applicationFilePath();
    // The program data digest goes into every picture's digest, so a change in it gives each
    // picture a new digest.
    const QByteArray programData = ProgramDataDigest(Form1->ProgramDir, program);
    // Where a job's result goes: its member's index and that member's picture row. jobs, places
    // and digests are appended together and stay index-aligned.
    struct Place {
        int member;
        int row;
    };
    QList<PoolJob> jobs;
    QList<Place> places;
    QList<QByteArray> digests; // what each job makes its picture from
    int refusedPictures = 0;   // for a profile folder's file that is not a file
    for (int m = 0; m < members.size(); ++m) {
        MemberEntry& entry = members[m];
        if (!entry.failure.isEmpty())
            continue;
        // A row without a picture name (a refused button) is skipped; any other row is refused,
        // kept, or becomes a job.
        for (int r = 0; r < entry.pictures.size(); ++r) {
            PictureRow& row = entry.pictures[r];
            if (row.picture.isEmpty())
                continue;
            const QString picture = outputDir.absoluteFilePath(row.picture);
            const PieceProfileFile& profile = pieceProfiles[row.piece];
            if (!profile.refusal.isEmpty()) {
                row.status = PictureStatus::Failed;
                row.message = profile.refusal;
                ++refusedPictures;
                continue;
            }
            const QString& memberFile = source.members[m].profileFile;
            PoolJob job;
            job.arguments = PictureCommand(memberFile, *row.piece, profile.file, picture);
            job.picture = picture;
            const QByteArray digest =
                PictureInputsDigest(programData, job.arguments, memberFile, profile.file);
            const bool current = PictureIsCurrent(picture, digest);
            // --gallery-only makes nothing. An existing picture file is Kept whatever its digest,
            // and a missing one is Failed.
            if (options.action == RosterAction::GalleryOnly) {
                row.status = QFileInfo(picture).isFile() ? PictureStatus::Kept : PictureStatus::Failed;
                if (row.status == PictureStatus::Failed)
                    row.message = QStringLiteral("the picture is missing");
                continue;
            }
            // A picture that PictureIsCurrent accepts for this digest is kept, unless --force asks
            // for it again.
            if (!options.force && current) {
                row.status = PictureStatus::Kept;
                continue;
            }
            jobs.append(job);
            places.append({m, r});
            digests.append(digest);
        }
    }

    if (options.action == RosterAction::List) {
        if (stop.signalNumber())
            return 128 + stop.signalNumber(); // a part of the list would pass for all of it
        // Every line must read back as its own words: a control character in a path that every
        // command holds would spoil them all.
        for (const auto& [path, what] :
             {std::pair{program, "the program's path"}, std::pair{outputDir.absolutePath(), "--output-dir"},
              std::pair{options.profileDir, "--profile-dir"}}) {
            if (HoldsControlCharacter(path)) {
                err << "kav2: " << what << " (" << EscapedText(path)
                    << ") holds a control character; no command is listed" << Qt::endl;
                return 2;
            }
        }
        // An empty line means the command could not be written safely. That picture is left out
        // and counted as refused, so the exit status becomes 2.
        for (int i = 0; i < jobs.size(); ++i) {
            const QString line = ShellCommandLine(program, jobs[i].arguments);
            if (line.isEmpty()) {
                err << "kav2: " << EscapedText(jobs[i].picture)
                    << ": not listed, a name holds a control character" << Qt::endl;
                ++refusedPictures;
                continue;
            }
            // The digest is noted for each listed picture, so that a later run can find it current
            // once the command has made it.
            if (!RecordListedInputs(jobs[i].picture, digests[i]))
                err << "kav2: " << EscapedText(QFileInfo(jobs[i].picture).fileName())
                    << ": what its command makes it from cannot be noted; the roster will make it again"
                    << Qt::endl;
            out << line << '\n';
        }
        out.flush();
        // Exit status 2 when any member failed or any picture was refused; otherwise 0, however
        // many commands were listed.
        const bool memberFailed = std::any_of(members.begin(), members.end(),
                                              [](const MemberEntry& e) { return !e.failure.isEmpty(); });
        return memberFailed || refusedPictures > 0 ? 2 : 0;
    }

    if (!jobs.isEmpty()) {
        RosterPool pool(program, options.jobs);
        // A signal that came before the pool existed is passed on at once; later ones reach it
        // through onSignal.
        if (stop.signalNumber())
            pool.stop(stop.signalNumber());
        stop.onSignal = [&pool](int signalNumber) { pool.stop(signalNumber); };
        int count = 0;
        // Called with a job's index. places maps that index back to its row, which gets the job's
        // time, status and message. The digest of a finished picture is recorded so a later run
        // can keep it. Progress reads like "[3/10] name piece 12.3 s".
        pool.finished = [&](int index) {
            const PoolJob& job = jobs[index];
            const Place place = places[index];
            MemberEntry& entry = members[place.member];
            PictureRow& row = entry.pictures[place.row];
            row.seconds = job.seconds;
            row.status = job.done ? PictureStatus::Done : PictureStatus::Failed;
            row.message = job.message;
            if (job.done && !RecordPictureInputs(job.picture, digests[index]))
                err << "kav2: " << EscapedText(row.picture)
                    << ": what it was made from cannot be noted; it will be made again" << Qt::endl;
            // A member without a name is shown by its base.
            const QString who = EscapedText(entry.name.isEmpty() ? entry.base : entry.name);
            err << '[' << ++count << '/' << jobs.size() << "] " << who << ' ' << row.piece->name << ' '
                << (job.done ? Seconds(job.seconds) : QStringLiteral("failed: ") + EscapedText(job.message))
                << Qt::endl;
        };
        pool.run(jobs);
        stop.onSignal = {};
        for (int i = 0; i < jobs.size(); ++i) {
            // Jobs the pool never started still need a Failed row, so the report and the counts
            // include them.
            if (!jobs[i].started) {
                PictureRow& row = members[places[i].member].pictures[places[i].row];
                row.status = PictureStatus::Failed;
                row.message = QStringLiteral("not made: the roster was stopped");
            }
        }
    }

    // Thumbnail warnings are printed but do not change the exit status.
    for (const QString& warning : MakeThumbnails(outputDir.absolutePath(), members))
        err << "kav2: warning: " << EscapedText(warning) << Qt::endl;
    const ReportWriting report = WriteReport(outputDir.absolutePath(), members);
    for (const QString& error : report.errors)
        err << "kav2: " << EscapedText(error) << Qt::endl;

    // The summary labels counts[0] to counts[3] as done, kept, skipped and failed. It relies on
    // PictureStatus having those four values in that order.
    int counts[4] = {};
    int failedMembers = 0;
    for (const MemberEntry& entry : members) {
        failedMembers += entry.failure.isEmpty() ? 0 : 1;
        for (const PictureRow& row : entry.pictures)
            ++counts[static_cast<int>(row.status)];
    }
    const int total = counts[0] + counts[1] + counts[2] + counts[3];
    // For example: "Roster: 2 members, 6 pictures: 3 done, 2 kept, 1 skipped, 0 failed; 41.2 s."
    err << "Roster: " << members.size() << (members.size() == 1 ? " member, " : " members, ") << total
        << (total == 1 ? " picture: " : " pictures: ") << counts[0] << " done, " << counts[1] << " kept, "
        << counts[2] << " skipped, " << counts[3] << " failed";
    if (failedMembers > 0)
        err << " (" << failedMembers << (failedMembers == 1 ? " member" : " members") << " not read)";
    err << "; " << Seconds(clock.elapsed() / 1000.0) << '.';
    if (report.pageWritten)
        err << " Gallery: "
            << EscapedText(
                   QDir::toNativeSeparators(outputDir.absoluteFilePath(QStringLiteral("index.html"))));
    err << Qt::endl;
    // A signal outranks every other result.
    if (stop.signalNumber())
        return 128 + stop.signalNumber();
    // Skipped pictures do not fail the run. A member that could not be read counts here through
    // its rows marked Failed.
    return counts[static_cast<int>(PictureStatus::Failed)] > 0 || !report.errors.isEmpty() ? 2 : 0;
}

int RunRosterMode(int argc, char* argv[]) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Arguments are parsed before any QApplication exists, so wrong arguments exit with 1 and no
    // windows are made.
    const RosterArguments parsed = ParseRosterArguments(arguments);
    if (!parsed.error.isEmpty()) {
        err << "kav2: " << parsed.error << "\n\n" << RosterUsage() << Qt::flush;
        return 1;
    }

    PrepareWindowlessApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAV 2"));
    // Closing or hiding the program's windows must not end the event loop while the roster runs.
    QApplication::setQuitOnLastWindowClosed(false);
    // Outside a collecting scope, message boxes are printed to err as lines instead of appearing.
    ScopedUserMessages messages([&err](const QString& text) { err << text << Qt::endl; });
    // Requests to open a link are ignored.
    SetOpenHandler([](const QUrl&) {});

    int status = 2;
    try {
        CreateProgramWindows([&err](const QString& text) { err << text << Qt::endl; });
        // The windows are made but hidden so that nothing appears during the run.
        Form1->hide();
        FormWait->hide();
        status = RunRoster(parsed.options, out, err);
    } catch (const std::exception& error) {
        err << "kav2: " << QString::fromLocal8Bit(error.what()) << Qt::endl;
        status = 2;
    }
    out.flush();
    DestroyProgramWindows();
    return status;
}
