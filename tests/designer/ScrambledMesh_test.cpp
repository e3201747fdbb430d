/*
 * Tests the mesh scrambler and the loading of 3DS meshes into a FreeForm with its MaterialLibrary.
 * Sample 3DS files are built with lib3ds, saved into a temporary folder and read back as raw
 * bytes. Scrambled files are loaded with LoadScrambledMesh from a base name plus .3dt, and raw
 * bytes with LoadMesh3dsBytes. The tests cover the scramble round trip and key order, loading
 * objects and materials in file order, smoothing-group normals and reuse of existing materials.
 * They also check that missing, damaged or garbled input raises PlatformError and leaves the mesh
 * unchanged.
 */
#include "designer/MeshScrambler.h"
#include "designer/ScrambledMesh.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include <cmath>
#include <cstring>

using namespace scene3d;

namespace {

// The name is copied with strcpy, so it must fit the material's fixed name field.
Lib3dsMaterial* NewMaterial(const char* name, float r, float g, float b) {
    Lib3dsMaterial* m = lib3ds_material_new();
    std::strcpy(m->name, name);
    m->diffuse[0] = r;
    m->diffuse[1] = g;
    m->diffuse[2] = b;
    m->diffuse[3] = 1;
    return m;
}

// A mesh of `quads` unit squares side by side in the x/y plane, facing +z; face k uses
// materials[k % count]; all faces share smoothing group `smoothing`.
Lib3dsMesh* NewMesh(const char* name, int quads, std::vector<const char*> materials, Lib3dsDword smoothing) {
    Lib3dsMesh* mesh = lib3ds_mesh_new(name);
    // Points come in pairs, one for each x position, so quads squares need 2 * (quads + 1) points;
    // point 2i+j sits at x = i, y = j.
    lib3ds_mesh_new_point_list(mesh, 2 * (quads + 1));
    lib3ds_mesh_new_texel_list(mesh, 2 * (quads + 1));
    for (int i = 0; i <= quads; ++i) {
        for (int j = 0; j < 2; ++j) {
            Lib3dsPoint& p = mesh->pointL[2 * i + j];
            p.pos[0] = static_cast<float>(i);
            p.pos[1] = static_cast<float>(j);
            p.pos[2] = i == 1 ? 0.5f : 0.0f; // a ridge, so that smoothing shows
            // Texture u runs from 0 to 1 across the strip, and v equals the point's y.
            mesh->texelL[2 * i + j][0] = static_cast<float>(i) / quads;
            mesh->texelL[2 * i + j][1] = static_cast<float>(j);
        }
    }
    lib3ds_mesh_new_face_list(mesh, 2 * quads);
    for (int i = 0; i < quads; ++i) {
        // Square i has the corners a = (i,0), b = (i+1,0), c = (i+1,1) and d = (i,1). It is split
        // into the triangles a-b-c and a-c-d, which are both counter-clockwise seen from +z.
        const Lib3dsWord a = 2 * i, b = 2 * i + 2, c = 2 * i + 3, d = 2 * i + 1;
        const Lib3dsWord tris[2][3] = {{a, b, c}, {a, c, d}};
        for (int t = 0; t < 2; ++t) {
            Lib3dsFace& f = mesh->faceL[2 * i + t];
            std::memcpy(f.points, tris[t], sizeof f.points);
            // Materials are chosen per triangle: for Zeta, the list zinc, zinc, amber, amber gives
            // faces 0 and 1 zinc (the first square) and faces 2 and 3 amber (the second).
            std::strcpy(f.material, materials[(2 * i + t) % materials.size()]);
            f.smoothing = smoothing;
        }
    }
    return mesh;
}

// A 3DS file with the meshes "Zeta" (two squares, smooth, materials "zinc" and "amber") and
// "Alpha" (one square, flat, material "mid"); the materials are defined in the order zinc, amber,
// mid. Lists are linked by hand so that the file order is not alphabetical.
QByteArray SampleFile(const QString& folder) {
    Lib3dsFile* file = lib3ds_file_new();
    Lib3dsMaterial* zinc = NewMaterial("zinc", 1, 0, 0);
    zinc->shininess = 0.5f;
    zinc->two_sided = LIB3DS_TRUE;
    Lib3dsMaterial* amber = NewMaterial("amber", 0, 1, 0);
    amber->transparency = 0.75f;
    Lib3dsMaterial* mid = NewMaterial("mid", 0, 0, 1);
    std::strcpy(mid->texture1_map.name, "pic.png");
    zinc->next = amber;
    amber->next = mid;
    file->materials = zinc;
    Lib3dsMesh* zeta = NewMesh("Zeta", 2, {"zinc", "zinc", "amber", "amber"}, 1);
    Lib3dsMesh* alpha = NewMesh("Alpha", 1, {"mid"}, 0);
    zeta->next = alpha;
    file->meshes = zeta;
    const QString path = folder + "/sample.3ds";
    // The saved file is read back whole, so the tests get real 3DS bytes to scramble or load
    // directly.
    EXPECT_TRUE(lib3ds_file_save(file, QFile::encodeName(path).constData()));
    lib3ds_file_free(file);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class ScrambledMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Texture names such as pic.png are then looked up in the temporary folder, where the
        // first loading test saves its picture.
        library.setTexturePath(dir.path() + "/");
        // The mesh records materials into library. Members are destroyed in reverse order, so the
        // mesh goes before the library it points to.
        mesh.setMaterialLibrary(&library);
        bytes3ds = SampleFile(dir.path());
    }
    QString base(const QString& name) const { return dir.path() + "/" + name; }

