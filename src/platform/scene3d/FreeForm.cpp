/*
 * Keeps a mesh as owned mesh objects, each with vertex arrays and triangle index groups, plus a
 * flat plane object. Edits to a mesh object raise its geometry revision, edits to the mesh raise a
 * structure revision, and both call NotifySceneChange so views redraw and can compare revisions
 * with what they uploaded.
 */
#include "platform/scene3d/FreeForm.h"

#include <atomic>

namespace scene3d {

namespace {
// The constructor pre-increments this counter, so the first uid is 1. It is atomic, so objects
// made on different threads still get distinct uids.
std::atomic<std::uint64_t> g_meshObjectUid{0};
}

MeshObject::MeshObject(const QString& name) : m_name(name), m_uid(++g_meshObjectUid) {}

void MeshObject::setVisible(bool visible) {
    if (m_visible == visible)
        return;
    m_visible = visible;
    NotifySceneChange();
}

FaceGroup* MeshObject::faceGroup(int index) {
    if (index < 0 || index >= faceGroupCount())
        return nullptr;
    return &faceGroups[static_cast<size_t>(index)];
}

void MeshObject::translate(const QVector3D& v) {
    for (QVector3D& p : vertices)
        p += v;
    geometryChanged();
}

int MeshObject::triangleCount() const {
    size_t n = 0;
    for (const FaceGroup& g : faceGroups)
        n += g.indices.size() / 3;
    return static_cast<int>(n);
}

void MeshObject::geometryChanged() {
    ++m_geometryRevision;
    NotifySceneChange();
}

MeshObject* FreeForm::meshObject(int index) const {
    if (index < 0 || index >= meshObjectCount())
        return nullptr;
    return m_meshObjects[static_cast<size_t>(index)].get();
}

MeshObject* FreeForm::addMeshObject(const QString& name) {
    m_meshObjects.push_back(std::make_unique<MeshObject>(name));
    return m_meshObjects.back().get();
}

void FreeForm::clearMeshObjects() {
    // Destroys the mesh objects, so pointers from meshObject or addMeshObject no longer point to
    // live objects.
    m_meshObjects.clear();
    structureChanged();
}

void FreeForm::structureChanged() {
    ++m_revision;
    notifyChange();
}

bool FreeForm::boundingBox(QVector3D& min, QVector3D& max) const {
    bool any = false;
    for (const auto& mo : m_meshObjects) {
        if (!mo->visible())
            continue;
        for (const QVector3D& p : mo->vertices) {
            // The first visible vertex seeds both corners, so no sentinel values are needed. With
            // no visible vertex, min and max are left untouched and false is returned.
            if (!any) {
                min = max = p;
                any = true;
                continue;
            }
            min = QVector3D(std::min(min.x(), p.x()), std::min(min.y(), p.y()), std::min(min.z(), p.z()));
            max = QVector3D(std::max(max.x(), p.x()), std::max(max.y(), p.y()), std::max(max.z(), p.z()));
        }
    }
    return any;
}

void Plane::setWidth(float w) {
    m_width = w;
    notifyChange();
}

void Plane::setHeight(float h) {
    m_height = h;
    notifyChange();
}

} // namespace scene3d
