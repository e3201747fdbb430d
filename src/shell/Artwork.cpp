/*
 * Draws every picture of the main and loading windows, and the badges, with QPainter at run time.
 * The emblem comes from two path helpers, a star and a wing that is mirrored for the left side.
 * DrawEmblem paints it at any centre, radius and colour, so the background header, the loading
 * picture and CorpsEmblem all reuse it. Badge wraps the badge functions: it makes a transparent
 * square, paints a rounded gradient frame one pixel inside its edge, then hands the painter and
 * the frame's box to a lambda that draws the content. The star field and hull lines come out the
 * same on each run.
 */
#include "shell/Artwork.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

namespace artwork {
namespace {

// Shared palette. Navy and NavyDeep end the sea gradient. Gold colours the header emblem, the
// title gilt, the loading frame and the studio badge. Steel colours the first subtitle line.
const QColor kNavyDeep(7, 16, 34);
const QColor kNavy(17, 38, 74);
const QColor kGold(212, 182, 106);
const QColor kSteel(186, 196, 212);

// An eight-pointed star: long points on the axes, short ones on the diagonals.
QPainterPath StarPath(QPointF centre, qreal outer, qreal inner, qreal diagonal) {
    QPainterPath path;
    // Sixteen vertices, 22.5 degrees apart, starting straight up at -90 degrees, since y grows
    // downward. An i divisible by 4 gives the four axis tips at outer. The other even i give the
    // four diagonal tips. Odd i give the notches at inner between them.
    for (int i = 0; i < 16; ++i) {
        const qreal angle = qDegreesToRadians(-90.0 + i * 22.5);
        qreal radius = inner;
        if (i % 2 == 0)
            radius = (i % 4 == 0) ? outer : diagonal;
        const QPointF p(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// One swept wing of the emblem, drawn for the right side; mirrored for the left.
QPainterPath WingPath(QPointF root, qreal span, qreal height) {
    QPainterPath path;
    path.moveTo(root);
    // The leading edge curves up and out to the tip at (span, -height); y is negated because
    // screen y grows downward, so the wing rises.
    path.cubicTo(root + QPointF(span * 0.35, -height * 0.9), root + QPointF(span * 0.8, -height * 0.9),
                 root + QPointF(span, -height));
    // Feathered trailing edge: three steps back to the root.
    for (int i = 1; i <= 3; ++i) {
        // t is about 0.714, 0.429 and 0.143, so the three feathers step toward the root. Each step
        // goes to a point 8 percent of the span further out and lower, then back to one higher up,
        // which cuts the sawtooth edge.
        const qreal t = 1.0 - i / 3.5;
        path.lineTo(root + QPointF(span * t + span * 0.08, -height * t * 0.55));
        path.lineTo(root + QPointF(span * t, -height * t * 0.75));
    }
    // Ending 12 percent of the height below the root gives the wing a small base under the ring
    // before the path closes.
    path.lineTo(root + QPointF(0, height * 0.12));
    path.closeSubpath();
    return path;
}

// Every size scales with r. The outer ring is at 0.62r with a 0.06r pen, the thin inner ring at
// 0.52r and the star tips at 0.46r. The wings start at 0.55r from the centre and reach out to r on
// each side.
void DrawEmblem(QPainter& p, QPointF centre, qreal r, const QColor& color) {
    // save and restore hand back the caller's pen, brush and hints, since the header goes on
    // drawing text and rules with the same painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen ring(color, r * 0.06);
    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, r * 0.62, r * 0.62);
    p.setPen(QPen(color, r * 0.02));
    p.drawEllipse(centre, r * 0.52, r * 0.52);

    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const QPainterPath right = WingPath(centre + QPointF(r * 0.55, r * 0.02), r * 0.45, r * 0.42);
    // The three steps make a reflection about the vertical line x = centre.x(), so the left wing
    // is the right one's exact mirror.
    QTransform mirror;
    mirror.translate(centre.x(), 0);
    mirror.scale(-1, 1);
    mirror.translate(-centre.x(), 0);
    p.drawPath(right);
    p.drawPath(mirror.map(right));
    // The star is drawn last so that it lies over the rings and the wing roots.
    p.drawPath(StarPath(centre, r * 0.46, r * 0.12, r * 0.26));
    p.restore();
}

QPixmap TransparentPixmap(int side) {
    QPixmap pixmap(side, side);
    // A QPixmap made from a size alone has undefined contents, so it is cleared to transparent
    // before any painting.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void DrawBadgeFrame(QPainter& p, const QRectF& box, const QColor& top, const QColor& bottom) {
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.setBrush(fill);
    // The corner radius is 18 percent of the box width: a 48-pixel badge has a 46-pixel box and
    // corners of about 8.3 pixels.
    p.drawRoundedRect(box, box.width() * 0.18, box.width() * 0.18);
}

// A badge: the framed square with its colours, and what draw paints on it inside box.
template <class Draw> QPixmap Badge(int side, const QColor& top, const QColor& bottom, Draw draw) {
    QPixmap pixmap = TransparentPixmap(side);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The box is inset by one pixel so the 1-pixel frame pen is not clipped at the pixmap's edge.
    const QRectF box(1, 1, side - 2, side - 2);
    DrawBadgeFrame(p, box, top, bottom);
    draw(p, box);
    return pixmap;
}

// One period of the hull lines: the lines x + y = 0, 14 and 28 through a 14 by 14 tile, which
// repeats without a seam because the lines shift onto each other by 14 pixels either way.
QImage HullLineTile() {
    constexpr int period = 14;
    QImage tile(period, period, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 9), 1));
    // x takes -14, 0 and 14; each line runs from (x, 28) to (x + 28, 0) and is clipped by the
    // tile. The neighbours on both sides fill the tile's corners, so adjacent tiles join.
    for (int x = -period; x <= period; x += period)
        p.drawLine(QPointF(x, 2 * period), QPointF(x + 2 * period, 0));
    return tile;
}

} // namespace

QPixmap CorpsEmblem(int side, const QColor& color) {
    QPixmap pixmap = TransparentPixmap(side);
    QPainter p(&pixmap);
    // The radius is half the side, so the wing tips reach the left and right edges of the pixmap.
    DrawEmblem(p, QPointF(side / 2.0, side / 2.0), side / 2.0, color);
    return pixmap;
}

QPixmap MainBackground(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), size);

    QLinearGradient sea(all.topLeft(), all.bottomRight());
    sea.setColorAt(0.0, QColor(22, 48, 92));
    sea.setColorAt(0.45, kNavy);
    sea.setColorAt(1.0, kNavyDeep);
    // The sea gradient covers every pixel, so the pixmap needs no clearing before it.
    p.fillRect(all, sea);

    // A soft light from the upper left, as if from a bridge window.
    QRadialGradient glow(QPointF(size.width() * 0.25, 40), size.width() * 0.7);
    glow.setColorAt(0, QColor(120, 160, 220, 60));
    glow.setColorAt(1, QColor(120, 160, 220, 0));
    p.fillRect(all, glow);

    // Faint stars, always the same.
    QRandomGenerator stars(20070801);
    for (int i = 0; i < 140; ++i) {
        const QPointF at(stars.bounded(size.width()), stars.bounded(size.height()));
        const int alpha = 25 + stars.bounded(70);
        // About one star in five (a draw below 2 out of 10) gets the thicker 1.6 pen.
        p.setPen(QPen(QColor(220, 230, 255, alpha), stars.bounded(10) < 2 ? 1.6 : 1.0));
        p.drawPoint(at);
    }

    // Fine diagonal hull lines, 14 pixels apart: one tile of them repeated over the window.
    p.fillRect(all, QBrush(HullLineTile()));

    // The emblem, large and faint, behind the lower right corner.
    DrawEmblem(p, QPointF(size.width() - 70, size.height() - 40), 190, QColor(212, 182, 106, 20));

    // Header: the program's name and what it is for, between the title bar and the tabs.
    DrawEmblem(p, QPointF(44, 61), 30, kGold);
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(30);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(title);
    // A dark copy drawn two pixels right and down, before the real title, acts as a drop shadow.
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(QPointF(83, 71), QStringLiteral("KAV 2"));
    // The gilt runs from y 44 to 72, about the title's height above its baseline at 69, so the
    // letters go from pale at the top to gold at the baseline.
    QLinearGradient gilt(QPointF(0, 44), QPointF(0, 72));
    gilt.setColorAt(0, QColor(250, 236, 190));
    gilt.setColorAt(1, kGold);
    p.setPen(QPen(QBrush(gilt), 1));
    p.drawText(QPointF(81, 69), QStringLiteral("KAV 2"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(11);
    subtitle.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(subtitle);
    p.setPen(kSteel);
    p.drawText(QPointF(192, 56), QStringLiteral("KAVRASTO  \u00b7  UNIFORM DESIGNER"));
    p.setPen(QColor(150, 165, 190));
    p.drawText(QPointF(192, 71), QStringLiteral("Dravenhold Varn Corps"));
    // The rule fades in over the first fifth of the width and out over the last; y 88.5 centres
    // the 1-pixel line on one pixel row instead of blurring it over two.
    QLinearGradient rule(QPointF(10, 0), QPointF(size.width() - 10, 0));
    rule.setColorAt(0, QColor(212, 182, 106, 0));
    rule.setColorAt(0.2, QColor(212, 182, 106, 170));
    rule.setColorAt(0.8, QColor(212, 182, 106, 170));
    rule.setColorAt(1, QColor(212, 182, 106, 0));
    p.setPen(QPen(QBrush(rule), 1));
    p.drawLine(QPointF(10, 88.5), QPointF(size.width() - 10, 88.5));

    // Window frame: a light outer edge and a dark inner one.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 170, 205), 1));
    // The half-pixel insets centre each 1-pixel pen on the outermost and the second pixel ring.
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(QColor(0, 0, 0, 140), 1));
    p.drawRect(all.adjusted(1.5, 1.5, -1.5, -1.5));
    return pixmap;
}

