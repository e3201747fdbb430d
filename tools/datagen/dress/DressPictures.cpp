/*
 * Draws the dress uniform's pictures with Qt and writes them out as GIF files with giflib. Cuff
 * stripes, collar insignia, the emblem and the honor-guard badge faces are light or metal shapes
 * on an opaque canvas, while the squadron patch is painted on a transparent one. The shapes come
 * from the path helpers Star and Laurel and, for the badge, from BadgeDevice, and most are shaded
 * by FillEmbossed. Each drawing function returns a finished QImage and shares no state beyond its
 * own static tables. WriteGif is the last step for any of them: it fits the image to at most 256
 * colours, dithering when it has to, and writes a single-frame GIF.
 */
#include "datagen/dress/DressPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace dress {

// Twelve names, as many as the stripe patterns CuffStripes selects with positionIndex 0..11.
const std::array<const char*, 12> CuffStripeNames = {"posFM2",    "posFL2",    "posCMDR2", "posWC2",
                                                     "posCOM2",   "posBGCOM2", "posIA2",   "posCA2",
                                                     "posSGCOM2", "posCS2",    "posXO2",   "posFC2"};
// Exactly the five names CollarInsignia draws; any other name makes it throw.
const std::array<const char*, 5> CollarPictureNames = {"COM", "BGCOM", "CS", "FC", "CA_IA_SGCOM"};
// Twenty names, as many as the honor-guard ranks 1..20 that BadgePicture accepts.
const std::array<const char*, 20> BadgePictureNames = {"01_gren", "02_lanc", "03_huss", "04_fusl", "05_drag",
                                                       "06_cavl", "07_gall", "08_kngt", "09_pldn", "10_lgnr",
                                                       "11_aqfr", "12_dcrn", "13_tsrs", "14_opti", "15_cntr",
                                                       "16_excr", "17_gldr", "18_arcn", "19_tmpr", "20_impr"};

