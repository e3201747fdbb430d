#pragma once

// A whole club's pictures: which members, which pieces, which pictures are still to make, and the
// batch command that makes one of them.
//
//     kav2 --roster SOURCE --output-dir DIR [--pieces dress,duty,helmet,case] [--profile-dir DIR]
//          [--jobs N] [--force] [--list | --gallery-only]
//
// Every picture is made by its own batch run (kav2 --member ... --render ... --output ...), so a
// member whose render fails or crashes cannot take the others down, and the same commands can be
// spread over many machines by any job runner.

#include "designer/Pieces.h"
#include "roster/CommandText.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace roster {

// ---- Options -----------------------------------------------------------------------------------

enum class RosterAction { Render, List, GalleryOnly };

struct RosterOptions {
    QString source;                        // --roster: a folder of *.kav or a file of PINs
    QString outputDir;                     // --output-dir
    QList<const PieceDescription*> pieces; // --pieces (designer/Pieces.h); all when not given
    QString profileDir;                    // --profile-dir
    int jobs = 0;                          // --jobs; 0: DefaultRosterJobs()
    bool force = false;                    // --force
    RosterAction action = RosterAction::Render;
};

struct RosterArguments {
    RosterOptions options;
    QString error; // empty when the arguments are good
};

// True when the arguments ask for a roster run (they hold --roster).
bool IsRosterCommand(const QStringList& arguments);
// The arguments after the program name.
RosterArguments ParseRosterArguments(const QStringList& arguments);
QString RosterUsage();

// Pictures made at a time when --jobs is not given. POV-Ray renders on every core by itself; the
// renders beside it fill the cores while one parses its scene, starts or writes its picture. On
// two cores three at a time measured fastest for small pictures and level with two for full-size
// ones; four fell behind.
inline constexpr int DefaultRosterJobs = 3;

// ---- Members -----------------------------------------------------------------------------------

struct RosterMember {
    QString base;        // names the pictures: the profile's file name without extension, "pin-N"
    QString profileFile; // the member profile (absolute); for a PIN, where its import is kept
    std::optional<int> pin;
    QString error; // why the member cannot be read: a line that is not a PIN, a file name refused
};

struct RosterSource {
    QList<RosterMember> members;
    QString error; // the source cannot be read at all
};

// A folder: every *.kav in it (the extension in any case), by name. An entry that is not a regular
// file, a name this system cannot decode or one holding a control character is a member that
// failed, and so are members whose pictures would share names (also where case does not count).
// A file: one PIN a line; blank lines and lines starting with '#' are passed over. Imported members
// are kept as profiles in importDir ("pin-N.kav"). A folder without profiles, a file without PINs,
// a member profile given as the file, or a file that is no regular file or too large is an error.
RosterSource ReadRosterSource(const QString& source, const QString& importDir);

// ---- Pictures ----------------------------------------------------------------------------------

QString PictureFileName(const QString& base, const PieceDescription& piece); // "BASE-PIECE.png"
QString ThumbnailFolder(const QString& outputDir);                           // "DIR/thumbs"

// ---- What a picture is made from ---------------------------------------------------------------
//
// A picture is current when it was made from exactly the inputs it would be made from now, whatever
// the files' times say. Everything a picture is made from goes into one SHA-256 digest, and the
// roster keeps the digest of each picture it made in DIR/.kav2/PICTURE.inputs, written once the
// picture is done. --list cannot know when its commands run, so it keeps the digest of each command
// it prints in DIR/.kav2/PICTURE.listed: a picture newer than that note was made by the command,
// from those inputs, and counts as current while they stay the same.

// The program's part of every picture: the contents of the executable, the fleet file and the data
// folder's own files (not the scenes and pictures the renders write there), with their names.
QByteArray ProgramDataDigest(const QString& programDir, const QString& executable);

// The files a designer profile names for the render to read (a helmet's logos); a relative name is
// taken from the profile's own folder.
QStringList FilesNamedByProfile(const QString& profile);

// The digest of everything one picture is made from: the program's part, the batch command's
// arguments, and the contents of the member profile, the designer profile (or none) and the files
// the designer profile names.
QByteArray PictureInputsDigest(const QByteArray& programData, const QStringList& arguments,
                               const QString& memberFile, const QString& profile);

// Whether the picture was made from the inputs of this digest. A picture made after --list printed
// its command, from inputs that are still the same, gets its record of inputs here.
bool PictureIsCurrent(const QString& picture, const QByteArray& digest);
// Notes what a picture just made was made from; false when the note cannot be written.
bool RecordPictureInputs(const QString& picture, const QByteArray& digest);
// Notes what a command --list printed will make the picture from.
bool RecordListedInputs(const QString& picture, const QByteArray& digest);

// ---- Commands ----------------------------------------------------------------------------------

struct PieceProfileFile {
    QString file;    // absolute; empty when there is none
    QString refusal; // "... is not a file": something else stands in its place
};
// The designer profile of a piece in the profile folder. A folder, a FIFO, a device or a link that
// leads nowhere in its place is refused, not passed over: the piece's pictures would otherwise be
// made in the default look.
PieceProfileFile PieceProfile(const QString& profileDir, const PieceDescription& piece);
// The batch run that makes one picture (arguments after the program).
QStringList PictureCommand(const QString& memberFile, const PieceDescription& piece, const QString& profile,
                           const QString& picture);

} // namespace roster
