#pragma once

#include <QImage>
#include <QString>

#include <array>

namespace helmet {

// The stripe pictures: one per position prefix and rank abbreviation, named "<prefix>_<rank>.gif",
// and "NIL.gif" for a member whose position or rank has none.
extern const std::array<const char*, 4> StripePrefixes; // "FM", "FL", "CMDR", "WC"
extern const std::array<const char*, 9> StripeRanks;    // "SL" .. "GN"

// The shading map of the shell (380 x 380, the square of the helmet texture): black leaves the
// main colour as it is, otherwise the red channel tells how much it is darkened. It darkens the
// shell towards its lower edge, under the visor housing and round the ear cups, and draws the
// groove above the edge roll and the rivets at the nape.
QImage ShadingMap();

// The helmet texture as delivered: TextureWidth x TextureHeight in one colour (the default main
// colour), with the square painted as the designer paints it for that colour.
QImage HelmetTexture(const QImage& shadingMap);

// A stripe picture (StripeWidth x StripeHeight, white marks on black, its top towards the front of
// the helmet): one to four long stripes for the position and, at the back, the rank's insignia
// (bars for the junior ranks, chevrons for the senior ones, a star over chevrons for a general).
// `prefix` < 0 gives the empty picture of NIL.gif.
QImage StripePicture(int prefix, int rank);

// The corps' logo: white and grey on black, 256 x 256.
QImage CorpsLogo();

} // namespace helmet
