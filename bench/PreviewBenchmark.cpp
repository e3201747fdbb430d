/*
 * Times a shown designer window's 3D preview in phases and prints the figures: camera track-bar
 * steps timed until the view signals a swap, off-screen render-and-read-back, single steps after
 * the view has settled, and optionally the idle window. The phases share one step counter and one
 * timer, and warm-up frames are dropped from the repeated phases.
 */
#include "PreviewBenchmark.h"

#include "designer/DesignerNavigation.h"
#include "platform/scene3d/Scene3d.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <numeric>
#include <vector>

namespace {

// Processor time of the whole program (all threads, the renderer's included), in milliseconds.
double ProcessCpuMs() {
    // The process clock counts every thread; 2 s and 500000000 ns give 2000 + 500 = 2500 ms.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The first three space-separated fields of /proc/loadavg, the 1, 5 and 15 minute averages, or "?"
// when the file cannot be opened.
QString LoadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Waits until the view has put a frame on the screen (or a second has passed).
bool WaitForFrame(scene3d::SceneViewer* view) {
    // Both the connection and the timer have the local loop as context, so they go away with it
    // and the lambda never outlives its captures. Returns false when the one-second timer ends the
    // loop first.
    QEventLoop loop;
    bool swapped = false;
    QObject::connect(view, &scene3d::SceneViewer::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    return swapped;
}

void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Summary {
    double mean = 0, median = 0, p95 = 0;
};

// Median is the upper middle element and p95 the one at index size*95/100, capped at the last: for
// 300 sorted times, indices 150 and 285. Empty input gives zeros.
Summary Summarise(std::vector<double> times) {
    Summary s;
    if (times.empty())
        return s;
    s.mean = std::accumulate(times.begin(), times.end(), 0.0) / times.size();
    std::sort(times.begin(), times.end());
    s.median = times[times.size() / 2];
    s.p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    return s;
}

int Triangles(const scene3d::Scene& scene) {
    int triangles = 0;
    // std::function lets the lambda call itself. Only visible FreeForm objects with visible mesh
    // objects add triangles, but the children of every object are walked.
    std::function<void(const scene3d::SceneObject&)> count = [&](const scene3d::SceneObject& o) {
        if (auto* mesh = dynamic_cast<const scene3d::FreeForm*>(&o); mesh && mesh->visible())
            for (int m = 0; m < mesh->meshObjectCount(); ++m)
                if (mesh->meshObject(m)->visible()) // hidden parts are not drawn
                    triangles += mesh->meshObject(m)->triangleCount();
        for (int c = 0; c < o.childCount(); ++c)
            count(*o.child(c));
    };
    count(scene.objects());
    return triangles;
}

} // namespace

// Leaves i on the last word it used, so the caller's ++i moves on. --shot or --idle without a
// following word returns false. A word starting with a digit sets frames, at least 1; a negative
// idle value becomes 0, which skips the idle phase.
bool ReadPreviewBenchmarkOption(int argc, char** argv, int& i, PreviewBenchmarkOptions& options) {
    if (!std::strcmp(argv[i], "--shot") && i + 1 < argc) {
        options.shot = QString::fromLocal8Bit(argv[++i]);
        return true;
    }
    if (!std::strcmp(argv[i], "--idle") && i + 1 < argc) {
        options.idleSeconds = std::max(0.0, std::atof(argv[++i]));
        return true;
    }
    if (argv[i][0] >= '0' && argv[i][0] <= '9') {
        options.frames = std::max(1, std::atoi(argv[i]));
        return true;
    }
    return false;
}

int RunPreviewBenchmark(const char* name, DesignerNavigation& designer, QWidget& window,
                        const PreviewBenchmarkOptions& options) {
    scene3d::SceneViewer* view = designer.GLSceneViewer;
    // hasOpenGL is asked only once a frame has been presented; without one within a second the run
    // ends with code 1.
    if (!WaitForFrame(view) || !view->hasOpenGL()) {
        std::fprintf(stderr, "no OpenGL frame: run under a display (xvfb-run) with Mesa\n");
        return 1;
    }
    const QSize size = view->size();
    std::printf("%s preview %dx%d, %d triangles, %dx anti-aliasing when still; load average at start %s\n",
                name, size.width(), size.height(), Triangles(designer.GLScene), view->antiAliasingSamples(),
                qPrintable(LoadAverage()));

    QSlider* bar = designer.TrackBar_CamX;
    const int warmUp = 30;
    // Step parity alternates the direction: step 0 adds 1, step 1 subtracts 1, so the track bar
    // swings back and forth by one in every phase.
    int step = 0;
    // One track-bar step back and forth: the camera moves and the view draws a new frame.
    auto moveCamera = [&] { bar->setValue(bar->value() + (step++ % 2 ? -1 : 1)); };

    // The camera moving, frame after frame, on the screen.
    std::vector<double> screen, drawing, presenting;
    QElapsedTimer timer;
    double cpuStart = 0;
    int smoothStart = 0;
    const int uploadsBefore = view->geometryUploads();
    for (int i = 0; i < warmUp + options.frames; ++i) {
        // The processor clock and the anti-aliased count start when the 30 warm-up frames are
        // over, so dividing by options.frames gives the measured frames' cost only.
        if (i == warmUp) {
            cpuStart = ProcessCpuMs();
            smoothStart = view->smoothFramesPresented();
        }
        timer.start();
        moveCamera();
        if (!WaitForFrame(view)) {
            std::fprintf(stderr, "frame %d was not presented\n", i);
            return 1;
        }
        if (i >= warmUp) {
            screen.push_back(timer.nsecsElapsed() / 1e6);
            drawing.push_back(view->lastFrameTimes().drawing / 1e6);
            presenting.push_back(view->lastFrameTimes().presenting / 1e6);
        }
    }
    const double cpuPerFrame = (ProcessCpuMs() - cpuStart) / options.frames;
    const int smoothWhileMoving = view->smoothFramesPresented() - smoothStart;
    const Summary moving = Summarise(screen);

    // Drawing and read-back into the view's own frame buffer, as tests and screenshots take it.
    std::vector<double> readBack;
    // Ten warm-up renders are dropped and a third of the frame count kept: with 300 frames, 110
    // renders, the last 100 timed. Under 3 frames the list stays empty and its mean prints 0.
    for (int i = 0; i < warmUp / 3 + options.frames / 3; ++i) {
        moveCamera();
        timer.start();
        view->renderToImage();
        if (i >= warmUp / 3)
            readBack.push_back(timer.nsecsElapsed() / 1e6);
    }

    // Still frames on the screen: one step, then nothing until the movement counts as over.
    std::vector<double> still, stillDrawing;
    // Twice the settle time passes before each step, so each timed step starts from a view whose
    // movement counts as over.
    Wait(scene3d::SceneViewer::SettleMilliseconds * 2);
    for (int i = 0; i < 10; ++i) {
        timer.start();
        moveCamera();
        WaitForFrame(view);
        still.push_back(timer.nsecsElapsed() / 1e6);
        stillDrawing.push_back(view->lastFrameTimes().drawing / 1e6);
        Wait(scene3d::SceneViewer::SettleMilliseconds * 2);
    }

    const Summary drawn = Summarise(drawing), presented = Summarise(presenting);
    // The rest is the mean screen time minus the mean drawing and buffer-swap times.
    std::printf(
        "camera moving, on the screen: %d frames, mean %.2f ms per frame (median %.2f, 95th percentile "
        "%.2f); drawing only %.2f ms, buffer swap %.2f ms, the rest (events, track bars, labels) %.2f ms; "
        "%.2f ms of processor time per frame (all threads); %d frames anti-aliased\n",
        options.frames, moving.mean, moving.median, moving.p95, drawn.mean, presented.mean,
        moving.mean - drawn.mean - presented.mean, cpuPerFrame, smoothWhileMoving);
    std::printf(
        "still frame on the screen (anti-aliased, after a movement): mean %.2f ms over %zu, of which drawing "
        "%.2f ms\n",
        Summarise(still).mean, still.size(), Summarise(stillDrawing).mean);
    std::printf("anti-aliased picture drawn and read back (as tests and screenshots take it): mean %.2f ms\n",
                Summarise(readBack).mean);
    std::printf("geometry uploads while drawing: %d\n", view->geometryUploads() - uploadsBefore);

    if (options.idleSeconds > 0) {
        const int framesBefore = view->framesPresented();
        const double cpuBefore = ProcessCpuMs();
        QElapsedTimer idle;
        idle.start();
        Wait(static_cast<int>(options.idleSeconds * 1000));
        const double seconds = idle.nsecsElapsed() / 1e9;
        const double cpu = ProcessCpuMs() - cpuBefore;
        // cpu is in milliseconds and seconds in seconds, so cpu / (seconds*10) is percent of one
        // core: 50 ms over 10 s gives 0.5 %.
        std::printf(
            "idle window: %.3f %% of one core over %.1f s (%.1f ms of processor time), %d frames drawn\n",
            cpu / (seconds * 10), seconds, cpu, view->framesPresented() - framesBefore);
    }
    std::printf("load average at the end %s\n", qPrintable(LoadAverage()));

    if (!options.shot.isEmpty()) {
        // The camera is reset so the shot does not depend on where the track-bar steps left it.
        designer.Button_ResetCamClick();
        WaitForFrame(view);
        // The view lives in a native window of its own, which a widget picture leaves out: put
        // its frame where it stands.
        QPixmap picture = window.grab();
        QPainter painter(&picture);
        // mapTo gives the view's top-left corner in window coordinates; the painter must end
        // before the pixmap is saved.
        painter.drawImage(view->mapTo(&window, QPoint(0, 0)), view->renderToImage());
        painter.end();
        if (!picture.save(options.shot))
            std::fprintf(stderr, "could not write %s\n", qPrintable(options.shot));
    }
    return 0;
}