namespace {

constexpr double Pi = 3.14159265358979323846;

// Builds a closed star outline with 2 * points vertices that alternate between the outer and inner
// radius. Angles are in degrees, in image coordinates where y grows downwards, so the default
// rotation of -90 puts the first outer point straight up.
QPainterPath Star(QPointF centre, double outer, double inner, int points, double rotation = -90) {
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        // Each vertex is half a point's angle past the last. For 5 points that is 36 degrees:
        // outer at -90, inner at -54, outer at -18, and so on.
        const double a = (rotation + 180.0 * i / points) * Pi / 180;
        const double r = i % 2 == 0 ? outer : inner;
        const QPointF p = centre + QPointF(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    // Joins the last inner vertex back to the first outer one.
    path.closeSubpath();
    return path;
}

// A light shape on black that a material tints: lit from the top left like pressed metal, never
// pure black inside.
void FillEmbossed(QPainter& p, const QPainterPath& shape, int light = 250, int dark = 150) {
    // The gradient runs along the diagonal of the shape's bounding box, so every shape gets its
    // full light-to-dark sweep whatever its size.
    const QRectF box = shape.boundingRect();
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, QColor(light, light, light));
    g.setColorAt(0.55, QColor((light + dark) / 2, (light + dark) / 2, (light + dark) / 2));
    g.setColorAt(1, QColor(dark, dark, dark));
    p.fillPath(shape, g);
    // The outline is 60 darker than the darkest fill (90 with the default of 150), which keeps the
    // rim distinct from the shading.
    p.strokePath(shape, QPen(QColor(dark - 60, dark - 60, dark - 60), 1.2));
}

// RGB32 with no alpha, filled black. Black is the background that WriteGif keeps exact at palette
// index 0.
QImage BlackCanvas(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// A laurel branch along an arc: leaves on both sides of the stem.
QPainterPath Laurel(QPointF centre, double radius, double from, double to, double leaf) {
    // The leaves sit in pairs, one on each side of the stem, at 7 stations spread evenly along the
    // arc from `from` to `to`.
    QPainterPath path;
    const int leaves = 7;
    for (int i = 0; i < leaves; ++i) {
        // Each station lies at the middle of its seventh of the arc. From 110 to 250 the step is
        // 20 degrees, so the stations fall at 120, 140, …, 240.
        const double a = (from + (to - from) * (i + 0.5) / leaves) * Pi / 180;
        const QPointF at = centre + QPointF(radius * std::cos(a), radius * std::sin(a));
        for (double side : {-1.0, 1.0}) {
            QPainterPath one;
            one.addEllipse(QPointF(0, side * leaf * 0.55), leaf, leaf * 0.42);
            QTransform t;
            t.translate(at.x(), at.y());
            // Turns the leaf pair to the arc's tangent (+90) and tilts it a further 25 degrees
            // towards the direction of travel. A mirrored call such as 70 to -70 therefore tilts
            // its leaves the other way.
            t.rotate((a * 180 / Pi) + 90 + (to > from ? 1 : -1) * 25);
            path.addPath(t.map(one));
        }
    }
    return path;
}

} // namespace

// Draws a 64x128 cuff band with one to three braid stripes stacked from the bottom upwards. The
// opaque RGB32 canvas stays black between the stripes.
QImage CuffStripes(int positionIndex) {
    // Stripes from the wrist upwards: 1 narrow, 2 medium, 3 wide.
    static const std::vector<std::vector<int>> patterns = {
        {1}, {2}, {2, 1}, {2, 2}, {3}, {3, 1}, {3, 2}, {3, 1, 1}, {3, 2, 1}, {3, 2, 2}, {3, 3, 1}, {3, 3, 2}};
    // An index outside 0..11 falls back to pattern 0 instead of making at() throw.
    const std::vector<int>& stripes =
        patterns.at(positionIndex >= 0 && positionIndex < 12 ? positionIndex : 0);
    constexpr int width = 64, height = 128;
    QImage image = BlackCanvas(width, height);
    QPainter p(&image);
    // y is the bottom edge of the next stripe, and each band occupies the h rows just above it.
    int y = height - 14; // the picture's bottom row lies at the wrist end of the band
    for (int kind : stripes) {
        // Stripe heights are 6, 10 and 17 pixels for kinds 1, 2 and 3.
        const int h = kind == 1 ? 6 : (kind == 2 ? 10 : 17);
        const QRect band(0, y - h, width, h);
        // Woven braid: diagonal ribs, a bright middle and darker edges.
        for (int yy = band.top(); yy <= band.bottom(); ++yy)
            for (int x = 0; x < width; ++x) {
                // `across` runs from near 0 at the band's top row to near 1 at its bottom. The
                // sine then lifts `edge` from 0.72 at the rims to 1.0 in the middle.
                const double across = (yy - band.top() + 0.5) / h;
                const double edge = 0.72 + 0.28 * std::sin(across * Pi);
                // Two of every four pixels along each diagonal are darkened to 0.86, which gives
                // the slanted ribs.
                const double rib = ((x + yy) % 4 < 2) ? 1.0 : 0.86;
                // Example: a ribbed pixel at a rim gives about 255 × 0.72 × 0.86 ≈ 158, and an
                // unribbed pixel in the middle gives 255.
                const int v = std::clamp(static_cast<int>(255 * edge * rib), 90, 255);
                image.setPixel(x, yy, qRgb(v, v, v));
            }
        // Moves up past the band plus a 6-pixel gap. For pattern 9 ({3, 2, 2}) the bands take rows
        // 97–113, 81–90 and 65–74.
        y -= h + 6;
    }
    p.end();
    return image;
}

// Draws one collar insignia, chosen by name, on a 128x116 black canvas centred at (64, 58).
QImage CollarInsignia(const QString& name) {
    constexpr int width = 128, height = 116;
    QImage image = BlackCanvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width / 2.0, height / 2.0);
    if (name == QLatin1String("COM")) {
        FillEmbossed(p, Star(c, 38, 15, 5));
    } else if (name == QLatin1String("BGCOM")) {
        // Two stars set 27 pixels left and right of the centre.
        FillEmbossed(p, Star(c + QPointF(-27, 0), 24, 9.5, 5));
        FillEmbossed(p, Star(c + QPointF(27, 0), 24, 9.5, 5));
    } else if (name == QLatin1String("CS")) {
        // Three stars in a triangle: one above, two below.
        FillEmbossed(p, Star(c + QPointF(0, -22), 19, 7.5, 5));
        FillEmbossed(p, Star(c + QPointF(-28, 20), 19, 7.5, 5));
        FillEmbossed(p, Star(c + QPointF(28, 20), 19, 7.5, 5));
    } else if (name == QLatin1String("FC")) {
        // Two mirrored laurel arcs. Because y points down, 110..250 sweeps the left side and
        // 70..-70 the right, and they frame a star set just above the centre.
        FillEmbossed(p, Laurel(c + QPointF(0, 4), 42, 110, 250, 8));
        FillEmbossed(p, Laurel(c + QPointF(0, 4), 42, 70, -70, 8));
        FillEmbossed(p, Star(c + QPointF(0, -2), 28, 11, 5));
    } else if (name == QLatin1String("CA_IA_SGCOM")) {
        FillEmbossed(p, Star(c + QPointF(0, -14), 28, 11, 5));
        QPainterPath bar;
        // A rounded bar 80x12 placed 26 pixels below the centre, under the star.
        bar.addRoundedRect(QRectF(c.x() - 40, c.y() + 26, 80, 12), 3, 3);
        FillEmbossed(p, bar);
    } else {
        // Any name other than the five above throws.
        throw std::invalid_argument("no collar insignia " + name.toStdString());
    }
    return image;
}

