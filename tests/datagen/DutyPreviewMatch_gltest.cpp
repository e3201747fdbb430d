// The duty preview (OpenGL) and the ray-traced scene, seen from the same default camera, show the
// uniform in the same place: neither mirrored nor differently framed.
#include "PovRender.h"
#include "duty/FormDuty.h"
#include "platform/scene3d/SceneViewer.h"
#include "support/DesignerWindowSuite.h"
#include "support/MainWindowForTest.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#ifdef KAV2_POVRAY

namespace {

// Pixels brighter than the black background.
std::vector<bool> Silhouette(const QImage& image) {
    // The mask is row-major, one entry per pixel, so masks of equal-sized images compare index by
    // index: the preview is asserted to be 400 x 533 and the render is requested at that size.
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
    // The result lies in -1..1: 300 pixels on the right and 100 on the left give (300 - 100) / 400
    // = 0.5. An empty mask gives 0/0, which is NaN.
    return (right - left) / (right + left);
}

} // namespace

TEST(DutyPreviewMatch, PreviewAndRenderShowTheSameUniform) {
    MainWindowForTest mainWindow;
    FormDuty = CreateDesigner<TFormDuty>(DesignerScreen::Display);
    FormDuty->show();
    // Resetting the camera makes the preview use the default view that the template's camera and
    // target values describe.
    FormDuty->Button_ResetCamClick();
    const QImage preview = FormDuty->GLSceneViewer->renderToImage();
    // FormDuty is a global, so it is deleted and cleared before any later step can return early.
    delete FormDuty;
    FormDuty = nullptr;
    if (preview.isNull())
        GTEST_SKIP() << "no OpenGL";
    ASSERT_EQ(preview.size(), QSize(400, 533));

    // The template with the default camera and light, shadowless, no insignia or cylinders.
    QTemporaryDir dir;
    ASSERT_TRUE(CopyFolder(BuiltProgramDir() + QStringLiteral("data"), dir.path()));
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
    ASSERT_NO_FATAL_FAILURE(WriteFilledTemplate(dir.path(), QStringLiteral("duty.tpt"),
                                                QStringLiteral("duty.pov"), values, Qt::CaseInsensitive));
    QString log;
    const QImage render = RenderSceneIn(dir.path(), QStringLiteral("duty.pov"), 400, 533, &log, 2);
    // Only the last 400 characters of the renderer's log are shown on failure.
    ASSERT_FALSE(render.isNull()) << log.right(400).toStdString();

    KeepForALook(preview, QStringLiteral("duty_preview.png"));
    KeepForALook(render, QStringLiteral("duty_render.png"));
    const std::vector<bool> a = Silhouette(preview), b = Silhouette(render);
    double both = 0, either = 0;
    // both counts the overlap of the two silhouettes and either their union.
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    // Overlap over union must exceed 0.93: 9300 shared pixels of 10000 in the union gives exactly
    // 0.93 and fails.
    EXPECT_GT(both / either, 0.93);
    // Mirroring one image flips the sign of its balance, so agreement within 0.03 rules out a
    // mirrored view while the overlap check rules out a shifted or rescaled one.
    EXPECT_NEAR(LeftRightBalance(a, 400), LeftRightBalance(b, 400), 0.03);
}

#endif
