/*
 * Builds what a roster run leaves beside its pictures, all from one list of members. GalleryPage
 * and RosterCsv only read that list and return text. MakeThumbnails writes scaled copies into the
 * thumbs folder and may change rows: it marks a row failed, or clears its thumbnail flag. Call it
 * before WriteReport, so that the page shows those changes and picks the right image source for
 * each row. WriteReport then builds both texts and writes each file whole. Html and Address are
 * the escaping helpers that member texts and file names go through on the page.
 */
#include "roster/RosterReport.h"

#include "platform/FileWriting.h"
#include "platform/PlatformError.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QUrl>

namespace roster {

namespace {

QString Html(const QString& text) {
    // toHtmlEscaped turns &, <, > and the double quote into entities but leaves the apostrophe, so
    // it is replaced as well; the result then fits inside an attribute quoted either way.
    QString escaped = text.toHtmlEscaped();
    return escaped.replace(u'\'', QStringLiteral("&#39;"));
}

// A file in DIR as a relative address inside an attribute.
QString Address(const QString& folder, const QString& fileName) {
    // Percent-encoding the whole name also encodes any slash, so "a b/c.png" becomes
    // "a%20b%2Fc.png" and stays one path segment; only the folder, added afterwards, keeps a real
    // slash.
    QString address = QString::fromLatin1(QUrl::toPercentEncoding(fileName));
    if (!folder.isEmpty())
        address = folder + u'/' + address;
    return Html(address);
}

QString Seconds(double seconds) {
    // Fixed notation with one decimal: 12.345 gives "12.3" and 0 gives "0.0".
    return QString::number(seconds, 'f', 1);
}

} // namespace

QString StatusText(PictureStatus status) {
    switch (status) {
    case PictureStatus::Done:
        return QStringLiteral("done");
    case PictureStatus::Kept:
        return QStringLiteral("kept");
    case PictureStatus::Skipped:
        return QStringLiteral("skipped");
    case PictureStatus::Failed:
        // Failed breaks out to the shared return below, so a value outside the four named ones
        // also reads "failed".
        break;
    }
    return QStringLiteral("failed");
}

QString GalleryPage(const QList<MemberEntry>& members) {
    QString page = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Roster</title>\n<style>\n"
        "body { font-family: sans-serif; background: #f4f4f4; margin: 1em 2em; }\n"
        ".member { background: #fff; border: 1px solid #ccc; margin: 1em 0; padding: 0.5em 1em; }\n"
        ".member h2 { margin: 0.2em 0; font-size: 1.2em; }\n"
        ".who { color: #444; margin: 0 0 0.5em 0; }\n"
        "figure { display: inline-block; margin: 0 1em 0.5em 0; vertical-align: top; text-align: center; }\n"
        "figure img { border: 1px solid #999; }\n"
        "figure img.full { max-height: 240px; }\n"
        ".skipped, .failed { max-width: 16em; font-size: 0.9em; color: #555; }\n"
        ".failed { color: #a00; }\n"
        "</style>\n</head>\n<body>\n<h1>Roster</h1>\n");
    // Failed members get no section of their own; their lines are gathered here and added as one
    // list after every section, so the page keeps the other members in input order first.
    QString failures;
    for (const MemberEntry& member : members) {
        // An empty display name falls back to the base name, which is then used for the heading
        // and the alt text alike.
        const QString name = member.name.isEmpty() ? member.base : member.name;
        if (!member.failure.isEmpty()) {
            failures +=
                QStringLiteral("<li><strong>%1</strong>: %2</li>\n").arg(Html(name), Html(member.failure));
            continue;
        }
        page += QStringLiteral("<section class=\"member\">\n<h2>%1</h2>\n").arg(Html(name));
        QStringList who;
        if (!member.callsign.isEmpty())
            who << QStringLiteral("Callsign: %1").arg(Html(member.callsign));
        if (!member.position.isEmpty())
            who << QStringLiteral("Position: %1").arg(Html(member.position));
        if (!member.rank.isEmpty())
            who << QStringLiteral("Rank: %1").arg(Html(member.rank));
        // The paragraph is written even when all three parts are empty, leaving an empty who line.
        page += QStringLiteral("<p class=\"who\">%1</p>\n").arg(who.join(QStringLiteral(" &middot; ")));
        for (const PictureRow& row : member.pictures) {
            const QString piece = QLatin1String(row.piece->name);
            page += QStringLiteral("<figure>");
            // Only done or kept rows have a file to show. The link always targets the full picture
            // in DIR. The image comes from thumbs/ unless writing the thumbnail failed; then the
            // full picture is used with class full, which the style caps at 240 pixels high.
            if (row.status == PictureStatus::Done || row.status == PictureStatus::Kept) {
                page += QStringLiteral("<a href=\"%1\"><img src=\"%2\"%3 alt=\"%4 %5\"></a>")
                            .arg(Address(QString(), row.picture),
                                 Address(row.thumbnail ? QStringLiteral("thumbs") : QString(), row.picture),
                                 row.thumbnail ? QString() : QStringLiteral(" class=\"full\""), Html(name),
                                 piece);
            } else {
                // The status word serves twice: as the CSS class (skipped and failed are styled
                // above) and as the visible prefix before the escaped reason.
                page += QStringLiteral("<div class=\"%1\">%2: %3</div>")
                            .arg(StatusText(row.status), StatusText(row.status), Html(row.message));
            }
            page += QStringLiteral("<figcaption>%1</figcaption></figure>\n").arg(piece);
        }
        page += QStringLiteral("</section>\n");
    }
    if (!failures.isEmpty())
        page +=
            QStringLiteral("<h2>Members that failed</h2>\n<ul class=\"failed\">\n%1</ul>\n").arg(failures);
    page += QStringLiteral("</body>\n</html>\n");
    return page;
}

