/*
 * Checks the mesh builders, the 3ds and POV mesh2 writers, the preview placement and the profile
 * interpolation against their expected geometry. Most checks build a small mesh in code, transform
 * or export it, and read back orientation, bounds, names, counts or text. TwoObjectModel supplies
 * a two-material, two-object model that several tests change and export. Outwardness measures how
 * far a solid's normals face away from a chosen centre.
 */
#include "datagen/geometry/Model.h"
#include "datagen/geometry/Placement.h"
#include "datagen/geometry/Uniform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace geometry;

namespace {

// Share of the points whose normal points away from the centre (1 for a convex solid facing out).
double Outwardness(const Mesh& mesh, const Vec3& centre) {
    // Normals are indexed like the points, so normals[i] belongs to points[i].
    const std::vector<Vec3> normals = mesh.normals();
    double out = 0;
    for (size_t i = 0; i < mesh.points.size(); ++i)
        out += Dot(normals[i], mesh.points[i] - centre) > 0 ? 1 : 0;
    return out / mesh.points.size();
}

Model TwoObjectModel() {
    Model model;
    // Materials are listed alpha then beta; the 3ds round trip expects that order back, and
    // swapping the names makes To3ds throw.
    model.materials = {{"alpha", {}, {0.5, 0.5, 0.5}, {}, 0, 0, false},
                       {"beta", {}, {1, 0, 0}, {}, 0, 0, false}};
    // The last argument picks the material by index: the box's 1 reads back as beta, the tube's 0
    // as alpha.
    Mesh box = RoundedBox({10, 5, 3}, 1, 2, 1);
    Mesh tube = Lathe({{0, -4}, {3, -3}, {3, 3}, {0, 4}}, 12, 0);
    // Object names ascend in list order; swapping the two objects makes To3ds throw logic_error.
    model.objects = {{"a_box", box}, {"b_tube", tube}};
    return model;
}

} // namespace

TEST(Geometry, BuiltSolidsFaceOutwardsAndStayClosedUnderMirroring) {
    Mesh box = RoundedBox({20, 10, 5}, 2, 3, 0);
    // The box is centred on the origin, so every point, not just most, must face away from it.
    EXPECT_EQ(Outwardness(box, {}), 1.0);
    Mesh lathe = Lathe({{0, -10}, {6, -8}, {6, 8}, {0, 10}}, 16, 0);
    EXPECT_EQ(Outwardness(lathe, {}), 1.0);
    Mesh sweep = Sweep({{0, 0, 0}, {0, 0, 10}, {5, 0, 20}}, EllipseOutline(2, 2, 12), {}, {1, 0, 0}, true, 0);
    // One centre near the middle of a bent path cannot face every point, so only more than 80 per
    // cent are required.
    EXPECT_GT(Outwardness(sweep, {2, 0, 10}), 0.8);
    // A mirroring map keeps the triangles facing out.
    box.transform(Affine::Scaling({-1, 1, 1}));
    EXPECT_EQ(Outwardness(box, {}), 1.0);
    // The rounded box has its flat faces: the top face's points lie at the half height.
    Vec3 min, max;
    box.bounds(min, max);
    // The size argument holds half extents: z reaches 5 and, after the mirror, x reaches -20.
    EXPECT_NEAR(max.z, 5, 1e-9);
    EXPECT_NEAR(min.x, -20, 1e-9);
}

TEST(Geometry, ThreeDsFileKeepsObjectsAndMaterialsInOrder) {
    const Model model = TwoObjectModel();
    const Summary3ds read = Read3ds(To3ds(model));
    EXPECT_EQ(read.materials, (std::vector<std::string>{"alpha", "beta"}));
    ASSERT_EQ(read.objects.size(), 2u);
    EXPECT_EQ(read.objects[0].name, "a_box");
    // Equal face and point counts show the export neither splits nor merges points.
    EXPECT_EQ(read.objects[0].faces, static_cast<int>(model.objects[0].mesh.triangles.size()));
    EXPECT_EQ(read.objects[0].points, static_cast<int>(model.objects[0].mesh.points.size()));
    EXPECT_EQ(read.objects[0].faceMaterials, std::vector<std::string>{"beta"});
    EXPECT_EQ(read.objects[1].faceMaterials, std::vector<std::string>{"alpha"});
}

