#include "datagen/helmet/HelmetPictures.h"

#include "datagen/geometry/Vec3.h"
#include "datagen/helmet/HelmetModel.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace helmet {

using geometry::Radians;
using geometry::SmoothStep;

const std::array<const char*, 4> StripePrefixes = {"FM", "FL", "CMDR", "WC"};
const std::array<const char*, 9> StripeRanks = {"SL", "LT", "LCM", "CM", "CPT", "MAJ", "LC", "COL", "GN"};

namespace {

// The default main colour of the helmet.
const QRgb DefaultMain = qRgb(10, 10, 10);

// 1 on a line of the given half width (degrees), fading out over the next half width.
double Line(double distance, double halfWidth) {
    return 1.0 - SmoothStep(halfWidth, 2 * halfWidth, std::abs(distance));
}

// How much the shell is darkened at a direction from its centre (0..255).
double Darkening(double theta, double phi) {
    const double rim = RimTheta(phi);
    const double p = std::abs(phi);
    // The lower parts curve away from the light.
    double d = 42 * SmoothStep(0.5, 1.0, theta / rim);
    // The groove that runs a little above the edge roll.
    d = std::max(d, 72 * Line(theta - (rim - 6.5), 0.45));
    // Soft shade along the visor housing's edges (it follows the temples down at its ends), ending
    // where its ends begin to round off.
    const double straight = HousingSpan - (HousingBottom - HousingTop) / 2;
    if (p < straight) {
        const double sag = HousingSag * std::pow(p / HousingSpan, 2);
        const double fade = 1.0 - SmoothStep(straight - 8, straight, p);
        d += fade * (30 * Line(theta - (HousingTop + sag - 1.2), 1.0) +
                     34 * Line(theta - (HousingBottom + sag + 1.0), 1.2));
    }
    // Shade in the shell round the ear cups' ovals.
    for (const double side : {-1.0, 1.0}) {
        const double dp = (phi - side * EarCupPhi) / EarCupHalfPhi,
                     dt = (theta - EarCupTheta) / EarCupHalfTheta;
        const double r = std::sqrt(dp * dp + dt * dt);
        d += 26 * Line(r - 1.12, 0.05);
    }
    // Two rivets on each side of the nape.
    for (const double rivetPhi : {-150.0, -128.0, 128.0, 150.0}) {
        const double dt = theta - (rim - 3.2);
        const double dp = std::remainder(phi - rivetPhi, 360.0) * std::sin(Radians(theta));
        const double r = std::hypot(dt, dp);
        d = std::max(d, 120 * Line(r, 0.55) + 40 * Line(r - 1.3, 0.25));
    }
    return std::clamp(d, 0.0, 255.0);
}

// A closed outline through the points.
QPainterPath Outline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// Draws a text in white filling a box as far as its proportions allow, centred in it.
void FitText(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour = Qt::white) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    painter.save();
    painter.translate(box.center());
    painter.scale(scale, scale);
    painter.translate(-bounds.center());
    painter.fillPath(path, colour);
    painter.restore();
}

} // namespace

QImage ShadingMap() {
    QImage map(SquareSize, SquareSize, QImage::Format_RGB32);
    for (int y = 0; y < SquareSize; ++y)
        for (int x = 0; x < SquareSize; ++x) {
            const double dx = SquareCentre - (x + 0.5), dy = SquareCentre - (y + 0.5);
            const double theta = std::hypot(dx, dy) / SquareRadius * SquareTheta;
            const double phi = std::atan2(dx, dy) * 180.0 / geometry::Pi;
            const int d = theta > SquareTheta ? 0 : static_cast<int>(std::lround(Darkening(theta, phi)));
            map.setPixel(x, y, qRgb(d, d, d));
        }
    return map;
}

QImage HelmetTexture(const QImage& shadingMap) {
    QImage texture(TextureWidth, TextureHeight, QImage::Format_RGB32);
    texture.fill(DefaultMain);
    // The square as the designer paints it: the main colour darkened by the map's red channel,
    // never below 8.
    for (int y = 0; y < SquareSize; ++y)
        for (int x = 0; x < SquareSize; ++x) {
            const int d = qRed(shadingMap.pixel(x, y));
            if (d == 0)
                continue;
            const auto darker = [d](int c) { return std::max(c - d, 8); };
            texture.setPixel(
                SquareLeft + x, SquareTop + y,
                qRgb(darker(qRed(DefaultMain)), darker(qGreen(DefaultMain)), darker(qBlue(DefaultMain))));
        }
    return texture;
}

