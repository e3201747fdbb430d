#pragma once

// Shared by the drawing and the render test: a member who wears a bit of everything, and how much
// of a picture's chest changed between a plain and a decorated uniform.

#include "shell/Form1.h"
#include "shell/MemberVocabulary.h"
#include "support/PictureAreas.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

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
    return ShareOf(area, [&](int x, int y) {
        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
        return std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) >
               60;
    });
}

// Share of the pixels of an area with a strong colour (ribbons, enamel), not grey cloth.
inline double ColourfulShare(const QImage& image, const QRect& area) {
    return ColourShare(image, area,
                       [](const QColor& c) { return c.hsvSaturation() > 110 && c.value() > 60; });
}

// Keeps both pictures in the working folder for a look ("dress_plain_<view>.png",
// "dress_decorated_<view>.png"), then expects the lower ribbon rows and the medals on the wearer's
// left breast (the right of the picture, under the plaque) and no change far from the chest.
inline void ExpectDecorationsOnTheLeftBreast(const QImage& plain, const QImage& decorated, const char* view,
                                             const QRect& leftBreast, const QRect& backgroundCorner) {
    plain.save(QStringLiteral("dress_plain_%1.png").arg(QLatin1String(view)));
    decorated.save(QStringLiteral("dress_decorated_%1.png").arg(QLatin1String(view)));
    EXPECT_GT(ChangedShare(plain, decorated, leftBreast), 0.12);
    EXPECT_GT(ColourfulShare(decorated, leftBreast), ColourfulShare(plain, leftBreast) + 0.08);
    EXPECT_LT(ChangedShare(plain, decorated, backgroundCorner), 0.01);
}
