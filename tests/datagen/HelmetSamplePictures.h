#pragma once

// The pictures the helmet designer saves beside its scene, made here the simple way for the data
// tests: the helmet texture painted with a main colour, and a nametag.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>

// The delivered helmet texture painted with `main`: the whole picture in the main colour, the
// square darkened by the shading map (never below 8).
inline QImage PaintedHelmetTexture(const QString& dataFolder, const QColor& main) {
    QImage shading;
    shading.load(dataFolder + QStringLiteral("/helmet/helmtex_b.gif"), "GIF");
    QImage texture;
    texture.load(dataFolder + QStringLiteral("/helmet/helmtex_m.gif"), "GIF");
    texture = texture.convertToFormat(QImage::Format_RGB32);
    texture.fill(main);
    for (int y = 0; y < 380; ++y)
        for (int x = 0; x < 380; ++x)
            if (const int d = qRed(shading.pixel(x, y)))
                texture.setPixel(300 + x, 170 + y,
                                 qRgb(std::max(main.red() - d, 8), std::max(main.green() - d, 8),
                                      std::max(main.blue() - d, 8)));
    return texture;
}

// A 720 x 264 nametag: the callsign in white on black.
inline QImage SampleNametag(const QString& callsign) {
    QImage nametag(720, 264, QImage::Format_RGB32);
    nametag.fill(Qt::black);
    QPainter painter(&nametag);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(190);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(nametag.rect(), Qt::AlignCenter, callsign);
    return nametag;
}
