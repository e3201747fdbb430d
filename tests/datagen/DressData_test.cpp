// The dress uniform's generated data: what the dress designer and the dress scene rely on.
#include "datagen/dress/DressModels.h"
#include "datagen/dress/DressPictures.h"
#include "datagen/dress/DressScene.h"
#include "designer/ScrambledMesh.h"
#include "platform/scene3d/FreeForm.h"
#include "platform/scene3d/SceneObject.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

using namespace geometry;

namespace {

// Loads meshes into one library in the given order, as the designer does.
struct LoadedLibrary {
    scene3d::MaterialLibrary library;
    std::vector<std::unique_ptr<scene3d::FreeForm>> meshes;

    scene3d::FreeForm& load(const QString& name) {
        meshes.push_back(std::make_unique<scene3d::FreeForm>());
        meshes.back()->setMaterialLibrary(&library);
        LoadScrambledMesh(*meshes.back(),
                          BuiltProgramDir() + QStringLiteral("data/") + name + QStringLiteral(".3dt"));
        return *meshes.back();
    }
    QString name(int index) const { return library.material(index)->name(); }
};

QVector3D ColourOf(unsigned colour) {
    return QVector3D(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF) / 255.0f;
}

} // namespace

TEST(DressData, CreationMeshesGiveTheDesignerItsMaterialEntries) {
    LoadedLibrary lib;
    scene3d::FreeForm& uniform = lib.load(QStringLiteral("dress"));
    lib.load(QStringLiteral("rank26"));
    scene3d::FreeForm& badge = lib.load(QStringLiteral("fchg"));
    scene3d::FreeForm& collar = lib.load(QStringLiteral("collar"));
    ASSERT_EQ(lib.library.count(), 23);

    // Entries with a role: the designer addresses them by number.
    const std::pair<int, const char*> roles[] = {
        {0, "cloth"},        {4, "piping"},      {5, "shade"},
        {6, "tex_emblem"},   {7, "tex_patch"},   {8, "tex_stripes"},
        {16, "tex_badge"},   {17, "collar_tab"}, {20, "piece_commodore"},
        {21, "piece_pilot"},
    };
    for (const auto& [index, name] : roles)
        EXPECT_EQ(lib.name(index), QLatin1String(name)) << index;
    // Names that other meshes and the show refer to.
    for (const char* name : {"gold", "silver", "bronze", "rankblue", "rankred", "metal"})
        EXPECT_GE(lib.library.indexOf(QLatin1String(name)), 0) << name;
    // The colours the designer gives entries at creation are the files' own, so that a mesh
    // loaded again later (the rank plate at every show) leaves them as they were; and they read
    // as what they colour (13 bronze, 14 silver, 15 gold).
    const std::pair<int, unsigned> diffuse[] = {
        {1, 0x020202},  {2, 0x505050},  {3, 0x2872AA},  {9, 0x505050},  {10, 0x6E280A}, {11, 0x081163},
        {12, 0x184A90}, {13, 0x004A7A}, {14, 0x747474}, {15, 0x2872AA}, {18, 0x0C73A1}, {19, 0x0C73A1}};
    for (const auto& [index, colour] : diffuse) {
        const QVector3D d = lib.library.material(index)->material.diffuse.toVector3D();
        EXPECT_NEAR((d - ColourOf(colour)).length(), 0, 0.01)
            << index << " " << lib.name(index).toStdString();
    }
    EXPECT_EQ(lib.name(13), QStringLiteral("bronze"));
    EXPECT_EQ(lib.name(14), QStringLiteral("silver"));

    // Every rank plate brings only names the library already has; the dress blanks its places
    // with "rankblue" and "rankred", which each plate defines itself.
    for (int plate = 22; plate <= 25; ++plate) {
        LoadedLibrary alone;
        alone.load(QStringLiteral("rank%1").arg(plate));
        EXPECT_GE(alone.library.indexOf(QStringLiteral("rankblue")), 0) << plate;
        EXPECT_GE(alone.library.indexOf(QStringLiteral("rankred")), 0) << plate;
        lib.load(QStringLiteral("rank%1").arg(plate));
        EXPECT_EQ(lib.library.count(), 23) << plate;
    }

    // Object counts and the textured objects the designer puts pictures on.
    ASSERT_GE(uniform.meshObjectCount(), 9);
    ASSERT_EQ(collar.meshObjectCount(), 31);
    ASSERT_EQ(badge.meshObjectCount(), 21);
    const std::pair<const scene3d::FreeForm*, int> textured[] = {
        {&uniform, 7}, {&uniform, 8}, {&collar, 0}, {&badge, 0}};
    for (const auto& [mesh, object] : textured) {
        const scene3d::MeshObject* o = mesh->meshObject(object);
        EXPECT_FALSE(o->texCoords.empty()) << object;
    }
    // Face group 0 of each object the designer recolours carries the entry it means.
    EXPECT_EQ(uniform.meshObject(7)->faceGroup(0)->materialName, QStringLiteral("tex_patch"));
    EXPECT_EQ(uniform.meshObject(8)->faceGroup(0)->materialName, QStringLiteral("tex_stripes"));
    EXPECT_EQ(collar.meshObject(0)->faceGroup(0)->materialName, QStringLiteral("collar_tab"));
    for (int object : {1, 4})
        EXPECT_EQ(collar.meshObject(object)->faceGroup(0)->materialName, QStringLiteral("piece_pilot"));
    for (int object : {2, 3})
        EXPECT_EQ(collar.meshObject(object)->faceGroup(0)->materialName, QStringLiteral("piece_commodore"));
    for (int object = 0; object < 21; ++object)
        EXPECT_GT(badge.meshObject(object)->faceGroupCount(), 0) << object;
}