    QTemporaryDir dir;
    MaterialLibrary library;
    FreeForm mesh;
    QByteArray bytes3ds;
};

} // namespace

TEST(MeshScramblerTest, ScramblingIsItsOwnInverse) {
    QByteArray bytes;
    for (int i = 0; i < 100; ++i)
        bytes.append(static_cast<char>(i * 37));
    const QByteArray file = ScrambleMesh(bytes);
    // The scrambled form is two leading bytes followed by a payload of the input's length.
    EXPECT_EQ(file.size(), bytes.size() + 2);
    // The payload must differ from the input, so a scrambler that changes nothing fails here.
    EXPECT_NE(file.mid(2), bytes);
    EXPECT_EQ(UnscrambleMesh(file), bytes);
    // Any two leading bytes do.
    QByteArray other = file;
    other[0] = 'x';
    other[1] = 'y';
    EXPECT_EQ(UnscrambleMesh(other), bytes);
}

TEST(MeshScramblerTest, ShortFilesGiveNothing) {
    // With two bytes or fewer there is no payload, and unscrambling yields an empty array instead
    // of failing.
    EXPECT_TRUE(UnscrambleMesh(QByteArray("ab", 2)).isEmpty());
    EXPECT_TRUE(UnscrambleMesh(QByteArray("a", 1)).isEmpty());
    EXPECT_TRUE(UnscrambleMesh(QByteArray()).isEmpty());
}

TEST(MeshScramblerTest, KeyIndexRunsFromOneAndWrapsToZero) {
    // Zero payload bytes come out as the key bytes themselves, in the order of use.
    const QByteArray keys = UnscrambleMesh(QByteArray(2 + 25, '\0'));
    ASSERT_EQ(keys.size(), 25);
    for (int k = 0; k < 25; ++k) {
        const int expectedIndex = k < 22 ? k + 1 : k - 22;
        // Only the low eight bits of each table entry are compared, since each payload byte is one
        // byte.
        EXPECT_EQ(static_cast<unsigned char>(keys[k]), MeshKeyTable[expectedIndex] & 0xFF) << k;
    }
}

