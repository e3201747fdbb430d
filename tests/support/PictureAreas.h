#pragma once

// Measures over areas of pictures, for the tests that look at what a preview or a render shows.

#include <QColor>
#include <QImage>
#include <QRect>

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
