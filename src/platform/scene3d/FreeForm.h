#pragma once

#include "platform/scene3d/Material.h"
#include "platform/scene3d/SceneObject.h"

#include <QVector2D>
#include <QVector3D>

#include <cstdint>
#include <memory>
#include <vector>

namespace scene3d {

// Triangles of one mesh object drawn with one material, named in the mesh's material library.
// A triangle's front is the side from which its corners run counter-clockwise; with back-face
// culling only fronts are drawn.
struct FaceGroup {
    QString materialName;
    std::vector<std::uint32_t> indices; // three vertex indices per triangle
};

// One part of a mesh: vertices with normals and texture coordinates, and its face groups.
class MeshObject {
public:
    explicit MeshObject(const QString& name = {});
    const QString& name() const { return m_name; }
    bool visible() const { return m_visible; }
    void setVisible(bool visible);

    std::vector<QVector3D> vertices;
    std::vector<QVector3D> normals;   // one per vertex (may be empty: drawn without lighting normals)
    std::vector<QVector2D> texCoords; // one per vertex (may be empty)
    std::vector<FaceGroup> faceGroups;

    int faceGroupCount() const { return static_cast<int>(faceGroups.size()); }
    FaceGroup* faceGroup(int index); // nullptr outside 0..count-1
    // Moves all vertices by v (in the mesh's own coordinates).
    void translate(const QVector3D& v);
    int triangleCount() const;

    // Views keep the uploaded geometry under uid() until geometryRevision() changes; call
    // geometryChanged() after editing the vectors directly (translate does it).
    std::uint64_t uid() const { return m_uid; }
    std::uint64_t geometryRevision() const { return m_geometryRevision; }
    void geometryChanged();

private:
    QString m_name;
    bool m_visible = true;
    std::uint64_t m_uid;
    std::uint64_t m_geometryRevision = 1;
};

// A mesh made of mesh objects whose face groups take their materials by name from a material
// library. `structureChanged` tells the views to upload the geometry again.
class FreeForm : public SceneObject {
public:
    using SceneObject::SceneObject;

    MaterialLibrary* materialLibrary() const { return m_library; }
    void setMaterialLibrary(MaterialLibrary* library) { m_library = library; }

    int meshObjectCount() const { return static_cast<int>(m_meshObjects.size()); }
    MeshObject* meshObject(int index) const; // nullptr outside 0..count-1
    MeshObject* addMeshObject(const QString& name = {});
    void clearMeshObjects();

    // The file this mesh was last loaded from (set by the loader).
    const QString& lastLoadedFilename() const { return m_lastLoadedFilename; }
    void setLastLoadedFilename(const QString& name) { m_lastLoadedFilename = name; }

    // Call after changing mesh objects (vertices, visibility, face group materials).
    void structureChanged();
    std::uint64_t structureRevision() const { return m_revision; }

    // Smallest box around the visible vertices, in the mesh's own coordinates.
    bool boundingBox(QVector3D& min, QVector3D& max) const;

private:
    MaterialLibrary* m_library = nullptr;
    std::vector<std::unique_ptr<MeshObject>> m_meshObjects;
    QString m_lastLoadedFilename;
    std::uint64_t m_revision = 1;
};

// A flat rectangle of width x height centred on the object's position in its local X/Y plane,
// facing along its Direction (+Z locally), with its own material and texture coordinates 0..1.
class Plane : public SceneObject {
public:
    using SceneObject::SceneObject;
    float width() const { return m_width; }
    void setWidth(float w);
    float height() const { return m_height; }
    void setHeight(float h);
    Material material;

private:
    float m_width = 1;
    float m_height = 1;
};

} // namespace scene3d
