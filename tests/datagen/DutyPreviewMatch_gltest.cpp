// The duty preview (OpenGL) and the ray-traced scene, seen from the same default camera, show the
// uniform in the same place: neither mirrored nor differently framed.
#include "duty/FormDuty.h"
#include "platform/scene3d/SceneViewer.h"
#include "shell/Form1.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#ifdef KAV2_POVRAY

namespace {

// Pixels brighter than the black background.
std::vector<bool> Silhouette(const QImage& image) {
    std::vector<bool> mask;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            mask.push_back(qGray(rgb.pixel(x, y)) > 6);
    return mask;
}

double LeftRightBalance(const std::vector<bool>& mask, int width) {
    double left = 0, right = 0;
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i])
            (static_cast<int>(i % width) < width / 2 ? left : right) += 1;
    return (right - left) / (right + left);
}

} // namespace

TEST(DutyPreviewMatch, PreviewAndRenderShowTheSameUniform) {
    Form1 = new TForm1;
    FormDuty = new TFormDuty;
    FormDuty->FormCreate();
    FormDuty->show();
    FormDuty->Button_ResetCamClick();
    const QImage preview = FormDuty->GLSceneViewer->renderToImage();
    if (preview.isNull())
        GTEST_SKIP() << "no OpenGL";
    ASSERT_EQ(preview.size(), QSize(400, 533));

    // The template with the default camera and light, shadowless, no insignia or cylinders.
    QTemporaryDir dir;
    ASSERT_TRUE(CopyFolder(BuiltProgramDir() + QStringLiteral("data"), dir.path()));
    QFile tpt(dir.filePath(QStringLiteral("duty.tpt")));
    ASSERT_TRUE(tpt.open(QIODevice::ReadOnly));
    QString scene = QString::fromUtf8(tpt.readAll());
    const std::pair<const char*, const char*> values[] = {{"&BGCOLOUR&", "0, 0, 0"},
                                                          {"&SPOTLIGHTCOLOUR&", "1, 1, 1"},
                                                          {"&ENVLIGHTCOLOUR&", "0.5, 0.5, 0.5"},
                                                          {"&CAMERA&", "-260.8, -1331.1, 209"},
                                                          {"&TARGET&", "0, -12.8, 2.8"},
                                                          {"&LIGHT&", "1518.5, -647.4, 1750.1"},
                                                          {"&SHADOWLESS&", "shadowless"},
                                                          {"&CLOTH&", "4"},
                                                          {"&RANKROTATE&", "-20.74,1.325,9.085"},
                                                          {"&RANKTRANSLATE&", "69.846,-125.146,223.304"},
                                                          {"&RANK&", "SL"},
                                                          {"&POSITION&", ""}};
    for (const auto& [marker, value] : values)
        scene.replace(QLatin1String(marker), QLatin1String(value), Qt::CaseInsensitive);
    QFile pov(dir.filePath(QStringLiteral("duty.pov")));
    ASSERT_TRUE(pov.open(QIODevice::WriteOnly));
    pov.write(scene.toUtf8());
    pov.close();
    QProcess povray;
    povray.setWorkingDirectory(dir.path());
    povray.start(QStringLiteral(KAV2_POVRAY),
                 {QStringLiteral("+Iduty.pov"), QStringLiteral("+Oduty.png"), QStringLiteral("+W400"),
                  QStringLiteral("+H533"), QStringLiteral("-D"), QStringLiteral("+Q2"),
                  QStringLiteral("-A")});
    ASSERT_TRUE(povray.waitForFinished(120000));
    const QImage render(dir.filePath(QStringLiteral("duty.png")));
    ASSERT_FALSE(render.isNull()) << povray.readAllStandardError().right(400).toStdString();

    // KAV2_TEST_PICTURES names a folder that gets both pictures for a look.
    if (qEnvironmentVariableIsSet("KAV2_TEST_PICTURES")) {
        preview.save(qEnvironmentVariable("KAV2_TEST_PICTURES") + QStringLiteral("/duty_preview.png"));
        render.save(qEnvironmentVariable("KAV2_TEST_PICTURES") + QStringLiteral("/duty_render.png"));
    }
    const std::vector<bool> a = Silhouette(preview), b = Silhouette(render);
    double both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    EXPECT_GT(both / either, 0.93);
    EXPECT_NEAR(LeftRightBalance(a, 400), LeftRightBalance(b, 400), 0.03);
    delete FormDuty;
    FormDuty = nullptr;
    delete Form1;
    Form1 = nullptr;
}

#endif