// Draws the 128x128 emblem on black: a ring, two fanned wings of feathers and a four-pointed star.
QImage Emblem() {
    constexpr int size = 128;
    QImage image = BlackCanvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    // A ring, wings spread from it, a four-pointed star inside.
    QPainterPath ring;
    ring.addEllipse(c, 30, 30);
    // The inner ellipse sits inside the outer one, and the path's default odd-even fill leaves it
    // as a hole. The result is a ring 6 pixels wide.
    ring.addEllipse(c, 24, 24);
    FillEmbossed(p, ring);
    for (double side : {-1.0, 1.0}) {
        QPainterPath wing;
        // Five feathers per side, 30, 26, 22, 18 and 14 long. They start at the ring's outer edge,
        // each 7 pixels lower than the last, and fan from -18 to +18 degrees.
        for (int f = 0; f < 5; ++f) {
            QPainterPath feather;
            const double len = 30 - 4 * f;
            feather.addRoundedRect(QRectF(0, -3.2, len, 6.4), 3, 3);
            QTransform t;
            t.translate(c.x() + side * 30, c.y() - 6 + 7 * f);
            // Qt applies the last-called operation first, so each feather is rotated, then
            // mirrored by scale(side, 1) for the left wing, then moved.
            t.scale(side, 1);
            t.rotate(-18 + 9 * f);
            wing.addPath(t.map(feather));
        }
        FillEmbossed(p, wing);
    }
    FillEmbossed(p, Star(c, 20, 6, 4, -90));
    return image;
}

