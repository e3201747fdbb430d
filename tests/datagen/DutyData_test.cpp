// The duty uniform's generated data: meshes that the designer can rely on and the scene parts
// that POV-Ray reads.
#include "PovRender.h"
#include "datagen/duty/DutyModels.h"
#include "datagen/duty/DutyScene.h"
#include "designer/MeshScrambler.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

using namespace geometry;

namespace {

QByteArray ReadData(const QString& name) {
    QFile file(BuiltProgramDir() + QStringLiteral("data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

Summary3ds LoadMesh(const QString& name) {
    return Read3ds(UnscrambleMesh(ReadData(name + QStringLiteral(".3dt"))));
}

// Materials of a library into which meshes are loaded one after the other: each mesh adds the
// materials it defines that are not there yet.
std::vector<std::string> LibraryAfter(const std::vector<Summary3ds>& meshes) {
    std::vector<std::string> library;
    for (const Summary3ds& m : meshes)
        for (const std::string& name : m.materials)
            if (std::find(library.begin(), library.end(), name) == library.end())
                library.push_back(name);
    return library;
}

// The template with its markers replaced (case-blind, in the writer's order).
QString FillTemplate(QString text, const QStringList& values) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.contains(u'&'))
            for (size_t i = 0; i < duty::DutyMarkers.size(); ++i)
                line.replace(QString::fromLatin1(duty::DutyMarkers[i]), values[static_cast<int>(i)],
                             Qt::CaseInsensitive);
    return lines.join(u'\n');
}

QStringList DefaultValues(const QString& rank, const QString& position) {
    return {QStringLiteral("0, 0, 0"),
            QStringLiteral("1, 1, 1"),
            QStringLiteral("0.501, 0.462, 0.423"),
            QStringLiteral("-260.8, -1331.1, 209"),
            QStringLiteral("0, -12.8, 2.8"),
            QStringLiteral("1518.5, -647.4, 1750.1"),
            QString(),
            QStringLiteral("4"),
            QStringLiteral("-20.74,1.325,9.085"),
            QStringLiteral("69.846,-125.146,223.304"),
            rank,
            position.isEmpty() ? QString() : QStringLiteral("object { P_") + position + QStringLiteral(" }")};
}

} // namespace

TEST(DutyData, MeshesGiveTheDesignerTheMaterialsInTheirOrder) {
    const Summary3ds uniform = LoadMesh(QStringLiteral("duty"));
    const Summary3ds cyl1 = LoadMesh(QStringLiteral("cyl1"));
    const Summary3ds cyl2 = LoadMesh(QStringLiteral("cyl2"));
    const Summary3ds rank26 = LoadMesh(QStringLiteral("rank26"));
    const std::vector<std::string> library = LibraryAfter({uniform, cyl1, cyl2, rank26});
    // 0 the two-sided cloth .. 10; "blue" and "red" must be there for the rank blanks.
    const std::vector<std::string> expected = {"cloth",    "leather", "metal",    "shade",
                                               "tan",      "blue",    "red",      "blue_place",
                                               "rankblue", "rankred", "red_place"};
    EXPECT_EQ(library, expected);
    for (const Summary3ds* mesh : {&uniform, &cyl1, &cyl2, &rank26})
        for (const Summary3ds::Object& o : mesh->objects)
            EXPECT_GT(o.faces, 0) << o.name;
    // The faces first use the uniform's materials in the order the file defines them.
    std::vector<std::string> used;
    for (const Summary3ds::Object& o : uniform.objects)
        for (const std::string& m : o.faceMaterials)
            if (std::find(used.begin(), used.end(), m) == used.end())
                used.push_back(m);
    EXPECT_EQ(used, uniform.materials);
}

TEST(DutyData, RankPlatesHaveTheObjectsEachRankBlanks) {
    for (int plate = 22; plate <= 26; ++plate) {
        SCOPED_TRACE(plate);
        const Summary3ds mesh = LoadMesh(QStringLiteral("rank%1").arg(plate));
        int highest = -1;
        for (const duty::RankInsignia& r : duty::RankTable())
            if (r.plate == plate)
                for (int i : r.blanked)
                    highest = std::max(highest, i);
        // At least as many objects as the designer's table needs (22: 4, 23: 6, 24: 8, 25: 10, 26: 12).
        EXPECT_GE(static_cast<int>(mesh.objects.size()), 4 + 2 * (plate - 22));
        EXPECT_LT(highest, static_cast<int>(mesh.objects.size()));
        // A blanked object is one place of one material, so that the plain colour takes all of it.
        for (const duty::RankInsignia& r : duty::RankTable())
            if (r.plate == plate)
                for (int i : r.blanked) {
                    ASSERT_EQ(mesh.objects[i].faceMaterials.size(), 1u);
                    EXPECT_EQ(mesh.objects[i].faceMaterials[0], r.plate < 25 ? "blue_place" : "red_place");
                }
    }
}

TEST(DutyData, FilesMatchTheGeneratorAndLeaveNoPlainMeshBehind) {
    const QDir data(BuiltProgramDir() + QStringLiteral("data"));
    EXPECT_TRUE(data.entryList({QStringLiteral("*.3ds")}, QDir::Files).isEmpty());
    const QByteArray file = ReadData(QStringLiteral("cyl1.3dt"));
    ASSERT_GT(file.size(), 2);
    EXPECT_EQ(UnscrambleMesh(file), To3ds(duty::BuildCodeCylinder(1)));
    // The scrambled bytes are not a readable 3DS file by themselves.
    EXPECT_THROW(Read3ds(file.mid(2)), std::runtime_error);
}

TEST(DutyData, UniformMeetsTheChestPlacesAndStaysLight) {
    const Model uniform = duty::BuildDutyUniform();
    // Moderate size so that the software-rendered preview stays quick.
    EXPECT_LT(uniform.triangleCount(), 60000);
    EXPECT_GT(uniform.triangleCount(), 15000);
    const duty::TunicSurface tunic;
    // The slots and the plate stand just in front of the chest: close enough to sit on it.
    for (const duty::SlotPlacement& slot : duty::CylinderSlots) {
        const double d = tunic.distanceAlong(slot.position, duty::Placement(slot).ey);
        EXPECT_GE(d, 0);
        EXPECT_LT(d, 12);
    }
    const double plate = tunic.distanceAlong(duty::RankSlot.position, duty::Placement(duty::RankSlot).ey);
    EXPECT_GT(plate, 0.2);
    EXPECT_LT(plate, 3);
}

TEST(DutyData, CodeCylindersStayInsideTheirPads) {
    // Below a pad's upper edge every point of a cylinder lies under the pad's cloth: its height
    // above the tunic is less than that of the pad's own points around it.
    const duty::TunicSurface tunic;
    const Model uniform = duty::BuildDutyUniform();
    const Mesh& cloth = uniform.objects.front().mesh;
    auto height = [&](const Vec3& p) {
        const double v = tunic.vAtFrontHeight(p.z), u = tunic.uAtFrontX(p.x, v);
        return Dot(p - tunic.point(u, v), tunic.normal(u, v));
    };
    for (size_t slot = 0; slot < duty::CylinderSlots.size(); ++slot) {
        SCOPED_TRACE(slot);
        const Affine f = duty::Placement(duty::CylinderSlots[slot]);
        int inside = 0;
        for (double z = -21; z <= 45; z += 3)
            for (int k = 0; k < 12; ++k) {
                const double a = 2 * Pi * k / 12;
                const Vec3 p = f.point({4.4 * std::cos(a), 4.4 * std::sin(a), z});
                if (p.z > 250 || p.z < 150)
                    continue;
                double pad = -1e9;
                for (const Vec3& q : cloth.points)
                    if (std::abs(q.x - p.x) < 8 && std::abs(q.z - p.z) < 8 && q.y < 0)
                        pad = std::max(pad, height(q));
                EXPECT_LT(height(p), pad) << "at local z " << z;
                ++inside;
            }
        EXPECT_GT(inside, 20);
    }
}

TEST(DutyData, TemplateUsesEveryMarkerInShortLines) {
    const QString text = QString::fromUtf8(ReadData(QStringLiteral("duty.tpt")));
    ASSERT_FALSE(text.isEmpty());
    for (const char* marker : duty::DutyMarkers)
        EXPECT_TRUE(text.contains(QLatin1String(marker), Qt::CaseInsensitive)) << marker;
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        EXPECT_LE(line.size(), 79) << line.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
}

TEST(DutyData, IncludesDeclareEveryPositionAndRank) {
    const QString cylinders = QString::fromUtf8(ReadData(QStringLiteral("duty_cylinders.inc")));
    const QString ranks = QString::fromUtf8(ReadData(QStringLiteral("duty_rank.inc")));
    for (const char* p : {"FM", "FL", "CMDR", "WC", "COM", "BGCOM", "IA", "CA", "SGCOM", "CS", "XO", "FC"})
        EXPECT_TRUE(cylinders.contains(QStringLiteral("#declare P_%1 =").arg(QLatin1String(p)))) << p;
    for (const char* r :
         {"SL", "LT", "LCM", "CM", "CPT", "MAJ", "LC", "COL", "GN", "RA", "VA", "AD", "FA", "HA", "SA", "GA"})
        EXPECT_TRUE(ranks.contains(QStringLiteral("#declare RANK_%1 =").arg(QLatin1String(r)))) << r;
    // A blanked position takes the plain colour: SL shows the second tile of plate 22 in blue.
    const int sl = ranks.indexOf(QStringLiteral("#declare RANK_SL ="));
    const int lt = ranks.indexOf(QStringLiteral("#declare RANK_LT ="));
    EXPECT_TRUE(ranks.mid(sl, lt - sl).contains(QStringLiteral("object { PLATE22_3 texture { T_blue } }")));
    EXPECT_TRUE(ranks.mid(lt).contains(QStringLiteral("object { PLATE22_3 texture { T_blue_place } }")));
}

#ifdef KAV2_POVRAY
TEST(DutyData, FilledTemplateRendersForLowestAndHighestInsignia) {
    const QString tpt = QString::fromUtf8(ReadData(QStringLiteral("duty.tpt")));
    for (const auto& [rank, position] : {std::pair{"SL", "FM"}, std::pair{"GA", "FC"}, std::pair{"RA", ""}}) {
        QString log;
        const QImage picture =
            RenderInDataCopy(FillTemplate(tpt, DefaultValues(rank, position)), 60, 80, &log);
        ASSERT_FALSE(picture.isNull()) << rank << " " << log.right(600).toStdString();
        // The uniform fills the middle of the picture.
        EXPECT_NE(picture.pixel(30, 40) & 0xFFFFFF, 0u) << rank;
    }
}

TEST(DutyData, RenderShowsThePreviewsViewNotItsMirrorImage) {
    // A lone bright ball on the wearer's left (+x) seen through the template's camera must appear
    // right of the middle, where the preview's camera (angle of view included) shows it.
    const QString tpt = QString::fromUtf8(ReadData(QStringLiteral("duty.tpt")));
    const QString filled = FillTemplate(tpt, DefaultValues(QStringLiteral("SL"), QString()));
    const int from = filled.indexOf(QStringLiteral("camera {"));
    const int to = filled.indexOf(u'}', from);
    const Vec3 ball{150, -12.8, 2.8};
    const QString scene =
        QStringLiteral("#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n") +
        filled.mid(from, to - from + 1) +
        QStringLiteral("\nsphere { <150, -12.8, 2.8>, 12 pigment { rgb 1 } finish { ambient 1 "
                       "diffuse 0 } }\n");
    const int width = 120, height = 160;
    const QImage picture = RenderInDataCopy(scene, width, height);
    ASSERT_FALSE(picture.isNull());
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (qGray(picture.pixel(x, y)) > 128) {
                sx += x;
                sy += y;
                ++n;
            }
    ASSERT_GT(n, 0);
    // Where the preview projects the ball: camera at the default place looking at the target.
    const Vec3 camera{-260.8, -1331.1, 209}, target{0, -12.8, 2.8};
    const Vec3 d = (target - camera).normalized();
    const Vec3 right = Cross(d, {0, 0, 1}).normalized(), up = Cross(right, d);
    const Vec3 v = ball - camera;
    const double tanHalf = std::tan(duty::PreviewHorizontalAngle() * Pi / 360);
    const double px = (Dot(v, right) / Dot(v, d) / tanHalf + 1) / 2 * width;
    const double py = (1 - Dot(v, up) / Dot(v, d) / (tanHalf * height / width)) / 2 * height;
    EXPECT_GT(sx / n, width / 2.0);
    EXPECT_NEAR(sx / n, px, 2.0);
    EXPECT_NEAR(sy / n, py, 2.0);
}
#endif
