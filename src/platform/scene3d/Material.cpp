/*
 * Converts colours between colour numbers, QColor and Color4. Builds the picture a view uploads
 * for a texture, with its alpha made as the texture's ImageAlpha setting says. Each new texture
 * picture takes a revision from one shared counter. The material library owns its entries and
 * finds them by name with a linear search, and its edits call NotifySceneChange so views redraw.
 */
#include "platform/scene3d/Material.h"

#include "platform/PictureReading.h"
#include "platform/PlatformError.h"
#include "platform/scene3d/SceneObject.h"

#include <atomic>

namespace scene3d {

namespace {
// Picture revisions are unique over all textures, so a view never takes a new texture at the
// address of a freed one for the old one.
std::atomic<std::uint64_t> g_imageRevision{0};
} // namespace

Color4 ColorFromWinColor(std::uint32_t bgr, float alpha) {
    // The top byte is ignored: 0x00336699 gives red 0x99/255 = 0.6, green 0x66/255 = 0.4 and blue
    // 0x33/255 = 0.2.
    return Color4((bgr & 0xFF) / 255.0f, ((bgr >> 8) & 0xFF) / 255.0f, ((bgr >> 16) & 0xFF) / 255.0f, alpha);
}

Color4 ColorFromQColor(const QColor& c) {
    return Color4(static_cast<float>(c.redF()), static_cast<float>(c.greenF()), static_cast<float>(c.blueF()),
                  static_cast<float>(c.alphaF()));
}

QColor ToQColor(const Color4& c) {
    return QColor::fromRgbF(c.x(), c.y(), c.z(), c.w());
}

void Texture::setImage(const QImage& picture) {
    image = picture;
    m_imageRevision = ++g_imageRevision;
    NotifySceneChange();
}

bool Texture::loadImage(const QString& path) {
    try {
        // When ReadPicture throws PlatformError, setImage is not reached, so the previous picture
        // and its revision stay.
        setImage(ReadPicture(path));
        return true;
    } catch (const PlatformError&) {
        return false;
    }
}

QImage Texture::imageWithAlpha() const {
    if (image.isNull())
        return {};
    // ARGB32 makes every scanline an array of 0xAARRGGBB words, which the cases below rewrite in
    // place; the member image itself is not changed.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const int w = out.width();
    const int h = out.height();
    switch (imageAlpha) {
    case ImageAlpha::Default:
        break;
    case ImageAlpha::Opaque:
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] |= 0xFF000000u;
        }
        break;
    case ImageAlpha::TopLeftPointColorTransparent: {
        const QRgb key = out.pixel(0, 0) & 0x00FFFFFFu;
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb rgb = line[x] & 0x00FFFFFFu;
                // The key has its alpha stripped, so only colour is compared: with key 0x00FF00FF,
                // a pixel 0x80FF00FF becomes 0x00FF00FF, which is transparent but keeps its
                // colour.
                line[x] = rgb == key ? rgb : (rgb | 0xFF000000u);
            }
        }
        break;
    }
    case ImageAlpha::SuperBlackTransparent:
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb rgb = line[x] & 0x00FFFFFFu;
                line[x] = rgb == 0 ? 0u : (rgb | 0xFF000000u);
            }
        }
        break;
    case ImageAlpha::AlphaFromIntensity:
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb p = line[x];
                // The alpha is the mean of red, green and blue, so pure red (255, 0, 0) gets alpha
                // 85; the colour bits are kept.
                const unsigned a = (qRed(p) + qGreen(p) + qBlue(p)) / 3;
                line[x] = (p & 0x00FFFFFFu) | (a << 24);
            }
        }
        break;
    }
    return out;
}

LibMaterial* MaterialLibrary::material(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return m_materials[static_cast<size_t>(index)].get();
}

int MaterialLibrary::indexOf(const QString& name) const {
    // When names differ only in case, the first one added wins, since add does not look for an
    // existing name.
    for (int i = 0; i < count(); ++i)
        if (m_materials[static_cast<size_t>(i)]->name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

LibMaterial* MaterialLibrary::materialByName(const QString& name) const {
    return material(indexOf(name));
}

LibMaterial* MaterialLibrary::add(const QString& name) {
    // Each entry lives on the heap, so growing the vector does not move it and earlier pointers
    // stay valid.
    m_materials.push_back(std::make_unique<LibMaterial>(name));
    NotifySceneChange();
    return m_materials.back().get();
}

LibMaterial* MaterialLibrary::getOrAdd(const QString& name) {
    if (LibMaterial* m = materialByName(name))
        return m;
    return add(name);
}

void MaterialLibrary::clear() {
    m_materials.clear();
    NotifySceneChange();
}

void MaterialLibrary::notifyChange() {
    NotifySceneChange();
}

} // namespace scene3d
