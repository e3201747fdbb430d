// Every generated mesh faces outward: the preview draws only the front of most materials, so a
// surface turned inside out vanishes there while the ray tracer still shows it.
#include "designer/MeshScrambler.h"
#include "designer/ScrambledMesh.h"
#include "platform/scene3d/FreeForm.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDirIterator>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

struct Tri {
    QVector3D a, b, c;
};

// A box around a run of triangles, so that a ray tests only the runs it passes near.
struct Chunk {
    QVector3D min, max;
    std::vector<Tri> tris;
};

bool RayHitsBox(const QVector3D& o, const QVector3D& d, const QVector3D& min, const QVector3D& max) {
    float t0 = 0, t1 = 1e9f;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-12f) {
            if (o[k] < min[k] || o[k] > max[k])
                return false;
            continue;
        }
        float a = (min[k] - o[k]) / d[k], b = (max[k] - o[k]) / d[k];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Where the ray meets the triangle (its distance, or a negative value when it misses it), and
// whether it meets the triangle's front (the side one sees it from).
float RayMeets(const QVector3D& o, const QVector3D& d, const Tri& t, bool& front) {
    const QVector3D e1 = t.b - t.a, e2 = t.c - t.a, p = QVector3D::crossProduct(d, e2);
    const float det = QVector3D::dotProduct(e1, p);
    if (std::abs(det) < 1e-12f)
        return -1;
    // det is minus the ray along the triangle's normal: positive when the ray meets its front.
    front = det > 0;
    const QVector3D s = o - t.a;
    const float u = QVector3D::dotProduct(s, p) / det;
    if (u < 0 || u > 1)
        return -1;
    const QVector3D q = QVector3D::crossProduct(s, e1);
    const float v = QVector3D::dotProduct(d, q) / det;
    if (v < 0 || u + v > 1)
        return -1;
    return QVector3D::dotProduct(e2, q) / det;
}

// Triangles of mesh objects, grouped in runs of nearby triangles.
class Geometry {
public:
    void add(const scene3d::MeshObject& object) {
        for (const scene3d::FaceGroup& group : object.faceGroups)
            for (size_t k = 0; k + 2 < group.indices.size(); k += 3) {
                if (m_chunks.empty() || m_chunks.back().tris.size() == 48)
                    m_chunks.push_back({QVector3D(1e9f, 1e9f, 1e9f), QVector3D(-1e9f, -1e9f, -1e9f), {}});
                Chunk& chunk = m_chunks.back();
                const Tri t{object.vertices[group.indices[k]], object.vertices[group.indices[k + 1]],
                            object.vertices[group.indices[k + 2]]};
                for (const QVector3D& p : {t.a, t.b, t.c})
                    for (int axis = 0; axis < 3; ++axis) {
                        chunk.min[axis] = std::min(chunk.min[axis], p[axis]);
                        chunk.max[axis] = std::max(chunk.max[axis], p[axis]);
                    }
                chunk.tris.push_back(t);
            }
    }
    void add(const scene3d::FreeForm& mesh) {
        for (int i = 0; i < mesh.meshObjectCount(); ++i)
            add(*mesh.meshObject(i));
    }
    enum class Hit { None, Front, Back };
    // What a ray meets first.
    Hit firstHit(const QVector3D& from, const QVector3D& dir) const {
        float nearest = 1e30f;
        Hit hit = Hit::None;
        for (const Chunk& chunk : m_chunks)
            if (RayHitsBox(from, dir, chunk.min, chunk.max))
                for (const Tri& t : chunk.tris) {
                    bool front = false;
                    const float at = RayMeets(from, dir, t, front);
                    if (at > 0 && at < nearest) {
                        nearest = at;
                        hit = front ? Hit::Front : Hit::Back;
                    }
                }
        return hit;
    }

private:
    std::vector<Chunk> m_chunks;
};

// Of a mesh object's triangles (up to `samples` spread over it), how many face into the model: a
// ray leaving the front first meets the outside of a surface, while one leaving the back meets
// nothing. Triangles whose two sides are both open or both covered (a thin plate, a lining) tell
// nothing and are not counted.
struct Facing {
    int inward = 0, decided = 0;
};

Facing ObjectFacing(const Geometry& around, const scene3d::MeshObject& object, int samples) {
    std::vector<Tri> tris;
    for (const scene3d::FaceGroup& group : object.faceGroups)
        for (size_t k = 0; k + 2 < group.indices.size(); k += 3)
            tris.push_back({object.vertices[group.indices[k]], object.vertices[group.indices[k + 1]],
                            object.vertices[group.indices[k + 2]]});
    Facing facing;
    const size_t step = std::max<size_t>(1, tris.size() / static_cast<size_t>(samples));
    for (size_t i = step / 2; i < tris.size(); i += step) {
        const Tri& t = tris[i];
        const QVector3D n = QVector3D::crossProduct(t.b - t.a, t.c - t.a);
        if (n.length() < 1e-6f)
            continue;
        const QVector3D dir = n.normalized(), centre = (t.a + t.b + t.c) / 3;
        const Geometry::Hit front = around.firstHit(centre + dir * 0.02f, dir);
        const Geometry::Hit back = around.firstHit(centre - dir * 0.02f, -dir);
        if (front == Geometry::Hit::Front && back == Geometry::Hit::None) {
            ++facing.decided;
            ++facing.inward;
        } else if (front == Geometry::Hit::None && back != Geometry::Hit::None) {
            ++facing.decided;
        }
    }
    return facing;
}