QString CsvField(const QString& text) {
    QString field = text;
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // The apostrophe is added before the quoting test. So =A1,B1 first becomes '=A1,B1, then holds
    // a comma and is wrapped in double quotes; any inner double quotes are doubled before the
    // wrapping.
    if (!field.isEmpty() && formulaStarts.contains(field.front()))
        field.prepend(u'\'');
    if (field.contains(u',') || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r') ||
        field != field.trimmed()) {
        field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        field = u'"' + field + u'"';
    }
    return field;
}

QString RosterCsv(const QList<MemberEntry>& members) {
    // Each row, the header included, ends with CR LF; every row below pushes its seven fields in
    // the header's order.
    QString csv = QStringLiteral("member,name,piece,status,picture,seconds,message\r\n");
    auto row = [&csv](const QStringList& fields) {
        QStringList quoted;
        for (const QString& field : fields)
            quoted << CsvField(field);
        csv += quoted.join(u',') + QStringLiteral("\r\n");
    };
    for (const MemberEntry& member : members) {
        for (const PictureRow& picture : member.pictures) {
            // Seconds appear only for done rows; kept, skipped and failed rows leave the field
            // empty rather than writing 0.0.
            const bool rendered = picture.status == PictureStatus::Done;
            // A member-level failure overrides each picture's own message, so every row of that
            // member carries the same reason.
            row({member.base, member.name, QLatin1String(picture.piece->name), StatusText(picture.status),
                 picture.picture, rendered ? Seconds(picture.seconds) : QString(),
                 member.failure.isEmpty() ? picture.message : member.failure});
        }
    }
    return csv;
}

QStringList MakeThumbnails(const QString& outputDir, QList<MemberEntry>& members) {
    QStringList warnings;
    const QDir out(outputDir);
    const QString thumbs = ThumbnailFolder(outputDir);
    QDir().mkpath(thumbs);
    for (MemberEntry& member : members) {
        for (PictureRow& row : member.pictures) {
            if (row.status != PictureStatus::Done && row.status != PictureStatus::Kept)
                continue;
            const QFileInfo picture(out.filePath(row.picture));
            const QFileInfo thumbnail(QDir(thumbs).filePath(row.picture));
            // A thumbnail newer than its picture is kept. An equal or older time makes it again,
            // so a re-rendered picture gets a fresh one.
            if (thumbnail.exists() && thumbnail.lastModified() > picture.lastModified())
                continue;
            QImageReader reader(picture.filePath());
            const QImage full = reader.read();
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            // The min keeps small pictures from being enlarged: a picture 180 pixels high stays
            // 180, one 960 high becomes 240. The PNG is encoded into memory first, so a failed
            // read, scale or encode never touches the file on disk.
            if (full.isNull() ||
                !full.scaledToHeight(std::min(ThumbnailHeight, full.height()), Qt::SmoothTransformation)
                     .save(&buffer, "PNG")) {
                // An unreadable picture turns the row failed, so the page and the CSV show the
                // reader's reason instead of an image.
                row.status = PictureStatus::Failed;
                row.message = QStringLiteral("%1: %2").arg(row.picture, reader.errorString());
                continue;
            }
            // A write failure keeps the row's status but clears thumbnail, which makes GalleryPage
            // point the img at the full picture.
            if (!TryWriteFileWhole(thumbnail.filePath(), bytes)) {
                row.thumbnail = false;
                warnings << UnableToWriteMessage(thumbnail.filePath()) +
                                QStringLiteral("; the page shows %1 itself").arg(row.picture);
            }
        }
    }
    return warnings;
}

ReportWriting WriteReport(const QString& outputDir, const QList<MemberEntry>& members) {
    ReportWriting result;
    const QDir out(outputDir);
    // Both texts are built before either write, and each file gets its own try. A failure on
    // index.html still lets roster.csv be written, and every failure adds its message to errors.
    for (const auto& [file, text] : {std::pair{QStringLiteral("index.html"), GalleryPage(members)},
                                     std::pair{QStringLiteral("roster.csv"), RosterCsv(members)}}) {
        try {
            WriteFileWhole(out.filePath(file), text.toUtf8());
            // pageWritten turns true only when WriteFileWhole returned without throwing for the
            // page.
            if (file == QLatin1String("index.html"))
                result.pageWritten = true;
        } catch (const PlatformError& error) {
            result.errors << error.message();
        }
    }
    return result;
}

} // namespace roster