TEST_F(ScrambledMeshTest, LoadsMeshObjectsAndMaterialsInFileOrder) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(dir.path() + "/pic.png"));
    WriteFile(base("part.3dt"), ScrambleMesh(bytes3ds));

    // The base name has no extension: the loader reads part.3dt but records part.3ds as the loaded
    // file name.
    LoadScrambledMesh(mesh, base("part"));

    EXPECT_EQ(mesh.lastLoadedFilename(), base("part.3ds"));
    ASSERT_EQ(mesh.meshObjectCount(), 2);
    EXPECT_EQ(mesh.meshObject(0)->name(), "Zeta");
    EXPECT_EQ(mesh.meshObject(1)->name(), "Alpha");
    const MeshObject& zeta = *mesh.meshObject(0);
    ASSERT_EQ(zeta.faceGroupCount(), 2);
    EXPECT_EQ(zeta.faceGroups[0].materialName, "zinc");
    EXPECT_EQ(zeta.faceGroups[1].materialName, "amber");
    // Each of Zeta's materials covers one square of two triangles, which makes six indices.
    EXPECT_EQ(zeta.faceGroups[0].indices.size(), 6u);
    EXPECT_EQ(zeta.triangleCount(), 4);
    // Vertices, normals and texture coordinates are parallel arrays and must have equal lengths.
    EXPECT_EQ(zeta.vertices.size(), zeta.normals.size());
    EXPECT_EQ(zeta.vertices.size(), zeta.texCoords.size());

    ASSERT_EQ(library.count(), 3);
    EXPECT_EQ(library.material(0)->name(), "zinc");
    EXPECT_EQ(library.material(1)->name(), "amber");
    EXPECT_EQ(library.material(2)->name(), "mid");
    const Material& zinc = library.material(0)->material;
    EXPECT_FLOAT_EQ(zinc.diffuse.x(), 1);
    // A 3DS shininess of 0.5 is expected to load as 64.
    EXPECT_EQ(zinc.shininess, 64);
    // Zinc is two-sided, so no faces are culled; amber is not, and gets back-face culling below.
    EXPECT_EQ(zinc.faceCulling, FaceCulling::None);
    EXPECT_EQ(zinc.blendingMode, BlendingMode::Opaque);
    const Material& amber = library.material(1)->material;
    EXPECT_EQ(amber.blendingMode, BlendingMode::Transparency);
    // Diffuse alpha is one minus the transparency: 1 - 0.75 = 0.25.
    EXPECT_NEAR(amber.diffuse.w(), 0.25, 1e-6);
    EXPECT_EQ(amber.faceCulling, FaceCulling::BackFaces);
    const LibMaterial& mid = *library.material(2);
    EXPECT_EQ(mid.textureFileName, "pic.png");
    EXPECT_FALSE(mid.material.texture.disabled);
    EXPECT_EQ(mid.material.texture.mode, TextureMode::Modulate);
    EXPECT_EQ(mid.material.texture.image.pixel(0, 0), QColor(Qt::yellow).rgb());
    // Zinc names no texture map, so its texture stays disabled.
    EXPECT_TRUE(library.material(0)->material.texture.disabled);
}

