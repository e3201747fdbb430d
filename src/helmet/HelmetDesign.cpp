/*
 * Holds the helmet designer's windowless routines: naming the stripe picture for a position and
 * rank, turning slider levels into text, greys and shininess, painting the shell texture and the
 * two-colour nametag, and describing logo modes and their pictures. The painting works on RGB32
 * scan lines, with a scan-line flood fill for the area around the shading square. The remaining
 * functions build and check the paths, format words and quoted strings the POV-Ray scene file
 * receives, refusing names the scene cannot hold.
 */
#include "helmet/HelmetDesign.h"

#include "designer/SceneFileFrame.h"
#include "platform/PictureReading.h"
#include "platform/PlatformError.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Position index 1..3 have their own stripe prefix; every other position wears the flight
// member's.
constexpr std::array<const char*, 4> PositionPrefixes = {"FM_", "FL_", "CMDR_", "WC_"};
// Indexed by rank; joined to the position prefix they name the stripe picture.
constexpr std::array<const char*, 9> RankStripeAbbreviations = {"SL",  "LT", "LCM", "CM", "CPT",
                                                                "MAJ", "LC", "COL", "GN"};

// The width the text may take: the picture less a margin of ten pixels each side.
constexpr int NametagTextWidth = NametagWidth - 20;

// The resolution the screen draws text at, in dots per metre (96 dpi without a screen).
int ScreenDotsPerMetre() {
    // Example: 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780 dots per metre.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return static_cast<int>(std::lround(dpi / 0.0254));
}

// Each popped point is widened to the whole run of the start colour on its row, the run is
// painted, and the first point of each such run directly above and below is queued. A start
// outside the picture or already in the fill colour does nothing, which also keeps the loop from
// running forever. Rows are read as QRgb, so a 32-bit format is expected.
void FloodFill(QImage& image, QPoint start, QRgb colour) {
    if (!image.rect().contains(start))
        return;
    const QRgb from = image.pixel(start);
    if (from == colour)
        return;
    std::vector<QPoint> pending{start};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(p.y()));
        // A point may be queued twice or painted meanwhile by another run; it is then skipped.
        if (row[p.x()] != from)
            continue;
        int left = p.x();
        while (left > 0 && row[left - 1] == from)
            --left;
        int right = p.x();
        while (right + 1 < image.width() && row[right + 1] == from)
            ++right;
        for (int x = left; x <= right; ++x)
            row[x] = colour;
        for (int dy : {-1, 1}) {
            const int y = p.y() + dy;
            if (y < 0 || y >= image.height())
                continue;
            const auto* next = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = left; x <= right; ++x)
                if (next[x] == from && (x == left || next[x - 1] != from))
                    pending.emplace_back(x, y);
        }
    }
}

} // namespace

QString PosRankFile(int positionIndex, int rankIndex) {
    // Outside position 0..3 or rank 0..8 the name is "NIL". Example: position 2, rank 4 gives
    // "CMDR_CPT".
    if (positionIndex < 0 || positionIndex > 3 || rankIndex < 0 ||
        rankIndex >= static_cast<int>(RankStripeAbbreviations.size()))
        return QStringLiteral("NIL");
    return QLatin1String(PositionPrefixes[positionIndex]) + QLatin1String(RankStripeAbbreviations[rankIndex]);
}

QString StripePicturePath(const QString& programDir, const QString& posRankFile) {
    return programDir + QStringLiteral("data/helmet stripes/") + posRankFile + QStringLiteral(".gif");
}

QString SurfaceValueText(int level) {
    // Level 25 gives "0.25"; the C locale keeps a point as decimal separator whatever the user's
    // locale.
    return QLocale::c().toString(level / 100.0, 'g', 15);
}

QColor SurfaceGrey(int level) {
    // Level 50 gives 50 * 255 / 100 = 127 in integer arithmetic.
    const int g = level * 255 / 100;
    return QColor(g, g, g);
}

int RoughnessShininess(int level) {
    // Falls linearly: level 0 gives 128, level 50 gives 64, level 100 gives 0.
    return (1280000 - 12800 * level) / 10000;
}

