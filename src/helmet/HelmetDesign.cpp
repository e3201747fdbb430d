#include "helmet/HelmetDesign.h"

#include "designer/SceneFileFrame.h"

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
constexpr std::array<const char*, 9> RankStripeAbbreviations = {"SL",  "LT", "LCM", "CM", "CPT",
                                                                "MAJ", "LC", "COL", "GN"};

// The width the text may take: the picture less a margin of ten pixels each side.
constexpr int NametagTextWidth = NametagWidth - 20;

// The resolution the screen draws text at, in dots per metre (96 dpi without a screen).
int ScreenDotsPerMetre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return static_cast<int>(std::lround(dpi / 0.0254));
}

QFont NametagFont(const QString& family, int pointSize) {
    QFont font(family);
    font.setPointSize(pointSize);
    // A two-colour picture: whole pixels, no blending into the black.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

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
    if (positionIndex < 0 || positionIndex > 3 || rankIndex < 0 ||
        rankIndex >= static_cast<int>(RankStripeAbbreviations.size()))
        return QStringLiteral("NIL");
    return QLatin1String(PositionPrefixes[positionIndex]) + QLatin1String(RankStripeAbbreviations[rankIndex]);
}

QString StripePicturePath(const QString& programDir, const QString& posRankFile) {
    return programDir + QStringLiteral("data/helmet stripes/") + posRankFile + QStringLiteral(".gif");
}

QString SurfaceValueText(int level) {
    return QLocale::c().toString(level / 100.0, 'g', 15);
}

QColor SurfaceGrey(int level) {
    const int g = level * 255 / 100;
    return QColor(g, g, g);
}

int RoughnessShininess(int level) {
    return (1280000 - 12800 * level) / 10000;
}

void PaintHelmetTexture(QImage& texture, const QImage& shadingMap, const QColor& mainColour) {
    if (texture.format() != QImage::Format_RGB32)
        texture = texture.convertToFormat(QImage::Format_RGB32);
    const QColor main = mainColour.toRgb();
    const QRgb fill = qRgb(main.red(), main.green(), main.blue());
    const QRect square =
        QRect(ShadingSquareLeft, ShadingSquareTop, ShadingSquareSize, ShadingSquareSize) & texture.rect();
    for (int y = square.top(); y <= square.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(texture.scanLine(y));
        std::fill(row + square.left(), row + square.right() + 1, fill);
    }
    FloodFill(texture, QPoint(1, 1), fill);

    const QImage shading = shadingMap.convertToFormat(QImage::Format_RGB32);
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

int NametagFitSize(const QString& text, const QString& family, const QImage& picture) {
    int size = 1;
    for (int candidate = 2;; ++candidate) {
        const QFontMetrics metrics(NametagFont(family, candidate), &picture);
        if (metrics.horizontalAdvance(text) > NametagTextWidth || metrics.height() > picture.height())
            return size;
        size = candidate;
    }
}

QImage NewNametagPicture() {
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
    const QFont font = NametagFont(family, size);
    const QFontMetrics metrics(font, &canvas);
    const int x = (picture.width() - metrics.horizontalAdvance(text)) / 2;
    const int y = (picture.height() - metrics.height()) / 2;
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(x, y + metrics.ascent(), text);
    }
    QImage mono = canvas.convertToFormat(QImage::Format_Mono, {qRgb(0, 0, 0), qRgb(255, 255, 255)},
                                         Qt::ThresholdDither | Qt::MonoOnly);
    mono.setDotsPerMeterX(picture.dotsPerMeterX());
    mono.setDotsPerMeterY(picture.dotsPerMeterY());
    picture = mono;
    return size;
}

const std::array<LogoModeSettings, 3>& LogoModes() {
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
    if (squadChosen) {
        const QString base = programDir + QStringLiteral("data/squads/") + squadName;
        if (QFileInfo::exists(base + QStringLiteral(".png")))
            return {base + QStringLiteral(".png"), QStringLiteral("png")};
        if (QFileInfo::exists(base + QStringLiteral(".bmp")))
            return {base + QStringLiteral(".bmp"), QStringLiteral("sys")};
    }
    return {FallbackPatchPath(programDir), QStringLiteral("png")};
}

QString PictureFormatWord(const QString& picturePath) {
    const QString extension = QFileInfo(picturePath).suffix();
    if (extension == QLatin1String("bmp"))
        return QStringLiteral("sys");
    if (extension == QLatin1String("jpg"))
        return QStringLiteral("jpeg");
    return extension;
}

QImage FlattenOnto(const QImage& picture, const QColor& mainColour) {
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(mainColour);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

QImage ReadLogoPicture(const QString& path, bool flattenPng, const QColor& mainColour) {
    static const std::array<std::pair<const char*, const char*>, 5> readers = {{
        {"gif", "GIF"},
        {"bmp", "BMP"},
        {"jpg", "JPEG"},
        {"jpeg", "JPEG"},
        {"png", "PNG"},
    }};
    const QString extension = QFileInfo(path).suffix().toLower();
    for (const auto& [suffix, format] : readers) {
        if (extension != QLatin1String(suffix))
            continue;
        QImage picture;
        if (!picture.load(path, format))
            return {};
        if (flattenPng && extension == QLatin1String("png"))
            return FlattenOnto(picture, mainColour);
        return picture;
    }
    return {};
}

QString ShortenToDataFolder(const QString& text, const QString& programDir) {
    QString shortened = text;
    return shortened.replace(programDir + QStringLiteral("data"), QStringLiteral("."), Qt::CaseInsensitive);
}

QString SceneStringLiteral(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'"';
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            escaped += u'\\';
        escaped += c;
    }
    escaped += u'"';
    return escaped;
}

bool UsableLogoPath(const QString& path) {
    return std::none_of(path.cbegin(), path.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
               c.category() == QChar::Separator_Paragraph;
    });
}

LogoSceneValues LogoValues(int mode, const QString& logoFile, const PatchPicture& patch,
                           const QColor& decorationColour, const QString& programDir) {
    if (mode < LogoSquadronPatch || mode > LogoStencilMask)
        return {};
    const QString picture = mode == LogoSquadronPatch ? patch.path : logoFile;
    const QString format = mode == LogoSquadronPatch ? patch.formatWord : PictureFormatWord(logoFile);
    const auto literal = [&programDir](const QString& path) {
        return SceneStringLiteral(ShortenToDataFolder(path, programDir));
    };
    if (mode == LogoStencilMask)
        return {format + u' ' + literal(picture),
                QStringLiteral("color rgb <") + ColorTriple(decorationColour) + u'>', QString()};
    return {QStringLiteral("gif ") + literal(LogoMaskPath(picture)),
            QStringLiteral("image_map { ") + format + u' ' + literal(picture) +
                QStringLiteral(" interpolate 2 }"),
            picture};
}
