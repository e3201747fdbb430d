// The dress uniform's decorations as generated: the ribbon rack's places, the ribbon pictures and
// their textures, the medal places of the scene files and their agreement with the preview.
#include "DataFiles.h"
#include "datagen/dress/DecorationModels.h"
#include "datagen/dress/DecorationRibbons.h"
#include "datagen/dress/DressModels.h"
#include "platform/scene3d/SceneObject.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <set>

using namespace geometry;

namespace {

Vec3 Centre(const Mesh& m) {
    Vec3 lo, hi;
    m.bounds(lo, hi);
    return (lo + hi) / 2;
}

QString Include(const char* name) {
    return QString::fromUtf8(ReadData(QLatin1String(name)));
}

// The numbers of the `index`-th POV-Ray matrix after `from` in `text`, as a map.
Affine MatrixAfter(const QString& text, int from, int index) {
    static const QRegularExpression matrix(QStringLiteral("matrix <([^>]*)>"));
    QRegularExpressionMatch match;
    for (int i = 0; i <= index; ++i) {
        match = matrix.match(text, from);
        if (!match.hasMatch())
            return {};
        from = static_cast<int>(match.capturedEnd());
    }
    const QStringList n = match.captured(1).split(u',');
    if (n.size() != 12)
        return {};
    auto v = [&](int i) {
        return Vec3{n[i].trimmed().toDouble(), n[i + 1].trimmed().toDouble(), n[i + 2].trimmed().toDouble()};
    };
    return Affine::Frame(v(0), v(3), v(6), v(9));
}

Vec3 PreviewPoint(const scene3d::SceneObject& o, const Vec3& p) {
    const QVector3D q = o.absoluteMatrix().map(QVector3D(float(p.x), float(p.y), float(p.z)));
    return {q.x(), q.y(), q.z()};
}

void ExpectSamePlace(const Affine& pov, const scene3d::SceneObject& preview, const std::string& what) {
    for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{10, -3, -25}, Vec3{-6, 2, 8}}) {
        const Vec3 a = pov.point(p), b = PreviewPoint(preview, p);
        EXPECT_LT((a - b).length(), 2e-3)
            << what << " at (" << p.x << ", " << p.y << ", " << p.z << "): scene (" << a.x << ", " << a.y
            << ", " << a.z << "), preview (" << b.x << ", " << b.y << ", " << b.z << ")";
    }
}

// A fresh preview object at `position` whose absolute angles are set in the given order
// ('p' pitch, 't' turn, 'r' roll).
void Place(scene3d::SceneObject& o, const Vec3& position,
           std::initializer_list<std::pair<char, float>> angles) {
    o.setPosition(float(position.x), float(position.y), float(position.z));
    for (const auto& [axis, degrees] : angles)
        axis == 'p' ? o.setPitchAngle(degrees)
                    : (axis == 't' ? o.setTurnAngle(degrees) : o.setRollAngle(degrees));
}

} // namespace

TEST(DecorationData, RackHasFourPlacesARowAndCentredShortRows) {
    const Summary3ds file = LoadMesh(QStringLiteral("ribbons"));
    ASSERT_EQ(file.objects.size(), 27u);
    for (const auto& o : file.objects)
        EXPECT_EQ(o.faceMaterials.size(), 1u) << o.name << ": one face group for the window to name";

    const Model rack = decoration::BuildRibbonRack();
    std::vector<Vec3> c;
    for (const MeshObject& o : rack.objects)
        c.push_back(Centre(o.mesh));
    for (int row = 0; row < 6; ++row) {
        for (int k = 0; k < 3; ++k) // from the wearer's right to the left, side by side
            EXPECT_NEAR(c[4 * row + k + 1].x - c[4 * row + k].x, decoration::RackRibbonWidth, 1.0) << row;
        if (row > 0) { // each row one ribbon's height under the one above, over the same middle
            EXPECT_NEAR(c[4 * row - 4].z - c[4 * row].z, 4.6, 0.6) << row;
        }
        EXPECT_NEAR((c[4 * row].x + c[4 * row + 3].x) / 2, (c[0].x + c[3].x) / 2, 1.0) << row;
    }
    // Short rows of the lowest row: two in the two middle places, three centred, one in the middle.
    const double middle = (c[20].x + c[23].x) / 2;
    EXPECT_NEAR((c[24].x + c[26].x) / 2, middle, 0.2);
    EXPECT_NEAR(c[25].x, middle, 0.2);
    EXPECT_NEAR(c[26].x - c[25].x, decoration::RackRibbonWidth, 1.0);
    for (int k : {24, 25, 26})
        EXPECT_NEAR(c[k].z, c[21].z, 0.5) << k;
}

