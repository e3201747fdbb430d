// The pilot helmet's generated data: the mesh the helmet designer relies on (materials in their
// order, texture coordinates), its pictures, and the scene template with its geometry.
#include "HelmetSamplePictures.h"
#include "PovRender.h"
#include "datagen/helmet/HelmetModel.h"
#include "datagen/helmet/HelmetPictures.h"
#include "datagen/helmet/HelmetScene.h"
#include "designer/MeshScrambler.h"
#include "designer/SceneFileFrame.h"
#include "designer/ScrambledMesh.h"
#include "platform/GifWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

using namespace geometry;

namespace {

QString DataPath(const QString& name) {
    return BuiltProgramDir() + QStringLiteral("data/") + name;
}

QString ReadText(const QString& name) {
    return ReadAll(DataPath(name));
}

QImage ReadGifPicture(const QString& name) {
    QImage picture;
    picture.load(DataPath(name), "GIF");
    return picture.convertToFormat(QImage::Format_RGB32);
}

// The helmet mesh as the designer loads it.
struct LoadedHelmet {
    scene3d::MaterialLibrary library;
    scene3d::FreeForm mesh;
    LoadedHelmet() {
        mesh.setMaterialLibrary(&library);
        QFile file(DataPath(QStringLiteral("helmet.3dt")));
        if (file.open(QIODevice::ReadOnly))
            LoadMesh3dsBytes(mesh, UnscrambleMesh(file.readAll()), QStringLiteral("helmet"));
    }
    // The corners of every face of one material: position and texture coordinate.
    std::vector<std::pair<QVector3D, QVector2D>> corners(const char* material) const {
        std::vector<std::pair<QVector3D, QVector2D>> out;
        for (int i = 0; i < mesh.meshObjectCount(); ++i) {
            const scene3d::MeshObject* o = mesh.meshObject(i);
            for (const scene3d::FaceGroup& g : o->faceGroups)
                if (g.materialName == QLatin1String(material))
                    for (std::uint32_t v : g.indices)
                        out.emplace_back(o->vertices[v],
                                         o->texCoords.empty() ? QVector2D(-1, -1) : o->texCoords[v]);
        }
        return out;
    }
};

// How a texture coordinate follows a direction in the scene over a set of corners.
double Correlation(const std::vector<std::pair<QVector3D, QVector2D>>& corners, const QVector3D& direction,
                   int axis) {
    double sa = 0, sb = 0, n = 0;
    for (const auto& [p, uv] : corners) {
        sa += QVector3D::dotProduct(p, direction);
        sb += uv[axis];
        ++n;
    }
    double cov = 0, va = 0, vb = 0;
    for (const auto& [p, uv] : corners) {
        const double a = QVector3D::dotProduct(p, direction) - sa / n, b = uv[axis] - sb / n;
        cov += a * b;
        va += a * a;
        vb += b * b;
    }
    return cov / std::sqrt(va * vb);
}

} // namespace

TEST(HelmetData, MeshHoldsTheEightMaterialsInTheDesignersOrder) {
    const LoadedHelmet helmet;
    // The eight the designer takes by their place, then the visor's own.
    ASSERT_EQ(helmet.library.count(), 9);
    const char* expected[] = {"a_base",  "b_lining",  "c_logo1",   "d_shell", "e_logo2",
                              "f_gloss", "g_nametag", "h_stripes", "i_visor"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(helmet.library.material(i)->name(), QLatin1String(expected[i])) << i;
        EXPECT_FALSE(helmet.corners(expected[i]).empty()) << expected[i] << " has no faces";
    }
}

