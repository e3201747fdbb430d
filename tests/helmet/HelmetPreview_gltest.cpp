#include "helmet/FormHelmet.h"
#include "platform/ColorEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The designed preview of a flight leader's helmet, drawn under a real display.
class HelmetPreviewDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A message box would wait for a click that never comes.
        SetMessageHandler([](const QString& text) { messages << text; });
        Form1 = new TForm1;
        Form1->PositionIndex = 1;
        Form1->RankIndex = 4;
        FormHelmet = new TFormHelmet;
        FormHelmet->FormCreate();
        FormHelmet->show();
        QElapsedTimer waited;
        waited.start();
        while (!FormHelmet->GLSceneViewer->hasOpenGL() && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    static void TearDownTestSuite() {
        delete FormHelmet;
        FormHelmet = nullptr;
        delete Form1;
        Form1 = nullptr;
        SetMessageHandler({});
    }
    static QImage picture() {
        return FormHelmet->GLSceneViewer->renderToImage().convertToFormat(QImage::Format_RGB32);
    }
    template <class Test> static double share(const QImage& image, const QRect& area, Test test) {
        int hits = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                hits += test(QColor(image.pixel(x, y))) ? 1 : 0;
        return double(hits) / (area.width() * area.height());
    }
    static inline QStringList messages;
};

bool Reddish(const QColor& c) {
    return c.red() > c.green() + 50 && c.red() > c.blue() + 50;
}

} // namespace

TEST_F(HelmetPreviewDrawing, MainColourPaintsTheShell) {
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_TRUE(FormHelmet->GLSceneViewer->hasOpenGL()) << "no OpenGL context";
    const QImage dark = picture();
    ASSERT_EQ(dark.size(), QSize(399, 343));
    const QRect middle(120, 80, 160, 160);
    EXPECT_LT(share(dark, middle, Reddish), 0.02);
    FormHelmet->ColorEdit_Main->setSelectedColor(QColor(220, 20, 20));
    const QImage red = picture();
    EXPECT_GT(share(red, middle, Reddish), 0.3);
    FormHelmet->ColorEdit_Main->setSelectedColor(QColor(10, 10, 10));
}

TEST_F(HelmetPreviewDrawing, FloorOrEvenBackground) {
    ASSERT_TRUE(FormHelmet->GLSceneViewer->hasOpenGL());
    const QColor background = FormHelmet->ColorEdit_Bg->selectedColor();
    const auto isBackground = [&](const QColor& c) { return c == background; };
    const QRect bottomLeft(0, 331, 12, 12);
    // The floor is lit, so it is not the flat background colour.
    EXPECT_LT(share(picture(), bottomLeft, isBackground), 0.5);
    FormHelmet->CheckBox_Homo->setChecked(true);
    EXPECT_GT(share(picture(), bottomLeft, isBackground), 0.95);
    FormHelmet->CheckBox_Homo->setChecked(false);
}