TEST_F(ScrambledMeshTest, NormalsFollowTheSmoothingGroups) {
    LoadMesh3dsBytes(mesh, bytes3ds, "sample");
    // "Zeta" is smooth: all corners at one point share one normal, which at the ridge (x = 1)
    // lies between the normals of the two slopes (+-0.447 in x).
    const MeshObject& zeta = *mesh.meshObject(0);
    int ridgeCorners = 0;
    // Every pair of corners is compared, because in a smooth group corners at one position must
    // share one normal.
    for (size_t i = 0; i < zeta.vertices.size(); ++i) {
        for (size_t j = 0; j < zeta.vertices.size(); ++j)
            if (zeta.vertices[i] == zeta.vertices[j]) {
                EXPECT_LT((zeta.normals[i] - zeta.normals[j]).length(), 1e-5);
            }
        // The ridge points are (1,0) and (1,1), both at z = 0.5.
        if (zeta.vertices[i].x() == 1) {
            ++ridgeCorners;
            EXPECT_LT(std::abs(zeta.normals[i].x()), 0.3f);
            EXPECT_NEAR(zeta.normals[i].length(), 1, 1e-5);
        }
    }
    EXPECT_EQ(ridgeCorners, 2); // a smooth surface has one vertex per point
    // "Alpha" is flat: every corner has its face's normal, tilted by the slope.
    const MeshObject& alpha = *mesh.meshObject(1);
    for (const QVector3D& n : alpha.normals) {
        EXPECT_NEAR(n.length(), 1, 1e-5);
        // Alpha's face rises from z = 0 to 0.5 over x = 0 to 1, so its normal is (-0.5, 0, 1)
        // scaled to length 1, which is about (-0.447, 0, 0.894).
        EXPECT_LT(n.x(), -0.1f);
        EXPECT_GT(n.z(), 0.5f);
    }
}

TEST_F(ScrambledMeshTest, ExistingMaterialsAreReusedAndTakeTheFileSettingsAgain) {
    // The file's material amber is expected to reuse this AMBER entry, so name matching ignores
    // case.
    LibMaterial* amber = library.add("AMBER");
    amber->material.diffuse = Color4(0.5f, 0.5f, 0.5f, 1);
    library.add("other");
    LoadMesh3dsBytes(mesh, bytes3ds, "sample");
    // Zinc and mid are added after the two existing entries, which makes four.
    ASSERT_EQ(library.count(), 4);
    EXPECT_EQ(library.material(0), amber);
    EXPECT_EQ(library.material(2)->name(), "zinc");
    EXPECT_EQ(library.material(3)->name(), "mid");
    // The reused entry takes the file's green diffuse in place of the grey set above.
    EXPECT_FLOAT_EQ(amber->material.diffuse.y(), 1);
    EXPECT_EQ(amber->material.blendingMode, BlendingMode::Transparency);
    // A missing picture leaves the texture without an image.
    EXPECT_TRUE(library.material(3)->material.texture.image.isNull());
}

TEST_F(ScrambledMeshTest, MissingFileNamesTheFile) {
    // Nothing exists at absent.3dt, and the error message must name that full path.
    try {
        LoadScrambledMesh(mesh, base("absent"));
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_TRUE(e.message().contains(base("absent.3dt"))) << e.message().toStdString();
    }
    // A failed load leaves the last loaded file name empty.
    EXPECT_TRUE(mesh.lastLoadedFilename().isEmpty());
}

TEST_F(ScrambledMeshTest, DamagedContentIsAnErrorAndLeavesTheMeshAsItWas) {
    LoadMesh3dsBytes(mesh, bytes3ds, "sample");
    const int materials = library.count();
    // A file holding only the two header bytes unscrambles to an empty payload, which the loader
    // must refuse.
    WriteFile(base("empty.3dt"), QByteArray("K2", 2));
    EXPECT_THROW(LoadScrambledMesh(mesh, base("empty")), PlatformError);
    // Unscrambling bytes that were never scrambled gives garbage, which the loader must refuse
    // too.
    WriteFile(base("plain.3dt"), "K2" + bytes3ds); // not scrambled
    EXPECT_THROW(LoadScrambledMesh(mesh, base("plain")), PlatformError);
    // The earlier sample load survives both failures: its two objects remain and no materials were
    // added.
    EXPECT_EQ(mesh.meshObjectCount(), 2);
    EXPECT_EQ(library.count(), materials);
    EXPECT_TRUE(mesh.lastLoadedFilename().isEmpty());
}