QImage StripePicture(int prefix, int rank) {
    QImage picture(StripeWidth, StripeHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    if (prefix < 0 || prefix >= static_cast<int>(StripePrefixes.size()) || rank < 0 ||
        rank >= static_cast<int>(StripeRanks.size()))
        return picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // One to four stripes from the front of the crown back, with pointed front ends.
    const int stripes = prefix + 1;
    constexpr double stripeWidth = 16, gap = 12, top = 24, bottom = 470;
    const double across = stripes * stripeWidth + (stripes - 1) * gap;
    for (int i = 0; i < stripes; ++i) {
        const double left = (StripeWidth - across) / 2 + i * (stripeWidth + gap);
        painter.fillPath(Outline({{left, bottom},
                                  {left, top + 22},
                                  {left + stripeWidth / 2, top},
                                  {left + stripeWidth, top + 22},
                                  {left + stripeWidth, bottom}}),
                         Qt::white);
    }
    // A bar closes the stripes at the back.
    painter.fillRect(QRectF((StripeWidth - across) / 2 - 10, bottom + 8, across + 20, 8), Qt::white);

    // The rank at the back, as the corps paints it on flight helmets: bars for the junior ranks
    // (a narrow one for the lowest, then one, a broad and a narrow, two and three broad bars),
    // chevrons pointing forward for the senior ones, and a star over three chevrons for a
    // general. Symmetric and without lettering, so it reads from behind at any distance.
    const double centre = StripeWidth / 2.0;
    constexpr double barWidth = 150, broad = 24, narrow = 11, barGap = 14, first = 512;
    const auto bars = [&](std::initializer_list<double> heights) {
        double y = first;
        for (double h : heights) {
            painter.fillRect(QRectF(centre - barWidth / 2, y, barWidth, h), Qt::white);
            y += h + barGap;
        }
    };
    const auto chevrons = [&](int count, double top) {
        constexpr double half = 78, rise = 46, thick = 20, step = 40;
        for (int i = 0; i < count; ++i) {
            const double y = top + i * step;
            painter.fillPath(Outline({{centre - half, y + rise},
                                      {centre, y},
                                      {centre + half, y + rise},
                                      {centre + half, y + rise + thick},
                                      {centre, y + thick},
                                      {centre - half, y + rise + thick}}),
                             Qt::white);
        }
    };
    switch (rank) {
    case 0:
        bars({narrow});
        break;
    case 1:
        bars({broad});
        break;
    case 2:
        bars({broad, narrow});
        break;
    case 3:
        bars({broad, broad});
        break;
    case 4:
        bars({broad, broad, broad});
        break;
    case 5:
        chevrons(1, first);
        break;
    case 6:
        chevrons(2, first);
        break;
    case 7:
        chevrons(3, first);
        break;
    default: {
        // A five-pointed star over the chevrons.
        QPolygonF star;
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 == 0 ? 30 : 12;
            const double a = Radians(-90 + 36 * k);
            star << QPointF(centre + r * std::cos(a), 530 + r * std::sin(a));
        }
        QPainterPath path;
        path.addPolygon(star);
        path.closeSubpath();
        painter.fillPath(path, Qt::white);
        chevrons(3, 576);
        break;
    }
    }
    return picture;
}

QImage CorpsLogo() {
    QImage logo(256, 256, QImage::Format_RGB32);
    logo.fill(Qt::black);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor grey(176, 176, 176);

    // Outer ring and a thin inner ring.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 10));
    painter.drawEllipse(QPointF(128, 128), 114, 114);
    painter.setPen(QPen(grey, 3));
    painter.drawEllipse(QPointF(128, 128), 101, 101);
    painter.setPen(Qt::NoPen);

    // Swept wings of four feathers each.
    for (const double side : {-1.0, 1.0}) {
        for (int k = 0; k < 4; ++k) {
            const double rootY = 112 + k * 11, tipX = 128 + side * (92 - k * 13), tipY = 78 + k * 20;
            painter.fillPath(Outline({{128 + side * 20, rootY},
                                      {tipX, tipY},
                                      {tipX - side * 16, tipY + 9},
                                      {128 + side * 20, rootY + 9}}),
                             k % 2 == 0 ? QColor(Qt::white) : grey);
        }
    }
    // The arrowhead in the middle, with a dark notch.
    painter.fillPath(Outline({{128, 34}, {150, 150}, {128, 134}, {106, 150}}), Qt::white);
    painter.fillPath(Outline({{128, 70}, {136, 124}, {128, 118}, {120, 124}}), Qt::black);
    // The corps' letters.
    FitText(painter, QRectF(84, 160, 88, 44), QStringLiteral("VK"));
    return logo;
}

} // namespace helmet