void PaintHelmetTexture(QImage& texture, const QImage& shadingMap, const QColor& mainColour) {
    // The row writes below treat pixels as QRgb, so the texture is first brought to RGB32.
    if (texture.format() != QImage::Format_RGB32)
        texture = texture.convertToFormat(QImage::Format_RGB32);
    const QColor main = mainColour.toRgb();
    const QRgb fill = qRgb(main.red(), main.green(), main.blue());
    const QRect square =
        QRect(ShadingSquareLeft, ShadingSquareTop, ShadingSquareSize, ShadingSquareSize) & texture.rect();
    // The shading square is filled with the shell colour, clipped to the texture.
    for (int y = square.top(); y <= square.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(texture.scanLine(y));
        std::fill(row + square.left(), row + square.right() + 1, fill);
    }
    // Then the area joined to pixel (1, 1) that shares its colour takes the shell colour too.
    FloodFill(texture, QPoint(1, 1), fill);

    const QImage shading = shadingMap.convertToFormat(QImage::Format_RGB32);
    // Only the part of the shading map that fits both the square and the texture is used.
    const int size = std::min({ShadingSquareSize, shading.width(), shading.height()});
    for (int y = 0; y < size; ++y) {
        const int ty = y + ShadingSquareTop;
        if (ty >= texture.height())
            break;
        const auto* shade = reinterpret_cast<const QRgb*>(shading.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(texture.scanLine(ty));
        for (int x = 0; x < size; ++x) {
            const int tx = x + ShadingSquareLeft;
            if (tx >= texture.width())
                break;
            if ((shade[x] & 0xFFFFFF) == 0)
                continue; // black shading leaves the colour as filled
            // The shade's red channel darkens each channel by that amount, never below
            // ShadingFloor: shell red 200 with shade red 50 gives 150.
            const int d = qRed(shade[x]);
            row[tx] = qRgb(std::max(main.red() - d, ShadingFloor), std::max(main.green() - d, ShadingFloor),
                           std::max(main.blue() - d, ShadingFloor));
        }
    }
}

QString NametagDrawingFamily(const QString& fontName) {
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families)
        if (family.compare(fontName, Qt::CaseInsensitive) == 0)
            return family;
    return QLatin1String(NametagStandInFamily);
}

QFont NametagDrawingFont(const QString& family, int pointSize) {
    QFont font(family);
    // The stand-in face in its heaviest cut: a stencilled nametag has broad stems.
    if (family == QLatin1String(NametagStandInFamily))
        font.setWeight(QFont::Bold);
    font.setPointSize(pointSize);
    // A two-colour picture: whole pixels, no blending into the black.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Returns the largest point size up to 4000 at which the text fits the allowed width and the
// picture's height, or 1 when even size 2 does not fit.
int NametagFitSize(const QString& text, const QString& family, const QImage& picture) {
    const auto fits = [&](int size) {
        const QFontMetrics metrics(NametagDrawingFont(family, size), &picture);
        return metrics.horizontalAdvance(text) <= NametagTextWidth && metrics.height() <= picture.height();
    };
    // Every size asked for loads a font of its own, which is slow: the size is estimated from one
    // measurement (text grows in proportion to its size) and then found among its neighbours.
    constexpr int reference = 100, largest = 4000;
    const QFontMetrics measured(NametagDrawingFont(family, reference), &picture);
    // Example: at size 100 the text is 50 high and 400 wide, the picture 100 high and the allowed
    // width 300; scale is min(2, 0.75) = 0.75, so the search starts at 75.
    double scale = static_cast<double>(picture.height()) / std::max(1, measured.height());
    if (const int advance = measured.horizontalAdvance(text); advance > 0)
        scale = std::min(scale, static_cast<double>(NametagTextWidth) / advance);
    int size = std::clamp(static_cast<int>(reference * scale), 2, largest);
    // Steps down from the estimate until the text fits, then up while the next size still fits.
    while (size > 2 && !fits(size))
        --size;
    if (!fits(size))
        return 1;
    while (size < largest && fits(size + 1))
        ++size;
    return size;
}

QImage NewNametagPicture() {
    // A one-bit picture, colour 0 black and 1 white, filled black, at the screen's resolution so
    // point sizes measure as they do on screen.
    QImage picture(NametagWidth, NametagHeight, QImage::Format_Mono);
    picture.setColorCount(2);
    picture.setColor(0, qRgb(0, 0, 0));
    picture.setColor(1, qRgb(255, 255, 255));
    picture.fill(0);
    picture.setDotsPerMeterX(ScreenDotsPerMetre());
    picture.setDotsPerMeterY(ScreenDotsPerMetre());
    return picture;
}

int PaintNametag(QImage& picture, const QString& text, const QString& fontName) {
    // The picture always restarts blank; empty text returns size 0 with the blank picture.
    picture = NewNametagPicture();
    if (text.isEmpty())
        return 0;
    // Drawn in full colour at the same resolution, then reduced to the two colours.
    QImage canvas(picture.size(), QImage::Format_RGB32);
    canvas.setDotsPerMeterX(picture.dotsPerMeterX());
    canvas.setDotsPerMeterY(picture.dotsPerMeterY());
    canvas.fill(Qt::black);
    const QString family = NametagDrawingFamily(fontName);
    const int size = NametagFitSize(text, family, canvas);
    const QFont font = NametagDrawingFont(family, size);
    const QFontMetrics metrics(font, &canvas);
    // Centred by advance and by line height; drawText takes the baseline, hence the added ascent.
    const int x = (picture.width() - metrics.horizontalAdvance(text)) / 2;
    const int y = (picture.height() - metrics.height()) / 2;
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(x, y + metrics.ascent(), text);
    }
    // Threshold dithering maps each pixel to black or white with no dither pattern.
    QImage mono = canvas.convertToFormat(QImage::Format_Mono, {qRgb(0, 0, 0), qRgb(255, 255, 255)},
                                         Qt::ThresholdDither | Qt::MonoOnly);
    mono.setDotsPerMeterX(picture.dotsPerMeterX());
    mono.setDotsPerMeterY(picture.dotsPerMeterY());
    picture = mono;
    return size;
}

