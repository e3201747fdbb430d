#include "dress/DressDecorationsOnScreen.h"
#include "dress/FormDress.h"
#include "platform/ProgramPaths.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

class DressPreviewDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Form1 = new TForm1;
        SetProgramDirectory(BuiltProgramDir());
        FormDress = new TFormDress;
        FormDress->FormCreate();
    }
    static void TearDownTestSuite() {
        delete FormDress;
        FormDress = nullptr;
        delete Form1;
        Form1 = nullptr;
    }
    // The designed view of the member as the main window holds it.
    static QImage shown() {
        FormDress->hide();
        FormDress->show();
        QElapsedTimer waited;
        waited.start();
        while (!FormDress->GLSceneViewer->hasOpenGL() && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return FormDress->GLSceneViewer->renderToImage().convertToFormat(QImage::Format_RGB32);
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
    plain.save(QStringLiteral("dress_plain_preview.png"));
    decorated.save(QStringLiteral("dress_decorated_preview.png"));

    // The wearer's left breast (the right of the view) under the plaque: the lower ribbon rows and
    // the medals.
    const QRect leftBreast(227, 140, 57, 73);
    EXPECT_GT(ChangedShare(plain, decorated, leftBreast), 0.12);
    EXPECT_GT(ColourfulShare(decorated, leftBreast), ColourfulShare(plain, leftBreast) + 0.08);
    // The right breast carries the medal of honor.
    EXPECT_GT(ChangedShare(plain, decorated, QRect(67, 100, 67, 83)), 0.02);
    // Far from the chest nothing changes: the background corners.
    EXPECT_LT(ChangedShare(plain, decorated, QRect(0, 0, 30, 30)), 0.01);
}