TEST(HelmetData, ShellMapsTheSquareSeenFromAboveWithTheFrontAtItsTop) {
    const LoadedHelmet helmet;
    const auto shell = helmet.corners("d_shell");
    ASSERT_FALSE(shell.empty());
    // Every corner lies in the square (pixels 300..680 x 170..550 of the 1024 x 720 texture).
    const auto pixel = [](const QVector2D& uv) {
        return QPointF(uv.x() * helmet::TextureWidth, (1 - uv.y()) * helmet::TextureHeight);
    };
    const QRectF square(300, 170, 380, 380);
    QVector3D crown(0, 0, -1e9);
    QVector2D crownUv;
    for (const auto& [p, uv] : shell) {
        EXPECT_TRUE(square.adjusted(-0.01, -0.01, 0.01, 0.01).contains(pixel(uv)))
            << p.x() << "," << p.y() << "," << p.z();
        if (p.z() > crown.z()) {
            crown = p;
            crownUv = uv;
        }
    }
    // The crown at the square's centre; the front (-y) towards the picture's top (v up), the
    // wearer's left (+x) towards its left.
    EXPECT_NEAR(pixel(crownUv).x(), 490, 6);
    EXPECT_NEAR(pixel(crownUv).y(), 360, 6);
    EXPECT_GT(Correlation(shell, {0, -1, 0}, 1), 0.8);
    EXPECT_GT(Correlation(shell, {-1, 0, 0}, 0), 0.8);
}