TEST(DressData, PadsUseTheDesignersBraidAndTheUniformsMaterials) {
    LoadedLibrary lib;
    lib.load(QStringLiteral("dress"));
    const int before = lib.library.count();
    lib.load(QStringLiteral("pad"));
    EXPECT_EQ(lib.library.count(), before + 1); // "braid", which the designer made before
    scene3d::FreeForm& braids = lib.load(QStringLiteral("pad_braids"));
    EXPECT_EQ(lib.library.count(), before + 1);
    bool hasBraid = false;
    for (int i = 0; i < braids.meshObjectCount(); ++i)
        for (int g = 0; g < braids.meshObject(i)->faceGroupCount(); ++g)
            hasBraid =
                hasBraid || braids.meshObject(i)->faceGroup(g)->materialName == QStringLiteral("braid");
    EXPECT_TRUE(hasBraid);
}

TEST(DressData, UniformCarriesTheDecorationsWhereTheDesignerPutsThem) {
    const dress::DressBody body;
    // Every decoration's back rests on the cloth: in front of it, but not floating.
    for (const dress::ChestPlace& place : dress::DecorationPlaces()) {
        const double gap = body.clearance(place.position);
        EXPECT_GT(gap, -1.0) << place.what;
        EXPECT_LT(gap, 5.0) << place.what;
    }
    // The plaque at each height of the ribbon rack: its back corners touch the cloth.
    for (const dress::PlaqueRow& row : dress::PlaqueRows) {
        const Affine map = dress::PlaqueMap(row);
        for (double x : {-400.0, 400.0})
            for (double z : {-200.0, 200.0}) {
                const double gap = body.clearance(map.point({x, 0, z}));
                EXPECT_GT(gap, -1.5) << row.position.z;
                EXPECT_LT(gap, 4.0) << row.position.z;
            }
    }
}

