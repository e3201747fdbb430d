/*
 * Reads the roster command line into RosterOptions, turns the source into RosterMembers, and
 * decides for each picture whether it must be made again. A folder source is read as raw directory
 * entries, so odd entries become failed members rather than being passed over. A PIN list gives
 * members whose profiles are to be kept in importDir. Whether a picture is current rests on
 * SHA-256 digests: ProgramDataDigest and the picture's PictureCommand go, with the profile files,
 * into PictureInputsDigest. PictureIsCurrent compares that digest with the notes in DIR/.kav2,
 * which RecordPictureInputs and RecordListedInputs write.
 */
#include "roster/RosterJobs.h"

#include "designer/PieceRenderFiles.h"
#include "platform/CommandOptions.h"
#include "platform/FileWriting.h"
#include "platform/IniFile.h"
#include "platform/PictureReading.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <dirent.h>
#include <set>
#include <sys/stat.h>

namespace roster {

namespace {

// One row of the option table: the option's name, the placeholder for its value (nullptr marks a
// flag), its help line, and apply, which stores the value in RosterOptions and returns an error
// text or an empty string.
struct RosterOption {
    const char* name;
    const char* valueName; // nullptr: no value
    const char* help;
    QString (*apply)(RosterOptions& options, const QString& value);
};

// A field that is already filled counts as given before, so an option given twice fails even when
// both values agree.
QString setOnce(QString& field, const QString& value, const char* option) {
    if (!field.isEmpty())
        return QStringLiteral("%1 is given twice").arg(QLatin1String(option));
    if (value.isEmpty())
        return QStringLiteral("%1 needs a name").arg(QLatin1String(option));
    field = value;
    return {};
}

QString setAction(RosterOptions& options, RosterAction action, const char* option) {
    if (options.action == action)
        return QStringLiteral("%1 is given twice").arg(QLatin1String(option));
    // Render is the only starting action, so any other action already set means the other of
    // --list and --gallery-only came first.
    if (options.action != RosterAction::Render)
        return QStringLiteral("--list and --gallery-only cannot be used together");
    options.action = action;
    return {};
}

// Some help texts hold {pieces} and {profile files}, which RosterUsage fills in after the table is
// printed.
const std::array<RosterOption, 8> kOptions{{
    {"--roster", "SOURCE", "a folder of member profiles (*.kav) or a file of PINs, one a line",
     [](RosterOptions& o, const QString& v) { return setOnce(o.source, v, "--roster"); }},
    {"--output-dir", "DIR", "where the pictures, index.html and roster.csv go",
     [](RosterOptions& o, const QString& v) { return setOnce(o.outputDir, v, "--output-dir"); }},
    {"--pieces", "LIST", "the pieces, separated by commas ({pieces}: all by default)",
     [](RosterOptions& o, const QString& v) {
         // The list only grows through this option, so a non-empty list means --pieces came
         // before.
         if (!o.pieces.isEmpty())
             return QStringLiteral("--pieces is given twice");
         for (const QString& name : v.split(u',')) {
             // Each name is trimmed, so "dress, duty" finds both pieces.
             const PieceDescription* piece = FindPiece(name.trimmed());
             if (!piece)
                 return QStringLiteral("--pieces knows %1, not \"%2\"")
                     .arg(ListedInWords(PieceNames(), QStringLiteral(" and ")), name);
             // A piece named twice in one value, as in "helmet,helmet", is kept once.
             if (!o.pieces.contains(piece))
                 o.pieces.append(piece);
         }
         return QString();
     }},
    {"--profile-dir", "DIR", "load {profile files} found there for every member",
     [](RosterOptions& o, const QString& v) { return setOnce(o.profileDir, v, "--profile-dir"); }},
    {"--jobs", "N", "pictures made at a time",
     [](RosterOptions& o, const QString& v) {
         // The value is parsed before the repeat check; text such as "3x" leaves ok false and gets
         // the range message.
         bool ok = false;
         const int jobs = v.toInt(&ok, 10);
         // 0 means not given yet, since 0 is never accepted as a value.
         if (o.jobs != 0)
             return QStringLiteral("--jobs is given twice");
         if (!ok || jobs < 1 || jobs > 256)
             return QStringLiteral("--jobs needs a whole number from 1 to 256, not \"%1\"").arg(v);
         o.jobs = jobs;
         return QString();
     }},
    {"--force", nullptr, "make every picture again, also those that are current",
     [](RosterOptions& o, const QString&) {
         // A repeated --force is accepted: it only sets the flag again.
         o.force = true;
         return QString();
     }},
    {"--list", nullptr, "print one batch command per picture still to make instead of making it",
     [](RosterOptions& o, const QString&) { return setAction(o, RosterAction::List, "--list"); }},
    {"--gallery-only", nullptr,
     "only build index.html, the thumbnails and roster.csv from the pictures in DIR",
     [](RosterOptions& o, const QString&) {
         return setAction(o, RosterAction::GalleryOnly, "--gallery-only");
     }},
}};

} // namespace

// --roster or --roster=SOURCE anywhere among the arguments selects the roster command.
bool IsRosterCommand(const QStringList& arguments) {
    for (const QString& argument : arguments)
        if (argument == QLatin1String("--roster") || argument.startsWith(QLatin1String("--roster=")))
            return true;
    return false;
}

RosterArguments ParseRosterArguments(const QStringList& arguments) {
    RosterArguments result;
    result.error = ApplyCommandOptions(std::span<const RosterOption>(kOptions), arguments, result.options);
    RosterOptions& o = result.options;
    // Each check runs only while no error is set, so only the first problem is reported.
    if (result.error.isEmpty() && o.source.isEmpty())
        result.error = QStringLiteral("--roster needs SOURCE");
    if (result.error.isEmpty() && o.outputDir.isEmpty())
        result.error = QStringLiteral("--output-dir is needed");
    if (result.error.isEmpty() && !QFileInfo::exists(o.source))
        result.error = QStringLiteral("%1: no such file or folder").arg(o.source);
    if (result.error.isEmpty() && !o.profileDir.isEmpty() && !QFileInfo(o.profileDir).isDir())
        result.error = QStringLiteral("%1: no such folder").arg(o.profileDir);
    // Defaults are filled in even when there is an error; without --pieces every piece is used, in
    // the order EveryPiece gives.
    if (o.pieces.isEmpty())
        for (const PieceDescription& piece : EveryPiece())
            o.pieces.append(&piece);
    if (o.jobs == 0)
        o.jobs = DefaultRosterJobs;
    return result;
}

QString RosterUsage() {
    QString text = QStringLiteral(
        "Usage: kav2 --roster SOURCE --output-dir DIR [--pieces {pieces}] [--profile-dir DIR]\n"
        "            [--jobs N] [--force] [--list | --gallery-only]\n\n"
        "Makes every member's pictures, DIR/BASE-PIECE.png, each by its own batch run, then the\n"
        "gallery DIR/index.html and DIR/roster.csv. A picture made from the same member, profile\n"
        "folder's files, logos, program data and command as now is kept.\n\n");
    // The option help is added before the placeholders are replaced, so the table's own {pieces}
    // and {profile files} are filled in as well.
    text += CommandOptionsHelp(std::span<const RosterOption>(kOptions));
    text += QStringLiteral(
        "\nExit status: 0 every picture done or kept, 1 wrong arguments, 2 a member failed.\n");
    // The pieces as the piece table names them.
    text.replace(QLatin1String("{pieces}"), PieceNames().join(u','));
    text.replace(QLatin1String("{profile files}"),
                 ListedInWords(PieceProfileFileNames(), QStringLiteral(" and ")));
    return text;
}

namespace {

bool EndsInProfileExtension(const QString& name) {
    // The case is ignored, so "ANN.KAV" counts as a profile.
    return name.endsWith(QLatin1String(".kav"), Qt::CaseInsensitive);
}

// A member profile in the folder, as its entry stands: only a regular file (or a link to one)
// whose name this system can name is read.
RosterMember FolderMember(const QString& folder, const QByteArray& rawName) {
    RosterMember member;
    const QString name = QFile::decodeName(rawName);
    const QString path = QDir(folder).absoluteFilePath(name);
    // completeBaseName drops only the last suffix: "ann.smith.kav" gives the base "ann.smith".
    member.base = QFileInfo(name).completeBaseName();
    member.profileFile = path;
    // A name that does not come back as the same bytes after decoding cannot be opened through a
    // QString path. The base is then made from the escaped raw bytes without the four-byte
    // extension. profileFile is cleared, which also keeps the member out of
    // RefuseSharedPictureNames.
    if (QFile::encodeName(name) != rawName) {
        member.base = EscapedFileName(rawName.left(rawName.size() - 4));
        member.error =
            QStringLiteral("%1: the file name is not valid in this system's encoding")
                .arg(EscapedFileName(QFile::encodeName(QDir(folder).absolutePath()) + '/' + rawName));
        member.profileFile.clear();
        return member;
    }
    if (HoldsControlCharacter(name)) {
        member.error = QStringLiteral("%1: the file name holds a control character; rename the file")
                           .arg(EscapedText(path));
        return member;
    }
    // stat follows links and lstat does not. When stat fails, lstat tells a dangling link from a
    // file that is gone. A folder or FIFO passes stat but fails S_ISREG.
    const QByteArray encoded = QFile::encodeName(path);
    struct stat target {};
    if (::stat(encoded.constData(), &target) != 0) {
        struct stat link {};
        member.error = ::lstat(encoded.constData(), &link) == 0 && S_ISLNK(link.st_mode)
                           ? QStringLiteral("%1: the link leads to no file").arg(path)
                           : QStringLiteral("%1: no such file").arg(path);
    } else if (!S_ISREG(target.st_mode)) {
        member.error = NotAFileMessage(path);
    }
    return member;
}

// Members whose pictures would have the same names, also where case does not count, both fail:
// neither may take the other's pictures.
void RefuseSharedPictureNames(QList<RosterMember>& members) {
    // Keys are case-folded bases, so "Ann.kav" and "ANN.KAV" land in one group.
    QMap<QString, QList<int>> byPictureName;
    for (int i = 0; i < members.size(); ++i)
        if (!members[i].profileFile.isEmpty())
            byPictureName[members[i].base.toCaseFolded()].append(i);
    for (const QList<int>& same : std::as_const(byPictureName)) {
        if (same.size() < 2)
            continue;
        for (int i : same) {
            QStringList others;
            for (int j : same)
                if (j != i)
                    others << QFileInfo(members[j].profileFile).fileName();
            // Every member of a group fails, but an error it already has is kept. It still counts
            // in the group, so its partner fails too.
            if (members[i].error.isEmpty())
                members[i].error =
                    QStringLiteral("%1: its pictures (%2-PIECE.png) would have the same names as "
                                   "those of %3; rename one of them")
                        .arg(members[i].profileFile, members[i].base, others.join(QStringLiteral(", ")));
        }
    }
}

RosterSource ReadProfileFolder(const QString& source) {
    RosterSource result;
    // The folder's entries as bytes: a name this system cannot decode, a dangling link or a FIFO
    // is a member that fails, not one that is passed over.
    QList<QByteArray> names;
    // readdir gives raw bytes. The extension is tested on the last four bytes read as Latin-1, so
    // a name invalid in the local encoding still matches. The size must exceed 4, so an entry
    // named just ".kav" is passed over.
    if (DIR* folder = ::opendir(QFile::encodeName(source).constData())) {
        while (const dirent* entry = ::readdir(folder)) {
            const QByteArray name(entry->d_name);
            if (name.size() > 4 && EndsInProfileExtension(QString::fromLatin1(name.right(4))))
                names.append(name);
        }
        ::closedir(folder);
    } else {
        result.error = QStringLiteral("%1: the folder cannot be read").arg(source);
        return result;
    }
    // Members are ordered by decoded name. Two raw names that decode to the same text are ordered
    // by their bytes, so the order is always the same.
    std::sort(names.begin(), names.end(), [](const QByteArray& a, const QByteArray& b) {
        return QFile::decodeName(a) < QFile::decodeName(b) ||
               (QFile::decodeName(a) == QFile::decodeName(b) && a < b);
    });
    for (const QByteArray& name : names)
        result.members.append(FolderMember(source, name));
    RefuseSharedPictureNames(result.members);
    // A folder whose profiles all fail is no source error; its failed members are reported one by
    // one.
    if (result.members.isEmpty())
        result.error = QStringLiteral("%1 holds no member profiles (*.kav)").arg(source);
    return result;
}

// Whether a file given as a PIN list is a member profile instead: its name, or a section heading.
bool ReadsAsMemberProfile(const QString& fileName, const QStringList& lines) {
    if (EndsInProfileExtension(fileName))
        return true;
    // Any line shaped like "[Section]" marks an INI-style profile.
    return std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        const QString text = line.trimmed();
        return text.startsWith(u'[') && text.endsWith(u']');
    });
}

} // namespace

