#pragma once

#include "datagen/dress/DecorationRibbons.h"

#include <QImage>
#include <QString>

// A ribbon's picture: its stripes across the width and its mark in the middle.
QImage PaintRibbon(const decoration::RibbonDesign& design, int width, int height);
