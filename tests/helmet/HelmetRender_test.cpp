// Renders a small, quick helmet with the real POV-Ray through the designer's "Raytrace".

#include "designer/FormOutput.h"
#include "designer/RenderPipeline.h"
#include "helmet/FormHelmet.h"
#include "platform/ColorEdit.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(HelmetRender, ChosenMainColourReachesThePicture) {
    const QString povRay = QStandardPaths::findExecutable(QStringLiteral("povray"));
    ASSERT_FALSE(povRay.isEmpty()) << "povray is not installed";
    ScratchProgramDir program;
    QTemporaryDir install;
    QDir(install.path()).mkpath(QStringLiteral("bin"));
    QDir(install.path()).mkpath(QStringLiteral("ini"));
    ASSERT_TRUE(QFile::link(povRay, install.filePath("bin/povray")));

    const bool ownForm1 = !Form1;
    if (ownForm1)
        Form1 = new TForm1;
    Form1->ProgramVersion = QStringLiteral("2b3");
    Form1->ProgramDir = program.path();
    Form1->PovRayPath = install.filePath("bin/povray");
    Form1->PositionIndex = 1; // FL
    Form1->RankIndex = 4;     // CPT
    QStringList messages;
    ScopedUserMessages capture([&](const QString& text) { messages << text; });
    auto* helmet = new TFormHelmet;
    helmet->setAttribute(Qt::WA_DontShowOnScreen);
    helmet->FormCreate();
    helmet->show();
    helmet->Button_ResetProfileClick();
    helmet->SpinEdit_Width->setValue(160);
    helmet->SpinEdit_Quality->setValue(4);
    helmet->CheckBox_AA->setChecked(false);
    helmet->CheckBox_Shadowless->setChecked(true);
    // A vivid red shell; auto-refresh off, so only the scene writer can bring it to the picture.
    helmet->CheckBox_Autorefresh->setChecked(false);
    helmet->ColorEdit_Main->setSelectedColor(QColor(220, 20, 20));

    const RenderSettings saved = CurrentRenderSettings();
    CurrentRenderSettings().showProgress = false;
    TFormOutput output;
    CurrentRenderSettings().present = [&](const RenderTarget& target) {
        output.LoadRenderPicture(ImagePath(program.path(), target));
    };
    helmet->Button_RaytraceClick(helmet);
    CurrentRenderSettings() = saved;
    const RenderResult result = LastRenderResult();
    const QString scene = ReadAll(program.file("data/helmet.pov"));
    delete helmet;
    if (ownForm1) {
        delete Form1;
        Form1 = nullptr;
    }

    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_EQ(result.outcome, RenderOutcome::Picture) << result.run.output.right(2000).toStdString();
    EXPECT_TRUE(scene.contains(QStringLiteral("Varn Corps Pilot Helmet of FL/CPT DV VK")));
    const QImage picture = output.picture();
    ASSERT_EQ(picture.size(), QSize(160, 137));
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            red += qRed(pixel) > qGreen(pixel) + 50 && qRed(pixel) > qBlue(pixel) + 50;
        }
    // The shell fills a good part of the picture.
    EXPECT_GT(red, picture.width() * picture.height() / 10) << red;
    // The background colour (blue leads) in the top corners.
    for (QPoint corner : {QPoint(1, 1), QPoint(158, 1)}) {
        const QRgb pixel = picture.pixel(corner);
        EXPECT_GT(qBlue(pixel), qRed(pixel)) << corner.x();
    }
}