QPixmap LoadingPicture(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), size);
    QLinearGradient steel(all.topLeft(), all.bottomLeft());
    steel.setColorAt(0, QColor(236, 239, 245));
    steel.setColorAt(1, QColor(182, 192, 210));
    p.fillRect(all, steel);
    DrawEmblem(p, QPointF(size.width() - 36, size.height() / 2.0), 46, QColor(17, 38, 74, 40));
    DrawEmblem(p, QPointF(30, size.height() / 2.0), 20, QColor(17, 38, 74, 200));
    p.setPen(QPen(QColor(17, 38, 74), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(1, 1, -1, -1));
    p.setPen(QPen(kGold, 1));
    p.drawRect(all.adjusted(4.5, 4.5, -4.5, -4.5));
    return pixmap;
}

QPixmap RayTracerBadge(int side) {
    return Badge(side, QColor(40, 46, 70), QColor(12, 14, 26), [side](QPainter& p, const QRectF& box) {
        // A glossy sphere on a checkered floor: what a ray tracer draws first.
        const qreal floorTop = side * 0.62;
        // Six columns by two rows, skipping cells where i + j is odd, give a checkerboard. Each
        // cell is (side - 10)/6 wide and starts 4 pixels right of the box's edge: about 6.3 pixels
        // for a 48-pixel badge.
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 2; ++j) {
                if ((i + j) % 2)
                    continue;
                const QRectF tile(box.left() + 4 + i * (side - 10) / 6.0, floorTop + j * side * 0.14,
                                  (side - 10) / 6.0, side * 0.14);
                p.fillRect(tile, QColor(220, 220, 230, 90));
            }
        }
        const QPointF centre(side * 0.5, side * 0.46);
        const qreal r = side * 0.26;
        // The gradient's centre is moved 0.4r up and left and its radius of 1.4r reaches past the
        // sphere, so the highlight sits at the upper left and the far side darkens.
        QRadialGradient shade(centre - QPointF(r * 0.4, r * 0.4), r * 1.4);
        shade.setColorAt(0, QColor(255, 255, 255));
        shade.setColorAt(0.25, QColor(120, 190, 255));
        shade.setColorAt(1, QColor(10, 40, 110));
        p.setPen(Qt::NoPen);
        // The shadow is drawn before the sphere, just below floorTop and shifted right, so the
        // sphere covers part of it.
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawEllipse(QPointF(centre.x() + r * 0.3, floorTop + r * 0.2), r * 0.9, r * 0.25);
        p.setBrush(shade);
        p.drawEllipse(centre, r, r);
    });
}

