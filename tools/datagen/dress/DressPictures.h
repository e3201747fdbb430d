#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>

// The dress uniform's pictures, painted in code. Pictures that a material tints (cuff stripes,
// collar insignia, the emblem) are light shapes on pure black, which the designer and the scene
// make transparent.
namespace dress {

// The cuff stripe pictures by position index 0..11 ("posFM2" .. "posFC2").
extern const std::array<const char*, 12> CuffStripeNames;
QImage CuffStripes(int positionIndex);

// The collar insignia of the command positions: "COM", "BGCOM", "CS", "FC", "CA_IA_SGCOM".
extern const std::array<const char*, 5> CollarPictureNames;
QImage CollarInsignia(const QString& name);

// The corps' emblem on the belt buckle (data/misc/dvvk.gif).
QImage Emblem();

// A squadron's patch with a transparent surround; `fallback` paints the corps' own patch shown
// for a squadron without a picture.
QImage SquadronPatch(const QString& name, bool fallback = false);

// The honor-guard badge pictures by rank 1..20: file names "01_gren" .. "20_impr".
extern const std::array<const char*, 20> BadgePictureNames;
QImage BadgePicture(int rank);

// Writes a picture as a GIF of at most 256 colours; pure black stays pure black (index 0 when the
// picture has any), so that it can be keyed out.
void WriteGif(const QImage& picture, const QString& path);

} // namespace dress
