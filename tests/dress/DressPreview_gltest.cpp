#include "dress/DressDecorationsOnScreen.h"
#include "dress/FormDress.h"
#include "platform/ProgramPaths.h"
#include "support/DesignerWindowSuite.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class DressPreviewDrawing : public DesignerWindowSuite<TFormDress, FormDress> {
protected:
    static void SetUpTestSuite() {
        createMainWindow();
        SetProgramDirectory(BuiltProgramDir());
        createDesigner(DesignerScreen::Display);
    }
    // The designed view of the member as the main window holds it.
    static QImage shown() {
        FormDress->hide();
        showOnDisplay();
        return picture();
    }
};

} // namespace

TEST_F(DressPreviewDrawing, DecorationsShowOnTheChest) {
    DressPlainMember(4, 12);
    const QImage plain = shown();
    ASSERT_TRUE(FormDress->GLSceneViewer->hasOpenGL()) << "no OpenGL context";
    ASSERT_EQ(plain.size(), QSize(400, 533));
    DressDecoratedMember(4, 12);
    const QImage decorated = shown();
    ExpectDecorationsOnTheLeftBreast(plain, decorated, "preview", QRect(227, 140, 57, 73),
                                     QRect(0, 0, 30, 30));
    // The right breast carries the medal of honor.
    EXPECT_GT(ChangedShare(plain, decorated, QRect(67, 100, 67, 83)), 0.02);
}

// The dress preview draws the uniform only: no axis lines (pure red, green or blue) run through
// the tunic.
TEST_F(DressPreviewDrawing, NoAxisLinesCrossTheTunic) {
    DressPlainMember(4, 12);
    const QImage view = shown();
    ASSERT_TRUE(FormDress->GLSceneViewer->hasOpenGL()) << "no OpenGL context";
    int axisPixels = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            const QColor c = view.pixelColor(x, y);
            const int zeros = (c.red() == 0) + (c.green() == 0) + (c.blue() == 0);
            if (zeros == 2 && std::max({c.red(), c.green(), c.blue()}) >= 120)
                ++axisPixels;
        }
    EXPECT_EQ(axisPixels, 0);
}
