#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// The frame every scene writer shares: "data/<base>.pov" is a comment box followed by a copy of
// the template "data/<base>.tpt" whose markers ("&CAMERA&") are replaced by the writer's values.

// An ordered list of (marker, replacement) pairs, applied in this order to each template line.
using MarkerTable = std::vector<std::pair<QString, QString>>;

// Template lines longer than this end the copy.
inline constexpr int MaxTemplateLineLength = 79;

// ---- Values ------------------------------------------------------------------------------------

// One colour component as a scene number: c / 255 with up to 15 significant digits, cut (not
// rounded) to five characters: 255 -> "1", 128 -> "0.501", 1 -> "0.003", 0 -> "0".
QString ColorComponentText(int component);
// "r, g, b" for a colour ("1, 1, 1" for white).
QString ColorTriple(const QColor& color);
// "x, y, z" from three position label captions with their "X: ", "Y: ", "Z: " prefix removed.
QString CoordinateTriple(const QString& captionX, const QString& captionY, const QString& captionZ);

// "FM" .. "FC" for PositionIndex 0..11; empty for any other value.
QString PositionAbbreviation(int positionIndex);
// "SL" .. "GA" for RankIndex 0..15; "SL" for any other value.
QString RankAbbreviation(int rankIndex);

// ---- Comment box -------------------------------------------------------------------------------

// A box line with the text laid over the frame line from the fourth character on; a text of up
// to 64 characters keeps the closing "//".
QString CommentBoxTextLine(const QString& text);

// What the writers put into the comment box besides the common lines.
struct SceneCommentBox {
    QString title;            // line 3
    QStringList modelCredits; // the model's credit block
};

// The comment box lines (the last one empty), written at the given date and time.
QStringList CommentBoxLines(const SceneCommentBox& box, const QString& programVersion,
                            const QString& dateTime);
// The current date and time as the box shows them (short date, two blanks, long time).
QString CommentBoxDateTime();

// ---- Template copy -----------------------------------------------------------------------------

// Replaces each marker wherever it occurs, ignoring case, in the table's order; a line without
// "&" is returned unchanged.
QString ApplyMarkers(const QString& line, const MarkerTable& markers);

// The scene lines made from template text: each line with its markers replaced, up to the end or
// to the first line longer than MaxTemplateLineLength (which is left out).
QStringList CopyTemplateLines(const QString& templateText, const MarkerTable& markers);

// Writes ProgramDir + "data/<base>.pov": the comment box, then the template copy. The markers are
// computed after the box is written (a failure there, reported by an exception, leaves the box in
// the file). A missing template shows "File missing: data/<base>.tpt" and leaves the line
// " - <base>.tpt could not be found - " in place of the copy. The file is written as a whole: when
// it cannot be (a full disk, a read-only folder) no part of it is left and PlatformError
// ("Unable to write to <file>") is thrown, which stops the render. Returns true when the template
// was copied.
bool WriteSceneFile(const QString& programDir, const QString& renderBaseName, const QString& programVersion,
                    const SceneCommentBox& box, const std::function<MarkerTable()>& computeMarkers);

// ---- Logo masks --------------------------------------------------------------------------------

// The base path of a squadron's pictures, ProgramDir + "data/squads/" + name, or an empty text
// when the name (from the fleet file) is not a plain file name: it would point into another folder.
QString SquadPictureBase(const QString& programDir, const QString& squadName);

// The mask path of a picture: every occurrence of its extension text replaced by "_mask.gif".
QString LogoMaskPath(const QString& picturePath);
// The mask of a picture: black where the picture has the colour of its top-left pixel, white
// elsewhere (transparent parts of a PNG count as green 0, 128, 0 first).
QImage LogoMask(const QImage& picture, bool fillTransparentGreen);
// Writes the one-bit GIF mask beside a picture of any type the program reads (known by its
// content; a picture with transparency has it counted as green 0, 128, 0). Throws PlatformError
// when the picture cannot be read (not a regular file, too large, damaged) or the mask cannot be
// written.
void MakeLogoMask(const QString& picturePath);
// Writes a picture as a GIF of one bit per pixel (black and white). Throws PlatformError on failure.
void SaveOneBitGif(const QImage& mask, const QString& path);
