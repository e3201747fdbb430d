// Frame time of a designer's preview (duty uniform 400 x 533, or with --helmet the pilot helmet
// 399 x 343; 2x anti-aliasing) while the camera moves: each frame moves the camera track bar by one
// step and waits until the view has drawn and presented the frame. Prints the mean over the
// measured frames after a warm-up. For the helmet also the refresh after a change of the main
// colour (the helmet texture painted and uploaded) and after a change of the nametag.
//
//     LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" bench_duty_preview [frames]
//         [--helmet] [--position N] [--rank N] [--shot file.png]
//
// With --shot the whole designer window is also saved as a picture (for looking at the layout).

#include "duty/FormDuty.h"
#include "helmet/FormHelmet.h"
#include "platform/ColorEdit.h"
#include "platform/PlatformError.h"
#include "platform/ProgramPaths.h"
#include "shell/Form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {
// Waits until the view has presented a frame (or a second has passed).
bool WaitForFrame(scene3d::SceneViewer* view) {
    QEventLoop loop;
    bool swapped = false;
    QObject::connect(view, &QOpenGLWidget::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    return swapped;
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    int frames = 300;
    int position = 11;
    int rank = 15;
    bool helmet = false;
    QString shot;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--helmet"))
            helmet = true;
        else if (!std::strcmp(argv[i], "--position") && i + 1 < argc)
            position = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--rank") && i + 1 < argc)
            rank = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc)
            shot = QString::fromLocal8Bit(argv[++i]);
        else
            frames = std::max(1, std::atoi(argv[i]));
    }

    SetProgramDirectory(QStringLiteral(KAV2_BUILT_PROGRAM_DIR));
    Form1 = new TForm1;
    Form1->PositionIndex = position;
    Form1->RankIndex = rank;
    DesignerWindow* window = nullptr;
    DesignerNavigation* navigation = nullptr;
    try {
        if (helmet) {
            FormHelmet = new TFormHelmet;
            FormHelmet->FormCreate();
            window = FormHelmet;
            navigation = FormHelmet;
        } else {
            FormDuty = new TFormDuty;
            FormDuty->FormCreate();
            window = FormDuty;
            navigation = FormDuty;
        }
    } catch (const PlatformError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    const char* piece = helmet ? "helmet" : "duty";
    window->show();
    scene3d::SceneViewer* view = navigation->GLSceneViewer;
    QSlider* cameraX = navigation->TrackBar_CamX;
    if (!WaitForFrame(view) || !view->hasOpenGL()) {
        std::fprintf(stderr, "no OpenGL frame: run under a display (xvfb-run) with Mesa\n");
        return 1;
    }

    const int warmUp = 30;
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < warmUp + frames; ++i) {
        timer.start();
        // One track-bar step back and forth: the camera moves and the view redraws.
        cameraX->setValue(cameraX->value() + (i % 2 ? -1 : 1));
        if (!WaitForFrame(view)) {
            std::fprintf(stderr, "frame %d was not presented\n", i);
            return 1;
        }
        if (i >= warmUp)
            times.push_back(timer.nsecsElapsed() / 1e6);
    }
    double sum = 0;
    for (double t : times)
        sum += t;
    std::sort(times.begin(), times.end());
    std::printf("%s preview %dx%d: %zu frames, mean %.2f ms, median %.2f ms, 95th percentile %.2f ms\n",
                piece, view->width(), view->height(), times.size(), sum / times.size(),
                times[times.size() / 2], times[times.size() * 95 / 100]);

    // The drawing alone: the scene drawn into the view's frame buffer and read back, without the
    // window's composition.
    std::vector<double> drawTimes;
    for (int i = 0; i < warmUp + frames; ++i) {
        cameraX->setValue(cameraX->value() + (i % 2 ? -1 : 1));
        timer.start();
        const QImage picture = view->renderToImage();
        if (i >= warmUp)
            drawTimes.push_back(timer.nsecsElapsed() / 1e6);
    }
    double drawSum = 0;
    for (double t : drawTimes)
        drawSum += t;
    std::printf("%s preview drawing and read-back only: mean %.2f ms\n", piece, drawSum / drawTimes.size());

    if (helmet) {
        // A change with auto-refresh on: the refresh repaints the picture and the view draws it.
        const auto refreshTime = [&](const std::function<void(int)>& change) {
            double total = 0;
            const int runs = 20;
            for (int i = 0; i < runs; ++i) {
                timer.start();
                change(i);
                WaitForFrame(view);
                total += timer.nsecsElapsed() / 1e6;
            }
            return total / runs;
        };
        const double colour = refreshTime([](int i) {
            FormHelmet->ColorEdit_Main->setSelectedColor(i % 2 ? QColor(200, 30, 30) : QColor(20, 60, 160));
        });
        const double nametag = refreshTime([](int i) {
            FormHelmet->Edit_Nametag->setText(i % 2 ? QStringLiteral("ACE") : QStringLiteral("DV VK"));
        });
        std::printf("helmet main colour changed until drawn: mean %.2f ms; nametag changed until drawn: mean "
                    "%.2f ms\n",
                    colour, nametag);
    }
    int triangles = 0;
    std::function<void(const scene3d::SceneObject&)> count = [&](const scene3d::SceneObject& o) {
        if (auto* mesh = dynamic_cast<const scene3d::FreeForm*>(&o); mesh && mesh->visible())
            for (int m = 0; m < mesh->meshObjectCount(); ++m)
                triangles += mesh->meshObject(m)->triangleCount();
        for (int c = 0; c < o.childCount(); ++c)
            count(*o.child(c));
    };
    count(navigation->GLScene.objects());
    std::printf("scene: %d triangles\n", triangles);

    if (!shot.isEmpty()) {
        navigation->Button_ResetCamClick();
        WaitForFrame(view);
        if (!window->grab().save(shot))
            std::fprintf(stderr, "could not write %s\n", qPrintable(shot));
    }
    delete window;
    delete Form1;
    return 0;
}