QPixmap GraphicsBadge(int side) {
    return Badge(side, QColor(236, 240, 246), QColor(190, 200, 216), [side](QPainter& p, const QRectF&) {
        // A smooth-shaded triangle with a vertex of each primary colour, the first picture of every
        // 3D graphics course; the colours are blended per pixel as a rasteriser would.
        const QPointF a(side * 0.5, side * 0.18), b(side * 0.15, side * 0.8), c(side * 0.85, side * 0.8);
        const QColor ca(225, 40, 40), cb(40, 190, 60), cc(40, 90, 230);
        QImage shaded(side, side, QImage::Format_ARGB32_Premultiplied);
        shaded.fill(Qt::transparent);
        // area is the same expression as wa's numerator with the pixel replaced by a, so wa is 1
        // at a and 0 on the edge from b to c; wb works the same way for b.
        const qreal area = (b.y() - c.y()) * (a.x() - c.x()) + (c.x() - b.x()) * (a.y() - c.y());
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Each pixel is sampled at its centre, hence the half-pixel offset.
                const QPointF q(x + 0.5, y + 0.5);
                const qreal wa =
                    ((b.y() - c.y()) * (q.x() - c.x()) + (c.x() - b.x()) * (q.y() - c.y())) / area;
                const qreal wb =
                    ((c.y() - a.y()) * (q.x() - c.x()) + (a.x() - c.x()) * (q.y() - c.y())) / area;
                const qreal wc = 1 - wa - wb;
                // A negative weight means the pixel centre lies outside the triangle, and the
                // pixel stays transparent. Inside, the weights sum to 1, so each channel is a mix
                // of the three vertex colours; at vertex a the pixel is pure red.
                if (wa < 0 || wb < 0 || wc < 0)
                    continue;
                shaded.setPixelColor(x, y,
                                     QColor::fromRgbF(wa * ca.redF() + wb * cb.redF() + wc * cc.redF(),
                                                      wa * ca.greenF() + wb * cb.greenF() + wc * cc.greenF(),
                                                      wa * ca.blueF() + wb * cb.blueF() + wc * cc.blueF()));
            }
        }
        // The image is painted at the pixmap's origin, then the antialiased outline is drawn over
        // its stepped edge.
        p.drawImage(0, 0, shaded);
        QPainterPath triangle;
        triangle.moveTo(a);
        triangle.lineTo(b);
        triangle.lineTo(c);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(30, 40, 60, 160), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(triangle);
    });
}

