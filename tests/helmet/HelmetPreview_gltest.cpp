#include "helmet/FormHelmet.h"
#include "platform/ColorEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "support/DesignerWindowSuite.h"
#include "support/PictureAreas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The designed preview of a flight leader's helmet, drawn under a real display.
class HelmetPreviewDrawing : public DesignerWindowSuite<TFormHelmet, FormHelmet> {
protected:
    static void SetUpTestSuite() {
        // A message box would wait for a click that never comes.
        SetMessageHandler([](const QString& text) { messages << text; });
        createMainWindow();
        Form1->PositionIndex = 1;
        Form1->RankIndex = 4;
        createDesigner(DesignerScreen::Display);
        showOnDisplay();
    }
    static void TearDownTestSuite() {
        DesignerWindowSuite::TearDownTestSuite();
        SetMessageHandler({});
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
    EXPECT_LT(ColourShare(dark, middle, Reddish), 0.02);
    FormHelmet->ColorEdit_Main->setSelectedColor(QColor(220, 20, 20));
    const QImage red = picture();
    EXPECT_GT(ColourShare(red, middle, Reddish), 0.3);
    FormHelmet->ColorEdit_Main->setSelectedColor(QColor(10, 10, 10));
}

TEST_F(HelmetPreviewDrawing, FloorOrEvenBackground) {
    ASSERT_TRUE(FormHelmet->GLSceneViewer->hasOpenGL());
    const QColor background = FormHelmet->ColorEdit_Bg->selectedColor();
    const auto isBackground = [&](const QColor& c) { return c == background; };
    const QRect bottomLeft(0, 331, 12, 12);
    // The floor is lit, so it is not the flat background colour.
    EXPECT_LT(ColourShare(picture(), bottomLeft, isBackground), 0.5);
    FormHelmet->CheckBox_Homo->setChecked(true);
    EXPECT_GT(ColourShare(picture(), bottomLeft, isBackground), 0.95);
    FormHelmet->CheckBox_Homo->setChecked(false);
}

TEST_F(HelmetPreviewDrawing, LogoShowsAndLogoOffShowsNone) {
    ASSERT_TRUE(FormHelmet->GLSceneViewer->hasOpenGL());
    QTemporaryDir dir;
    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(Qt::black);
    for (int y = 8; y < 56; ++y)
        for (int x = 8; x < 56; ++x)
            logo.setPixel(x, y, qRgb(230, 20, 20));
    // A JPEG under a PNG name in capitals: shown as what it holds.
    ASSERT_TRUE(logo.save(dir.filePath("CREST.PNG"), "JPEG"));
    const QRect all(0, 0, 399, 343);
    FormHelmet->ComboBox_Logo1_Mode->setCurrentIndex(LogoTransparentBackground);
    ASSERT_TRUE(FormHelmet->SetLogoFile(1, dir.filePath("CREST.PNG")));
    EXPECT_GT(ColourShare(picture(), all, Reddish), 0.001);
    // Off (as an out-of-range mode in a profile loads): the decal is clear.
    FormHelmet->ComboBox_Logo1_Mode->setCurrentIndex(-1);
    EXPECT_EQ(ColourShare(picture(), all, Reddish), 0.0);
    FormHelmet->Button_ResetDecorationsClick();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}
