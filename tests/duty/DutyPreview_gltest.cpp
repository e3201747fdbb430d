#include "duty/FormDuty.h"
#include "platform/ColorEdit.h"
#include "shell/Form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The designed preview of a fleet commander (four cylinders) with the rank of grand admiral.
class DutyPreviewDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Form1 = new TForm1;
        Form1->PositionIndex = 11;
        Form1->RankIndex = 15;
        FormDuty = new TFormDuty;
        FormDuty->FormCreate();
        FormDuty->show();
        QElapsedTimer waited;
        waited.start();
        while (!FormDuty->GLSceneViewer->hasOpenGL() && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    static void TearDownTestSuite() {
        delete FormDuty;
        FormDuty = nullptr;
        delete Form1;
        Form1 = nullptr;
    }

    static QImage picture() {
        QImage image = FormDuty->GLSceneViewer->renderToImage();
        return image.convertToFormat(QImage::Format_RGB32);
    }
    // Share of the pixels of a rectangle that satisfy a test.
    template <class Test> static double share(const QImage& image, const QRect& area, Test test) {
        int hits = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                hits += test(QColor(image.pixel(x, y))) ? 1 : 0;
        return double(hits) / (area.width() * area.height());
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
    EXPECT_GT(share(image, QRect(90, 180, 80, 120), UniformCloth), 0.8);
    EXPECT_GT(share(image, QRect(260, 180, 80, 120), UniformCloth), 0.8);
    // The corners show the designed black background.
    for (const QRect& corner : corners(image))
        EXPECT_GT(share(image, corner, [](const QColor& c) { return c.rgb() == qRgb(0, 0, 0); }), 0.95)
            << corner.x() << "," << corner.y();
}

TEST_F(DutyPreviewDrawing, BackgroundEditColoursTheView) {
    ASSERT_TRUE(FormDuty->GLSceneViewer->hasOpenGL());
    FormDuty->ColorEdit_Bg->setSelectedColor(QColor(0, 0, 255));
    const QImage image = picture();
    for (const QRect& corner : corners(image))
        EXPECT_GT(share(image, corner, [](const QColor& c) { return c.rgb() == qRgb(0, 0, 255); }), 0.95);
    FormDuty->ColorEdit_Bg->setSelectedColor(QColor(0, 0, 0));
}

TEST_F(DutyPreviewDrawing, CameraTrackBarsChangeWhatIsShown) {
    ASSERT_TRUE(FormDuty->GLSceneViewer->hasOpenGL());
    // Looking far to the side of the uniform: the view holds background only (and the axes).
    FormDuty->TrackBar_TargetX->setValue(-20000);
    const QImage away = picture();
    FormDuty->Button_ResetCamClick();
    EXPECT_LT(share(away, QRect(90, 180, 250, 120), UniformCloth), 0.05);
    // Back at the designed view: the chest fills the middle again.
    EXPECT_GT(share(picture(), QRect(90, 180, 80, 120), UniformCloth), 0.8);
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
    EXPECT_GT(share(screen, QRect(90, 180, 80, 120), UniformCloth), 0.8);
    EXPECT_GT(share(screen, QRect(260, 180, 80, 120), UniformCloth), 0.8);
    for (const QRect& corner : corners(screen))
        EXPECT_GT(share(screen, corner, [](const QColor& c) { return c.rgb() == qRgb(0, 0, 0); }), 0.95);
    EXPECT_FALSE(FormDuty->GLSceneViewer->isMoving());
}
