#pragma once

// Measures over areas of pictures, for the tests that look at what a preview or a render shows.

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <vector>

// Share of the pixels of `area` at which `holds(x, y)` is true.
template <class Test> double ShareOf(const QRect& area, Test holds) {
    int hits = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            hits += holds(x, y) ? 1 : 0;
    return double(hits) / (area.width() * area.height());
}

// Share of the pixels of an area of a picture whose colour passes `test`.
template <class Test> double ColourShare(const QImage& image, const QRect& area, Test test) {
    return ShareOf(area, [&](int x, int y) { return test(QColor(image.pixel(x, y))); });
}

// A place in a picture: one flag per pixel, row by row.
using PicturePlace = std::vector<bool>;

// The pixels at which two pictures of the same size differ by more than `tolerance` (the sum of the
// three channels' differences).
inline PicturePlace ChangedPixels(const QImage& a, const QImage& b, int tolerance) {
    PicturePlace changed(size_t(a.width()) * a.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            changed[size_t(y) * a.width() + x] = std::abs(qRed(p) - qRed(q)) +
                                                     std::abs(qGreen(p) - qGreen(q)) +
                                                     std::abs(qBlue(p) - qBlue(q)) >
                                                 tolerance;
        }
    return changed;
}

inline int PixelCount(const PicturePlace& place) {
    return int(std::count(place.begin(), place.end(), true));
}

// How many pixels of `a` are also in `b`.
inline int Overlap(const PicturePlace& a, const PicturePlace& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] && b[i];
    return n;
}

// The pixels of `a` that are not in `b`.
inline PicturePlace Without(const PicturePlace& a, const PicturePlace& b) {
    PicturePlace rest(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        rest[i] = a[i] && !(i < b.size() && b[i]);
    return rest;
}