QPixmap ToolkitBadge(int side) {
    return Badge(side, QColor(70, 110, 70), QColor(30, 60, 34), [side](QPainter& p, const QRectF&) {
        // Three stacked control strips: a track bar, a check box and a spin edit.
        p.setPen(QPen(QColor(230, 240, 230), side * 0.05, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(side * 0.2, side * 0.3), QPointF(side * 0.8, side * 0.3));
        p.setBrush(QColor(250, 250, 240));
        p.drawEllipse(QPointF(side * 0.58, side * 0.3), side * 0.07, side * 0.07);
        // From here on the shapes are outlines only: a check box with its tick, a line, and a
        // rounded spin box.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(side * 0.2, side * 0.45, side * 0.16, side * 0.16));
        p.drawLine(QPointF(side * 0.23, side * 0.53), QPointF(side * 0.28, side * 0.58));
        p.drawLine(QPointF(side * 0.28, side * 0.58), QPointF(side * 0.35, side * 0.47));
        p.drawLine(QPointF(side * 0.45, side * 0.53), QPointF(side * 0.8, side * 0.53));
        p.drawRoundedRect(QRectF(side * 0.2, side * 0.68, side * 0.6, side * 0.14), 2, 2);
    });
}

QPixmap PictureBadge(int side) {
    return Badge(side, QColor(120, 60, 110), QColor(60, 24, 58), [side](QPainter& p, const QRectF&) {
        // A little picture of few colours in square pixels: a sun over hills, as a palette picture
        // is drawn.
        p.setRenderHint(QPainter::Antialiasing, false);
        // Each string is one row of 8 cells: y picks the sun colour, g the hill colour, and any
        // other character the sky.
        const char* rows[] = {"..yy....", ".yyyy...", "..yy...g", "......gg", "g...gggg", "gggggggg"};
        const QColor sky(150, 200, 240), sun(250, 210, 60), hill(70, 150, 70);
        const int cells = 8;
        // The grid is 64 percent of the side wide: on a 48-pixel badge each of the 8 cells is 3.84
        // pixels.
        const qreal cell = (side * 0.64) / cells;
        const QPointF origin(side * 0.18, side * 0.2);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < cells; ++c) {
                const char k = rows[r][c];
                // Each cell is half a pixel larger than the grid step, so fractional sizes leave
                // no hairline gaps between neighbours.
                p.fillRect(QRectF(origin.x() + c * cell, origin.y() + r * cell, cell + 0.5, cell + 0.5),
                           k == 'y'   ? sun
                           : k == 'g' ? hill
                                      : sky);
            }
        p.setPen(QPen(QColor(255, 255, 255, 200), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(origin, QSizeF(cells * cell, 6 * cell)));
    });
}

QPixmap StudioBadge(int side) {
    return Badge(side, QColor(30, 56, 100), QColor(10, 20, 44), [side](QPainter& p, const QRectF& box) {
        QFont font(QStringLiteral("DejaVu Serif"));
        // The letter is 52 percent of the side high and centred in the frame's box, with a gold
        // rule below it at 80 percent of the height.
        font.setPixelSize(int(side * 0.52));
        font.setBold(true);
        p.setFont(font);
        p.setPen(kGold);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("M"));
        p.setPen(QPen(QColor(212, 182, 106, 160), 1));
        p.drawLine(QPointF(side * 0.22, side * 0.8), QPointF(side * 0.78, side * 0.8));
    });
}

} // namespace artwork
