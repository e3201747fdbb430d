#pragma once

// What a roster run leaves beside the pictures: the gallery page DIR/index.html with thumbnails in
// DIR/thumbs/, and DIR/roster.csv with one row per member and piece.

#include "roster/RosterJobs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace roster {

enum class PictureStatus { Done, Kept, Skipped, Failed };
QString StatusText(PictureStatus status); // "done", "kept", "skipped", "failed"

struct PictureRow {
    const PieceDescription* piece = nullptr;
    PictureStatus status = PictureStatus::Failed;
    QString picture;       // the file name in DIR; empty when skipped
    double seconds = 0;    // the render's time; 0 when nothing was rendered
    QString message;       // why it was skipped or failed
    bool thumbnail = true; // false: no thumbnail could be made, the page shows the picture itself
};

// A member as the main window names them.
struct MemberEntry {
    QString base;
    QString name;
    QString callsign;
    QString position; // "Flight Member (FM)"; empty when none is chosen
    QString rank;     // "Sub-Lieutenant (SL)"
    QString failure;  // the member could not be read or imported
    QList<PictureRow> pictures;
};

// Every text from a member is escaped; file names are escaped and percent-encoded in addresses.
// The page needs no script and nothing from the network.
QString GalleryPage(const QList<MemberEntry>& members);
QString RosterCsv(const QList<MemberEntry>& members);
// One field of a CSV row, quoted when it holds a comma, a quote, a line break or leading or
// trailing blanks. A field a spreadsheet would take for a formula (starting with =, +, -, @, a tab
// or a CR) starts with a ' instead, as spreadsheets show a text.
QString CsvField(const QString& text);

// Makes the thumbnail (DIR/thumbs/, at most ThumbnailHeight high) of each picture in DIR that has
// none or an older one. A picture that cannot be read turns its row failed, with the reason. A
// thumbnail that cannot be written leaves the picture done or kept, shown by itself on the page;
// the warnings say which.
inline constexpr int ThumbnailHeight = 240;
QStringList MakeThumbnails(const QString& outputDir, QList<MemberEntry>& members);

struct ReportWriting {
    bool pageWritten = false; // index.html is this run's
    QStringList errors;
};
// Writes index.html and roster.csv, each whole (a reader never sees half a page).
ReportWriting WriteReport(const QString& outputDir, const QList<MemberEntry>& members);

} // namespace roster
