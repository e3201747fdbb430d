// Start-up time as a user meets it: from launching the program to its main window on the screen,
// beside the same for an empty Qt window of the main window's size, in pairs on the same display.
// Each launch is a whole process (loading libraries, fonts, styles, the program's own files); the
// window counts as on the screen when the X server maps it. The program is ended at once then.
//
//   bench_startup [pairs] [program]  (needs an X display: run it under Xvfb; default 9 pairs and
//                                    the built program; another build's executable compares
//                                    before and after in one session)
//   bench_startup --empty-window (the empty window the program is compared with)

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The main window's size: the window both programs are waited for.
constexpr int MainWidth = 674;
constexpr int MainHeight = 474;

int EmptyWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.resize(MainWidth, MainHeight);
    window.show();
    return QApplication::exec();
}

// Watches the display for a top-level window of the main window's size being mapped.
class MapWatch {
public:
    MapWatch() : m_connection(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        m_ready = true;
    }
    ~MapWatch() { xcb_disconnect(m_connection); }
    bool ready() const { return m_ready; }

    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // Waits until a window of the main window's size is mapped; false after timeoutMs.
    bool waitForMainWindow(const QElapsedTimer& clock, qint64 timeoutMs) {
        while (clock.elapsed() < timeoutMs) {
            xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
            if (!event) {
                QThread::usleep(200);
                continue;
            }
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            std::free(event);
            if (mapped && isMainSized(window))
                return true;
        }
        return false;
    }

private:
    bool isMainSized(xcb_window_t window) {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr),
            &std::free);
        return geometry && geometry->width == MainWidth && geometry->height == MainHeight;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    bool m_ready = false;
};

// Milliseconds from launch to the main window mapped, or a negative number when it never came.
double LaunchUntilShown(MapWatch& watch, const QString& program, const QStringList& arguments) {
    watch.drain();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    const bool shown = watch.waitForMainWindow(clock, 20000);
    const double ms = clock.nsecsElapsed() / 1e6;
    process.kill();
    process.waitForFinished(5000);
    return shown ? ms : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0)
        return EmptyWindow(argc, argv);
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_startup needs an X display (run it under xvfb-run)\n");
        return 1;
    }
    MapWatch watch;
    if (!watch.ready()) {
        std::fprintf(stderr, "bench_startup cannot reach the X display\n");
        return 1;
    }
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const QString self = QCoreApplication::applicationFilePath();
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(KAV2_EXECUTABLE);

    // One launch of each first, apart: the disk cache and the font cache fill.
    const double coldProgram = LaunchUntilShown(watch, program, {});
    const double coldEmpty = LaunchUntilShown(watch, self, {QStringLiteral("--empty-window")});
    std::vector<double> programMs, emptyMs;
    for (int pair = 0; pair < pairs; ++pair) {
        const double empty = LaunchUntilShown(watch, self, {QStringLiteral("--empty-window")});
        const double kav = LaunchUntilShown(watch, program, {});
        if (empty < 0 || kav < 0) {
            std::fprintf(stderr, "a window did not come up within 20 s\n");
            return 1;
        }
        emptyMs.push_back(empty);
        programMs.push_back(kav);
    }
    const double programMedian = Median(programMs);
    const double emptyMedian = Median(emptyMs);
    std::printf(
        "launch to main window on screen, %d pairs (first launches apart: KAV 2 %.0f ms, empty %.0f ms)\n",
        pairs, coldProgram, coldEmpty);
    std::printf("  KAV 2:            median %.0f ms (min %.0f, max %.0f)\n", programMedian,
                *std::min_element(programMs.begin(), programMs.end()),
                *std::max_element(programMs.begin(), programMs.end()));
    std::printf("  empty Qt window:  median %.0f ms (min %.0f, max %.0f)\n", emptyMedian,
                *std::min_element(emptyMs.begin(), emptyMs.end()),
                *std::max_element(emptyMs.begin(), emptyMs.end()));
    std::printf("  ratio of medians: %.2f\n", programMedian / emptyMedian);
    return 0;
}
