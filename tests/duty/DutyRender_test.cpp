// Renders a small, quick duty uniform with the real POV-Ray through the designer's "Raytrace".

#include "duty/FormDuty.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "support/DesignerRender.h"
#include "support/DesignerWindowSuite.h"
#include "support/MainWindowForTest.h"
#include "support/PovRayInstallation.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>

TEST(DutyRender, SmallPictureWithTheRealPovRay) {
    ScratchProgramDir program;
    // POV-Ray as an installation whose settings file is the user's own.
    PovRayInstallation install;
    ASSERT_NO_FATAL_FAILURE(install.make());
    ASSERT_NO_FATAL_FAILURE(WriteAll(install.file("ini/povray.ini"), "user's own settings\r\n"));

    auto mainWindow = std::make_unique<MainWindowForTest>();
    PrepareMainWindowForRender(program.path(), install.executable());
    Form1->MemberName = QStringLiteral("Tarek Voss");
    Form1->PositionIndex = 2; // CMDR
    Form1->RankIndex = 9;     // RA
    auto* duty = CreateDesigner<TFormDuty>(DesignerScreen::Hidden);
    duty->show();
    ChooseQuickRender(*duty, 160, 3);

    QStringList messages;
    ScopedUserMessages capture([&](const QString& text) { messages << text; });
    const DesignerRender render = RaytraceQuietly(program.path(), [&] { duty->Button_RaytraceClick(duty); });
    const RenderResult& result = render.result;
    delete duty;
    mainWindow.reset();

    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_EQ(result.outcome, RenderOutcome::Picture) << result.run.output.right(2000).toStdString();
    // The scene and every include file it reads parse cleanly (the commander's set of code
    // cylinders included).
    EXPECT_FALSE(result.run.output.contains(QStringLiteral("Warning:"))) << result.run.output.toStdString();
    EXPECT_TRUE(render.shown);
    EXPECT_EQ(ReadAll(install.file("ini/povray.ini")), QStringLiteral("user's own settings\r\n"));
    EXPECT_FALSE(QFile::exists(install.file("ini/povray.kavbak")));

    const QImage& picture = render.picture;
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
