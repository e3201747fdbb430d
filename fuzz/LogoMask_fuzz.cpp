// The pictures the scene writers read for masks (logo decals, squadron patches): PNG or Windows
// bitmap, read as the mask maker reads them, then the mask made from them. No input may crash,
// hang or take memory without bound; a mask has its picture's size.

#include "FuzzCheck.h"

#include "designer/SceneFileFrame.h"

#include <QGuiApplication>
#include <QImage>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the reader, as the picture's extension does.
    const bool png = (data[0] & 1) != 0;
    const QByteArray bytes = InputBytes(data + 1, size - 1);
    QImage picture;
    if (!picture.loadFromData(bytes, png ? "PNG" : "BMP"))
        return 0;
    const QImage mask = LogoMask(picture, png);
    FUZZ_CHECK(mask.size() == picture.size());
    FUZZ_CHECK(mask.format() == QImage::Format_Mono);
    return 0;
}