const std::array<LogoModeSettings, 3>& LogoModes() {
    // Rows follow the mode boxes' entries: only the stencil row filters linearly, treats black as
    // clear and takes the decoration colour.
    static const std::array<LogoModeSettings, 3> modes = {{
        {"Squadron patch", scene3d::ImageAlpha::TopLeftPointColorTransparent, scene3d::MagFilter::Nearest,
         false},
        {"Image - bg. transparent", scene3d::ImageAlpha::TopLeftPointColorTransparent,
         scene3d::MagFilter::Nearest, false},
        {"Image - stencil mask", scene3d::ImageAlpha::SuperBlackTransparent, scene3d::MagFilter::Linear,
         true},
    }};
    return modes;
}

QString FallbackPatchPath(const QString& programDir) {
    return programDir + QStringLiteral("data/squads/fallback.png");
}

PatchPicture SquadronPatchPicture(const QString& programDir, bool squadChosen, const QString& squadName) {
    // A chosen squadron's .png wins over its .bmp; with neither, or no squadron, the fallback .png
    // is used.
    const QString base = squadChosen ? SquadPictureBase(programDir, squadName) : QString();
    if (!base.isEmpty()) {
        if (QFileInfo::exists(base + QStringLiteral(".png")))
            return {base + QStringLiteral(".png"), QStringLiteral("png")};
        if (QFileInfo::exists(base + QStringLiteral(".bmp")))
            return {base + QStringLiteral(".bmp"), QStringLiteral("bmp")};
    }
    return {FallbackPatchPath(programDir), QStringLiteral("png")};
}

namespace {
// The picture types POV-Ray reads, by the extensions and the content formats that name them.
struct PovPictureType {
    const char* word;
    std::array<const char*, 2> names; // extensions and Qt's format names, in lower case
};
constexpr std::array<PovPictureType, 9> PovPictureTypes = {{
    {"gif", {"gif", nullptr}},
    {"png", {"png", nullptr}},
    {"jpeg", {"jpg", "jpeg"}},
    {"bmp", {"bmp", nullptr}},
    {"tga", {"tga", nullptr}},
    {"tiff", {"tif", "tiff"}},
    {"ppm", {"ppm", nullptr}},
    {"pgm", {"pgm", nullptr}},
    {"iff", {"iff", nullptr}},
}};

QString PovWordFor(const QString& name) {
    // Matches case-insensitively, e.g. "JPG" or "jpeg" gives "jpeg"; an unknown name gives an
    // empty string.
    const QString lower = name.toLower();
    for (const PovPictureType& type : PovPictureTypes)
        for (const char* n : type.names)
            if (n && lower == QLatin1String(n))
                return QLatin1String(type.word);
    return {};
}
} // namespace

QString PictureFormatWord(const QString& picturePath) {
    return PovWordFor(QFileInfo(picturePath).suffix());
}

QString ContentFormatWord(const QByteArray& qtFormat) {
    return PovWordFor(QString::fromLatin1(qtFormat));
}

QString LogoPictureRefusal(const QString& path) {
    // Checks in order: control or separator characters, an extension the renderer does not read,
    // then an existing path that is not a regular file. A path to a file that does not exist is
    // not refused; an empty result means accepted.
    if (!UsableLogoPath(path))
        return QStringLiteral("The picture name \"%1\" holds a line break or another control character; "
                              "the scene cannot name it. Please rename the picture.")
            .arg(QString(path).replace(u'\n', u' ').replace(u'\r', u' '));
    if (PictureFormatWord(path).isEmpty())
        return QStringLiteral(
                   "The picture %1 is not of a type the renderer reads (its name must end in .gif, "
                   ".png, .jpg, .jpeg, .bmp, .tga, .tif, .tiff, .ppm, .pgm or .iff).")
            .arg(path);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return NotAFileMessage(path);
    return {};
}