RosterSource ReadRosterSource(const QString& source, const QString& importDir) {
    if (QFileInfo(source).isDir())
        return ReadProfileFolder(source);
    RosterSource result;
    // Anything but a folder is read as a PIN list, at most MaxSettingsFileBytes long.
    const RegularFileRead read = ReadRegularFile(source, MaxSettingsFileBytes);
    if (read.status != RegularFileRead::Status::Read) {
        result.error = read.message.isEmpty() ? QStringLiteral("%1: no such file").arg(source) : read.message;
        return result;
    }
    std::set<int> seen;
    const QStringList lines = DecodeTextFile(read.bytes).split(u'\n');
    // This is checked before parsing, so a profile given by mistake yields one clear error instead
    // of a failed member per line.
    if (ReadsAsMemberProfile(source, lines)) {
        result.error =
            QStringLiteral("%1 is a member profile, not a list of PINs; give the folder that holds it")
                .arg(source);
        return result;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        bool ok = false;
        // "007" parses as 7 and becomes "pin-7"; a later line "7" is then skipped as a repeat.
        const int pin = line.toInt(&ok, 10);
        RosterMember member;
        if (!ok || pin < 1 || pin > 99999) {
            // The 1-based line number gives each bad line its own base, such as "line-3".
            member.base = QStringLiteral("line-%1").arg(i + 1);
            member.error = QStringLiteral("line %1 is not a PIN from 1 to 99999: \"%2\"")
                               .arg(i + 1)
                               .arg(EscapedText(line));
        } else if (!seen.insert(pin).second) {
            continue; // the same member once
        } else {
            member.pin = pin;
            member.base = QStringLiteral("pin-%1").arg(pin);
            // Only the path is set here; whether the import exists there is not checked.
            member.profileFile = QDir(importDir).absoluteFilePath(member.base + QStringLiteral(".kav"));
        }
        result.members.append(member);
    }
    // A file of only blank and '#' lines is an error, while a file of only bad lines still gives
    // failed members.
    if (result.members.isEmpty())
        result.error = QStringLiteral("%1 holds no PINs").arg(source);
    return result;
}

