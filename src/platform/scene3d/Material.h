#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector2D>
#include <QVector4D>

#include <cstdint>
#include <memory>
#include <vector>

namespace scene3d {

// Colours are RGBA in 0..1.
using Color4 = QVector4D;
// A colour from a colour number 00BBGGRR (lowest byte red), with the given alpha.
Color4 ColorFromWinColor(std::uint32_t bgr, float alpha = 1);
Color4 ColorFromQColor(const QColor& c);
QColor ToQColor(const Color4& c);

enum class BlendingMode { Opaque, Transparency, Additive };
enum class FaceCulling { BackFaces, None };
enum class TextureMode { Modulate, Replace, Decal };
// How the alpha of a texture's picture is made when it is uploaded.
enum class ImageAlpha {
    Default,                      // the picture's own alpha (opaque when it has none)
    Opaque,                       // everything opaque
    TopLeftPointColorTransparent, // pixels of the top-left pixel's colour transparent, the rest opaque
    SuperBlackTransparent,        // pure black pixels transparent, the rest opaque
    AlphaFromIntensity,           // alpha = the pixel's intensity
};
enum class MinFilter {
    Nearest,
    Linear,
    NearestMipmapNearest,
    LinearMipmapNearest,
    NearestMipmapLinear,
    LinearMipmapLinear
};
enum class MagFilter { Nearest, Linear };

// The picture a material lays on its faces. Texture coordinates (s, t) follow the mesh files: t = 0 is
// the bottom row of the picture. The coordinates are scaled by `scale`, then shifted by `offset`.
struct Texture {
    QImage image;
    bool disabled = true;
    TextureMode mode = TextureMode::Decal;
    ImageAlpha imageAlpha = ImageAlpha::Default;
    MinFilter minFilter = MinFilter::LinearMipmapLinear;
    MagFilter magFilter = MagFilter::Linear;
    bool wrap = true; // repeat; false clamps to the edge
    QVector2D offset{0, 0};
    QVector2D scale{1, 1};

    // Sets the picture (and counts a new revision so that views upload it again).
    void setImage(const QImage& picture);
    // Loads a picture file (any format the platform reads); false when it cannot be read.
    bool loadImage(const QString& path);
    std::uint64_t imageRevision() const { return m_imageRevision; }
    // The picture with its alpha made as imageAlpha says, in ARGB32 (what a view uploads).
    QImage imageWithAlpha() const;

private:
    std::uint64_t m_imageRevision = 0;
};

// Surface colours and how faces are drawn. Colours are front-face colours.
struct Material {
    Color4 ambient{0.2f, 0.2f, 0.2f, 1};
    Color4 diffuse{0.8f, 0.8f, 0.8f, 1};
    Color4 specular{0, 0, 0, 1};
    Color4 emission{0, 0, 0, 1};
    int shininess = 0; // 0..128
    BlendingMode blendingMode = BlendingMode::Opaque;
    FaceCulling faceCulling = FaceCulling::BackFaces;
    Texture texture;
};

// A named material of a library.
class LibMaterial {
public:
    explicit LibMaterial(const QString& name = {}) : m_name(name) {}
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    Material material;
    // The picture file named by the mesh that defined this material (empty when none).
    QString textureFileName;

private:
    QString m_name;
};

// Materials addressed by index (in the order they were added) and by name (without regard to
// case). Pointers to entries stay valid while the library lives.
class MaterialLibrary {
public:
    // The folder picture files named by meshes are read from (with a trailing separator).
    const QString& texturePath() const { return m_texturePath; }
    void setTexturePath(const QString& path) { m_texturePath = path; }

    int count() const { return static_cast<int>(m_materials.size()); }
    LibMaterial* material(int index) const; // nullptr outside 0..count-1
    LibMaterial* materialByName(const QString& name) const;
    int indexOf(const QString& name) const; // -1 when absent
    LibMaterial* add(const QString& name = {});
    // The entry of that name, added at the end when there is none.
    LibMaterial* getOrAdd(const QString& name);
    void clear();

    // Materials are plain data: after changing them outside a user's input, tell the views
    // (a mesh's structureChanged does it too; views also redraw after every user input).
    void notifyChange();

private:
    QString m_texturePath;
    std::vector<std::unique_ptr<LibMaterial>> m_materials;
};

} // namespace scene3d
