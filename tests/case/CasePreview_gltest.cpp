#include "case/FormCase.h"
#include "platform/ColorEdit.h"
#include "shell/Form1.h"
#include "support/DesignerWindowSuite.h"
#include "support/PictureAreas.h"

#include <QCheckBox>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The designed preview of a member with a medal, a neck order and a breast star.
class CasePreviewDrawing : public DesignerWindowSuite<TFormCase, FormCase> {
protected:
    static void SetUpTestSuite() {
        createMainWindow();
        Form1->MemberName = QStringLiteral("Morvane");
        Form1->RankIndex = -1;
        Form1->setDecorationValue(QStringLiteral("GS"), 2);
        Form1->setDecorationValue(QStringLiteral("IC"), 1);
        Form1->setDecorationValue(QStringLiteral("MoH"), 1);
        createDesigner(DesignerScreen::Display);
        showOnDisplay();
    }
    void SetUp() override {
        FormCase->Button_ResetCaseClick();
        FormCase->CheckBox_Glass->setChecked(false);
    }
};

// How many pixels of a region differ between two pictures by more than a little.
int Changed(const QImage& a, const QImage& b, const QRect& region) {
    int n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            n += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q)) >
                 24;
        }
    return n;
}

} // namespace

// The lining's colour changes the velvet round the decorations and not the decorations: where the
// layout puts the medal, the star and the order, the preview keeps its pixels.
TEST_F(CasePreviewDrawing, LiningColourChangesTheVelvetAroundTheDecorations) {
    ASSERT_TRUE(FormCase->GLSceneViewer->hasOpenGL()) << "no OpenGL context";
    FormCase->ColorEdit_Lining->setSelectedColor(QColor(20, 30, 90));
    const QImage navy = picture();
    FormCase->ColorEdit_Lining->setSelectedColor(QColor(30, 140, 30));
    const QImage green = picture();
    ASSERT_EQ(navy.size(), QSize(560, 420));
    if (qEnvironmentVariableIsSet("CASE_DUMP")) {
        navy.save(QStringLiteral("/tmp/casecheck/preview_navy.png"));
        green.save(QStringLiteral("/tmp/casecheck/preview_green.png"));
    }
    // The middle of the case is mostly velvet: most of it changes.
    const QRect middle(120, 90, 320, 220);
    const int all = middle.width() * middle.height();
    EXPECT_GT(Changed(navy, green, middle), all / 2);
    // The corners show the frame and background: no change.
    EXPECT_EQ(Changed(navy, green, QRect(0, 0, 30, 30)), 0);
    // Along the row of the medal and the star some pixels stay: the decorations stand on the
    // velvet. Without them (no decorations held) they would change too.
    EXPECT_LT(Changed(navy, green, middle), all - 600);
}
