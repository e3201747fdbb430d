/*
 * Paints ribbon pictures with QPainter. A design's stripes are laid across the width in proportion
 * to their widths, slanted for diagonal designs, with a faint line weave drawn over them. The
 * design's mark is then drawn in the middle, filled in its colour and outlined in a contrasting
 * one. The marks are built from QPainterPath unions sized from the picture's height, so a mark
 * keeps its proportions whatever the ribbon's width.
 */
#include "DecorationPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QColor Rgb(unsigned rgb) {
    // The value is read as 0xRRGGBB: e.g. 0x1E90FF gives red 30, green 144 and blue 255.
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Marks are outlined in a colour that stands off them.
QColor OutlineFor(unsigned rgb) {
    // Dark marks (lightness below 110 of 255) get a near-white outline, lighter ones a near-black
    // one.
    return Rgb(rgb).lightness() < 110 ? QColor(235, 235, 235) : QColor(18, 18, 18);
}

QPainterPath StarPath(QPointF centre, double outer, double inner, int points) {
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        // Angles step by 180/points degrees from straight up (-90°, with y growing downward),
        // alternating the outer and inner radius. Five points give ten vertices 36° apart, with
        // the first tip at the top.
        const double a = (-90.0 + 180.0 * i / points) * 3.14159265358979 / 180.0;
        const double r = i % 2 == 0 ? outer : inner;
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QPainterPath MarkPath(decoration::RibbonMark mark, int count, double w, double h) {
    const QPointF c(w / 2, h / 2);
    // A 40-pixel-high bar gives s = 14.4, so marks scale with the height, not the width.
    const double s = h * 0.36; // the mark's half height
    QPainterPath path;
    switch (mark) {
    case decoration::RibbonMark::Cluster: // three oak leaves fanned from a stem
        for (double angle : {-38.0, 0.0, 38.0}) {
            QPainterPath leaf;
            // Each leaf is an ellipse above the origin, rotated about a base point 0.55 s below
            // the centre, so the three fan out from one spot.
            leaf.addEllipse(QPointF(0, -s * 0.55), s * 0.32, s * 0.62);
            QTransform t;
            t.translate(c.x(), c.y() + s * 0.55);
            t.rotate(angle);
            path = path.united(t.map(leaf));
        }
        {
            QPainterPath stem;
            // The stem runs from 0.3 s to 1.0 s below the centre, overlapping the leaves' base at
            // 0.55 s.
            stem.addRect(c.x() - s * 0.09, c.y() + s * 0.3, s * 0.18, s * 0.7);
            path = path.united(stem);
        }
        break;
    case decoration::RibbonMark::Wings: { // a pair of swept wings about a round body
        QPainterPath wing;
        wing.moveTo(0, -s * 0.15);
        wing.cubicTo(s * 0.8, -s * 0.9, s * 1.6, -s * 0.9, s * 2.2, -s * 0.7);
        wing.cubicTo(s * 1.7, -s * 0.35, s * 1.3, s * 0.1, s * 0.9, s * 0.35);
        wing.cubicTo(s * 0.6, s * 0.45, s * 0.3, s * 0.45, 0, s * 0.35);
        wing.closeSubpath();
        QTransform right, left;
        right.translate(c.x(), c.y());
        left.translate(c.x(), c.y());
        // Translating and then scaling by -1 maps x to c.x - x, mirroring the wing about the
        // vertical line through the centre.
        left.scale(-1, 1);
        path = right.map(wing).united(left.map(wing));
        QPainterPath body;
        body.addEllipse(c, s * 0.42, s * 0.42);
        path = path.united(body);
        break;
    }
    case decoration::RibbonMark::Rosette: { // a ring with a dot
        path.addEllipse(c, s * 0.95, s * 0.95);
        QPainterPath hole;
        hole.addEllipse(c, s * 0.5, s * 0.5);
        path = path.subtracted(hole);
        QPainterPath dot;
        dot.addEllipse(c, s * 0.22, s * 0.22);
        path = path.united(dot);
        break;
    }
    case decoration::RibbonMark::Star:
        // The star is moved 0.08 s down because its top tip reaches 1.05 s above the centre, while
        // its lower tips reach only about 0.85 s below.
        path = StarPath(c + QPointF(0, s * 0.08), s * 1.05, s * 0.45, 5);
        break;
    case decoration::RibbonMark::Pips: { // small diamonds in a row
        const double step = s * 1.35;
        for (int i = 0; i < count; ++i) {
            // The row is centred on the picture. A count of 3 gives offsets of -1, 0 and 1 step
            // (-1.35 s, 0, 1.35 s), and a count of 0 draws nothing.
            const double x = c.x() + (i - (count - 1) / 2.0) * step;
            QPainterPath pip;
            pip.moveTo(x, c.y() - s * 0.75);
            pip.lineTo(x + s * 0.5, c.y());
            pip.lineTo(x, c.y() + s * 0.75);
            pip.lineTo(x - s * 0.5, c.y());
            pip.closeSubpath();
            path = path.united(pip);
        }
        break;
    }
    case decoration::RibbonMark::None:
        break;
    }
    return path;
}

} // namespace

QImage PaintRibbon(const decoration::RibbonDesign& design, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    double total = 0;
    for (const decoration::Stripe& s : design.stripes)
        total += s.width;
    // Diagonal stripes are slanted bands spread wide enough to cover the picture.
    const double slant = design.diagonal ? height * 0.9 : 0;
    double x = -slant;
    p.setPen(Qt::NoPen);
    for (const decoration::Stripe& s : design.stripes) {
        // For example, stripes of widths 1, 2 and 1 on a straight 140-wide bar give bands of 35,
        // 70 and 35 pixels.
        const double w = s.width / total * (width + slant);
        QPolygonF band;
        band << QPointF(x, height) << QPointF(x + w, height) << QPointF(x + w + slant, 0)
             << QPointF(x + slant, 0);
        p.setBrush(Rgb(s.rgb));
        p.drawPolygon(band);
        x += w;
    }
    // A faint weave across the cloth so that it does not look painted.
    p.setPen(QColor(0, 0, 0, 22));
    // The weave is one line on every third row from y = 1, at alpha 22 of 255.
    for (int y = 1; y < height; y += 3)
        p.drawLine(0, y, width, y);
    if (design.mark != decoration::RibbonMark::None) {
        // Antialiasing is switched on only for the mark; the stripes are painted before it and
        // keep hard edges.
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath mark = MarkPath(design.mark, design.markCount, width, height);
        // The outline width grows with the height, e.g. about 1.8 at 40 pixels, but never goes
        // under one pixel.
        p.setPen(QPen(OutlineFor(design.markRgb), std::max(1.0, height / 22.0)));
        p.setBrush(Rgb(design.markRgb));
        p.drawPath(mark);
    }
    // The painter is ended before the image is returned.
    p.end();
    return image;
}
