// The dress preview shows the uniform in the colours of the ray-traced picture: for the cloth, the
// buttons and the medals' metals, the mean colour where the part shows in the preview is measured
// against the same place of a real POV-Ray render seen from the same camera. The place of a part
// is found by recolouring its material in the preview and seeing which pixels change.

#include "dress/DressDecorationsOnScreen.h"
#include "dress/DressRenderFixture.h"
#include "platform/scene3d/SceneViewer.h"
#include "support/PreviewPictures.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace {

struct Mean {
    double r = 0, g = 0, b = 0;
    int pixels = 0;
    double distance(const Mean& o) const { return std::hypot(r - o.r, g - o.g, b - o.b); }
};

std::ostream& operator<<(std::ostream& out, const Mean& m) {
    return out << "(" << std::lround(m.r) << ", " << std::lround(m.g) << ", " << std::lround(m.b) << ") over "
               << m.pixels << " pixels";
}

Mean MeanOver(const QImage& picture, const std::vector<bool>& mask) {
    Mean m;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (mask[size_t(y) * picture.width() + x]) {
                const QRgb p = picture.pixel(x, y);
                m.r += qRed(p);
                m.g += qGreen(p);
                m.b += qBlue(p);
                ++m.pixels;
            }
    if (m.pixels > 0) {
        m.r /= m.pixels;
        m.g /= m.pixels;
        m.b /= m.pixels;
    }
    return m;
}

// KAV2_TEST_PICTURES names a folder that gets the pictures for a look, side by side.
void KeepSideBySide(const QImage& preview, const QImage& render, const QString& name) {
    if (!qEnvironmentVariableIsSet("KAV2_TEST_PICTURES"))
        return;
    QImage both(preview.width() * 2, preview.height(), QImage::Format_RGB32);
    QPainter painter(&both);
    painter.drawImage(0, 0, preview);
    painter.drawImage(preview.width(), 0, render);
    painter.end();
    both.save(qEnvironmentVariable("KAV2_TEST_PICTURES") + u'/' + name);
}

class DressPreviewColours : public DressRenderFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(prepare(DesignerScreen::Display, 400, 9)); }
    QImage preview() {
        showAgain();
        WaitForOpenGL(*dress->GLSceneViewer);
        return PreviewPicture(*dress->GLSceneViewer);
    }
    // The pixels where the material `name` shows, deep inside the part.
    std::vector<bool> placeOf(const QString& name) {
        std::vector<bool> place = MaterialPlace(*dress->GLSceneViewer, dress->GLMatLib, name);
        EXPECT_FALSE(place.empty()) << name.toStdString();
        return place;
    }
};

} // namespace

TEST_F(DressPreviewColours, PreviewAndRenderShowThePartsInTheSameColours) {
    struct Member {
        const char* name;
        int position, rank;
        bool decorated;
    };
    const Member members[] = {
        {"flight_member", 0, 0, false}, {"commodore", 4, 9, true}, {"grand_admiral", 11, 15, true}};
    for (const Member& member : members) {
        SCOPED_TRACE(member.name);
        DressPlainMember(member.position, member.rank);
        if (member.decorated) {
            DressDecoratedMember(member.position, member.rank);
            for (const char* field : {"BS", "ISM", "OoR", "GOE"})
                Form1->setDecorationValue(field, 1);
        }
        const QImage shown = preview();
        if (!dress->GLSceneViewer->hasOpenGL())
            GTEST_SKIP() << "no OpenGL context";
        const std::pair<const char*, std::vector<bool>> parts[] = {
            {"cloth", placeOf(QStringLiteral("cloth"))},
            {"buttons", placeOf(QStringLiteral("metal"))},
            {"bronze", member.decorated ? placeOf(QStringLiteral("bronze")) : std::vector<bool>{}},
            {"gold", member.decorated ? placeOf(QStringLiteral("gold")) : std::vector<bool>{}},
        };
        const QImage rendered = render();
        ASSERT_EQ(rendered.size(), shown.size());
        KeepSideBySide(shown, rendered,
                       QStringLiteral("dress_colours_%1.png").arg(QLatin1String(member.name)));
        std::optional<Mean> bronzeShown, bronzeRendered, goldRendered;
        for (const auto& [part, mask] : parts) {
            if (mask.empty())
                continue;
            const Mean a = MeanOver(shown, mask), b = MeanOver(rendered, mask);
            std::cout << member.name << " " << part << ": preview " << a << ", render " << b << "\n";
            ASSERT_GT(a.pixels, 8) << part;
            EXPECT_LT(a.distance(b), 40) << part << ": preview " << a << ", render " << b;
            if (std::string(part) == "bronze") {
                bronzeShown = a;
                bronzeRendered = b;
            } else if (std::string(part) == "gold") {
                goldRendered = b;
            }
        }
        // The preview's bronze is the render's bronze, not its gold.
        if (bronzeShown && goldRendered) {
            EXPECT_LT(bronzeShown->distance(*bronzeRendered), bronzeShown->distance(*goldRendered));
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}
