/*
 * Writes a QImage to a single-image GIF file with giflib. SaveGif first checks the size, then
 * builds an IndexedPicture in one of two ways. FromColourTable keeps an indexed image's own table.
 * FromColours collects the exact colours, falling back to Quantise when there are more than fit,
 * and gives fully transparent pixels one extra palette slot. WriteGif pads the palette to a power
 * of two and streams the header, an optional transparency extension, the image descriptor and each
 * row into a QSaveFile. The file replaces the target only on commit.
 */
#include "platform/GifWriter.h"

#include "platform/PlatformError.h"

#include <QHash>
#include <QSaveFile>

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int MaxGifColours = 256;
// GIF stores each side in 16 bits.
constexpr int MaxGifSide = 65535;

// A picture as a GIF holds it: one palette index per pixel, row by row.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<GifByteType> indices;
    std::vector<QRgb> palette;
    // -1 means the picture has no transparent palette entry.
    int transparentIndex = -1;
};

bool IsIndexedFormat(QImage::Format format) {
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB ||
           format == QImage::Format_Indexed8;
}

// An indexed picture keeps its own colour table; entries that are fully transparent all become
// the first of them.
IndexedPicture FromColourTable(const QImage& image) {
    const QList<QRgb> table = image.colorTable();
    IndexedPicture picture{image.width(), image.height(), {}, {table.begin(), table.end()}, -1};
    // Every fully transparent table entry is redirected to the first one. With entries 2 and 5
    // both transparent, pixels using 5 are written as 2, and 2 becomes the transparent index.
    std::vector<int> remap(picture.palette.size());
    for (size_t i = 0; i < picture.palette.size(); ++i) {
        remap[i] = static_cast<int>(i);
        if (qAlpha(picture.palette[i]) == 0) {
            if (picture.transparentIndex < 0)
                picture.transparentIndex = static_cast<int>(i);
            remap[i] = picture.transparentIndex;
        }
    }
    picture.indices.reserve(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const int index = image.pixelIndex(x, y);
            // Pixel indices beyond the table pass through unchanged and are covered by the black
            // padding below.
            picture.indices.push_back(static_cast<GifByteType>(
                index < static_cast<int>(remap.size()) ? remap[static_cast<size_t>(index)] : index));
        }
    // A table shorter than the indices it is used with reads as black for the missing entries.
    int highest = 0;
    for (GifByteType index : picture.indices)
        highest = std::max(highest, static_cast<int>(index));
    if (static_cast<int>(picture.palette.size()) <= highest)
        picture.palette.resize(static_cast<size_t>(highest) + 1, qRgb(0, 0, 0));
    return picture;
}

// Reduces the colours of the opaque pixels to at most `colours` palette entries with giflib's
// median-cut quantiser. Transparent pixels enter it with the colour of the opaque pixel before
// them, so that they take no palette entry of their own.
void Quantise(const QImage& argb, const std::vector<bool>& transparent, int colours,
              IndexedPicture& picture) {
    const size_t count = static_cast<size_t>(picture.width) * picture.height;
    std::vector<GifByteType> red(count), green(count), blue(count);
    // Pixels before the first opaque one enter the quantiser as black.
    QRgb previous = qRgb(0, 0, 0);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            const size_t at = static_cast<size_t>(y) * picture.width + x;
            if (!transparent[at])
                previous = row[x];
            red[at] = static_cast<GifByteType>(qRed(previous));
            green[at] = static_cast<GifByteType>(qGreen(previous));
            blue[at] = static_cast<GifByteType>(qBlue(previous));
        }
    }
    // The size is passed in as the upper bound and comes back as the number of entries actually
    // used.
    int mapSize = colours;
    GifColorType map[MaxGifColours] = {};
    picture.indices.assign(count, 0);
    if (GifQuantizeBuffer(static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height),
                          &mapSize, red.data(), green.data(), blue.data(), picture.indices.data(),
                          map) != GIF_OK)
        throw PlatformError(QStringLiteral("Cannot reduce the colours of a %1 x %2 picture")
                                .arg(picture.width)
                                .arg(picture.height));
    picture.palette.clear();
    for (int i = 0; i < mapSize; ++i)
        picture.palette.push_back(qRgb(map[i].Red, map[i].Green, map[i].Blue));
}