QImage FlattenOnto(const QImage& picture, const QColor& mainColour) {
    // Filled with the shell colour first, so transparent parts of the picture end up in that
    // colour.
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(mainColour);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

QImage StencilShades(const QImage& picture) {
    QImage shades = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < shades.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shades.scanLine(y));
        for (int x = 0; x < shades.width(); ++x) {
            // Weighted as the renderer weighs a colour's grey.
            const QRgb c = row[x];
            // Weights sum to 1000 and the 500 rounds: white stays 255, pure red gives (255 * 297 +
            // 500) / 1000 = 76.
            const int g = (qRed(c) * 297 + qGreen(c) * 589 + qBlue(c) * 114 + 500) / 1000;
            row[x] = qRgb(g, g, g);
        }
    }
    return shades;
}

QImage ReadLogoPicture(const QString& path, bool flatten, const QColor& mainColour, QString* error) {
    try {
        // A read failure arrives as PlatformError and becomes a null picture, with its message put
        // in error when one is given.
        const QImage picture = ReadPicture(path);
        if (flatten && picture.hasAlphaChannel())
            return FlattenOnto(picture, mainColour);
        return picture;
    } catch (const PlatformError& failure) {
        if (error)
            *error = failure.message();
        return {};
    }
}

QString ShortenToDataFolder(const QString& text, const QString& programDir) {
    QString shortened = text;
    // Example: with programDir "D/" the path "D/data/squads/a.png" becomes "./squads/a.png"; the
    // match ignores case.
    return shortened.replace(programDir + QStringLiteral("data"), QStringLiteral("."), Qt::CaseInsensitive);
}

QString SceneStringLiteral(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'"';
    for (QChar c : text) {
        // Backslashes and double quotes get a backslash in front: a"b becomes "a\"b".
        if (c == u'\\' || c == u'"')
            escaped += u'\\';
        escaped += c;
    }
    escaped += u'"';
    return escaped;
}

bool UsableLogoPath(const QString& path) {
    // False for any control character or Unicode line or paragraph separator.
    return std::none_of(path.cbegin(), path.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
               c.category() == QChar::Separator_Paragraph;
    });
}

bool PathNameableInScene(const QString& path) {
    // POV-Ray's strings hold at most 255 characters; the quotes take two.
    constexpr int MaxSceneString = 253;
    // Stricter than UsableLogoPath: non-empty, at most 253 characters, printable ASCII only, and
    // no backslash or double quote.
    return !path.isEmpty() && path.size() <= MaxSceneString &&
           std::all_of(path.cbegin(), path.cend(), [](QChar c) {
               return c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'\\' && c != u'"';
           });
}

PatchPicture DesignLogoPicture(int mode, const QString& logoFile, const PatchPicture& patch) {
    // Squadron patch mode uses the patch as found; every other mode names the logo file with the
    // format word from its extension.
    if (mode == LogoSquadronPatch)
        return patch;
    return {logoFile, PictureFormatWord(logoFile)};
}

LogoSceneValues LogoValues(int mode, const PatchPicture& picture, const QColor& decorationColour,
                           const QString& programDir) {
    // Modes outside the table give a clear decal with no picture path.
    if (mode < LogoSquadronPatch || mode > LogoStencilMask)
        // A one-pixel black picture: the decal is clear everywhere.
        return {QStringLiteral("function 1, 1 { 0 }"), QStringLiteral("color rgbt 1"), QString()};
    const auto literal = [&programDir](const QString& path) {
        // Paths in the scene are shortened to the data folder and written as quoted, escaped
        // strings.
        return SceneStringLiteral(ShortenToDataFolder(path, programDir));
    };
    if (mode == LogoStencilMask) {
        // The picture's light and dark shade the decoration colour, which is the one the stripes
        // and the nametag are painted in (the template's colours are sRGB); black is clear.
        const QString image = picture.formatWord + u' ' + literal(picture.path);
        return {image,
                QStringLiteral("pigment_pattern { image_map { ") + image +
                    QStringLiteral(" interpolate 2 } } color_map { [0 color srgb 0] [1 color srgb <") +
                    ColorTriple(decorationColour) + QStringLiteral("> ] }"),
                QString()};
    }
    // The other two modes give the GIF named by LogoMaskPath for the picture first, the picture as
    // an image map second, and the picture's path third.
    return {QStringLiteral("gif ") + literal(LogoMaskPath(picture.path)),
            QStringLiteral("image_map { ") + picture.formatWord + u' ' + literal(picture.path) +
                QStringLiteral(" interpolate 2 }"),
            picture.path};
}