// Paints a 128x128 squadron patch on a transparent canvas. Field colour, border metal, outline,
// device and label all follow from a hash of `name`, so the same name always gives the same patch.
// With `fallback` set, the hash is ignored and a fixed navy oval with a gold border, a
// four-pointed star and a fixed label is drawn.
QImage SquadronPatch(const QString& name, bool fallback) {
    constexpr int size = 128;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Colours and shape from the name, so every squadron has its own patch.
    unsigned hash = 2166136261u;
    for (QChar ch : name)
        hash = (hash ^ ch.unicode()) * 16777619u;
    static const QColor fields[] = {QColor(22, 40, 110), QColor(120, 18, 22), QColor(18, 80, 40),
                                    QColor(70, 24, 96),  QColor(20, 20, 24),  QColor(12, 86, 110),
                                    QColor(130, 70, 10), QColor(60, 60, 70)};
    // Example with a hash of 90: 90 % 8 = 2 gives the green field; 90 >> 3 = 11 is odd, so the
    // border is silver; (90 >> 4) % 3 = 2 gives the lozenge; (90 >> 6) % 5 = 1 gives a star with 5
    // + 0 = 5 points.
    const QColor field = fallback ? QColor(16, 28, 72) : fields[hash % 8];
    const bool goldBorder = fallback || (hash >> 3) % 2 == 0;
    const QColor border = goldBorder ? QColor(212, 166, 58) : QColor(200, 204, 212);
    const int shape = fallback ? 0 : (hash >> 4) % 3;
    QPainterPath outline;
    // The outline's box leaves 8 pixels at each side and 6 at top and bottom.
    const QRectF box(8, 6, size - 16, size - 12);
    if (shape == 0) {
        outline.addEllipse(box.adjusted(2, 4, -2, -4));
    } else if (shape == 1) {
        // A heater shield.
        outline.moveTo(box.left(), box.top());
        outline.lineTo(box.right(), box.top());
        outline.lineTo(box.right(), box.top() + box.height() * 0.45);
        outline.cubicTo(box.right(), box.bottom() - 20, box.center().x() + 20, box.bottom() - 6,
                        box.center().x(), box.bottom());
        outline.cubicTo(box.center().x() - 20, box.bottom() - 6, box.left(), box.bottom() - 20, box.left(),
                        box.top() + box.height() * 0.45);
        outline.closeSubpath();
    } else {
        // A pennant-cut lozenge.
        outline.moveTo(box.center().x(), box.top());
        outline.lineTo(box.right(), box.center().y() - 8);
        outline.lineTo(box.right() - 8, box.bottom() - 14);
        outline.lineTo(box.center().x(), box.bottom());
        outline.lineTo(box.left() + 8, box.bottom() - 14);
        outline.lineTo(box.left(), box.center().y() - 8);
        outline.closeSubpath();
    }
    // The gradient's centre is set up and to the left of the middle, so the field looks lit from
    // the top left.
    QRadialGradient g(box.center() - QPointF(18, 22), size * 0.8);
    g.setColorAt(0, field.lighter(150));
    g.setColorAt(1, field.darker(130));
    p.fillPath(outline, g);
    // A 6-pixel border, half of it over the field, with a thin darker line drawn along its middle.
    p.strokePath(outline, QPen(border, 6));
    p.strokePath(outline, QPen(border.darker(160), 1.5));
    // The device.
    const QPointF c = box.center() + QPointF(0, -10);
    QLinearGradient metal(c - QPointF(25, 25), c + QPointF(25, 25));
    metal.setColorAt(0, border.lighter(130));
    metal.setColorAt(1, border.darker(140));
    QPainterPath device;
    // Device kinds 0..4 are a four-pointed star, a star with 5 to 7 points, a bolt, a delta and
    // crossed blades.
    const int kind = fallback ? 0 : (hash >> 6) % 5;
    if (kind == 0) {
        device = Star(c, 30, 9, 4);
    } else if (kind == 1) {
        device = Star(c, 28, 12, 5 + (hash >> 9) % 3);
    } else if (kind == 2) {
        // A lightning bolt.
        device.moveTo(c + QPointF(8, -32));
        device.lineTo(c + QPointF(-14, 4));
        device.lineTo(c + QPointF(0, 4));
        device.lineTo(c + QPointF(-8, 32));
        device.lineTo(c + QPointF(16, -6));
        device.lineTo(c + QPointF(2, -6));
        device.closeSubpath();
    } else if (kind == 3) {
        // A delta with swept wings.
        device.moveTo(c + QPointF(0, -30));
        device.lineTo(c + QPointF(30, 22));
        device.lineTo(c + QPointF(0, 10));
        device.lineTo(c + QPointF(-30, 22));
        device.closeSubpath();
    } else {
        // Crossed blades.
        for (double side : {-1.0, 1.0}) {
            QPainterPath blade;
            blade.addRoundedRect(QRectF(-4, -36, 8, 66), 4, 4);
            blade.addRect(QRectF(-11, 22, 22, 5));
            QTransform t;
            t.translate(c.x(), c.y());
            t.rotate(side * 35);
            device.addPath(t.map(blade));
        }
    }
    p.fillPath(device, metal);
    p.strokePath(device, QPen(border.darker(200), 1.2));
    // The squadron's name on a band below.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(13);
    const QString label = fallback ? QStringLiteral("VARN CORPS") : name.toUpper();
    QFontMetrics metrics(font);
    // Shrinks the font one pixel at a time until the label fits in 84 pixels, which leaves 4
    // pixels of margin in the 92-pixel band. It stops at 8 pixels even if the label is still
    // wider.
    while (metrics.horizontalAdvance(label) > 84 && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        metrics = QFontMetrics(font);
    }
    const QRectF band(box.center().x() - 46, box.center().y() + 24, 92, 18);
    QPainterPath bandPath;
    bandPath.addRoundedRect(band, 4, 4);
    p.fillPath(bandPath, border);
    p.setFont(font);
    p.setPen(QColor(20, 16, 10));
    p.drawText(band, Qt::AlignCenter, label);
    return image;
}