// Any other picture: its exact colours when there are few enough, else a reduced palette; fully
// transparent pixels (of a picture with alpha) take one extra index of their own.
IndexedPicture FromColours(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    IndexedPicture picture{argb.width(), argb.height(), {}, {}, -1};
    const size_t count = static_cast<size_t>(picture.width) * picture.height;

    std::vector<bool> transparent(count, false);
    bool anyTransparent = false;
    if (image.hasAlphaChannel())
        for (int y = 0; y < picture.height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < picture.width; ++x)
                if (qAlpha(row[x]) == 0)
                    anyTransparent = transparent[static_cast<size_t>(y) * picture.width + x] = true;
        }
    // One slot is held back for transparency whenever any pixel is fully transparent, so the
    // finished palette never passes 256.
    const int opaqueColours = MaxGifColours - (anyTransparent ? 1 : 0);

    QHash<QRgb, int> indexOf;
    picture.indices.assign(count, 0);
    bool exact = true;
    for (int y = 0; exact && y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; exact && x < picture.width; ++x) {
            const size_t at = static_cast<size_t>(y) * picture.width + x;
            if (transparent[at])
                continue;
            const QRgb colour = qRgb(qRed(row[x]), qGreen(row[x]), qBlue(row[x]));
            auto found = indexOf.constFind(colour);
            if (found == indexOf.constEnd()) {
                found = indexOf.insert(colour, static_cast<int>(picture.palette.size()));
                picture.palette.push_back(colour);
                // The scan stops at the first colour that does not fit. The indices filled so far
                // are then overwritten by Quantise.
                exact = static_cast<int>(picture.palette.size()) <= opaqueColours;
            }
            picture.indices[at] = static_cast<GifByteType>(found.value());
        }
    }
    if (!exact)
        Quantise(argb, transparent, opaqueColours, picture);

    if (anyTransparent) {
        // The transparent entry goes after all opaque colours. Transparent pixels are pointed at
        // it last, replacing whatever index the exact pass or the quantiser gave them.
        picture.transparentIndex = static_cast<int>(picture.palette.size());
        picture.palette.push_back(qRgba(0, 0, 0, 0));
        for (size_t i = 0; i < count; ++i)
            if (transparent[i])
                picture.indices[i] = static_cast<GifByteType>(picture.transparentIndex);
    }
    return picture;
}

int OutputToSaveFile(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* file = static_cast<QSaveFile*>(gif->UserData);
    // The byte count is returned to giflib, and a failed write returns -1.
    return static_cast<int>(file->write(reinterpret_cast<const char*>(bytes), length));
}

// GIF colour tables hold a power of two of entries, at least two.
int ColourBits(size_t colours) {
    int bits = 1;
    // Example: 3 colours need 2 bits (4 entries), 1 colour still gets 1 bit (2 entries), and 256
    // colours get 8 bits.
    while ((size_t{1} << bits) < colours)
        ++bits;
    return bits;
}

void WriteGif(const IndexedPicture& picture, const QString& path) {
    const auto fail = [&path](const QString& reason) {
        throw PlatformError(QStringLiteral("Cannot write the GIF picture %1: %2").arg(path, reason));
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());

    const int bits = ColourBits(picture.palette.size());
    std::vector<GifColorType> colours(size_t{1} << bits, GifColorType{0, 0, 0});
    for (size_t i = 0; i < picture.palette.size(); ++i)
        colours[i] = GifColorType{static_cast<GifByteType>(qRed(picture.palette[i])),
                                  static_cast<GifByteType>(qGreen(picture.palette[i])),
                                  static_cast<GifByteType>(qBlue(picture.palette[i]))};
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    if (!map)
        fail(QStringLiteral("out of memory"));

    int error = 0;
    GifFileType* gif = EGifOpen(&file, OutputToSaveFile, &error);
    if (!gif) {
        GifFreeMapObject(map);
        fail(QString::fromUtf8(GifErrorString(error)));
    }
    // The newer GIF version is asked for only when a transparency extension will be written.
    EGifSetGifVersion(gif, picture.transparentIndex >= 0);
    bool ok = EGifPutScreenDesc(gif, picture.width, picture.height, bits, 0, map) == GIF_OK;
    if (ok && picture.transparentIndex >= 0) {
        // The control block names the transparent palette index, with no delay and no disposal.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, picture.transparentIndex};
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
    // Rows go out top to bottom, one picture width of indices at a time, and writing stops at the
    // first failure.
    for (int y = 0; ok && y < picture.height; ++y)
        ok = EGifPutLine(gif,
                         const_cast<GifByteType*>(picture.indices.data()) +
                             static_cast<size_t>(y) * picture.width,
                         picture.width) == GIF_OK;
    // The stream's error code is read before closing, because the handle is not used after
    // EGifCloseFile.
    const int lastError = ok ? 0 : gif->Error;
    GifFreeMapObject(map);
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    if (!ok) {
        // The QSaveFile is abandoned without commit, so the old file at the path stays as it was.
        file.cancelWriting();
        // A file error is reported before giflib's own code, since it is the more specific cause.
        fail(file.error() != QFileDevice::NoError
                 ? file.errorString()
                 : QString::fromUtf8(GifErrorString(lastError ? lastError : error)));
    }
    if (!file.commit())
        fail(file.errorString());
}

} // namespace

void SaveGif(const QImage& image, const QString& path) {
    if (image.isNull())
        throw PlatformError(
            QStringLiteral("Cannot write the GIF picture %1: the picture is empty").arg(path));
    // A null image is refused earlier, so both sides here are at least 1.
    if (image.width() > MaxGifSide || image.height() > MaxGifSide)
        throw PlatformError(
            QStringLiteral("Cannot write the GIF picture %1: %2 x %3 pixels is larger than a GIF holds")
                .arg(path)
                .arg(image.width())
                .arg(image.height()));
    // Only mono and 8-bit indexed formats keep their colour table. Every other format is converted
    // to ARGB32 first.
    WriteGif(IsIndexedFormat(image.format()) ? FromColourTable(image) : FromColours(image), path);
}