std::unique_ptr<scene3d::FreeForm> LoadGenerated(scene3d::MaterialLibrary& library, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    auto mesh = std::make_unique<scene3d::FreeForm>();
    mesh->setMaterialLibrary(&library);
    LoadMesh3dsBytes(*mesh, UnscrambleMesh(file.readAll()), path);
    return mesh;
}

} // namespace

TEST(MeshFacing, EveryObjectOfEveryGeneratedMeshFacesOutward) {
    const QString data = BuiltProgramDir() + QStringLiteral("data/");
    scene3d::MaterialLibrary library;
    // The uniforms and the helmet show all their objects together, so each of their objects is
    // looked at among the others (a belt on the tunic). The collar's and the pads' pieces are
    // worn on the dress uniform; the objects of the other meshes are alternatives or are placed
    // apart by the designer, and are looked at on their own.
    const auto dress = LoadGenerated(library, data + QStringLiteral("dress.3dt"));
    ASSERT_TRUE(dress);
    const QStringList together = {QStringLiteral("dress.3dt"), QStringLiteral("duty.3dt"),
                                  QStringLiteral("helmet.3dt")};
    QDirIterator files(data, {QStringLiteral("*.3dt")}, QDir::Files, QDirIterator::Subdirectories);
    int meshes = 0;
    while (files.hasNext()) {
        const QString path = files.next(), name = path.mid(data.size());
        const auto mesh = LoadGenerated(library, path);
        ASSERT_TRUE(mesh) << name.toStdString();
        ++meshes;
        Geometry shared;
        if (together.contains(name))
            shared.add(*mesh);
        else if (name.startsWith(QLatin1String("collar")) || name.startsWith(QLatin1String("pad")))
            shared.add(*dress);
        for (int i = 0; i < mesh->meshObjectCount(); ++i) {
            const scene3d::MeshObject& object = *mesh->meshObject(i);
            Geometry around = shared;
            if (!together.contains(name))
                around.add(object);
            const Facing facing = ObjectFacing(around, object, 160);
            // A few triangles in folds and under neighbouring parts may look either way.
            EXPECT_LE(facing.inward * 20, facing.decided)
                << name.toStdString() << " object " << i << " (" << object.name().toStdString()
                << "): " << facing.inward << " of " << facing.decided << " sampled triangles face inward";
        }
    }
    // The uniforms, the helmet and the decorations: dozens of meshes.
    EXPECT_GT(meshes, 30);
}

// The check itself sees a surface turned inside out: a band round a closed tube.
TEST(MeshFacing, TheCheckSeesABandTurnedInward) {
    scene3d::MaterialLibrary library;
    scene3d::FreeForm mesh;
    mesh.setMaterialLibrary(&library);
    // A closed tube (object 0) with a band lying on it (object 1), the band's triangles given
    // facing out or in.
    auto tube = [](scene3d::MeshObject& object, float radius, float z0, float z1, bool inward) {
        constexpr int n = 24;
        for (int k = 0; k < n; ++k) {
            const float a = 2 * 3.14159265f * k / n;
            object.vertices.push_back({radius * std::cos(a), radius * std::sin(a), z0});
            object.vertices.push_back({radius * std::cos(a), radius * std::sin(a), z1});
        }
        scene3d::FaceGroup group;
        for (int k = 0; k < n; ++k) {
            const std::uint32_t a = 2 * k, b = 2 * ((k + 1) % n), c = b + 1, d = a + 1;
            const std::array<std::uint32_t, 6> out = {a, b, c, a, c, d}, in = {a, c, b, a, d, c};
            for (std::uint32_t i : inward ? in : out)
                group.indices.push_back(i);
        }
        object.faceGroups.push_back(group);
    };
    for (const bool inward : {false, true}) {
        mesh.clearMeshObjects();
        tube(*mesh.addMeshObject(QStringLiteral("body")), 50, -100, 100, false);
        tube(*mesh.addMeshObject(QStringLiteral("band")), 52, -10, 10, inward);
        Geometry around;
        around.add(mesh);
        const Facing band = ObjectFacing(around, *mesh.meshObject(1), 48);
        EXPECT_GT(band.decided, 40);
        EXPECT_EQ(band.inward, inward ? band.decided : 0);
    }
}