QString PictureFileName(const QString& base, const PieceDescription& piece) {
    // For example, the base "ann" and the helmet give "ann-helmet.png".
    return base + u'-' + QLatin1String(piece.name) + QStringLiteral(".png");
}

QString ThumbnailFolder(const QString& outputDir) {
    return QDir(outputDir).filePath(QStringLiteral("thumbs"));
}

namespace {

// Each part goes into a digest with its length before it, so that no two lists of parts give the
// same bytes.
void AddPart(QCryptographicHash& hash, QByteArrayView part) {
    // The length goes in as 8 raw bytes in host byte order: "ab","c" and "a","bc" then feed
    // different bytes.
    const quint64 size = static_cast<quint64>(part.size());
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
    hash.addData(part);
}

// What stands at a path, as a digest part: the digest of a file's content, or what is there instead.
QByteArray FileContentPart(const QString& path) {
    // Each fallback text differs from any "sha256:" part, so a file that appears, vanishes or
    // changes kind changes the digest. A dangling link fails exists but passes isSymLink, so it
    // reaches "not a file".
    if (path.isEmpty())
        return QByteArrayLiteral("none");
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return QByteArrayLiteral("missing");
    if (!info.isFile())
        return QByteArrayLiteral("not a file");
    QFile file(path);
    QCryptographicHash content(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !content.addData(&file))
        return QByteArrayLiteral("unreadable");
    return QByteArrayLiteral("sha256:") + content.result().toHex();
}

// The notes beside the pictures: DIR/.kav2/PICTURE.inputs and DIR/.kav2/PICTURE.listed.
QString InputsNote(const QString& picture, QLatin1StringView kind) {
    const QFileInfo info(picture);
    // For example, "out/ann-helmet.png" with "inputs" gives "out/.kav2/ann-helmet.png.inputs".
    return info.absoluteDir().filePath(QStringLiteral(".kav2/") + info.fileName() + u'.' + kind);
}
constexpr QLatin1StringView MadeNote("inputs");
constexpr QLatin1StringView ListedNote("listed");

QByteArray NoteText(const QByteArray& digest) {
    // The note is the hex digest and a newline (65 bytes for SHA-256); NoteHolds compares these
    // bytes exactly.
    return digest.toHex() + '\n';
}

bool NoteHolds(const QString& note, const QByteArray& digest) {
    const RegularFileRead read = ReadRegularFile(note, 1024);
    return read.status == RegularFileRead::Status::Read && read.bytes == NoteText(digest);
}

bool WriteNote(const QString& note, const QByteArray& digest) {
    // mkpath makes the .kav2 folder on the first note.
    return QDir().mkpath(QFileInfo(note).absolutePath()) && TryWriteFileWhole(note, NoteText(digest));
}

// The profile keys that name a file the render reads: the helmet's two logos.
const std::array<std::pair<const char*, const char*>, 2> kFileKeys{{
    {"Decorations", "file1"},
    {"Decorations", "file2"},
}};

} // namespace