TEST_F(ScrambledMeshTest, TruncatedOrGarbledBytesNeverCrash) {
    // Every cut of the file and many random changes either load or raise the platform error.
    int refused = 0;
    // Each third cut length is tried on a fresh mesh and library, so one failed attempt cannot
    // affect the next.
    for (qsizetype cut = 0; cut < bytes3ds.size(); cut += 3) {
        FreeForm target;
        MaterialLibrary lib;
        target.setMaterialLibrary(&lib);
        try {
            LoadMesh3dsBytes(target, bytes3ds.left(cut), "cut");
        } catch (const PlatformError&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
    // A fixed seed makes the garbled inputs the same on every run.
    QRandomGenerator random(1234);
    for (int round = 0; round < 400; ++round) {
        QByteArray garbled = bytes3ds;
        const int changes = 1 + random.bounded(8);
        for (int k = 0; k < changes; ++k)
            garbled[random.bounded(garbled.size())] = static_cast<char>(random.bounded(256));
        FreeForm target;
        MaterialLibrary lib;
        target.setMaterialLibrary(&lib);
        try {
            LoadMesh3dsBytes(target, garbled, "garbled");
            // A load that succeeds must still give only face indices inside its object's vertex
            // array.
            for (int i = 0; i < target.meshObjectCount(); ++i)
                for (const FaceGroup& g : target.meshObject(i)->faceGroups)
                    for (std::uint32_t index : g.indices)
                        ASSERT_LT(index, target.meshObject(i)->vertices.size());
        } catch (const PlatformError&) {
        }
    }
}

TEST_F(ScrambledMeshTest, RepeatedlyRefusedMeshesKeepGivingTheSameErrorAndHarmNothing) {
    // A texture picture name of 63 letters is the longest a 3DS file can hold; overwriting its
    // terminating zero leaves a name the 3DS library itself refuses part way through reading. Such
    // refusals once accumulated inside the library until the program was aborted.
    Lib3dsFile* file = lib3ds_file_new();
    Lib3dsMaterial* material = NewMaterial("mid", 0, 0, 1);
    // 59 letters plus ".png" make the 63-letter name.
    const QByteArray longName = QByteArray(59, 't') + ".png";
    std::strcpy(material->texture1_map.name, longName.constData());
    file->materials = material;
    file->meshes = NewMesh("Alpha", 1, {"mid"}, 0);
    const QString path = base("long.3ds");
    ASSERT_TRUE(lib3ds_file_save(file, QFile::encodeName(path).constData()));
    lib3ds_file_free(file);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QByteArray damaged = saved.readAll();
    // The name is found together with its terminating zero, and that zero is overwritten with an
    // x.
    const qsizetype at = damaged.indexOf(longName + '\0');
    ASSERT_GE(at, 0);
    damaged[at + longName.size()] = 'x';
    WriteFile(base("damaged.3dt"), ScrambleMesh(damaged));

    LoadMesh3dsBytes(mesh, bytes3ds, "sample");
    // Each of forty refusals in a row must give the same message and keep the two objects loaded
    // before.
    for (int attempt = 0; attempt < 40; ++attempt) {
        try {
            LoadScrambledMesh(mesh, base("damaged"));
            FAIL() << "loaded at attempt " << attempt;
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.message(), "The mesh file \"" + base("damaged.3dt") +
                                       "\" is damaged: a name is too long or not terminated.")
                << attempt;
        }
        EXPECT_EQ(mesh.meshObjectCount(), 2) << attempt;
    }
    // Good meshes still load, again and again.
    WriteFile(base("good.3dt"), ScrambleMesh(bytes3ds));
    // Eighty good loads after the refusals show that loading still works and the mesh is replaced
    // each time.
    for (int attempt = 0; attempt < 80; ++attempt)
        LoadScrambledMesh(mesh, base("good"));
    EXPECT_EQ(mesh.meshObjectCount(), 2);
    EXPECT_EQ(mesh.lastLoadedFilename(), base("good.3ds"));
}