TEST(DecorationData, RackTopStaysUnderThePlaqueAtEveryHeight) {
    const Model rack = decoration::BuildRibbonRack();
    for (int rows = 2; rows <= 6; ++rows) {
        // The top row of a rack of `rows` rows, in the plaque's frame: under the tallest plaque
        // (about 12 below its middle) and close to it.
        const Affine plaque = decoration::PlaquePlacement(rows);
        const int top = 6 - rows;
        for (int k = 4 * top; k < 4 * top + 4; ++k)
            for (const Vec3& p : rack.objects[k].mesh.points) {
                const double up = Dot(p - plaque.origin, plaque.ez);
                EXPECT_LT(up, -12.3) << rows << " rows, place " << k;
                EXPECT_GT(up, -19.0) << rows << " rows, place " << k;
            }
    }
}

TEST(DecorationData, EveryRibbonKeyHasADistinctPictureAndATexture) {
    const QString ribbons = Include("ribbons_g.inc");
    ASSERT_EQ(decoration::RibbonKeys().size(), 55u);
    QSet<QByteArray> seen;
    for (const std::string& key : decoration::RibbonKeys()) {
        const QString name = QString::fromStdString(key);
        const QByteArray bytes = ReadData(QStringLiteral("ribbons/") + name + QStringLiteral(".gif"));
        QImage picture;
        ASSERT_TRUE(picture.loadFromData(bytes, "GIF")) << key;
        EXPECT_EQ(picture.width(), 140) << key;
        const QByteArray pixels(
            reinterpret_cast<const char*>(picture.convertToFormat(QImage::Format_RGB32).constBits()),
            picture.width() * picture.height() * 4);
        EXPECT_FALSE(seen.contains(pixels)) << key << " looks like another ribbon";
        seen.insert(pixels);
        const QString texture = QStringLiteral("T_r_") + QString(name).replace(u'-', u'_');
        EXPECT_TRUE(
            ribbons.contains(QStringLiteral("#declare ") + texture + QStringLiteral(" = texture {")) &&
            ribbons.contains(QStringLiteral("\"ribbons/") + name + QStringLiteral(".gif\"")))
            << key;
    }
    for (int k = 0; k < 27; ++k)
        EXPECT_TRUE(ribbons.contains(QStringLiteral("#declare P_r%1 = mesh2").arg(k))) << k;
}

TEST(DecorationData, GradesShareTheirDecorationsRibbonAndDifferInTheMiddle) {
    auto picture = [](const char* key) {
        QImage i;
        i.loadFromData(ReadData(QStringLiteral("ribbons/%1.gif").arg(QLatin1String(key))), "GIF");
        return i.convertToFormat(QImage::Format_RGB32);
    };
    for (const auto& [base, grade] : {std::pair{"moi", "moi-dc"},
                                      {"loc", "loc-cs"},
                                      {"is-bw", "is-gr"},
                                      {"ov-1e", "ov-19e"},
                                      {"moc-boc", "moc-soc"}}) {
        const QImage a = picture(base), b = picture(grade);
        ASSERT_FALSE(a.isNull() || b.isNull()) << grade;
        // Same stripes at the edge, a different mark in the middle.
        for (int y = 0; y < a.height(); y += 5)
            EXPECT_EQ(a.pixel(4, y), b.pixel(4, y)) << base << " / " << grade;
        int differ = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 55; x < 85; ++x)
                differ += a.pixel(x, y) != b.pixel(x, y);
        EXPECT_GT(differ, 60) << base << " / " << grade;
    }
}

