// Renders a small, quick helmet with the real POV-Ray through the designer's "Raytrace".

#include "helmet/FormHelmet.h"
#include "platform/ColorEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "support/DesignerRender.h"
#include "support/DesignerWindowSuite.h"
#include "support/MainWindowForTest.h"
#include "support/PovRayInstallation.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>

TEST(HelmetRender, ChosenMainColourReachesThePicture) {
    ScratchProgramDir program;
    PovRayInstallation install;
    ASSERT_NO_FATAL_FAILURE(install.make());

    auto mainWindow = std::make_unique<MainWindowForTest>();
    PrepareMainWindowForRender(program.path(), install.executable());
    Form1->PositionIndex = 1; // FL
    Form1->RankIndex = 4;     // CPT
    QStringList messages;
    ScopedUserMessages capture([&](const QString& text) { messages << text; });
    auto* helmet = CreateDesigner<TFormHelmet>(DesignerScreen::Hidden);
    helmet->show();
    ChooseQuickRender(*helmet, 160, 4);
    helmet->CheckBox_Shadowless->setChecked(true);
    // A vivid red shell; auto-refresh off, so only the scene writer can bring it to the picture.
    helmet->CheckBox_Autorefresh->setChecked(false);
    helmet->ColorEdit_Main->setSelectedColor(QColor(220, 20, 20));

    const DesignerRender render =
        RaytraceQuietly(program.path(), [&] { helmet->Button_RaytraceClick(helmet); });
    const RenderResult& result = render.result;
    const QString scene = ReadAll(program.file("data/helmet.pov"));
    delete helmet;
    mainWindow.reset();

    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_EQ(result.outcome, RenderOutcome::Picture) << result.run.output.right(2000).toStdString();
    EXPECT_FALSE(result.run.output.contains(QStringLiteral("Warning:"))) << result.run.output.toStdString();
    EXPECT_TRUE(scene.contains(QStringLiteral("Varn Corps Pilot Helmet of FL/CPT DV VK")));
    const QImage& picture = render.picture;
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
