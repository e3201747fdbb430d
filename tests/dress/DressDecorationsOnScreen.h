#pragma once

// Shared by the drawing and the render test: a member who wears a bit of everything, and how much
// of a picture's chest changed between a plain and a decorated uniform.

#include "shell/Form1.h"
#include "shell/MemberVocabulary.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

inline void DressPlainMember(int position, int rank) {
    for (const vocabulary::Decoration& decoration : vocabulary::Decorations())
        Form1->setDecorationValue(decoration, 0);
    Form1->setFCHG(0);
    Form1->PositionIndex = position;
    Form1->RankIndex = rank;
}

inline void DressDecoratedMember(int position, int rank) {
    DressPlainMember(position, rank);
    for (const char* field : {"MoI", "MoT_BH", "MoT_RH", "MoT_GH", "IS_PW", "IS_GW", "IS_SW", "IS_BW", "LoC",
                              "DFC", "CoS", "CoE"})
        Form1->setDecorationValue(field, 1);
    Form1->setDecorationValue("GS", 2);
    Form1->setDecorationValue("SS", 1);
    Form1->setDecorationValue("PC", 7);
    Form1->setDecorationValue("MoH", 1);
    Form1->setDecorationValue("IC", 1);
    Form1->setFCHG(12);
}

// Share of the pixels of an area that differ clearly between two pictures of the same size.
inline double ChangedShare(const QImage& a, const QImage& b, const QRect& area) {
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            changed += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                           std::abs(qBlue(p) - qBlue(q)) >
                       60;
        }
    return double(changed) / (area.width() * area.height());
}

// Share of the pixels of an area with a strong colour (ribbons, enamel), not grey cloth.
inline double ColourfulShare(const QImage& image, const QRect& area) {
    int colourful = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c(image.pixel(x, y));
            colourful += c.hsvSaturation() > 110 && c.value() > 60;
        }
    return double(colourful) / (area.width() * area.height());
}