TEST(DecorationData, MedalPicturesAndMeshesCarryTheNamesTheDesignerUses) {
    for (const char* key : {"gs", "ss", "bs", "pc", "ism", "ic", "goe"}) {
        QImage picture;
        EXPECT_TRUE(
            picture.loadFromData(ReadData(QStringLiteral("medals/%1.gif").arg(QLatin1String(key))), "GIF"))
            << key;
    }
    const std::map<QString, size_t> objects = {
        {"medal", 2},      {"mab", 4},         {"gs", 1},          {"ss", 1},          {"bs", 1},
        {"pc", 1},         {"ism", 1},         {"one_neck", 2},    {"icgoe_neck", 2},  {"ic", 1},
        {"goe", 1},        {"moh", 1},         {"oor", 1},         {"saber1left", 1},  {"saber1right", 1},
        {"saber2left", 1}, {"saber2right", 1}, {"dagger_left", 1}, {"dagger_right", 1}};
    // Names the window makes itself: a mesh defining one would reset the window's settings.
    const std::set<std::string> windowOwn = {
        "braid",    "metal",     "black",       "red",       "copper", "button2", "green", "white", "blue",
        "ic_cloth", "goe_cloth", "cloth_white", "cloth_red", "gs",     "ss",      "bs",    "pc",    "ism"};
    for (const auto& [name, count] : objects) {
        const Summary3ds mesh = LoadMesh(name);
        EXPECT_EQ(mesh.objects.size(), count) << name.toStdString();
        for (const std::string& m : mesh.materials) {
            EXPECT_FALSE(windowOwn.count(m)) << name.toStdString() << " defines " << m;
            EXPECT_EQ(std::count(decoration::RibbonKeys().begin(), decoration::RibbonKeys().end(), m), 0)
                << m;
        }
    }
    // The ribbon and device meshes bring the three metals the window gives their objects.
    for (const char* name : {"medal", "mab"}) {
        const Summary3ds mesh = LoadMesh(QLatin1String(name));
        for (const char* metal : {"bronze", "gold", "silver"})
            EXPECT_EQ(std::count(mesh.materials.begin(), mesh.materials.end(), metal), 1)
                << name << " " << metal;
    }
}

TEST(DecorationData, MedalIncludesDefineEveryPlaceAMedalCanTake) {
    const char* keys[5] = {"gs", "ss", "bs", "pc", "ism"};
    QString files[5];
    for (int i = 0; i < 5; ++i)
        files[i] = Include((std::string(keys[i]) + "_g.inc").c_str());
    // Every set of medals worn, numbered in wearing order.
    for (int worn = 1; worn < 32; ++worn) {
        const int m = __builtin_popcount(worn);
        int s = 0;
        for (int i = 0; i < 5; ++i)
            if (worn & (1 << i)) {
                ++s;
                const QString object =
                    QStringLiteral("#declare P_%1_%2_%3 =").arg(QLatin1String(keys[i])).arg(m).arg(s);
                EXPECT_TRUE(files[i].contains(object)) << object.toStdString();
            }
    }
    EXPECT_TRUE(Include("medal_g.inc").contains(QStringLiteral("#macro HangingMedal(")));
}

