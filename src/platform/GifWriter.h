#pragma once

#include <QImage>
#include <QString>

// GIF writing through giflib (Qt reads GIF but cannot write it).
//
// SaveGif writes one picture as a single-frame GIF:
// - an indexed picture (one bit or eight bits per pixel) keeps its colour table and its indices
//   as they are, so a two-colour mask stays black = 0, white = 1;
// - any other picture keeps its exact colours when it has at most 256 of them (in the order in
//   which they first occur, row by row), else its colours are reduced to a palette of 256 by
//   giflib's median-cut quantiser;
// - when the picture has an alpha channel, its fully transparent pixels share one colour index
//   that the file marks as transparent.
// The file is written to a temporary file beside the target and renamed over it, so a failure
// leaves any earlier file in place. Throws PlatformError when the picture is empty or the file
// cannot be written.
void SaveGif(const QImage& image, const QString& path);
