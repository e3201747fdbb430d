#include "helmet/FormHelmet.h"
#include "platform/ColorEdit.h"
#include "platform/UserMessages.h"
#include "platform/scene3d/Material.h"
#include "shell/Form1.h"
#include "support/DesignerWindowSuite.h"
#include "support/PictureAreas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

TEST_F(HelmetPreviewDrawing, VisorIsATintedShellThatShowsWhatLiesBehindIt) {
    ASSERT_TRUE(FormHelmet->GLSceneViewer->hasOpenGL());
    scene3d::LibMaterial* visor = FormHelmet->GLMaterialLibrary.materialByName(QStringLiteral("i_visor"));
    ASSERT_NE(visor, nullptr);
    // Where the visor is drawn: the pixels that change when its tint is made red.
    const QImage before = picture();
    const scene3d::Material tinted = visor->material;
    visor->material.ambient = visor->material.diffuse = scene3d::Color4(1, 0, 0, tinted.diffuse.w());
    FormHelmet->GLMaterialLibrary.notifyChange();
    const QImage red = picture();
    visor->material = tinted;
    FormHelmet->GLMaterialLibrary.notifyChange();
    std::vector<QPoint> area;
    for (int y = 0; y < red.height(); ++y)
        for (int x = 0; x < red.width(); ++x)
            if (qRed(red.pixel(x, y)) > qRed(before.pixel(x, y)) + 40)
                area.emplace_back(x, y);
    ASSERT_GT(area.size(), 2000u) << "the visor covers the face opening";

    // Dark and smoked, not a flat grey: it varies over its area, and what lies behind it (the
    // floor, in the background colour) shows through it.
    double sum = 0, squares = 0;
    for (const QPoint& p : area) {
        const double grey = qGray(before.pixel(p));
        sum += grey;
        squares += grey * grey;
    }
    const double mean = sum / area.size();
    EXPECT_LT(mean, 90);
    EXPECT_GT(std::sqrt(squares / area.size() - mean * mean), 4.0);
    const QColor background = FormHelmet->ColorEdit_Bg->selectedColor();
    FormHelmet->ColorEdit_Bg->setSelectedColor(QColor(0, 200, 0));
    const QImage green = picture();
    FormHelmet->ColorEdit_Bg->setSelectedColor(background);
    int throughVisor = 0;
    for (const QPoint& p : area)
        throughVisor += qGreen(green.pixel(p)) > qGreen(before.pixel(p)) + 15;
    EXPECT_GT(throughVisor, static_cast<int>(area.size() / 10));
}

TEST_F(HelmetPreviewDrawing, FloorFadesWithoutAnEdgeAcrossTheView) {
    ASSERT_TRUE(FormHelmet->GLSceneViewer->hasOpenGL());
    // Beside the helmet, from the top of the view down: the floor's far part meets the background
    // without a step (its edge showed as a line across the view, a wall behind the helmet).
    const QImage view = picture();
    for (const int x : {4, 60, 340, 394}) {
        int largestStep = 0;
        for (int y = 1; y < 100; ++y) {
            const QRgb a = view.pixel(x, y - 1), b = view.pixel(x, y);
            largestStep = std::max({largestStep, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
        }
        EXPECT_LE(largestStep, 4) << "column " << x;
    }
}
