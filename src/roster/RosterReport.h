#pragma once

// What a roster run leaves beside the pictures: the gallery page DIR/index.html with thumbnails in
// DIR/thumbs/, and DIR/roster.csv with one row per member and piece.

#include "roster/RosterJobs.h"

#include <QList>
#include <QString>

namespace roster {

enum class PictureStatus { Done, Kept, Skipped, Failed };
QString StatusText(PictureStatus status); // "done", "kept", "skipped", "failed"

struct PictureRow {
    const RosterPiece* piece = nullptr;
    PictureStatus status = PictureStatus::Failed;
    QString picture;    // the file name in DIR; empty when skipped
    double seconds = 0; // the render's time; 0 when nothing was rendered
    QString message;    // why it was skipped or failed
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
// trailing blanks.
QString CsvField(const QString& text);

// Makes the thumbnail (DIR/thumbs/, at most ThumbnailHeight high) of each picture in DIR that has
// none or an older one. A picture that cannot be read or a thumbnail that cannot be written turns
// its row failed, with the reason.
inline constexpr int ThumbnailHeight = 240;
void MakeThumbnails(const QString& outputDir, QList<MemberEntry>& members);

// Writes index.html and roster.csv whole (a reader never sees half a page). Returns the error
// message, or an empty text.
QString WriteReport(const QString& outputDir, const QList<MemberEntry>& members);

} // namespace roster
