#pragma once

#include <QColor>

#include <array>

// The medal case's choices: the velvet of the lining and the finish of the frame.

// The frame's finishes in the order of the designer's list; the scene selects its texture by the
// index, the preview shows the colour.
struct FrameFinish {
    const char* name;
    QColor preview; // the preview's diffuse colour
    int shininess;  // the preview's shininess 0..128
};
inline const std::array<FrameFinish, 5> FrameFinishes = {{
    {"Mahogany", QColor(107, 41, 23), 40},
    {"Walnut", QColor(92, 61, 38), 35},
    {"Oak", QColor(176, 134, 84), 25},
    {"Cherry", QColor(134, 58, 32), 45},
    {"Black lacquer", QColor(10, 10, 12), 110},
}};

// A deep navy velvet.
inline const QColor DefaultLiningColour = QColor(24, 29, 68);