TEST(DecorationData, MedalPlacesAgreeWithThePreview) {
    // (key, medal, worn, slot), the ribbon and medal places of the designer and its medal z shift.
    struct Case {
        const char* key;
        int worn, slot;
        Vec3 ribbon;
        float a1, a2, a3;
        Vec3 body;
        float b1, b2, b3;
    };
    const Case cases[] = {
        // Only the crescent: raised by 1.3 from the table's 115.237.
        {"pc",
         1,
         1,
         {51.211, -141.995, 150.247},
         -6.909f,
         1.128f,
         7.168f,
         {50.5, -144.393, 116.537},
         -0.909f,
         1.128f,
         5.168f},
        // All five: the crescent in the lower row keeps the table's height.
        {"pc",
         5,
         4,
         {39.381, -143.823, 125.443},
         -0.989f,
         0.145f,
         8.329f,
         {39.268, -143.596, 91.442},
         0.011f,
         0.145f,
         1.619f},
        // A star hangs 0.5 lower.
        {"bs",
         3,
         2,
         {51.211, -141.995, 150.247},
         -6.909f,
         1.128f,
         7.168f,
         {50.5, -144.393, 114.737},
         -0.909f,
         1.128f,
         5.168f},
        {"ism",
         3,
         3,
         {74.576, -137.43, 150.248},
         -6.843f,
         1.476f,
         12.116f,
         {73.5, -139.6, 116.4},
         -0.843f,
         1.476f,
         12.116f},
        {"gs",
         4,
         1,
         {15.913, -146.746, 150.253},
         -6.941f,
         0.91f,
         7.429f,
         {15.5, -148.8, 114.6},
         -0.941f,
         0.91f,
         -4.308f},
    };
    for (const Case& c : cases) {
        const QString text = Include((std::string(c.key) + "_g.inc").c_str());
        const int at = text.indexOf(
            QStringLiteral("#declare P_%1_%2_%3 =").arg(QLatin1String(c.key)).arg(c.worn).arg(c.slot));
        ASSERT_GE(at, 0) << c.key;
        scene3d::SceneObject ribbon, body;
        Place(ribbon, c.ribbon, {{'p', -c.a1}, {'t', c.a2}, {'r', c.a3}});
        Place(body, c.body, {{'p', -c.b1}, {'t', c.b2}, {'r', c.b3}});
        const std::string what =
            std::string(c.key) + " " + std::to_string(c.worn) + "/" + std::to_string(c.slot);
        ExpectSamePlace(MatrixAfter(text, at, 0), ribbon, what + " ribbon");
        ExpectSamePlace(MatrixAfter(text, at, 1), body, what + " medal");
    }
}

TEST(DecorationData, OrdersAndStarsStandWhereThePreviewPutsThem) {
    // Both neck orders: roll, turn, pitch set in this order.
    const QString both = Include("ic_goe_g.inc");
    scene3d::SceneObject ic, goe;
    Place(ic, {-7.635, -101.603, 278.866}, {{'r', -9.83f}, {'t', 3.914f}, {'p', -58.301f}});
    Place(goe, {7.397, -95.802, 279.835}, {{'r', 8.73f}, {'t', -6.614f}, {'p', -51.347f}});
    const int icAt = both.indexOf(QStringLiteral("object { IC_ORDER_0 }"));
    const int goeAt = both.indexOf(QStringLiteral("object { GOE_ORDER_0 }"));
    ASSERT_TRUE(icAt >= 0 && goeAt >= 0);
    ExpectSamePlace(MatrixAfter(both, icAt, 0), ic, "IC beside GOE");
    ExpectSamePlace(MatrixAfter(both, goeAt, 0), goe, "GOE beside IC");
    // The Medal of Honor, turned once relative to its start: pitch, roll, turn.
    const QString moh = Include("moh_g.inc");
    scene3d::SceneObject star;
    star.setPosition(-151.914f, -94.575f, 189.906f);
    star.pitch(-88.6f);
    star.roll(-0.322f);
    star.turn(21.705f);
    const int starAt = moh.indexOf(QStringLiteral("object { MOH_STAR_0 }"));
    ASSERT_GE(starAt, 0);
    ExpectSamePlace(MatrixAfter(moh, starAt, 0), star, "MoH");
}