namespace {

// The devices of the honor guard's ranks, drawn in metal on the enamel of their tier.
QPainterPath BadgeDevice(int rank, QPointF c) {
    // Returns the metal device for an honor-guard rank 1..20, centred on `c`, and throws for any
    // other rank.
    QPainterPath d;
    // Places a shape drawn around the origin at `at`, turned by `degrees`.
    auto rotated = [&](const QPainterPath& shape, double degrees, QPointF at) {
        QTransform t;
        t.translate(at.x(), at.y());
        t.rotate(degrees);
        return t.map(shape);
    };
    // Overlays two copies of an origin-centred shape turned +32 and -32 degrees about `c`, which
    // gives a saltire.
    auto crossed = [&](const QPainterPath& shape) {
        QPainterPath both;
        both.addPath(rotated(shape, 32, c));
        both.addPath(rotated(shape, -32, c));
        return both;
    };
    switch (rank) {
    case 1: { // a grenade: a ball with a flame
        d.addEllipse(c + QPointF(0, 10), 17, 17);
        QPainterPath flame;
        flame.moveTo(c + QPointF(-10, -4));
        flame.cubicTo(c + QPointF(-16, -24), c + QPointF(-4, -30), c + QPointF(0, -40));
        flame.cubicTo(c + QPointF(4, -30), c + QPointF(16, -24), c + QPointF(10, -4));
        flame.closeSubpath();
        d.addPath(flame);
        break;
    }
    case 2: { // crossed lances with pennants
        QPainterPath lance;
        lance.addRect(QRectF(-2.2, -42, 4.4, 84));
        lance.moveTo(0, -52);
        lance.lineTo(5, -40);
        lance.lineTo(-5, -40);
        lance.closeSubpath();
        lance.addRect(QRectF(2, -38, 14, 8));
        d = crossed(lance);
        break;
    }
    case 3: { // crossed sabres
        QPainterPath sabre;
        sabre.moveTo(-2, 32);
        sabre.cubicTo(-4, 0, 2, -30, 8, -44);
        sabre.cubicTo(6, -28, 3, 0, 3, 32);
        sabre.closeSubpath();
        sabre.addRect(QRectF(-9, 30, 18, 4));
        sabre.addRoundedRect(QRectF(-2.5, 33, 5, 12), 2, 2);
        d = crossed(sabre);
        break;
    }
    case 4: { // crossed muskets
        QPainterPath musket;
        musket.addRect(QRectF(-1.8, -44, 3.6, 60));
        QPainterPath stock;
        stock.moveTo(-3, 14);
        stock.lineTo(3, 14);
        stock.lineTo(7, 44);
        stock.lineTo(-5, 44);
        stock.closeSubpath();
        musket.addPath(stock);
        d = crossed(musket);
        break;
    }
    case 5: { // a dragon's wing
        d.moveTo(c + QPointF(-26, 24));
        d.lineTo(c + QPointF(-6, -36));
        d.lineTo(c + QPointF(30, -20));
        d.quadTo(c + QPointF(18, -10), c + QPointF(24, 4));
        d.quadTo(c + QPointF(10, 2), c + QPointF(12, 18));
        d.quadTo(c + QPointF(-2, 12), c + QPointF(-4, 26));
        d.closeSubpath();
        break;
    }
    case 6: { // a horseshoe
        QPainterPath outer, inner;
        outer.addEllipse(c, 28, 32);
        inner.addEllipse(c, 17, 21);
        // Subtracting the inner ellipse leaves an oval band, and cutting a 20-wide rectangle from
        // its lower part opens it into a horseshoe.
        d = outer.subtracted(inner);
        QPainterPath cut;
        cut.addRect(QRectF(c.x() - 10, c.y() + 8, 20, 30));
        d = d.subtracted(cut);
        break;
    }
    case 7: { // a plume
        d.moveTo(c + QPointF(-4, 40));
        d.cubicTo(c + QPointF(-30, 10), c + QPointF(-16, -30), c + QPointF(14, -42));
        d.cubicTo(c + QPointF(0, -20), c + QPointF(20, 10), c + QPointF(2, 40));
        d.closeSubpath();
        break;
    }
    case 8: { // a closed helm
        d.addRoundedRect(QRectF(c.x() - 22, c.y() - 30, 44, 56), 20, 18);
        QPainterPath slit;
        slit.addRect(QRectF(c.x() - 16, c.y() - 8, 32, 5));
        slit.addRect(QRectF(c.x() - 2, c.y() - 3, 4, 22));
        // Cuts a T-shaped eye slit and nasal out of the rounded helm.
        d = d.subtracted(slit);
        break;
    }
    case 9: // a cross pattee
        // Four tapered arms, 10 wide at the centre and 32 wide at 36 out, turned 0, 90, 180 and
        // 270 degrees.
        for (int k = 0; k < 4; ++k) {
            QPainterPath arm;
            arm.moveTo(-5, 0);
            arm.lineTo(5, 0);
            arm.lineTo(16, -36);
            arm.lineTo(-16, -36);
            arm.closeSubpath();
            d.addPath(rotated(arm, 90 * k, c));
        }
        break;
    case 10: { // a spear standing in a wreath
        d.addPath(Laurel(c, 30, 110, 250, 7));
        d.addPath(Laurel(c, 30, 70, -70, 7));
        d.addRect(QRectF(c.x() - 2, c.y() - 34, 4, 70));
        // A two-pointed star is a thin diamond, used here as the spearhead on top of the shaft.
        d.addPath(Star(c + QPointF(0, -38), 9, 3.5, 2, -90));
        break;
    }
    case 11: { // an eagle
        d.addEllipse(c + QPointF(0, -22), 7, 8);
        d.addEllipse(c + QPointF(0, 2), 9, 18);
        for (double side : {-1.0, 1.0}) {
            QPainterPath wing;
            wing.moveTo(c + QPointF(side * 6, -6));
            wing.lineTo(c + QPointF(side * 40, -28));
            wing.lineTo(c + QPointF(side * 34, -8));
            wing.lineTo(c + QPointF(side * 40, 2));
            wing.lineTo(c + QPointF(side * 8, 10));
            wing.closeSubpath();
            d.addPath(wing);
        }
        break;
    }
    case 12: { // the numeral ten in a wreath
        d.addPath(Laurel(c, 32, 110, 250, 7));
        d.addPath(Laurel(c, 32, 70, -70, 7));
        QPainterPath bar;
        bar.addRect(QRectF(-3.5, -24, 7, 48));
        // Two bars turned ±30 degrees cross as an X.
        d.addPath(rotated(bar, 30, c));
        d.addPath(rotated(bar, -30, c));
        break;
    }
    case 13: // a tablet of four squares
        for (int k = 0; k < 4; ++k)
            d.addRoundedRect(QRectF(c.x() - 24 + (k % 2) * 26, c.y() - 24 + (k / 2) * 26, 22, 22), 3, 3);
        break;
    case 14: { // a staff with a ball
        d.addRoundedRect(QRectF(c.x() - 3, c.y() - 28, 6, 70), 3, 3);
        d.addEllipse(c + QPointF(0, -34), 10, 10);
        d.addRect(QRectF(c.x() - 12, c.y() - 20, 24, 5));
        break;
    }
    case 15: { // a crested helmet
        d.addEllipse(c + QPointF(0, 6), 22, 22);
        QPainterPath crest;
        crest.moveTo(c + QPointF(-30, -4));
        crest.cubicTo(c + QPointF(-24, -40), c + QPointF(24, -40), c + QPointF(30, -4));
        crest.lineTo(c + QPointF(20, -6));
        crest.cubicTo(c + QPointF(16, -28), c + QPointF(-16, -28), c + QPointF(-20, -6));
        crest.closeSubpath();
        d.addPath(crest);
        break;
    }
    case 16: { // a double cross
        d.addRect(QRectF(c.x() - 4, c.y() - 40, 8, 80));
        d.addRect(QRectF(c.x() - 18, c.y() - 26, 36, 7));
        d.addRect(QRectF(c.x() - 26, c.y() - 6, 52, 8));
        break;
    }
    case 17: { // a short sword upright
        d.moveTo(c + QPointF(0, -44));
        d.lineTo(c + QPointF(7, -34));
        d.lineTo(c + QPointF(6, 16));
        d.lineTo(c + QPointF(-6, 16));
        d.lineTo(c + QPointF(-7, -34));
        d.closeSubpath();
        d.addRoundedRect(QRectF(c.x() - 16, c.y() + 16, 32, 6), 3, 3);
        d.addRect(QRectF(c.x() - 3, c.y() + 22, 6, 14));
        d.addEllipse(c + QPointF(0, 40), 6, 6);
        break;
    }
    case 18:   // a crown
    case 20: { // a crown over a star
        // Rank 20 lifts the crown 16 pixels to make room for the star added below it at +26.
        const double y = rank == 18 ? 0 : -16;
        QPainterPath crown;
        crown.moveTo(c + QPointF(-28, y + 18));
        crown.lineTo(c + QPointF(-32, y - 14));
        crown.lineTo(c + QPointF(-14, y + 2));
        crown.lineTo(c + QPointF(0, y - 22));
        crown.lineTo(c + QPointF(14, y + 2));
        crown.lineTo(c + QPointF(32, y - 14));
        crown.lineTo(c + QPointF(28, y + 18));
        crown.closeSubpath();
        d.addPath(crown);
        for (double x : {-32.0, 0.0, 32.0})
            d.addEllipse(c + QPointF(x, y + (x == 0 ? -26 : -18)), 4.5, 4.5);
        if (rank == 20)
            d.addPath(Star(c + QPointF(0, 26), 18, 7, 5));
        break;
    }
    case 19: { // a cross on a shield
        QPainterPath shield;
        shield.moveTo(c + QPointF(-26, -30));
        shield.lineTo(c + QPointF(26, -30));
        shield.lineTo(c + QPointF(26, 4));
        shield.quadTo(c + QPointF(24, 30), c + QPointF(0, 40));
        shield.quadTo(c + QPointF(-24, 30), c + QPointF(-26, 4));
        shield.closeSubpath();
        QPainterPath cross;
        cross.addRect(QRectF(c.x() - 5, c.y() - 24, 10, 56));
        cross.addRect(QRectF(c.x() - 20, c.y() - 8, 40, 10));
        // The cross is cut out of the shield, so the enamel shows through it.
        d = shield.subtracted(cross);
        break;
    }
    default:
        throw std::invalid_argument("honor-guard ranks are 1 to 20");
    }
    // Winding fill makes overlapping subpaths, such as crossed blades or paired leaves, fill
    // solid. Under the default odd-even rule their overlaps would turn into holes.
    d.setFillRule(Qt::WindingFill);
    return d;
}

} // namespace

