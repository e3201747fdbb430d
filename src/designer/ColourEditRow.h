#pragma once

#include <QColor>

class ColorEdit;
class QGridLayout;
class QLabel;
class QWidget;

// One line of a designer's colour group: a label and, beside it, a colour edit.
struct ColourEditRow {
    ColorEdit** edit; // receives the new edit
    const char* name; // the edit's object name
    const char* label;
    const char* hint; // the edit's tooltip
    QColor initial;
};

// Makes the row's colour edit and label as children of the parent, puts them in the grid's line
// (label first) and returns the label.
QLabel* AddColourEditRow(QGridLayout* grid, int line, const ColourEditRow& row, QWidget* parent);