#ifdef KAV2_POVRAY
TEST(DecorationData, EveryIncludeRendersWithTheDecorationsInView) {
    // All decorations at once in front of a dark wall, seen from the front at the chest.
    const QString scene = QStringLiteral(R"(#version 3.7;
global_settings { assumed_gamma 1.0 }
#declare MabGS = 3; #declare MabSS = 6; #declare MabBS = 0; #declare MabPC = 11; #declare MabISM = 1;
camera { location <-20, -900, 150> right -x*image_width/image_height look_at <-20, 0, 150> angle 30 sky z }
light_source { <-300, -1500, 800> color rgb 1.2 }
background { rgb 0 }
#include "ribbons_g.inc"
#include "saber1_g.inc"
#include "moh_g.inc"
#include "oor_g.inc"
#include "ic_goe_g.inc"
#include "medal_g.inc"
#include "gs_g.inc"
#include "ss_g.inc"
#include "bs_g.inc"
#include "pc_g.inc"
#include "ism_g.inc"
object { saber1_left }
object { dagger_right }
object { P_gs_5_1 } object { P_ss_5_2 } object { P_bs_5_3 } object { P_pc_5_4 } object { P_ism_5_5 }
object { P_r0 texture { T_r_moi_bc } } object { P_r25 texture { T_r_ov_12e } }
)");
    QString log;
    const QImage picture = Render(scene, 120, 160, &log);
    ASSERT_FALSE(picture.isNull()) << log.right(800).toStdString();
    // Every include parses without a warning (a one-object union is one).
    EXPECT_FALSE(log.contains(QStringLiteral("Warning:"))) << log.toStdString();
    // Something lit at the medals (right of the middle, the wearer's left) and at the stars.
    auto lit = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += qGray(picture.pixel(x, y)) > 40;
        return n;
    };
    EXPECT_GT(lit(60, 60, 110, 110), 50) << "medals";
    EXPECT_GT(lit(0, 40, 40, 110), 50) << "stars";
}

TEST(DecorationData, EachNeckIncludeAndTheOtherSaberRenderOnTheirOwn) {
    // The neck includes stand alone (only one of them is ever included), with the dagger of the
    // Grand Order wherever the order is worn.
    const std::pair<const char*, const char*> cases[] = {
        {"ic_g.inc", "object { saber2_right }"},
        {"goe_g.inc", "object { saber2_left } object { dagger_right }"},
        {"ic_goe_g.inc", "object { dagger_left }"},
    };
    for (const auto& [neck, objects] : cases) {
        const QString scene =
            QStringLiteral("#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n"
                           "camera { location <0, -600, 280> right -x sky z look_at <0, 0, 280> angle 20 }\n"
                           "light_source { <-300, -1500, 800> color rgb 1 }\n"
                           "#include \"saber2_g.inc\"\n#include \"%1\"\n%2\n")
                .arg(QLatin1String(neck), QLatin1String(objects));
        QString log;
        const QImage picture = Render(scene, 40, 40, &log);
        ASSERT_FALSE(picture.isNull()) << neck << ": " << log.right(800).toStdString();
        // The order hangs in the middle of the view.
        int lit = 0;
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 30; ++x)
                lit += qGray(picture.pixel(x, y)) > 30;
        EXPECT_GT(lit, 10) << neck;
    }
}
#endif