// Paints a 128x192 medallion face for an honor-guard rank. The layers go in order: a tier-coloured
// enamel glaze, faint guilloche rings, a metal ring, the rank's device with its shadow, and one
// star pip for each step of the rank's place within its tier.
QImage BadgePicture(int rank) {
    if (rank < 1 || rank > 20)
        throw std::invalid_argument("honor-guard ranks are 1 to 20");
    // The picture covers the medallion's face: x across it, the foot at the bottom.
    constexpr int width = 128, height = 192;
    QImage image(width, height, QImage::Format_RGB32);
    // Enamel by tier: blue (bronze tier), crimson (silver), green (gold), black (the highest).
    const int tier = rank <= 5 ? 0 : (rank <= 11 ? 1 : (rank <= 17 ? 2 : 3));
    static const QColor enamels[] = {QColor(18, 44, 128), QColor(138, 14, 28), QColor(14, 92, 52),
                                     QColor(22, 18, 30)};
    // Bronze, silver and gold metals; the highest tier reuses gold.
    static const QColor metals[] = {QColor(205, 140, 74), QColor(214, 218, 226), QColor(236, 190, 84),
                                    QColor(236, 190, 84)};
    const QColor enamel = enamels[tier], metal = metals[tier];
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glaze(QPointF(width * 0.36, height * 0.3), height * 0.75);
    glaze.setColorAt(0, enamel.lighter(190));
    glaze.setColorAt(0.35, enamel.lighter(120));
    glaze.setColorAt(1, enamel.darker(170));
    // The glaze covers the whole canvas, so no separate fill of the image is needed.
    p.fillRect(image.rect(), glaze);
    // A guilloche of fine rings under the glaze.
    const QPointF centre(width / 2.0, height * 0.46);
    // Twenty concentric ellipses, 0.8 as wide as tall, with radii 8 to 103 in steps of 5, drawn in
    // near-transparent white.
    for (int r = 8; r < 110; r += 5) {
        p.setPen(QPen(QColor(255, 255, 255, 22), 1.4));
        p.drawEllipse(centre, r * 0.8, r);
    }
    // A metal ring inside the medallion's edge, then the device.
    QPainterPath ring;
    ring.addEllipse(centre, width * 0.44, height * 0.40);
    // As with the emblem, the inner ellipse becomes a hole under odd-even fill, which leaves a
    // metal band inside the medallion's edge.
    ring.addEllipse(centre, width * 0.40, height * 0.365);
    QLinearGradient shine(QPointF(0, 0), QPointF(width, height));
    shine.setColorAt(0, metal.lighter(135));
    shine.setColorAt(0.45, metal);
    shine.setColorAt(0.55, metal.darker(135));
    shine.setColorAt(1, metal.lighter(110));
    p.fillPath(ring, shine);
    const QPainterPath device = BadgeDevice(rank, centre + QPointF(0, -6));
    // Drawn first, offset down and to the right, so the metal device covers all of it except a
    // dark fringe.
    p.fillPath(device.translated(1.6, 2.2), QColor(0, 0, 0, 110)); // its shadow on the enamel
    p.fillPath(device, shine);
    p.strokePath(device, QPen(metal.darker(190), 1.3));
    // The rank's place in its tier as small pips below the device.
    const int place = rank <= 5 ? rank : (rank <= 11 ? rank - 5 : (rank <= 17 ? rank - 11 : rank - 17));
    for (int i = 0; i < place; ++i) {
        // Pips are 13 pixels apart and centred on the middle. For place 3 they fall at x = 51, 64
        // and 77, at 77% of the height.
        const QPointF at(width / 2.0 + (i - (place - 1) / 2.0) * 13, height * 0.77);
        QPainterPath pip = Star(at, 6, 2.6, 5);
        p.fillPath(pip, shine);
    }
    return image;
}