TEST(HelmetData, DecalsShowTheirPicturesTheRightWayUp) {
    const LoadedHelmet helmet;
    QVector3D min, max;
    ASSERT_TRUE(helmet.mesh.boundingBox(min, max));
    struct Case {
        const char* material;
        QVector3D right, up; // where the picture's right and top lie on the helmet
        QVector3D outward;   // the side of the helmet the decal sits on
    };
    const Case cases[] = {
        {"c_logo1", {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},     // left side, seen from the left
        {"e_logo2", {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},   // right side, seen from the right
        {"g_nametag", {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  // the back, seen from behind
        {"h_stripes", {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, // over the top, its top towards the front
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material);
        const auto corners = helmet.corners(c.material);
        ASSERT_FALSE(corners.empty());
        float minU = 1, maxU = 0, minV = 1, maxV = 0;
        QVector3D centre;
        for (const auto& [p, uv] : corners) {
            minU = std::min(minU, uv.x());
            maxU = std::max(maxU, uv.x());
            minV = std::min(minV, uv.y());
            maxV = std::max(maxV, uv.y());
            centre += p / corners.size();
        }
        // The whole picture, once.
        EXPECT_NEAR(minU, 0, 1e-4);
        EXPECT_NEAR(maxU, 1, 1e-4);
        EXPECT_NEAR(minV, 0, 1e-4);
        EXPECT_NEAR(maxV, 1, 1e-4);
        EXPECT_GT(Correlation(corners, c.right, 0), 0.9);
        EXPECT_GT(Correlation(corners, c.up, 1), 0.9);
        const QVector3D fromCentre = centre - (min + max) / 2;
        EXPECT_GT(QVector3D::dotProduct(fromCentre.normalized(), c.outward), 0.5);
    }
}

TEST(HelmetData, DefaultViewSeesLogoOneWhole) {
    // The default camera stands to the front and the wearer's left, above the helmet: logo 1
    // faces it well enough to be read, and nothing of the helmet stands out over it.
    const LoadedHelmet helmet;
    QVector3D min, max;
    ASSERT_TRUE(helmet.mesh.boundingBox(min, max));
    const QVector3D camera(21.70f, -65.19f, 31.46f);
    const auto corners = helmet.corners("c_logo1");
    ASSERT_GE(corners.size(), 3u);
    QVector3D centre, normal;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const QVector3D a = corners[i].first, b = corners[i + 1].first, c = corners[i + 2].first;
        normal += QVector3D::crossProduct(b - a, c - a);
        centre += (a + b + c) / 3;
    }
    centre /= static_cast<float>(corners.size() / 3);
    normal.normalize();
    if (QVector3D::dotProduct(normal, centre - (min + max) / 2) < 0)
        normal = -normal;
    const double facing = QVector3D::dotProduct(normal, (camera - centre).normalized());
    EXPECT_GT(facing, std::cos(70 * 3.14159265 / 180)) << facing; // it stood at 74 degrees, nearly edge-on
    // The visor housing and the ear cups lie below the decal, not across it.
    float lowest = 1e9f;
    for (const auto& [p, uv] : corners)
        lowest = std::min(lowest, p.z());
    for (const auto& [p, uv] : helmet.corners("a_base")) {
        const bool beside = std::abs(p.x() - centre.x()) < 2.5f && std::abs(p.y() - centre.y()) < 2.5f;
        EXPECT_FALSE(beside && p.z() > lowest + 0.5f) << p.x() << " " << p.y() << " " << p.z();
    }
}

TEST(HelmetData, EarCupsAreOvalsBelowTheDecalsAndTheVisorHousingEndsRounded) {
    const LoadedHelmet helmet;
    QVector3D min, max;
    ASSERT_TRUE(helmet.mesh.boundingBox(min, max));
    const QVector3D centre = (min + max) / 2;
    // The main-colour parts: the housing over the brow, the ear cups on the sides.
    std::vector<QVector3D> housing, cups[2];
    for (const auto& [p, uv] : helmet.corners("a_base")) {
        const double phi = std::atan2(p.x() - centre.x(), centre.y() - p.y()) * 180 / 3.14159265;
        if (std::abs(phi) < 75)
            housing.push_back(p);
        else
            cups[phi > 0 ? 0 : 1].push_back(p);
    }
    ASSERT_FALSE(housing.empty());
    const char* decals[] = {"c_logo1", "e_logo2"}; // the wearer's left (+x) and right
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(decals[side]);
        ASSERT_FALSE(cups[side].empty());
        float decalBottom = 1e9f;
        for (const auto& [p, uv] : helmet.corners(decals[side]))
            decalBottom = std::min(decalBottom, p.z());
        float low = 1e9f, high = -1e9f, front = 1e9f, back = -1e9f;
        for (const QVector3D& p : cups[side]) {
            low = std::min(low, p.z());
            high = std::max(high, p.z());
            front = std::min(front, p.y());
            back = std::max(back, p.y());
        }
        // Wholly below the decal, with room between them, and clear of the floor.
        EXPECT_LT(high, decalBottom - 1.0f);
        EXPECT_GT(low, min.z() + 1.0f);
        // Taller than wide, and oval: near its top and bottom it is narrow, where a square bump
        // keeps its whole width.
        EXPECT_GT(high - low, back - front);
        for (const float level : {high, low}) {
            float narrowFront = 1e9f, narrowBack = -1e9f;
            for (const QVector3D& p : cups[side])
                if (std::abs(p.z() - level) < 0.05f * (high - low)) {
                    narrowFront = std::min(narrowFront, p.y());
                    narrowBack = std::max(narrowBack, p.y());
                }
            EXPECT_LT(narrowBack - narrowFront, 0.45f * (back - front)) << "at z " << level;
        }
    }
    // The housing closes in a rounded end on both sides: its height (in degrees down from the
    // crown) within a degree of an end is a small part of its height in the middle, where a
    // cut-off end keeps it whole.
    const auto angle = [&](const QVector3D& p) {
        return std::atan2(p.x() - centre.x(), centre.y() - p.y()) * 180 / 3.14159265;
    };
    double leftEnd = 0, rightEnd = 0;
    for (const QVector3D& p : housing) {
        leftEnd = std::max(leftEnd, angle(p));
        rightEnd = std::min(rightEnd, angle(p));
    }
    const auto heightBetween = [&](double from, double to) {
        double low = 1e9, high = -1e9;
        for (const QVector3D& p : housing)
            if (angle(p) >= from && angle(p) <= to) {
                const QVector3D d = p - centre;
                const double down = std::atan2(std::hypot(d.x(), d.y()), d.z()) * 180 / 3.14159265;
                low = std::min(low, down);
                high = std::max(high, down);
            }
        return high - low;
    };
    const double middle = heightBetween(-2, 2);
    ASSERT_GT(middle, 10);
    EXPECT_LT(heightBetween(leftEnd - 1, leftEnd), 0.6 * middle);
    EXPECT_LT(heightBetween(rightEnd, rightEnd + 1), 0.6 * middle);
}

TEST(HelmetData, HelmetRestsOnTheFloorNearTheLookAtPoint) {
    const LoadedHelmet helmet;
    QVector3D min, max;
    ASSERT_TRUE(helmet.mesh.boundingBox(min, max));
    EXPECT_GT(min.z(), -0.1);
    EXPECT_LT(min.z(), 0.2);
    EXPECT_NEAR((min.x() + max.x()) / 2, helmet::CentreX, 1.0);
    EXPECT_NEAR((min.y() + max.y()) / 2, helmet::CentreY, 1.5);
    // A helmet's size in centimetres, filling the preview from the default camera.
    EXPECT_GT(max.z() - min.z(), 16);
    EXPECT_LT(max.z() - min.z(), 22);
    EXPECT_GT(max.y() - min.y(), 19);
    EXPECT_LT(max.y() - min.y(), 26);
}

TEST(HelmetData, TexturePicturesFitThePaintedSquare) {
    const QImage shading = ReadGifPicture(QStringLiteral("helmet/helmtex_b.gif"));
    EXPECT_EQ(shading.size(), QSize(380, 380));
    const QImage texture = ReadGifPicture(QStringLiteral("helmet/helmtex_m.gif"));
    ASSERT_EQ(texture.size(), QSize(helmet::TextureWidth, helmet::TextureHeight));
    // Outside the square the picture is one colour, so that a flood fill from (1, 1) takes it all.
    const QRect square(300, 170, 380, 380);
    const QRgb background = texture.pixel(1, 1);
    int others = 0;
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            if (!square.contains(x, y) && texture.pixel(x, y) != background)
                ++others;
    EXPECT_EQ(others, 0);
    // The shading darkens the shell's lower edge (the square's rim) and leaves parts of it alone.
    EXPECT_GT(qRed(shading.pixel(190, 375)), 20);
    QSet<int> levels;
    for (int y = 0; y < 380; ++y)
        for (int x = 0; x < 380; ++x)
            levels.insert(qRed(shading.pixel(x, y)));
    EXPECT_TRUE(levels.contains(0));
    EXPECT_GT(levels.size(), 30);
}

TEST(HelmetData, EveryPositionAndRankHasItsOwnStripePicture) {
    QSet<QByteArray> seen;
    const char* prefixes[] = {"FM", "FL", "CMDR", "WC"};
    for (int p = 0; p < 4; ++p)
        for (const char* rank : {"SL", "LT", "LCM", "CM", "CPT", "MAJ", "LC", "COL", "GN"}) {
            const QString name = QStringLiteral("helmet stripes/%1_%2.gif")
                                     .arg(QLatin1String(prefixes[p]), QLatin1String(rank));
            SCOPED_TRACE(name.toStdString());
            const QImage picture = ReadGifPicture(name);
            ASSERT_EQ(picture.size(), QSize(helmet::StripeWidth, helmet::StripeHeight));
            EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
            // Across the long stripes, one stripe more for each step of position.
            int stripes = 0;
            for (int x = 1; x < picture.width(); ++x)
                stripes += qGray(picture.pixel(x, 300)) > 128 && qGray(picture.pixel(x - 1, 300)) <= 128;
            EXPECT_EQ(stripes, p + 1);
            // The rank at the back is an insignia, not lettering: it reads the same mirrored, and
            // it is there.
            int marked = 0, unlike = 0;
            for (int y = 490; y < picture.height(); ++y)
                for (int x = 0; x < picture.width() / 2; ++x) {
                    const bool left = qGray(picture.pixel(x, y)) > 128;
                    marked += left;
                    unlike += left != (qGray(picture.pixel(picture.width() - 1 - x, y)) > 128);
                }
            EXPECT_GT(marked, 600);
            EXPECT_LT(unlike, marked / 50);
            // No two pictures alike.
            const QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
            EXPECT_FALSE(seen.contains(bytes));
            seen.insert(bytes);
        }
    const QImage nil = ReadGifPicture(QStringLiteral("helmet stripes/NIL.gif"));
    ASSERT_FALSE(nil.isNull());
    for (int y = 0; y < nil.height(); y += 7)
        for (int x = 0; x < nil.width(); x += 7)
            ASSERT_EQ(nil.pixel(x, y), qRgb(0, 0, 0));
    // The corps' logo: light marks on a black ground.
    const QImage logo = ReadGifPicture(QStringLiteral("misc/implogo.gif"));
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_GT(qGray(logo.pixel(logo.width() / 2, 14)), 200); // the ring
    EXPECT_GT(qGray(logo.pixel(logo.width() / 2, 60)), 200); // the arrowhead
    // A helmet profile without decorations names data/implogo.gif.
    EXPECT_EQ(ReadGifPicture(QStringLiteral("implogo.gif")), logo);
}

TEST(HelmetData, TemplateUsesEveryMarkerAndTheDesignersFiles) {
    const QString text = ReadText(QStringLiteral("helmet.tpt"));
    ASSERT_FALSE(text.isEmpty());
    for (const char* marker : helmet::HelmetMarkers)
        EXPECT_TRUE(text.contains(QLatin1String(marker))) << marker;
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        EXPECT_LE(line.size(), 79) << line.toStdString();
    for (const char* needed :
         {"#declare P_plane", "#declare P_backdrop", "object { &HOMOGENOUS& }", "\"helmet/helmtex.bmp\"",
          "\"helmet/nametag.gif\"", "\"helmet stripes/&POSRANKFILE&.gif\"", "image_map { &LOGO1STENCIL&",
          "image_map { &LOGO2STENCIL&", "#include \"helmet_g.inc\""})
        EXPECT_TRUE(text.contains(QLatin1String(needed))) << needed;
    // The geometry names a texture the template declares for every material it uses.
    const QString geometry = ReadText(QStringLiteral("helmet_g.inc"));
    ASSERT_TRUE(geometry.contains(QStringLiteral("#declare Helmet = union")));
    for (const char* name : helmet::MaterialNames)
        EXPECT_TRUE(text.contains(QStringLiteral("#declare T_Helm_%1 =").arg(QLatin1String(name)))) << name;
    // The visor: see-through (a filter in its pigment), glossy and mirroring.
    const qsizetype visor = text.indexOf(QStringLiteral("#declare T_Helm_i_visor ="));
    ASSERT_GE(visor, 0);
    const QString visorTexture = text.mid(visor, text.indexOf(QStringLiteral("\r\n}"), visor) - visor);
    for (const char* needed : {"srgbf", "specular 1", "reflection"})
        EXPECT_TRUE(visorTexture.contains(QLatin1String(needed))) << needed;
    EXPECT_TRUE(geometry.contains(QStringLiteral("uv_vectors")));
}

#ifdef KAV2_POVRAY
namespace {

// What the helmet designer would put in place of the markers, in their order.
QStringList SampleValues(const QString& helmColour, const QString& homogenous) {
    return {QStringLiteral("CMDR_CPT"),
            helmColour,
            QStringLiteral("0.9, 0.86, 0.7"),
            QStringLiteral("0.270, 0.309, 0.439"),
            QStringLiteral("1, 1, 1"),
            QStringLiteral("0.3"),
            QStringLiteral("0.5"),
            QStringLiteral("0.01"),
            QStringLiteral("0.1"),
            QStringLiteral("21.70, -65.19, 31.46"),
            QStringLiteral("-5.68, -4.45, 10.52"),
            QStringLiteral("22.44, -50.89, 52.82"),
            QStringLiteral("gif \"./misc/implogo.gif\""),
            QStringLiteral("color rgb <0.9, 0.86, 0.7>"),
            QStringLiteral("gif \"./misc/patch_mask.gif\""),
            QStringLiteral("image_map { png \"./misc/patch.png\" interpolate 2 }"),
            QString(),
            homogenous};
}

// Writes helmet.pov into a copy of the data folder with the pictures the designer saves beside
// it: the texture painted with the main colour, a nametag and a squadron patch with its mask.
void PrepareHelmetScene(const QString& folder, const QColor& main, const QStringList& values) {
    CopyFolder(BuiltProgramDir() + QStringLiteral("data"), folder);
    PaintedHelmetTexture(folder, main).save(folder + QStringLiteral("/helmet/helmtex.bmp"), "BMP");
    SaveGif(SampleNametag(QStringLiteral("DV VK"))
                .convertToFormat(QImage::Format_Mono, {qRgb(0, 0, 0), qRgb(255, 255, 255)}),
            folder + QStringLiteral("/helmet/nametag.gif"));

    QImage patch(200, 200, QImage::Format_ARGB32);
    patch.fill(Qt::transparent);
    {
        QPainter painter(&patch);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(30, 80, 200));
        painter.setPen(QPen(QColor(240, 200, 40), 12));
        painter.drawEllipse(QRectF(10, 10, 180, 180));
    }
    patch.save(folder + QStringLiteral("/misc/patch.png"), "PNG");
    MakeLogoMask(folder + QStringLiteral("/misc/patch.png"));

    QString scene = ReadAll(folder + QStringLiteral("/helmet.tpt"));
    QStringList lines = scene.split(QStringLiteral("\r\n"));
    for (QString& line : lines)
        if (line.contains(u'&'))
            for (size_t i = 0; i < helmet::HelmetMarkers.size(); ++i)
                line.replace(QLatin1String(helmet::HelmetMarkers[i]), values[static_cast<int>(i)],
                             Qt::CaseInsensitive);
    WriteAll(folder + QStringLiteral("/helmet.pov"), lines.join(QStringLiteral("\r\n")).toUtf8());
}

} // namespace

TEST(HelmetData, FilledTemplateRendersTheHelmetInItsMainColour) {
    for (const char* homogenous : {"P_plane", "P_backdrop"}) {
        SCOPED_TRACE(homogenous);
        QTemporaryDir dir;
        // Set to look at the scene at full size afterwards (render helmet.pov in that folder).
        if (qEnvironmentVariableIsSet("KAV2_KEEP_HELMET_SCENE")) {
            dir.setAutoRemove(false);
            std::printf("helmet scene in %s\n", qPrintable(dir.path()));
        }
        const QColor red(200, 20, 20);
        PrepareHelmetScene(dir.path(), red, SampleValues(QStringLiteral("0.784, 0.078, 0.078"), homogenous));
        QString log;
        const int width = 140, height = 120;
        const QImage picture =
            RenderSceneIn(dir.path(), QStringLiteral("helmet.pov"), width, height, &log, 9);
        ASSERT_FALSE(picture.isNull()) << log.right(800).toStdString();
        // The shell, round the middle of the picture, shows the main colour.
        int reddish = 0;
        for (int y = height / 3; y < 2 * height / 3; ++y)
            for (int x = width / 3; x < 2 * width / 3; ++x) {
                const QRgb p = picture.pixel(x, y);
                reddish += qRed(p) > 2 * qGreen(p) + 20 && qRed(p) > 2 * qBlue(p) + 20;
            }
        EXPECT_GT(reddish, width * height / 9 / 3);
        // The corners show the floor or the backdrop in the background colour: bluish, not red.
        const QRgb corner = picture.pixel(2, 2);
        EXPECT_GT(qBlue(corner), qRed(corner));
    }
}
#endif
