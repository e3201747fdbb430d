// Renders a small, quick duty uniform with the real POV-Ray through the designer's "Raytrace".

#include "designer/FormOutput.h"
#include "designer/RenderPipeline.h"
#include "duty/FormDuty.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DutyRender, SmallPictureWithTheRealPovRay) {
    const QString povRay = QStandardPaths::findExecutable(QStringLiteral("povray"));
    ASSERT_FALSE(povRay.isEmpty()) << "povray is not installed";
    ScratchProgramDir program;

    // POV-Ray as an installation with its own settings folder: <root>/bin/povray, <root>/ini.
    QTemporaryDir install;
    QDir(install.path()).mkpath(QStringLiteral("bin"));
    QDir(install.path()).mkpath(QStringLiteral("ini"));
    ASSERT_TRUE(QFile::link(povRay, install.filePath("bin/povray")));
    {
        QFile settings(install.filePath("ini/povray.ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("user's own settings\r\n");
    }

    const bool ownForm1 = !Form1;
    if (ownForm1)
        Form1 = new TForm1;
    Form1->ProgramVersion = QStringLiteral("2b3");
    Form1->ProgramDir = program.path();
    Form1->PovRayPath = install.filePath("bin/povray");
    Form1->MemberName = QStringLiteral("Tarek Voss");
    Form1->PositionIndex = 2; // CMDR
    Form1->RankIndex = 9;     // RA
    auto* duty = new TFormDuty;
    duty->setAttribute(Qt::WA_DontShowOnScreen);
    duty->FormCreate();
    duty->show();
    duty->Button_ResetProfileClick();
    duty->SpinEdit_Width->setValue(160);
    duty->SpinEdit_Quality->setValue(3);
    duty->CheckBox_AA->setChecked(false);

    QStringList messages;
    ScopedUserMessages capture([&](const QString& text) { messages << text; });
    const RenderSettings saved = CurrentRenderSettings();
    CurrentRenderSettings().showProgress = false;
    TFormOutput output;
    bool shown = false;
    CurrentRenderSettings().present = [&](const RenderTarget& target) {
        shown = output.LoadRenderPicture(ImagePath(program.path(), target));
    };
    duty->Button_RaytraceClick(duty);
    CurrentRenderSettings() = saved;
    const RenderResult result = LastRenderResult();
    delete duty;
    if (ownForm1) {
        delete Form1;
        Form1 = nullptr;
    }

    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_EQ(result.outcome, RenderOutcome::Picture) << result.run.output.right(2000).toStdString();
    EXPECT_TRUE(shown);
    EXPECT_EQ(ReadAll(install.filePath("ini/povray.ini")), QStringLiteral("user's own settings\r\n"));
    EXPECT_FALSE(QFile::exists(install.filePath("ini/povray.kavbak")));

    const QImage picture = output.picture();
    ASSERT_EQ(picture.size(), QSize(160, 213));
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 100) << "the picture is nearly blank";

    // The background colour (red 32) in the top corners, the dark green cloth in the middle of the chest.
    for (QPoint corner : {QPoint(1, 1), QPoint(158, 1)}) {
        const QRgb pixel = picture.pixel(corner);
        EXPECT_GT(qRed(pixel), qGreen(pixel) + 10) << corner.x();
        EXPECT_LT(qRed(pixel), 90) << corner.x();
    }
    int cloth = 0;
    for (int y = 90; y < 130; ++y)
        for (int x = 50; x < 70; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            cloth += qGreen(pixel) >= qRed(pixel) && qGreen(pixel) >= qBlue(pixel) && qGreen(pixel) > 15 &&
                     qGreen(pixel) < 160;
        }
    EXPECT_GT(cloth, 40 * 20 * 9 / 10);

    // Not mirrored: the rank insignia sits on the wearer's left breast, on the right of the picture.
    int insigniaLeft = 0, insigniaRight = 0;
    for (int y = 0; y < picture.height() / 2; ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qBlue(pixel) > qRed(pixel) + 40 && qBlue(pixel) > qGreen(pixel) + 40)
                ++(x < picture.width() / 2 ? insigniaLeft : insigniaRight);
        }
    EXPECT_GT(insigniaRight, 3);
    EXPECT_EQ(insigniaLeft, 0);
}
