// POV-Ray's live picture in the program's progress window, with the real POV-Ray on a display.

#include "designer/PovRayLauncher.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProgressDialog>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

TEST(PovRayPreview, TheLinesDoneSoFarShowInTheProgressWindow) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X11 display, not " << QGuiApplication::platformName().toStdString();
    const QString povray = QStandardPaths::findExecutable(QStringLiteral("povray"));
    if (povray.isEmpty())
        GTEST_SKIP() << "POV-Ray is not installed";
    // The helmet designer's picture size: the progress window must grow to show all of it.
    const QSize picture(640, 548);
    ASSERT_TRUE(PovRayPreviewAvailable(picture));

    // A bright, finely grained wall: every pixel is light, and anti-aliasing makes it slow enough
    // to be seen half done.
    QTemporaryDir dir;
    WriteAll(dir.filePath("wall.pov"),
             "camera { location <0, 0, -1> look_at 0 }\n"
             "plane { z, 0 pigment { granite scale 0.01 color_map { [0 rgb 0.85] [1 rgb 1] } }\n"
             "        finish { ambient 1 diffuse 0 } }\n");
    PovRayLaunch launch;
    launch.command = povray;
    launch.arguments = TranslatePovRayArguments(
        QStringLiteral(" +Iwall.pov +W640 +H548 +Q9 +AM2 +A0.0 +R3 +D +F +GA"), true);
    launch.workingDirectory = dir.path();
    launch.progressTitle = QStringLiteral("Rendering wall.pov");
    launch.previewPicture = picture;

    QImage halfway;
    int percentAtGrab = -1;
    bool areaWhole = false;
    int textPixels = 0;
    // POV-Ray draws over a display connection of its own, which may lag behind its progress
    // reports on a busy machine: grab again at the next report until the top rows show.
    const auto topDrawn = [](const QImage& picture) { return qGray(picture.pixel(160, 5)) > 180; };
    launch.onProgress = [&](const PovRayProgress& progress) {
        if ((!halfway.isNull() && topDrawn(halfway)) || progress.percent < 25 || progress.percent > 75)
            return;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(window))
                if (QWidget* area = dialog->findChild<QWidget*>(QStringLiteral("PovRayPreview"))) {
                    QApplication::sync();
                    // The whole picture shows inside the window, above the text.
                    const QRect inLabel(area->pos(), area->size());
                    areaWhole = area->parentWidget()->rect().contains(inLabel) &&
                                dialog->rect().contains(inLabel.translated(area->parentWidget()->pos()));
                    halfway = area->screen()->grabWindow(area->winId()).toImage();
                    // The progress text stands below the picture.
                    const QImage window = area->screen()->grabWindow(dialog->winId()).toImage();
                    const QPoint below = area->parentWidget()->pos() + QPoint(0, area->height() + 8);
                    textPixels = 0;
                    for (int y = below.y(); y < std::min(below.y() + 30, window.height()); ++y)
                        for (int x = 0; x < window.width(); ++x)
                            textPixels += qGray(window.pixel(x, y)) < 100;
                    percentAtGrab = progress.percent;
                }
    };
    const PovRayRun run = RunPovRay(launch);
    ASSERT_TRUE(run.started) << run.startError.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    ASSERT_FALSE(halfway.isNull()) << "the progress window had no preview while POV-Ray rendered";
    EXPECT_EQ(halfway.size(), picture);
    EXPECT_TRUE(areaWhole) << "the progress window cuts the picture off";
    EXPECT_GT(textPixels, 20) << "no progress text below the picture";
    // The top rows are drawn, the bottom ones not yet.
    EXPECT_TRUE(topDrawn(halfway)) << percentAtGrab << "%";
    EXPECT_LT(qGray(halfway.pixel(160, picture.height() - 6)), 60) << percentAtGrab << "%";
}