TEST(Geometry, TextureCoordinatesReachBothFiles) {
    Model model = TwoObjectModel();
    Mesh& tube = model.objects[1].mesh;
    Mesh decal;
    // add returns the new point's index and stores its texture coordinate.
    const int a = decal.add({0, 0, 0}, {0, 0}), b = decal.add({10, 0, 0}, {1, 0});
    const int c = decal.add({10, 0, 10}, {1, 1});
    decal.triangle(a, b, c, 0);
    const size_t before = tube.points.size();
    tube.append(decal);
    // The points that had no coordinate get (0, 0); the decal keeps its own.
    ASSERT_EQ(tube.uvs.size(), tube.points.size());
    // before + 2 is point c, whose u is 1.
    EXPECT_EQ(tube.uvs[before + 2].u, 1.0);
    EXPECT_EQ(tube.uvs[0].v, 0.0);
    const Summary3ds read = Read3ds(To3ds(model));
    // The box has no texture coordinates, so its object carries no texels.
    EXPECT_EQ(read.objects[0].texels, 0);
    EXPECT_EQ(read.objects[1].texels, static_cast<int>(tube.points.size()));
    const QString text = ToPovMesh2(model.objects[1], model.materials, QStringLiteral("T"), QString());
    // The count written after the brace equals the number of entries: one uv per point and one
    // index triple per triangle.
    EXPECT_TRUE(text.contains(QStringLiteral("uv_vectors { %1,").arg(tube.points.size())));
    EXPECT_TRUE(text.contains(QStringLiteral("uv_indices { %1,").arg(tube.triangles.size())));
    EXPECT_TRUE(text.contains(QStringLiteral("<1,1>")));
}

TEST(Geometry, NamesThatWouldBeReorderedAreRefused) {
    Model model = TwoObjectModel();
    std::swap(model.objects[0], model.objects[1]);
    EXPECT_THROW(To3ds(model), std::logic_error);
    model = TwoObjectModel();
    std::swap(model.materials[0].name, model.materials[1].name);
    EXPECT_THROW(To3ds(model), std::logic_error);
    // Bytes that are not a 3ds file make Read3ds throw runtime_error.
    EXPECT_THROW(Read3ds(QByteArray("not a mesh at all")), std::runtime_error);
}

TEST(Geometry, Mesh2CarriesPointsNormalsAndTextures) {
    const Model model = TwoObjectModel();
    const QString text =
        ToPovMesh2(model.objects[0], model.materials, QStringLiteral("BOX"), QStringLiteral("T_"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("#declare BOX = mesh2 {")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("vertex_vectors { %1,").arg(model.objects[0].mesh.points.size())));
    EXPECT_TRUE(
        text.contains(QStringLiteral("normal_vectors { %1,").arg(model.objects[0].mesh.points.size())));
    EXPECT_TRUE(text.contains(QStringLiteral("texture_list { 1,\n    texture { T_beta }")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("face_indices { %1,").arg(model.objects[0].mesh.triangles.size())));
    const QString plain = ToPovMesh2(model.objects[0], model.materials, QStringLiteral("BOX"), QString());
    // An empty prefix leaves textures out entirely.
    EXPECT_FALSE(plain.contains(QStringLiteral("texture")));
    // A tiny negative prints as 0 with no sign, trailing zeros are dropped, and whole numbers get
    // no decimal point.
    EXPECT_EQ(PovNumber(-0.00001), QStringLiteral("0"));
    EXPECT_EQ(PovNumber(259.0150), QStringLiteral("259.015"));
    EXPECT_EQ(PovNumber(3), QStringLiteral("3"));
}