namespace {

// Where a point appears from the designers' default camera: across and up on the picture, as
// tangents of the angle from the line of sight.
struct DefaultView {
    Vec3 eye{-260.8, -1331.1, 209}, ahead, right, up;
    DefaultView() {
        ahead = (Vec3{0, -12.8, 2.8} - eye).normalized();
        right = Cross(ahead, {0, 0, 1}).normalized();
        up = Cross(right, ahead);
    }
    std::pair<double, double> at(const Vec3& p) const {
        const Vec3 q = p - eye;
        return {Dot(q, right) / Dot(q, ahead), Dot(q, up) / Dot(q, ahead)};
    }
};

// The box a set of points covers on the picture.
struct ViewBox {
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    void add(const std::pair<double, double>& p) {
        left = std::min(left, p.first);
        right = std::max(right, p.first);
        bottom = std::min(bottom, p.second);
        top = std::max(top, p.second);
    }
    bool overlaps(const ViewBox& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

} // namespace

TEST(DecorationData, SaberAndDaggerHangFromTheBeltClearOfTheArms) {
    const DefaultView view;
    const Model uniform = dress::BuildDressUniform();
    const Mesh* sleeves = nullptr;
    for (const MeshObject& object : uniform.objects)
        if (object.name == "d2_sleeves")
            sleeves = &object.mesh;
    ASSERT_TRUE(sleeves);
    struct Piece {
        const char* name;
        Model model;
        bool left;
    };
    const Piece pieces[] = {
        {"saber 1 left", decoration::BuildSaber(1, true), true},
        {"saber 1 right", decoration::BuildSaber(1, false), false},
        {"saber 2 left", decoration::BuildSaber(2, true), true},
        {"saber 2 right", decoration::BuildSaber(2, false), false},
        {"dagger left", decoration::BuildDagger(true), true},
        {"dagger right", decoration::BuildDagger(false), false},
    };
    for (const Piece& piece : pieces) {
        // The forearm and cuff on the piece's side, as the default camera sees them.
        ViewBox forearm;
        for (const Vec3& p : sleeves->points)
            if (p.z < -60 && (p.x > 0) == piece.left)
                forearm.add(view.at(p));
        ViewBox seen;
        double top = -1e9, bottom = 1e9;
        for (const Vec3& p : piece.model.objects.at(0).mesh.points) {
            seen.add(view.at(p));
            top = std::max(top, p.z);
            bottom = std::min(bottom, p.z);
        }
        EXPECT_FALSE(seen.overlaps(forearm)) << piece.name;
        // It hangs from the belt (from z -108 to -66): its top at the belt, the rest below it.
        EXPECT_GT(top, -108) << piece.name;
        EXPECT_LT(top, -60) << piece.name;
        EXPECT_LT(bottom, -300) << piece.name;
    }
}

namespace {

// Whether the segment from `from` to `to` passes through a triangle of `mesh` (mapped by `map`).
bool Crosses(const Mesh& mesh, const Affine& map, const Vec3& from, const Vec3& to) {
    const Vec3 d = to - from;
    for (const Triangle& t : mesh.triangles) {
        const Vec3 a = map.point(mesh.points[t.a]), b = map.point(mesh.points[t.b]),
                   c = map.point(mesh.points[t.c]);
        const Vec3 e1 = b - a, e2 = c - a, p = Cross(d, e2);
        const double det = Dot(e1, p);
        if (std::abs(det) < 1e-12)
            continue;
        const Vec3 s = from - a;
        const double u = Dot(s, p) / det;
        if (u < 0 || u > 1)
            continue;
        const Vec3 q = Cross(s, e1);
        const double v = Dot(d, q) / det, along = Dot(e2, q) / det;
        if (v >= 0 && u + v <= 1 && along > 1e-6 && along < 1)
            return true;
    }
    return false;
}

// Share of the points of `seen` (mapped by `seenMap`) that stand in front of its own surface as
// the default camera looks and are hidden from it by any of `covers`.
double HiddenShare(const Mesh& seen, const Affine& seenMap,
                   const std::vector<std::pair<const Mesh*, Affine>>& covers) {
    const Vec3 eye{-260.8, -1331.1, 209};
    const std::vector<Vec3> normals = seen.normals();
    int front = 0, hidden = 0;
    for (size_t i = 0; i < seen.points.size(); ++i) {
        const Vec3 p = seenMap.point(seen.points[i]);
        const Vec3 n = seenMap.point(seen.points[i] + normals[i]) - p;
        if (Dot(n, eye - p) <= 0)
            continue; // a back or side face: not what the camera sees of it
        ++front;
        for (const auto& [cover, map] : covers)
            if (Crosses(*cover, map, p, eye)) {
                ++hidden;
                break;
            }
    }
    return front ? double(hidden) / front : 1.0;
}

} // namespace

// With five medals the lower row of two hangs between the upper three: the upper medals' bodies
// stand in front of the lower ribbons, and the lower ribbons' award devices show beside and below
// the upper medals, so that both rows read from the default camera.
TEST(DecorationData, BothRowsOfFiveMedalsShow) {
    using namespace decoration;
    const Model ribbon = BuildMedalRibbon(), devices = BuildMedalDevices();
    std::vector<std::pair<const Mesh*, Affine>> lowerRibbons, upperBodies;
    std::vector<Model> bodies;
    for (int medal = 0; medal < 5; ++medal)
        bodies.push_back(BuildHangingMedal(medal));
    for (int slot = 4; slot <= 5; ++slot)
        for (const MeshObject& o : ribbon.objects)
            lowerRibbons.emplace_back(&o.mesh, MedalRibbonPlacement(5, slot));
    for (int slot = 1; slot <= 3; ++slot)
        upperBodies.emplace_back(&bodies[slot - 1].objects.at(0).mesh, MedalBodyPlacement(slot - 1, 5, slot));
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_LT(HiddenShare(bodies[slot - 1].objects.at(0).mesh, MedalBodyPlacement(slot - 1, 5, slot),
                              lowerRibbons),
                  0.01)
            << "upper medal " << slot;
    // Up to four devices on a lower ribbon, each clear of the upper medals.
    for (int slot = 4; slot <= 5; ++slot)
        for (const MeshObject& device : devices.objects)
            EXPECT_LT(HiddenShare(device.mesh, MedalRibbonPlacement(5, slot), upperBodies), 0.05)
                << "lower ribbon " << slot << " device " << device.name;
}

// A neck order hangs from a ribbon that comes out from under the collar at the neck seam and
// shows over the chest down to the order: it lies on the cloth, over the top button rather than
// under its dome, and the default camera sees it.
TEST(DecorationData, NeckRibbonsShowFromTheCollarToTheOrder) {
    using namespace decoration;
    const dress::DressBody body;
    const Model uniform = dress::BuildDressUniform();
    std::vector<std::pair<const Mesh*, Affine>> uniformCovers;
    for (const MeshObject& o : uniform.objects)
        if (o.name == "d0_tunic" || o.name == "d1_collar" || o.name == "d5_button")
            uniformCovers.emplace_back(&o.mesh, Affine{});
    ASSERT_EQ(uniformCovers.size(), 3u);
    const Vec3 button = body.frontAt(0, dress::TopButtonHeight);
    struct Case {
        const char* name;
        Model neck;
        std::vector<std::pair<bool, bool>> orders; // (grand order, both worn)
    };
    const Case cases[] = {{"one neck", BuildOneNeck(), {{false, false}, {true, false}}},
                          {"both", BuildIcGoeNeck(), {{false, true}, {true, true}}}};
    for (const Case& c : cases) {
        const Mesh& cloth = c.neck.objects.at(0).mesh;
        double highest = -1e9;
        for (const Vec3& p : cloth.points) {
            highest = std::max(highest, p.z);
            // Down the front: in front of the cloth, and over the top button's dome where it
            // crosses it.
            if (p.z < body.neckPoint(0.75).z - 8) {
                const double clear = body.clearance(p);
                EXPECT_GT(clear, 0.3) << c.name << " at z " << p.z;
                if (std::hypot(p.x - button.x, p.z - button.z) < dress::ButtonRadius) {
                    EXPECT_GT(clear, dress::ButtonStandOff + 0.3) << c.name << " over the button";
                }
            }
        }
        // It starts at the neck seam, under the collar's foot.
        EXPECT_GT(highest, body.neckPoint(0.75).z - 12) << c.name;
        // The camera sees it.
        EXPECT_LT(HiddenShare(cloth, Affine{}, uniformCovers), 0.1) << c.name;
        // Each order hangs below the collar's foot, from the ribbon's lowest point.
        double lowest = 1e9;
        for (const Vec3& p : cloth.points)
            lowest = std::min(lowest, p.z);
        for (const auto& [grand, both] : c.orders) {
            const Model order = BuildNeckOrder(grand);
            const Affine place = NeckOrderPlacement(grand, both);
            double top = -1e9;
            for (const Vec3& p : order.objects.at(0).mesh.points)
                top = std::max(top, place.point(p).z);
            EXPECT_LT(top, body.neckPoint(0.75).z - 20) << c.name;
            EXPECT_NEAR(place.point(NeckOrderEye(grand)).z, lowest, 6) << c.name;
        }
    }
}
