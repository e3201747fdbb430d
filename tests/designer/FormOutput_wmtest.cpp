// The output window on a laptop-sized desktop (1024 x 768 with a task bar along the bottom): the
// window with its title bar and borders lies inside the area the task bar leaves, whatever the
// picture's size. Read from the X server and the window manager, not from the toolkit.

#include "designer/FormOutput.h"
#include "designer/RenderPipeline.h"
#include "support/DesktopQueries.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QRect>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString Describe(const QRect& rect) {
    return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// Whether a window's extent takes the work area's: all of it, or all but what a generous allowance
// for the frame leaves.
bool Fills(int window, int workArea) {
    return window > workArea - 40;
}

TEST(OutputWindowOnASmallDesktop, ItsFrameFitsTheWorkArea) {
    ScratchProgramDir scratch;
    const QRect workArea = WorkArea();
    ASSERT_EQ(workArea, QRect(0, 0, 1024, 738)) << Describe(workArea).toStdString();
    // A picture that does not fit with the frame makes the window take (nearly: the frame may be
    // allowed for generously before the desktop has drawn it) the work area's width or height.
    const struct {
        const char* what;
        QSize picture;
        bool fillsWidth;
        bool fillsHeight;
    } pictures[] = {
        {"taller than the screen", {640, 853}, false, true},
        {"as high as the work area", {600, workArea.height()}, false, true},
        {"a little lower than the work area", {600, workArea.height() - 8}, false, true},
        {"wider than the screen", {1400, 300}, true, false},
        {"small", {320, 240}, false, false},
    };
    for (const auto& c : pictures) {
        SCOPED_TRACE(c.what);
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(scratch.file(QStringLiteral("data/duty.bmp")), "BMP"));
        TFormOutput window;
        FormOutput = &window;
        QRect frame;
        bool shown = false;
        QTimer::singleShot(0, &window, [&] {
            shown = WaitUntil([&] { return Viewable(window.winId()) && State(window.winId()) == "Normal"; });
            // The window may be fitted again once the desktop has framed it.
            WaitUntil([&] {
                frame = FrameOnScreen(window.winId());
                return workArea.contains(frame) && Fills(frame.width(), workArea.width()) == c.fillsWidth &&
                       Fills(frame.height(), workArea.height()) == c.fillsHeight;
            });
            window.closeClick();
        });
        ShowRenderOutput(scratch.path(), DutyRenderTarget);
        FormOutput = nullptr;
        EXPECT_TRUE(shown);
        EXPECT_TRUE(workArea.contains(frame)) << "frame " << Describe(frame).toStdString();
        EXPECT_EQ(Fills(frame.width(), workArea.width()), c.fillsWidth) << Describe(frame).toStdString();
        EXPECT_EQ(Fills(frame.height(), workArea.height()), c.fillsHeight) << Describe(frame).toStdString();
        // A picture that fits is shown whole, with no scroll bars.
        if (c.picture.width() <= 320)
            EXPECT_EQ(window.size(), c.picture);
    }
}

} // namespace