// Writes `picture` as an 8-bit single-frame GIF at `path`, creating its directories first. Images
// with at most 256 distinct colours are written exactly. Images with more are mapped onto a fixed
// 252-colour cube with error diffusion. Throws std::runtime_error if the file cannot be opened or
// any write step fails.
void WriteGif(const QImage& picture, const QString& path) {
    QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // At most 256 colours: pictures with more are reduced to an even colour cube first.
    std::vector<QRgb> palette;
    bool many = false;
    // Gathers distinct colours in order of first appearance and stops scanning as soon as a 257th
    // is found.
    for (int y = 0; y < rgb.height() && !many; ++y)
        for (int x = 0; x < rgb.width() && !many; ++x) {
            // Forces alpha to opaque so that colours differing only in alpha count once.
            const QRgb c = rgb.pixel(x, y) | 0xFF000000u;
            if (std::find(palette.begin(), palette.end(), c) == palette.end()) {
                palette.push_back(c);
                many = palette.size() > 256;
            }
        }
    if (many) {
        // 7 levels of red, 9 of green, 4 of blue (252 colours); pure black stays exact.
        palette.clear();
        // Red levels step by 255/6, green by 255/8 and blue by 255/3 in integer steps. For
        // example, r = 3, g = 4, b = 1 gives (127, 127, 85).
        for (int r = 0; r < 7; ++r)
            for (int g = 0; g < 9; ++g)
                for (int b = 0; b < 4; ++b)
                    palette.push_back(qRgb(r * 255 / 6, g * 255 / 8, b * 255 / 3));
    }
    // Moves black to the front while keeping the order of the other colours. Whenever the picture
    // has black pixels, palette index 0 is black, which the writing loop relies on.
    std::stable_partition(palette.begin(), palette.end(), [](QRgb c) { return (c & 0xFFFFFF) == 0; });
    // Always 256 entries. Those past the palette's size stay zero-initialised.
    std::vector<GifColorType> colours(256);
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = {static_cast<GifByteType>(qRed(palette[i])),
                      static_cast<GifByteType>(qGreen(palette[i])),
                      static_cast<GifByteType>(qBlue(palette[i]))};
    auto nearest = [&](QRgb c) {
        int best = 0, bestDistance = 1 << 30;
        for (size_t i = 0; i < palette.size(); ++i) {
            const int dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]),
                      db = qBlue(c) - qBlue(palette[i]);
            // Squared distance weighted 3:4:2 for red, green and blue, so green differences count
            // most.
            const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(i);
            }
        }
        return best;
    };
    QDir().mkpath(QFileInfo(path).absolutePath());
    int status = 0;
    // Passing false as giflib's TestExistence argument lets the file be opened even if it already
    // exists.
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &status);
    if (!gif)
        throw std::runtime_error("cannot write " + path.toStdString());
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    // The global colour map has 8 bits of resolution, and the one image covers the whole screen
    // with no local map.
    bool ok = map && EGifPutScreenDesc(gif, rgb.width(), rgb.height(), 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, rgb.width(), rgb.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(rgb.width()));
    const int w = rgb.width();
    // Error diffusion keeps the enamel's glaze smooth when the colours were reduced.
    std::vector<float> current(static_cast<size_t>(w + 2) * 3, 0.0f), next(current.size(), 0.0f);
    for (int y = 0; ok && y < rgb.height(); ++y) {
        std::fill(next.begin(), next.end(), 0.0f);
        for (int x = 0; x < w; ++x) {
            const QRgb c = rgb.pixel(x, y);
            float v[3] = {static_cast<float>(qRed(c)), static_cast<float>(qGreen(c)),
                          static_cast<float>(qBlue(c))};
            // Pure black is never dithered. It goes straight to index 0 and passes no error on, so
            // black backgrounds stay clean.
            const bool black = (c & 0xFFFFFF) == 0;
            if (many && !black)
                for (int k = 0; k < 3; ++k)
                    v[k] = std::clamp(v[k] + current[(x + 1) * 3 + k], 0.0f, 255.0f);
            const int index =
                black ? 0
                      : nearest(qRgb(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2])));
            line[static_cast<size_t>(x)] = static_cast<GifPixelType>(index);
            if (many && !black) {
                const float e[3] = {v[0] - qRed(palette[index]), v[1] - qGreen(palette[index]),
                                    v[2] - qBlue(palette[index])};
                for (int k = 0; k < 3; ++k) {
                    // Floyd–Steinberg weights: 7/16 to the right, and 3/16, 5/16 and 1/16 to the
                    // row below.
                    current[(x + 2) * 3 + k] += e[k] * 7 / 16;
                    next[x * 3 + k] += e[k] * 3 / 16;
                    next[(x + 1) * 3 + k] += e[k] * 5 / 16;
                    next[(x + 2) * 3 + k] += e[k] / 16;
                }
            }
        }
        // The row just filled with carried error becomes the current one. The old current row is
        // cleared as `next` at the start of the following iteration.
        std::swap(current, next);
        ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
    }
    GifFreeMapObject(map);
    // The file is closed even after an earlier failure, and the result counts as good only if
    // every step and the close succeeded.
    ok = EGifCloseFile(gif, &status) == GIF_OK && ok;
    if (!ok)
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace dress
