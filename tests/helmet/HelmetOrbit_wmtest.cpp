// The helmet's orbit on a real desktop: an orbit turns around the helmet and leaves the camera
// looking at it, whole and in the middle of the preview, and a turn all the way round keeps the
// camera above the helmet's floor.

#include "helmet/FormHelmet.h"
#include "platform/ProgramPaths.h"
#include "support/DesignerWindowSuite.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

class HelmetOrbit : public DesignerWindowSuite<TFormHelmet, FormHelmet> {
protected:
    static void SetUpTestSuite() {
        createMainWindow();
        SetProgramDirectory(BuiltProgramDir());
        createDesigner(DesignerScreen::Display);
    }
    static void sendMouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
        QWidget* view = w().GLSceneViewer;
        QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
    // A middle-button orbit from the middle of the view by `offset`, in small moves.
    static void orbit(QPoint offset) {
        const QPoint from(200, 170);
        sendMouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, from);
        for (int i = 1; i <= 30; ++i) {
            sendMouse(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, from + offset * i / 30);
            lowestCameraZ = std::min(lowestCameraZ, w().GLCamera_Main->position().z());
        }
        sendMouse(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, from + offset);
    }
    static TrackBarTriple lookAtBars() {
        return {w().TrackBar_TargetX->value(), w().TrackBar_TargetY->value(), w().TrackBar_TargetZ->value()};
    }
    static inline float lowestCameraZ = 1e9f;
};

// Where the helmet is drawn: the bounding box of the pixels that differ from the even background.
QRect HelmetArea(const QImage& picture) {
    const QRgb background = picture.pixel(1, 1);
    QRect area;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != background)
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

TEST_F(HelmetOrbit, AnOrbitEndsLookingAtTheWholeHelmet) {
    showOnDisplay();
    ASSERT_TRUE(w().GLSceneViewer->hasOpenGL()) << "no OpenGL context";
    w().CheckBox_Homo->setChecked(true); // an even background: every other pixel is the helmet
    const QImage before = picture();
    const QRect designed = HelmetArea(before);
    ASSERT_FALSE(designed.isEmpty());

    // Half a turn round, then a swing down as far as the mouse goes.
    orbit({360, 0});
    orbit({0, 300});
    const QImage after = picture();
    EXPECT_EQ(lookAtBars(), TrackBarPositions(w().OrbitCentrePoint(), 0.01));
    EXPECT_GE(lowestCameraZ, 1.0f - 1e-3f);
    EXPECT_GE(w().TrackBar_CamZ->value(), 99);

    // The helmet is in the middle of the preview and nowhere cut by its edges.
    const QRect area = HelmetArea(after);
    ASSERT_FALSE(area.isEmpty());
    const QRect view = after.rect();
    EXPECT_TRUE(area.left() > 0 && area.top() > 0 && area.right() < view.right() &&
                area.bottom() < view.bottom())
        << "helmet drawn at " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
    EXPECT_LT(std::abs(area.center().x() - view.center().x()), view.width() / 6);
    EXPECT_LT(std::abs(area.center().y() - view.center().y()), view.height() / 6);
    // It was turned, not left as it was.
    EXPECT_NE(after, before);
}
