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

#include "roster/CommandText.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

class QPushButton;
class TForm1;

namespace roster {

// ---- Pieces ------------------------------------------------------------------------------------

struct RosterPiece {
    const char* name;        // the value of --render and of --pieces: "dress"
    const char* profileFile; // the designer profile a profile folder may hold: "dress.kdr"
    const char* noun;        // as messages name it: "dress uniform"
    // The piece's button on the main window: its checks decide whether a member has the piece.
    QPushButton* TForm1::*button;
    void (TForm1::*press)();
};

// The pieces in the order the gallery shows them; a new piece is one more row.
std::span<const RosterPiece> RosterPieces();
const RosterPiece* FindRosterPiece(const QString& name);

// ---- Options -----------------------------------------------------------------------------------

enum class RosterAction { Render, List, GalleryOnly };

struct RosterOptions {
    QString source;                   // --roster: a folder of *.kav or a file of PINs
    QString outputDir;                // --output-dir
    QList<const RosterPiece*> pieces; // --pieces; all when not given
    QString profileDir;               // --profile-dir
    int jobs = 0;                     // --jobs; 0: DefaultRosterJobs()
    bool force = false;               // --force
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

QString PictureFileName(const QString& base, const RosterPiece& piece); // "BASE-PIECE.png"
QString ThumbnailFolder(const QString& outputDir);                      // "DIR/thumbs"

// The newest of the files a picture is made from, besides the member profile and the designer
// profile: the executable, the fleet file and the data folder's own files (not the scenes and
// pictures the renders write there).
QDateTime ProgramDataTime(const QString& programDir, const QString& executable);

// A picture is kept when it is newer than every input that exists.
bool PictureIsCurrent(const QString& picture, const QStringList& inputs, const QDateTime& programData);

// ---- Commands ----------------------------------------------------------------------------------

// The designer profile of a piece in the profile folder, or an empty text when there is none.
QString PieceProfile(const QString& profileDir, const RosterPiece& piece);
// The batch run that makes one picture (arguments after the program).
QStringList PictureCommand(const QString& memberFile, const RosterPiece& piece, const QString& profile,
                           const QString& picture);

} // namespace roster