QByteArray ProgramDataDigest(const QString& programDir, const QString& executable) {
    const QDir program(programDir);
    // The fleet file is always listed first.
    QStringList files{QStringLiteral("settings/fleet.ini")};
    const QDir data(program.filePath(QStringLiteral("data")));
    for (QDirIterator it(data.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
        it.next();
        const QString relative = data.relativeFilePath(it.filePath());
        // Scenes and pictures that renders write are left out, since they change with every
        // render.
        if (!IsRenderFile(relative))
            files << QStringLiteral("data/") + relative;
    }
    // Sorting from the second entry keeps the fleet file first and makes the order independent of
    // how the directory is iterated.
    std::sort(files.begin() + 1, files.end());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    AddPart(hash, "executable");
    AddPart(hash, FileContentPart(executable));
    for (const QString& file : files) {
        // Each name goes in beside its content, so renaming or moving a file changes the digest.
        AddPart(hash, file.toUtf8());
        AddPart(hash, FileContentPart(program.filePath(file)));
    }
    return hash.result();
}

QStringList FilesNamedByProfile(const QString& profile) {
    if (profile.isEmpty())
        return {};
    const IniFile ini(profile);
    const QDir folder = QFileInfo(profile).absoluteDir();
    QStringList files;
    for (const auto& [section, key] : kFileKeys) {
        const QString name = ini.readString(QLatin1String(section), QLatin1String(key), QString());
        // An empty key names no file. A relative name is taken from the profile's folder, an
        // absolute one stands as it is, and cleanPath turns "./logo.png" into a plain path.
        if (!name.isEmpty())
            files << QDir::cleanPath(folder.filePath(name));
    }
    return files;
}

QByteArray PictureInputsDigest(const QByteArray& programData, const QStringList& arguments,
                               const QString& memberFile, const QString& profile) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    AddPart(hash, programData);
    // The count goes in before the arguments themselves.
    AddPart(hash, QByteArray::number(arguments.size()));
    for (const QString& argument : arguments)
        AddPart(hash, argument.toUtf8());
    // For a PIN member this is its import file in importDir.
    AddPart(hash, FileContentPart(memberFile));
    AddPart(hash, FileContentPart(profile));
    for (const QString& file : FilesNamedByProfile(profile)) {
        AddPart(hash, file.toUtf8());
        AddPart(hash, FileContentPart(file));
    }
    return hash.result();
}

