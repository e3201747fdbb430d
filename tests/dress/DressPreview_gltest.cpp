#include "dress/DressDecorationsOnScreen.h"
#include "dress/FormDress.h"
#include "platform/ProgramPaths.h"
#include "support/DesignerWindowSuite.h"
#include "support/TestSupport.h"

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