TEST(Geometry, PreviewPlacementFollowsTheSceneGraphsTurns) {
    // Pitch 90 turns Direction (the local z axis) to +y.
    Affine a = PreviewPlacement({}, 90, 0, 0);
    EXPECT_NEAR(a.ez.y, 1, 1e-9);
    EXPECT_NEAR(a.ey.z, -1, 1e-9);
    // Turn and roll go the other way round: turn 90 takes Direction to -x, roll 90 takes Up to +x.
    a = PreviewPlacement({}, 0, 0, 90);
    EXPECT_NEAR(a.ez.x, -1, 1e-9);
    a = PreviewPlacement({}, 0, 90, 0);
    EXPECT_NEAR(a.ey.x, 1, 1e-9);
    // Scale and position.
    a = PreviewPlacement({1, 2, 3}, 0, 0, 0, 2);
    const Vec3 p = a.point({1, 1, 1});
    EXPECT_NEAR(p.x, 3, 1e-9);
    EXPECT_NEAR(p.y, 4, 1e-9);
    EXPECT_NEAR(p.z, 5, 1e-9);
}

TEST(Geometry, ProfileCurvesPassThroughTheKeysAndOnlyTheMonotoneOneStaysWithinThem) {
    // A step: flat, a rise, flat again. A tunic's chest keys look like this where the chest falls
    // back to the collar; a curve that swings past them dents the cloth.
    const SectionKey keys[] = {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {20, 10, 0, 0, 0}, {30, 10, 0, 0, 0}};
    for (ProfileCurve curve : {ProfileCurve::Monotone, ProfileCurve::CatmullRom}) {
        SCOPED_TRACE(static_cast<int>(curve));
        for (const SectionKey& key : keys)
            EXPECT_DOUBLE_EQ(ProfileValue(keys, key.z, &SectionKey::halfWidth, curve), key.halfWidth);
        // Outside the keys the value holds at the end keys: 0 below the first, 10 beyond the last.
        EXPECT_EQ(ProfileValue(keys, -5, &SectionKey::halfWidth, curve), 0);
        EXPECT_EQ(ProfileValue(keys, 40, &SectionKey::halfWidth, curve), 10);
        double low = 0, high = 10;
        // The curve is sampled every 0.5 from z 0 to 30, 61 samples, to find its lowest and
        // highest value.
        for (double z = 0; z <= 30; z += 0.5) {
            low = std::min(low, ProfileValue(keys, z, &SectionKey::halfWidth, curve));
            high = std::max(high, ProfileValue(keys, z, &SectionKey::halfWidth, curve));
        }
        if (curve == ProfileCurve::Monotone) {
            EXPECT_GT(low, -1e-9);
            EXPECT_LT(high, 10 + 1e-9);
        } else {
            // Catmull-Rom overshoots the step on both sides by more than 0.1.
            EXPECT_LT(low, -0.1);
            EXPECT_GT(high, 10.1);
        }
    }
}

TEST(Geometry, CapFacesTheSideItIsGivenWhicheverWayItsRingRuns) {
    // Both facings are tried with the ring in each order, four cases in all.
    for (const Vec3& facing : {Vec3{0, 0, 1}, Vec3{0, 0, -1}})
        for (bool reversed : {false, true}) {
            Mesh mesh;
            std::vector<int> ring;
            for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{4, 3, 0}, Vec3{0, 3, 0}})
                ring.push_back(mesh.add(p));
            if (reversed)
                std::reverse(ring.begin(), ring.end());
            AddCapFacing(mesh, ring, facing, 0);
            ASSERT_EQ(mesh.triangles.size(), 4u);
            for (const Triangle& t : mesh.triangles) {
                const Vec3 n =
                    Cross(mesh.points[t.b] - mesh.points[t.a], mesh.points[t.c] - mesh.points[t.a]);
                EXPECT_GT(Dot(n, facing), 0);
            }
        }
}
