/*
 * Converts an in-memory Model into the bytes of a 3DS file through lib3ds, reads such bytes back
 * into a Summary3ds, and writes objects as POV-Ray mesh2 text. To3ds runs check first, builds
 * lib3ds materials and meshes, and writes them through a MemoryStream whose callbacks let the
 * library seek back into what it has written. Read3ds uses the same callbacks over the input
 * bytes. The Pov functions build on PovNumber and PovVector, and ToPovMesh2 gives each object's
 * materials dense texture slots in ascending material index.
 */
#include "datagen/geometry/Model.h"

#include <QStringList>

#include <lib3ds/file.h>
#include <lib3ds/io.h>
#include <lib3ds/material.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

namespace geometry {

// Only numbers below 10 get a leading zero: 5 gives "c05" and 12 gives "c12", but 100 gives
// "c100", which sorts before "c12" as a string.
std::string NumberedName(const std::string& prefix, size_t number) {
    return prefix + (number < 10 ? "0" : "") + std::to_string(number);
}

// Linear search that returns the first material with that name.
int Model::materialIndex(const std::string& name) const {
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int Model::triangleCount() const {
    int n = 0;
    for (const MeshObject& o : objects)
        n += static_cast<int>(o.mesh.triangles.size());
    return n;
}

// Names must rise strictly under std::string's <, so a duplicate name fails just as an
// out-of-order one does.
void Model::check() const {
    for (size_t i = 0; i < materials.size(); ++i) {
        if (materials[i].name.empty() || materials[i].name.size() > 16)
            throw std::logic_error("material name '" + materials[i].name + "' does not fit a 3DS file");
        if (i > 0 && !(materials[i - 1].name < materials[i].name))
            throw std::logic_error("material '" + materials[i].name +
                                   "' would not keep its place in a 3DS file");
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        const MeshObject& o = objects[i];
        if (o.name.empty() || o.name.size() > 10)
            throw std::logic_error("object name '" + o.name + "' does not fit a 3DS file");
        if (i > 0 && !(objects[i - 1].name < o.name))
            throw std::logic_error("object '" + o.name + "' would not keep its place in a 3DS file");
        // Face point indices are cast to Lib3dsWord in To3ds, so the point count is capped here
        // before any cast happens.
        if (o.mesh.points.size() > 65000)
            throw std::logic_error("object '" + o.name + "' has too many points for a 3DS file");
        // To3ds and ToPovMesh2 index materials with each triangle's material without further
        // checks, so every triangle is checked here.
        for (const Triangle& t : o.mesh.triangles)
            if (t.material < 0 || t.material >= static_cast<int>(materials.size()))
                throw std::logic_error("object '" + o.name + "' uses an unknown material");
    }
}

namespace {

// Writes the 3DS stream into memory: the library seeks back to fill in chunk sizes.
struct MemoryStream {
    QByteArray bytes;
    // Current offset. It may lie past the end after a seek; a later write pads the gap with zero
    // bytes, and a read copies nothing.
    long position = 0;
};

// Always reports that the stream has no error.
Lib3dsBool StreamError(void*) {
    return LIB3DS_FALSE;
}

// The new position is counted from the start, the current position or the end. A negative result
// returns -1 and leaves the position unchanged. Seeking past the end is allowed.
long StreamSeek(void* self, long offset, Lib3dsIoSeek origin) {
    auto* s = static_cast<MemoryStream*>(self);
    long base = origin == LIB3DS_SEEK_SET ? 0 : origin == LIB3DS_SEEK_CUR ? s->position : s->bytes.size();
    if (base + offset < 0)
        return -1;
    s->position = base + offset;
    return 0;
}

long StreamTell(void* self) {
    return static_cast<MemoryStream*>(self)->position;
}

// Copies only what lies between the position and the end: with 10 bytes, position 8 and size 4, it
// copies 2 bytes and the position becomes 10.
size_t StreamRead(void* self, void* buffer, size_t size) {
    auto* s = static_cast<MemoryStream*>(self);
    const long available = std::max<long>(0, s->bytes.size() - s->position);
    const size_t n = std::min<size_t>(size, available);
    std::memcpy(buffer, s->bytes.constData() + s->position, n);
    s->position += static_cast<long>(n);
    return n;
}

// Grows the buffer to position + size only when needed, so a write after seeking back overwrites
// in place. For example, with 20 bytes, position 4 and size 4, bytes 4 to 7 are replaced and the
// size stays 20.
size_t StreamWrite(void* self, const void* buffer, size_t size) {
    auto* s = static_cast<MemoryStream*>(self);
    const long end = s->position + static_cast<long>(size);
    if (end > s->bytes.size())
        s->bytes.resize(end, '\0');
    std::memcpy(s->bytes.data() + s->position, buffer, size);
    s->position = end;
    return size;
}

// Writes through the array parameter into the caller's colour array. Alpha is always 1.
void SetRgba(Lib3dsRgba target, const Rgb& c) {
    target[0] = static_cast<Lib3dsFloat>(c.r);
    target[1] = static_cast<Lib3dsFloat>(c.g);
    target[2] = static_cast<Lib3dsFloat>(c.b);
    target[3] = 1.0f;
}

// Lets unique_ptr free the lib3ds file on every exit, including the throws below.
struct FileDeleter {
    void operator()(Lib3dsFile* f) const { lib3ds_file_free(f); }
};

} // namespace

// check runs before anything is built, so names fit the fixed name fields and every face's
// material index is valid.
QByteArray To3ds(const Model& model) {
    model.check();
    std::unique_ptr<Lib3dsFile, FileDeleter> file(lib3ds_file_new());
    for (const Material& m : model.materials) {
        Lib3dsMaterial* mat = lib3ds_material_new();
        // Copies at most one byte less than the field. check has already limited the length of
        // each name.
        std::strncpy(mat->name, m.name.c_str(), sizeof(mat->name) - 1);
        SetRgba(mat->ambient, m.ambient);
        SetRgba(mat->diffuse, m.diffuse);
        SetRgba(mat->specular, m.specular);
        mat->shininess = static_cast<Lib3dsFloat>(m.shininess);
        // Strength is 1 whenever shininess is positive, otherwise 0.
        mat->shin_strength = m.shininess > 0 ? 1.0f : 0.0f;
        mat->transparency = static_cast<Lib3dsFloat>(m.transparency);
        mat->two_sided = m.twoSided ? LIB3DS_TRUE : LIB3DS_FALSE;
        mat->shading = 3; // Phong
        lib3ds_file_insert_material(file.get(), mat);
    }
    for (const MeshObject& o : model.objects) {
        Lib3dsMesh* mesh = lib3ds_mesh_new(o.name.c_str());
        // The identity matrix keeps points in model coordinates.
        lib3ds_matrix_identity(mesh->matrix);
        const Mesh& g = o.mesh;
        lib3ds_mesh_new_point_list(mesh, static_cast<Lib3dsDword>(g.points.size()));
        for (size_t i = 0; i < g.points.size(); ++i) {
            mesh->pointL[i].pos[0] = static_cast<Lib3dsFloat>(g.points[i].x);
            mesh->pointL[i].pos[1] = static_cast<Lib3dsFloat>(g.points[i].y);
            mesh->pointL[i].pos[2] = static_cast<Lib3dsFloat>(g.points[i].z);
        }
        // The texel list has exactly one entry per point; points past the end of uvs get (0, 0).
        if (g.textured()) {
            lib3ds_mesh_new_texel_list(mesh, static_cast<Lib3dsDword>(g.points.size()));
            for (size_t i = 0; i < g.points.size(); ++i) {
                const Uv uv = i < g.uvs.size() ? g.uvs[i] : Uv{};
                mesh->texelL[i][0] = static_cast<Lib3dsFloat>(uv.u);
                mesh->texelL[i][1] = static_cast<Lib3dsFloat>(uv.v);
            }
        }
        lib3ds_mesh_new_face_list(mesh, static_cast<Lib3dsDword>(g.triangles.size()));
        for (size_t i = 0; i < g.triangles.size(); ++i) {
            const Triangle& t = g.triangles[i];
            Lib3dsFace& f = mesh->faceL[i];
            // A 3DS face names its material as a string, looked up by the index that check
            // validated.
            std::strncpy(f.material, model.materials[t.material].name.c_str(), sizeof(f.material) - 1);
            f.points[0] = static_cast<Lib3dsWord>(t.a);
            f.points[1] = static_cast<Lib3dsWord>(t.b);
            f.points[2] = static_cast<Lib3dsWord>(t.c);
            // All three edges are marked visible.
            f.flags = LIB3DS_FACE_FLAG_VIS_AB | LIB3DS_FACE_FLAG_VIS_BC | LIB3DS_FACE_FLAG_VIS_AC;
            f.smoothing = 1; // shared points are smooth, creases have their own points
        }
        lib3ds_file_insert_mesh(file.get(), mesh);
    }
    MemoryStream stream;
    Lib3dsIo* io = lib3ds_io_new(&stream, StreamError, StreamSeek, StreamTell, StreamRead, StreamWrite);
    const bool ok = lib3ds_file_write(file.get(), io);
    // The io is freed before the failure check, so it does not leak when the function throws.
    lib3ds_io_free(io);
    if (!ok)
        throw std::runtime_error("the 3DS library could not write the mesh");
    return stream.bytes;
}

Summary3ds Read3ds(const QByteArray& bytes) {
    MemoryStream stream{bytes, 0};
    std::unique_ptr<Lib3dsFile, FileDeleter> file(lib3ds_file_new());
    Lib3dsIo* io = lib3ds_io_new(&stream, StreamError, StreamSeek, StreamTell, StreamRead, StreamWrite);
    // Input of six bytes or fewer is rejected without calling the library, because &&
    // short-circuits.
    const bool ok = bytes.size() > 6 && lib3ds_file_read(file.get(), io);
    lib3ds_io_free(io);
    if (!ok)
        throw std::runtime_error("not a 3DS file");
    Summary3ds summary;
    for (Lib3dsMaterial* m = file->materials; m; m = m->next)
        summary.materials.emplace_back(m->name);
    for (Lib3dsMesh* m = file->meshes; m; m = m->next) {
        Summary3ds::Object o;
        o.name = m->name;
        o.points = static_cast<int>(m->points);
        o.faces = static_cast<int>(m->faces);
        o.texels = static_cast<int>(m->texels);
        // A linear find keeps each face material once, in first-use order.
        for (Lib3dsDword i = 0; i < m->faces; ++i) {
            const std::string name = m->faceL[i].material;
            if (std::find(o.faceMaterials.begin(), o.faceMaterials.end(), name) == o.faceMaterials.end())
                o.faceMaterials.push_back(name);
        }
        summary.objects.push_back(std::move(o));
    }
    return summary;
}

// A value that rounds to zero is set to 0 first. For example, PovNumber(-0.00004, 4) is below the
// threshold 0.00005, so it prints "0.0000" and is trimmed to "0". The final check catches a
// negative value at the threshold that still prints as all zeros.
QString PovNumber(double value, int decimals) {
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0;
    QString s = QString::number(value, 'f', decimals);
    // Trims only when there is a decimal point, so 100 with 0 decimals stays "100". Likewise 2.5
    // prints "2.5000" and becomes "2.5", and 3 becomes "3".
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString PovVector(const Vec3& v, int decimals) {
    return u'<' + PovNumber(v.x, decimals) + u',' + PovNumber(v.y, decimals) + u',' +
           PovNumber(v.z, decimals) + u'>';
}

// Twelve numbers with 6 decimals: the images of the x, y and z axes, then the origin. Each group
// of three is separated from the next by a line break.
QString PovMatrix(const Affine& m) {
    QStringList numbers;
    for (const Vec3& v : {m.ex, m.ey, m.ez, m.origin})
        for (double c : {v.x, v.y, v.z})
            numbers << PovNumber(c, 6);
    QString out = QStringLiteral("matrix <");
    for (int i = 0; i < numbers.size(); ++i)
        out += (i == 0 ? QString() : (i % 3 == 0 ? QStringLiteral(",\n      ") : QStringLiteral(", "))) +
               numbers[i];
    return out + u'>';
}

// With one identifier it returns "object { id mods }"; with several it returns "union { object { a
// } object { b } mods }". The modifiers are omitted when empty.
QString PovGroup(const QStringList& identifiers, const QString& modifiers) {
    const QString tail = modifiers.isEmpty() ? QStringLiteral(" }") : u' ' + modifiers + QStringLiteral(" }");
    if (identifiers.size() == 1)
        return QStringLiteral("object { ") + identifiers.front() + tail;
    QString out = QStringLiteral("union {");
    for (const QString& id : identifiers)
        out += QStringLiteral(" object { ") + id + QStringLiteral(" }");
    return out + tail;
}

QString ToPovMesh2(const MeshObject& object, const std::vector<Material>& materials,
                   const QString& identifier, const QString& texturePrefix) {
    const Mesh& g = object.mesh;
    const std::vector<Vec3> normals = g.normals();
    // Only the materials the object uses go into its texture list.
    std::map<int, int> slot;
    // std::map orders slots by material index. For example, triangles using materials 4, 1, 4 and
    // 7 get slots 1→0, 4→1 and 7→2.
    for (const Triangle& t : g.triangles)
        slot.emplace(t.material, 0);
    int next = 0;
    for (auto& [material, index] : slot)
        index = next++;

    QString out;
    out += QStringLiteral("#declare ") + identifier + QStringLiteral(" = mesh2 {\n  vertex_vectors { ") +
           QString::number(g.points.size());
    // Each list starts with its count. Items follow with a line break before every sixth, points
    // with 3 decimals and normals with 4.
    for (size_t i = 0; i < g.points.size(); ++i)
        out += (i % 6 == 0 ? QStringLiteral(",\n    ") : QStringLiteral(", ")) + PovVector(g.points[i], 3);
    out += QStringLiteral("\n  }\n  normal_vectors { ") + QString::number(normals.size());
    for (size_t i = 0; i < normals.size(); ++i)
        out += (i % 6 == 0 ? QStringLiteral(",\n    ") : QStringLiteral(", ")) + PovVector(normals[i], 4);
    out += QStringLiteral("\n  }\n");
    if (g.textured()) {
        // One coordinate per point; the faces use the same indices for both.
        out += QStringLiteral("  uv_vectors { ") + QString::number(g.points.size());
        for (size_t i = 0; i < g.points.size(); ++i) {
            const Uv uv = i < g.uvs.size() ? g.uvs[i] : Uv{};
            out += (i % 6 == 0 ? QStringLiteral(",\n    ") : QStringLiteral(", ")) + u'<' +
                   PovNumber(uv.u, 5) + u',' + PovNumber(uv.v, 5) + u'>';
        }
        out += QStringLiteral("\n  }\n");
    }
    // Only a non-empty prefix writes a texture_list. Only then does each face carry its slot as a
    // fourth item.
    const bool textured = !texturePrefix.isEmpty();
    if (textured) {
        out += QStringLiteral("  texture_list { ") + QString::number(slot.size());
        for (const auto& [material, index] : slot)
            out += QStringLiteral(",\n    texture { ") + texturePrefix +
                   QString::fromStdString(materials[material].name) + QStringLiteral(" }");
        out += QStringLiteral("\n  }\n");
    }
    out += QStringLiteral("  face_indices { ") + QString::number(g.triangles.size());
    for (size_t i = 0; i < g.triangles.size(); ++i) {
        const Triangle& t = g.triangles[i];
        out += (i % 6 == 0 ? QStringLiteral(",\n    ") : QStringLiteral(", ")) + u'<' + QString::number(t.a) +
               u',' + QString::number(t.b) + u',' + QString::number(t.c) + u'>' +
               (textured ? u',' + QString::number(slot[t.material]) : QString());
    }
    out += QStringLiteral("\n  }\n");
    // UV coordinates are stored per point, so uv_indices repeat each face's point indices.
    if (g.textured()) {
        out += QStringLiteral("  uv_indices { ") + QString::number(g.triangles.size());
        for (size_t i = 0; i < g.triangles.size(); ++i) {
            const Triangle& t = g.triangles[i];
            out += (i % 6 == 0 ? QStringLiteral(",\n    ") : QStringLiteral(", ")) + u'<' +
                   QString::number(t.a) + u',' + QString::number(t.b) + u',' + QString::number(t.c) + u'>';
        }
        out += QStringLiteral("\n  }\n");
    }
    out += QStringLiteral("}\n");
    return out;
}

} // namespace geometry
