#include "duty/FormDuty.h"
#include "platform/ColorEdit.h"
#include "shell/Form1.h"
#include "support/DesignerWindowSuite.h"
#include "support/PictureAreas.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The designed preview of a fleet commander (four cylinders) with the rank of grand admiral.
class DutyPreviewDrawing : public DesignerWindowSuite<TFormDuty, FormDuty> {
protected:
    static void SetUpTestSuite() {
        createMainWindow();
        Form1->PositionIndex = 11;
        Form1->RankIndex = 15;
        createDesigner(DesignerScreen::Display);
        showOnDisplay();
    }

    static std::vector<QRect> corners(const QImage& image) {
        const int s = 12;
        return {QRect(0, 0, s, s), QRect(image.width() - s, 0, s, s), QRect(0, image.height() - s, s, s),
                QRect(image.width() - s, image.height() - s, s, s)};
    }
};

bool UniformCloth(const QColor& c) {
    // The olive-green cloth: green leads, and it is lit (not the black background).
    return c.green() > 30 && c.green() >= c.red() && c.green() >= c.blue();
}

} // namespace

TEST_F(DutyPreviewDrawing, DesignedViewShowsTheUniformOnTheBackground) {
    ASSERT_TRUE(FormDuty->GLSceneViewer->hasOpenGL()) << "no OpenGL context";
    const QImage image = picture();
    ASSERT_EQ(image.size(), QSize(400, 533));
    // The chest fills the middle of the view: left and right of the closure, under the collar.
    EXPECT_GT(ColourShare(image, QRect(90, 180, 80, 120), UniformCloth), 0.8);
    EXPECT_GT(ColourShare(image, QRect(260, 180, 80, 120), UniformCloth), 0.8);
    // The corners show the designed black background.
    for (const QRect& corner : corners(image))
        EXPECT_GT(ColourShare(image, corner, [](const QColor& c) { return c.rgb() == qRgb(0, 0, 0); }), 0.95)
            << corner.x() << "," << corner.y();
}

TEST_F(DutyPreviewDrawing, BackgroundEditColoursTheView) {
    ASSERT_TRUE(FormDuty->GLSceneViewer->hasOpenGL());
    FormDuty->ColorEdit_Bg->setSelectedColor(QColor(0, 0, 255));
    const QImage image = picture();
    for (const QRect& corner : corners(image))
        EXPECT_GT(ColourShare(image, corner, [](const QColor& c) { return c.rgb() == qRgb(0, 0, 255); }),
                  0.95);
    FormDuty->ColorEdit_Bg->setSelectedColor(QColor(0, 0, 0));
}

TEST_F(DutyPreviewDrawing, CameraTrackBarsChangeWhatIsShown) {
    ASSERT_TRUE(FormDuty->GLSceneViewer->hasOpenGL());
    // Looking far to the side of the uniform: the view holds background only (and the axes).
    FormDuty->TrackBar_TargetX->setValue(-20000);
    const QImage away = picture();
    FormDuty->Button_ResetCamClick();
    EXPECT_LT(ColourShare(away, QRect(90, 180, 250, 120), UniformCloth), 0.05);
    // Back at the designed view: the chest fills the middle again.
    EXPECT_GT(ColourShare(picture(), QRect(90, 180, 80, 120), UniformCloth), 0.8);
}

TEST_F(DutyPreviewDrawing, TheScreenShowsThePreviewInsideTheDesigner) {
    ASSERT_TRUE(FormDuty->GLSceneViewer->hasOpenGL());
    FormDuty->Button_ResetCamClick();
    // Once the movement has stopped, the smooth frame stands on the screen where the view is.
    QEventLoop settle;
    QTimer::singleShot(scene3d::SceneViewer::SettleMilliseconds * 3, &settle, &QEventLoop::quit);
    settle.exec();
    const QWidget* view = FormDuty->GLSceneViewer;
    const QPoint corner = view->mapToGlobal(QPoint(0, 0));
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, corner.x(), corner.y(), view->width(), view->height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), QSize(400, 533));
    EXPECT_GT(ColourShare(screen, QRect(90, 180, 80, 120), UniformCloth), 0.8);
    EXPECT_GT(ColourShare(screen, QRect(260, 180, 80, 120), UniformCloth), 0.8);
    for (const QRect& corner : corners(screen))
        EXPECT_GT(ColourShare(screen, corner, [](const QColor& c) { return c.rgb() == qRgb(0, 0, 0); }),
                  0.95);
    EXPECT_FALSE(FormDuty->GLSceneViewer->isMoving());
}