TEST(DressData, SceneTurnsThePlaqueAsThePreviewDoes) {
    for (const dress::PlaqueRow& row : dress::PlaqueRows) {
        // The preview's own object, its angles set in the designer's order.
        scene3d::SceneObject object;
        object.setTurnAngle(static_cast<float>(row.turn));
        object.setRollAngle(static_cast<float>(row.roll));
        object.setPitchAngle(static_cast<float>(row.pitch));
        const Affine preview = dress::PlaqueMap(row, 1.0);
        const QVector3D dir = object.direction(), up = object.up();
        EXPECT_NEAR((preview.ez - Vec3{dir.x(), dir.y(), dir.z()}).length(), 0, 1e-5);
        EXPECT_NEAR((preview.ey - Vec3{up.x(), up.y(), up.z()}).length(), 0, 1e-5);
        // The template's rotates with the angles the writer reads back: -pitch, turn, roll.
        const Affine scene =
            dress::SceneRotation(-object.pitchAngle(), object.turnAngle(), object.rollAngle());
        for (const Vec3& p : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}, Vec3{300, -20, 150}})
            EXPECT_NEAR((scene.point(p) - preview.vector(p)).length(), 0, 1e-4 * std::max(1.0, p.length()));
    }
}

TEST(DressData, TemplateHasEveryMarkerAndKeepsNamesInStrings) {
    QFile file(BuiltProgramDir() + QStringLiteral("data/dress.tpt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (const char* marker : dress::DressMarkers)
        EXPECT_TRUE(text.contains(QLatin1String(marker))) << marker;
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 79) << line.toStdString();
    // The device counts first, then the includes and objects each on a line of their own, in order.
    const QStringList ordered = {
        QStringLiteral("#declare MabGS = &MABGS&; #declare MabSS = &MABSS&; #declare MabBS = &MABBS&;"),
        QStringLiteral("#declare MabPC = &MABPC&; #declare MabISM = &MABISM&;"),
        QStringLiteral("#include \"ribbons_g.inc\""),
        QStringLiteral("&PADINCLUDE&"),
        QStringLiteral("&FCHGINCLUDE&"),
        QStringLiteral("&SABERINCLUDE&"),
        QStringLiteral("&MOHINCLUDE&"),
        QStringLiteral("&OORINCLUDE&"),
        QStringLiteral("&ICGOEINCLUDE&"),
        QStringLiteral("&MEDALSINCLUDE&"),
        QStringLiteral("&FCHG&"),
        QStringLiteral("&SABER&"),
        QStringLiteral("&GOEDAGGER&"),
        QStringLiteral("&MEDALS&"),
        QStringLiteral("&RIBBONS&")};
    int at = -1;
    for (const QString& line : ordered) {
        const int found = lines.indexOf(line, at + 1);
        EXPECT_GT(found, at) << line.toStdString();
        at = std::max(at, found);
    }
    // Names from the fleet file only ever stand inside a string literal.
    for (const char* marker : {"&SHIP&", "&WING&", "&SQUAD&"})
        for (const QString& line : lines)
            if (line.contains(QLatin1String(marker))) {
                EXPECT_TRUE(line.contains(u'"' + QLatin1String(marker) + u'"')) << line.toStdString();
                EXPECT_EQ(line.count(QLatin1String(marker)), 1);
            }
}

TEST(DressData, IncludesDefineTheObjectsTheSceneNames) {
    auto read = [](const char* name) {
        QFile file(BuiltProgramDir() + QStringLiteral("data/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString badge = read("fchg_g.inc");
    for (const char* name : dress::BadgeObjectNames)
        EXPECT_TRUE(badge.contains(QStringLiteral("#declare %1 = union {").arg(QLatin1String(name)))) << name;
    for (int rank = 0; rank < 20; ++rank)
        EXPECT_TRUE(badge.contains(QStringLiteral("fchg/") + QLatin1String(dress::BadgePictureNames[rank]) +
                                   QStringLiteral(".gif")));
    for (const char* pad : {"pad_g.inc", "pad_braid_g.inc", "pad_braids_g.inc"})
        EXPECT_TRUE(read(pad).contains(QStringLiteral("#declare DressPads = union {"))) << pad;
    EXPECT_TRUE(read("dress_g.inc").contains(QStringLiteral("#declare DressUniform = union {")));
    const QString ranks = read("dress_rank.inc");
    for (const char* r :
         {"SL", "LT", "LCM", "CM", "CPT", "MAJ", "LC", "COL", "GN", "RA", "VA", "AD", "FA", "HA", "SA", "GA"})
        EXPECT_TRUE(ranks.contains(QStringLiteral("#declare DR_RANK_%1 = union {").arg(QLatin1String(r))))
            << r;
}
