#include "designer/ScrambledMesh.h"

#include "designer/MeshScrambler.h"
#include "platform/PlatformError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <lib3ds/file.h>
#include <lib3ds/io.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

using namespace scene3d;

namespace {

// Chunk identifiers of the 3DS format that the reader looks at.
enum : quint16 {
    ChunkMain = 0x4D4D,
    ChunkMeshData = 0x3D3D,
    ChunkMeshVersion = 0x3D3E,
    ChunkMaterial = 0xAFFF,
    ChunkMaterialName = 0xA000,
    ChunkTextureMap = 0xA200,
    ChunkTextureName = 0xA300,
    ChunkNamedObject = 0x4000,
    ChunkTriangles = 0x4100,
    ChunkPoints = 0x4110,
    ChunkPointFlags = 0x4111,
    ChunkFaces = 0x4120,
    ChunkFaceMaterial = 0x4130,
    ChunkTexCoords = 0x4140,
    ChunkSmoothing = 0x4150,
    ChunkMeshMatrix = 0x4160,
};

constexpr int NameLimit = 64; // names are kept in 64-byte fields, the terminating zero included

// What the 3DS library refusing checked data is reported as. It never happens by design (see Survey).
constexpr const char* ReaderRefused = "the mesh reader refused it";

class DamagedMesh {
public:
    explicit DamagedMesh(const char* what) : what(what) {}
    const char* what;
};

quint16 Word(const QByteArray& b, qsizetype at) {
    return static_cast<quint16>(static_cast<unsigned char>(b[at]) |
                                (static_cast<unsigned char>(b[at + 1]) << 8));
}

quint32 Dword(const QByteArray& b, qsizetype at) {
    return static_cast<quint32>(Word(b, at)) | (static_cast<quint32>(Word(b, at + 2)) << 16);
}

struct Chunk {
    quint16 id;
    qsizetype begin; // first byte of the header
    qsizetype data;  // first byte after the six-byte header
    qsizetype end;   // one past the last byte
};

// The chunks lying in [from, to), each checked to stay inside the range.
std::vector<Chunk> Children(const QByteArray& b, qsizetype from, qsizetype to) {
    std::vector<Chunk> out;
    qsizetype at = from;
    while (at < to) {
        if (to - at < 6)
            throw DamagedMesh("a chunk header is cut short");
        const quint16 id = Word(b, at);
        const quint32 length = Dword(b, at + 2);
        if (length < 6 || length > static_cast<quint64>(to - at))
            throw DamagedMesh("a chunk length runs outside its parent");
        out.push_back({id, at, at + 6, at + static_cast<qsizetype>(length)});
        at += static_cast<qsizetype>(length);
    }
    return out;
}

// Length of the zero-terminated name at `at` including its zero, checked against the limits.
qsizetype NameLength(const QByteArray& b, qsizetype at, qsizetype end) {
    for (qsizetype i = at; i < end && i - at < NameLimit; ++i)
        if (b[i] == '\0')
            return i - at + 1;
    throw DamagedMesh("a name is too long or not terminated");
}

void RequireSize(const Chunk& c, qsizetype size) {
    if (c.end - c.data < size)
        throw DamagedMesh("a mesh array is longer than its chunk");
}

QByteArray ChunkBytes(quint16 id, const QByteArray& payload) {
    QByteArray out(6, '\0');
    const quint32 length = static_cast<quint32>(payload.size() + 6);
    out[0] = static_cast<char>(id & 0xFF);
    out[1] = static_cast<char>(id >> 8);
    for (int i = 0; i < 4; ++i)
        out[2 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return out + payload;
}

QByteArray Whole(const QByteArray& b, const Chunk& c) {
    return b.mid(c.begin, c.end - c.begin);
}

// A material entry with the parts the reader uses; their nested chunks are checked.
QByteArray CleanMaterial(const QByteArray& b, const Chunk& entry, QByteArray& name) {
    // Colours and percentages hold small chunks of numbers, which the reader takes as they come.
    static const quint16 containers[] = {0xA010, 0xA020, 0xA030, 0xA040, 0xA041, 0xA050};
    QByteArray kept;
    for (const Chunk& m : Children(b, entry.data, entry.end)) {
        if (m.id == ChunkMaterialName) {
            name = b.mid(m.data, NameLength(b, m.data, m.end) - 1);
            kept += Whole(b, m);
        } else if (m.id == ChunkTextureMap) {
            // Only the picture's name is used; it is checked like every other name.
            QByteArray map;
            for (const Chunk& t : Children(b, m.data, m.end)) {
                if (t.id == ChunkTextureName) {
                    NameLength(b, t.data, t.end);
                    map += Whole(b, t);
                }
            }
            kept += ChunkBytes(ChunkTextureMap, map);
        } else if (std::find(std::begin(containers), std::end(containers), m.id) != std::end(containers)) {
            Children(b, m.data, m.end);
            kept += Whole(b, m);
        } else if (m.id == 0xA081 || m.id == 0xA083) { // two-sided, additive: flags without data
            kept += Whole(b, m);
        }
    }
    return ChunkBytes(ChunkMaterial, kept);
}

// A triangle list with the parts the reader uses, every array checked against its chunk.
// The reader works out face normals while it reads, so the points must come first, once, and every
// face must name existing points.
QByteArray CleanTriangles(const QByteArray& b, const Chunk& tri) {
    QByteArray kept;
    qsizetype points = -1;
    bool facesSeen = false;
    for (const Chunk& c : Children(b, tri.data, tri.end)) {
        switch (c.id) {
        case ChunkPoints:
        case ChunkPointFlags:
        case ChunkTexCoords: {
            // A count, then that many points (12 bytes), flags (2) or texture coordinates (8).
            const qsizetype item = c.id == ChunkPoints ? 12 : c.id == ChunkTexCoords ? 8 : 2;
            RequireSize(c, 2);
            RequireSize(c, 2 + qsizetype(Word(b, c.data)) * item);
            if (c.id == ChunkPoints) {
                if (points >= 0 || facesSeen)
                    throw DamagedMesh("the points of a mesh object are out of place");
                points = Word(b, c.data);
            }
            kept += Whole(b, c);
            break;
        }
        case ChunkMeshMatrix:
            RequireSize(c, 48);
            kept += Whole(b, c);
            break;
        case ChunkFaces: {
            RequireSize(c, 2);
            const qsizetype faces = Word(b, c.data);
            RequireSize(c, 2 + faces * 8);
            if (facesSeen)
                throw DamagedMesh("a mesh object has two face lists");
            facesSeen = true;
            for (qsizetype f = 0; f < faces; ++f)
                for (int k = 0; k < 3; ++k)
                    if (Word(b, c.data + 2 + f * 8 + 2 * k) >= points)
                        throw DamagedMesh("a face names a point that does not exist");
            QByteArray faceChunk = b.mid(c.data, 2 + faces * 8);
            for (const Chunk& sub : Children(b, c.data + 2 + faces * 8, c.end)) {
                if (sub.id == ChunkFaceMaterial) {
                    const qsizetype name = NameLength(b, sub.data, sub.end);
                    if (sub.end - sub.data < name + 2)
                        throw DamagedMesh("a face material list is cut short");
                    const qsizetype n = Word(b, sub.data + name);
                    if (sub.end - sub.data < name + 2 + 2 * n)
                        throw DamagedMesh("a face material list is cut short");
                    for (qsizetype k = 0; k < n; ++k)
                        if (Word(b, sub.data + name + 2 + 2 * k) >= faces)
                            throw DamagedMesh("a face material list names a face that does not exist");
                    faceChunk += Whole(b, sub);
                } else if (sub.id == ChunkSmoothing) {
                    RequireSize(sub, faces * 4);
                    faceChunk += Whole(b, sub);
                }
            }
            kept += ChunkBytes(ChunkFaces, faceChunk);
            break;
        }
        default:
            break;
        }
    }
    return ChunkBytes(ChunkTriangles, kept);
}

struct Outline {
    QByteArray cleaned;              // the file with only the checked parts the reader uses
    QList<QByteArray> materialNames; // in the order the file defines them
    QList<QByteArray> meshNames;     // named objects holding triangles, in file order
};

// Walks the chunk tree once: checks the parts the reader uses, notes the order of materials and
// meshes, and keeps only those parts (key-frame data, lights, cameras and the rest are left out,
// so that the reader never meets a chunk that was not checked).
//
// The reader must never refuse what it is given part way through: the 3DS library traces the
// nesting of the chunks it reads in a fixed buffer of its own that only a chunk read to its end
// shortens again, so every refusal part way leaves its levels behind, and after about sixteen
// refusals in one process the buffer overflows and the program is aborted. Everything the library
// could refuse (chunk headers and names) is therefore checked here first.
Outline Survey(const QByteArray& b) {
    const std::vector<Chunk> top = Children(b, 0, b.size());
    if (top.size() != 1 || top[0].id != ChunkMain)
        throw DamagedMesh("it is not a 3DS mesh");
    Outline o;
    QByteArray data;
    for (const Chunk& c : Children(b, top[0].data, top[0].end)) {
        if (c.id != ChunkMeshData)
            continue;
        for (const Chunk& d : Children(b, c.data, c.end)) {
            if (d.id == ChunkMeshVersion) {
                data += Whole(b, d);
            } else if (d.id == ChunkMaterial) {
                QByteArray name;
                data += CleanMaterial(b, d, name);
                o.materialNames.push_back(name);
            } else if (d.id == ChunkNamedObject) {
                const qsizetype nameLength = NameLength(b, d.data, d.end);
                QByteArray kept = b.mid(d.data, nameLength);
                bool hasTriangles = false;
                for (const Chunk& t : Children(b, d.data + nameLength, d.end)) {
                    if (t.id == ChunkTriangles && !hasTriangles) {
                        kept += CleanTriangles(b, t);
                        hasTriangles = true;
                    }
                }
                if (hasTriangles) {
                    o.meshNames.push_back(b.mid(d.data, nameLength - 1));
                    data += ChunkBytes(ChunkNamedObject, kept);
                }
            }
        }
    }
    o.cleaned = ChunkBytes(ChunkMain, ChunkBytes(ChunkMeshData, data));
    return o;
}

// Reading a byte buffer through the 3DS library's input interface.
struct MemoryStream {
    const QByteArray* bytes;
    long pos = 0;
};

Lib3dsBool StreamError(void*) {
    return LIB3DS_FALSE;
}

long StreamSeek(void* self, long offset, Lib3dsIoSeek origin) {
    auto* s = static_cast<MemoryStream*>(self);
    long base = 0;
    if (origin == LIB3DS_SEEK_CUR)
        base = s->pos;
    else if (origin == LIB3DS_SEEK_END)
        base = static_cast<long>(s->bytes->size());
    const long target = base + offset;
    if (target < 0 || target > s->bytes->size())
        return -1;
    s->pos = target;
    return 0;
}

long StreamTell(void* self) {
    return static_cast<MemoryStream*>(self)->pos;
}

size_t StreamRead(void* self, void* buffer, size_t size) {
    auto* s = static_cast<MemoryStream*>(self);
    const size_t left = static_cast<size_t>(s->bytes->size() - s->pos);
    const size_t n = std::min(size, left);
    std::memcpy(buffer, s->bytes->constData() + s->pos, n);
    s->pos += static_cast<long>(n);
    return n;
}

size_t StreamWrite(void*, const void*, size_t) {
    return 0;
}

struct FileDeleter {
    void operator()(Lib3dsFile* f) const { lib3ds_file_free(f); }
};
struct IoDeleter {
    void operator()(Lib3dsIo* io) const { lib3ds_io_free(io); }
};

QString CName(const char* s) {
    return QString::fromLatin1(s, static_cast<qsizetype>(strnlen(s, NameLimit)));
}

// The material of a 3DS material entry, as the preview draws it.
Material MaterialFrom(const Lib3dsMaterial& m) {
    Material out;
    const float alpha = std::clamp(1.0f - m.transparency, 0.0f, 1.0f);
    out.ambient = Color4(m.ambient[0], m.ambient[1], m.ambient[2], 1);
    out.diffuse = Color4(m.diffuse[0], m.diffuse[1], m.diffuse[2], alpha);
    out.specular = Color4(m.specular[0], m.specular[1], m.specular[2], 1);
    out.shininess = std::clamp(static_cast<int>(std::lround(m.shininess * 128)), 0, 128);
    out.blendingMode = m.transparency > 0 ? BlendingMode::Transparency : BlendingMode::Opaque;
    out.faceCulling = m.two_sided ? FaceCulling::None : FaceCulling::BackFaces;
    return out;
}

// Normals by smoothing groups: a corner takes the summed normals of the faces around its point
// that share a smoothing group with its face; a face without a group is flat.
std::vector<QVector3D> CornerNormals(const Lib3dsMesh& mesh) {
    const Lib3dsDword faces = mesh.faces;
    std::vector<QVector3D> faceNormal(faces);
    std::vector<std::vector<Lib3dsDword>> facesOfPoint(mesh.points);
    for (Lib3dsDword f = 0; f < faces; ++f) {
        const Lib3dsFace& face = mesh.faceL[f];
        QVector3D p[3];
        for (int k = 0; k < 3; ++k) {
            const float* v = mesh.pointL[face.points[k]].pos;
            p[k] = QVector3D(v[0], v[1], v[2]);
            facesOfPoint[face.points[k]].push_back(f);
        }
        faceNormal[f] = QVector3D::crossProduct(p[1] - p[0], p[2] - p[0]); // length = twice the area
    }
    std::vector<QVector3D> out(size_t(faces) * 3);
    for (Lib3dsDword f = 0; f < faces; ++f) {
        const Lib3dsFace& face = mesh.faceL[f];
        for (int k = 0; k < 3; ++k) {
            QVector3D n = faceNormal[f];
            if (face.smoothing != 0) {
                n = QVector3D();
                for (Lib3dsDword other : facesOfPoint[face.points[k]])
                    if (mesh.faceL[other].smoothing & face.smoothing)
                        n += faceNormal[other];
            }
            out[size_t(f) * 3 + k] = n.normalized();
        }
    }
    return out;
}

struct LoadedMaterial {
    QString name;
    Material material;
    QString textureName;
};

struct LoadedMesh {
    std::vector<std::unique_ptr<MeshObject>> objects;
    std::vector<LoadedMaterial> materials;
};

// A face corner: its point and its normal (compared exactly).
struct CornerKey {
    Lib3dsWord point;
    float nx, ny, nz;
    bool operator<(const CornerKey& o) const {
        return std::tie(point, nx, ny, nz) < std::tie(o.point, o.nx, o.ny, o.nz);
    }
};

std::unique_ptr<MeshObject> ConvertMesh(const Lib3dsMesh& mesh) {
    auto out = std::make_unique<MeshObject>(CName(mesh.name));
    for (Lib3dsDword f = 0; f < mesh.faces; ++f)
        for (int k = 0; k < 3; ++k)
            if (mesh.faceL[f].points[k] >= mesh.points)
                throw DamagedMesh("a face names a point that does not exist");
    const std::vector<QVector3D> normals = CornerNormals(mesh);
    const bool textured = mesh.texels > 0 && mesh.texelL;
    QHash<QString, size_t> groupOf;
    std::map<CornerKey, std::uint32_t> vertexOf;
    out->vertices.reserve(size_t(mesh.faces) * 3);
    out->normals.reserve(size_t(mesh.faces) * 3);
    if (textured)
        out->texCoords.reserve(size_t(mesh.faces) * 3);
    for (Lib3dsDword f = 0; f < mesh.faces; ++f) {
        const Lib3dsFace& face = mesh.faceL[f];
        const QString material = CName(face.material);
        auto it = groupOf.find(material);
        if (it == groupOf.end()) {
            it = groupOf.insert(material, out->faceGroups.size());
            out->faceGroups.push_back({material, {}});
        }
        FaceGroup& group = out->faceGroups[*it];
        for (int k = 0; k < 3; ++k) {
            const Lib3dsWord point = face.points[k];
            const QVector3D& normal = normals[size_t(f) * 3 + k];
            // Corners that share a point and its normal share one vertex (the texture coordinate
            // belongs to the point), so a smooth surface is lit once per point, not per corner.
            const CornerKey key{point, normal.x(), normal.y(), normal.z()};
            const auto [found, added] =
                vertexOf.try_emplace(key, static_cast<std::uint32_t>(out->vertices.size()));
            group.indices.push_back(found->second);
            if (!added)
                continue;
            const float* v = mesh.pointL[point].pos;
            out->vertices.emplace_back(v[0], v[1], v[2]);
            out->normals.push_back(normal);
            if (textured)
                out->texCoords.push_back(point < mesh.texels
                                             ? QVector2D(mesh.texelL[point][0], mesh.texelL[point][1])
                                             : QVector2D(0, 0));
        }
    }
    return out;
}

// The k-th entry of that name in a name-ordered list.
template <class T> const T* NthByName(const T* list, const QByteArray& name, int k) {
    for (const T* p = list; p; p = p->next)
        if (std::strncmp(p->name, name.constData(), NameLimit) == 0 && k-- == 0)
            return p;
    return nullptr;
}

LoadedMesh Parse(const QByteArray& bytes) {
    const Outline outline = Survey(bytes);
    MemoryStream stream{&outline.cleaned};
    std::unique_ptr<Lib3dsIo, IoDeleter> io(
        lib3ds_io_new(&stream, StreamError, StreamSeek, StreamTell, StreamRead, StreamWrite));
    std::unique_ptr<Lib3dsFile, FileDeleter> file(lib3ds_file_new());
    if (!io || !file)
        throw DamagedMesh("out of memory");
    if (!lib3ds_file_read(file.get(), io.get()))
        throw DamagedMesh(ReaderRefused);

    LoadedMesh out;
    // The library keeps its lists sorted by name; the outline gives the file's own order.
    QHash<QByteArray, int> seen;
    for (const QByteArray& name : outline.materialNames) {
        const Lib3dsMaterial* m = NthByName(file->materials, name, seen[name]++);
        if (!m)
            throw DamagedMesh("a material could not be read");
        out.materials.push_back({CName(m->name), MaterialFrom(*m), CName(m->texture1_map.name)});
    }
    seen.clear();
    for (const QByteArray& name : outline.meshNames) {
        const Lib3dsMesh* m = NthByName(file->meshes, name, seen[name]++);
        if (!m)
            throw DamagedMesh("a mesh object could not be read");
        out.objects.push_back(ConvertMesh(*m));
    }
    return out;
}

void Apply(LoadedMesh& loaded, FreeForm& mesh) {
    MaterialLibrary* library = mesh.materialLibrary();
    if (library) {
        for (LoadedMaterial& m : loaded.materials) {
            LibMaterial* entry = library->getOrAdd(m.name);
            entry->material = m.material;
            entry->textureFileName = m.textureName;
            if (!m.textureName.isEmpty()) {
                Texture& t = entry->material.texture;
                t.disabled = false;
                t.mode = TextureMode::Modulate;
                QString file = m.textureName;
                file.replace(QLatin1Char('\\'), QLatin1Char('/'));
                t.loadImage(library->texturePath() + file); // a missing picture leaves the face untextured
            }
        }
        library->notifyChange();
    }
    mesh.clearMeshObjects();
    for (auto& object : loaded.objects) {
        MeshObject* target = mesh.addMeshObject(object->name());
        target->vertices = std::move(object->vertices);
        target->normals = std::move(object->normals);
        target->texCoords = std::move(object->texCoords);
        target->faceGroups = std::move(object->faceGroups);
    }
    mesh.structureChanged();
}

} // namespace

void LoadMesh3dsBytes(FreeForm& mesh, const QByteArray& bytes3ds, const QString& sourceName) {
    LoadedMesh loaded;
    try {
        loaded = Parse(bytes3ds);
    } catch (const DamagedMesh& e) {
        throw PlatformError(QStringLiteral("The mesh file \"%1\" is damaged: %2.")
                                .arg(sourceName, QString::fromLatin1(e.what)));
    }
    Apply(loaded, mesh);
}

void LoadScrambledMesh(FreeForm& mesh, const QString& basePath) {
    const QString fileName = basePath + QStringLiteral(".3dt");
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray scrambled = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw PlatformError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    file.close();
    LoadMesh3dsBytes(mesh, UnscrambleMesh(scrambled), fileName);
    mesh.setLastLoadedFilename(basePath + QStringLiteral(".3ds"));
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