bool PictureIsCurrent(const QString& picture, const QByteArray& digest) {
    const QFileInfo made(picture);
    // Without the picture nothing is current, whatever the notes say.
    if (!made.isFile())
        return false;
    // A matching made-note settles it without looking at the listed note.
    if (NoteHolds(InputsNote(picture, MadeNote), digest))
        return true;
    const QFileInfo listed(InputsNote(picture, ListedNote));
    // The picture must be strictly newer than the listed note, so a picture left from before
    // --list printed the command does not count.
    if (!listed.isFile() || made.lastModified() <= listed.lastModified() ||
        !NoteHolds(listed.filePath(), digest))
        return false;
    // This turns the listed note into a made note. The picture counts as current whatever this
    // call returns.
    RecordPictureInputs(picture, digest);
    return true;
}

bool RecordPictureInputs(const QString& picture, const QByteArray& digest) {
    // The made note is written first, and the listed note goes only once that worked.
    if (!WriteNote(InputsNote(picture, MadeNote), digest))
        return false;
    QFile::remove(InputsNote(picture, ListedNote));
    return true;
}

bool RecordListedInputs(const QString& picture, const QByteArray& digest) {
    // An existing made note is left in place, and PictureIsCurrent still checks it first.
    return WriteNote(InputsNote(picture, ListedNote), digest);
}

PieceProfileFile PieceProfile(const QString& profileDir, const PieceDescription& piece) {
    if (profileDir.isEmpty())
        return {};
    const QFileInfo file(QDir(profileDir).filePath(ProfileFileName(piece)));
    // isFile follows links, so a link to a regular file is taken, under the link's absolute path.
    if (file.isFile())
        return {file.absoluteFilePath(), {}};
    // A dangling link does not exist but isSymLink catches it, so it is refused instead of passed
    // over.
    if (file.exists() || file.isSymLink())
        return {{}, NotAFileMessage(file.filePath())};
    // Nothing at all there: no designer profile, and the piece keeps its default look.
    return {};
}

QStringList PictureCommand(const QString& memberFile, const PieceDescription& piece, const QString& profile,
                           const QString& picture) {
    // These arguments go into PictureInputsDigest, so changing their order or spelling puts every
    // picture out of date.
    QStringList arguments{QStringLiteral("--member"), memberFile, QStringLiteral("--render"),
                          QLatin1String(piece.name)};
    if (!profile.isEmpty())
        arguments << QStringLiteral("--profile") << profile;
    arguments << QStringLiteral("--output") << picture;
    return arguments;
}

} // namespace roster
