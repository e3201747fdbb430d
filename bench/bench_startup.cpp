// Start-up time: from the first window made to the main window shown, with all seven windows
// created and every creation handler run (meshes and pictures of the designers loaded), in-process
// on the built program folder. The first run is reported apart: it pays for fonts, styles and the
// first file reads.
//
//   bench_startup [runs]        (offscreen unless a display is set)

#include "app/Startup.h"
#include "platform/ProgramPaths.h"
#include "shell/Form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    SetProgramDirectory(QStringLiteral(KAV2_BUILT_PROGRAM_DIR));
    const int runs = argc > 1 ? std::max(2, std::atoi(argv[1])) : 15;

    std::vector<double> ms;
    int failures = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        CreateProgramWindows([&failures](const QString& message) {
            ++failures;
            std::fprintf(stderr, "start-up error: %s\n", qPrintable(message));
        });
        // Shown means shown and painted once.
        while (!Form1->isVisible())
            QCoreApplication::processEvents();
        Form1->repaint();
        ms.push_back(timer.nsecsElapsed() / 1e6);
        DestroyProgramWindows();
        QCoreApplication::processEvents();
    }
    const double first = ms.front();
    std::vector<double> warm(ms.begin() + 1, ms.end());
    std::sort(warm.begin(), warm.end());
    const double median = warm[warm.size() / 2];
    std::printf("start-up to main window shown (%s, %d runs): first %.1f ms, then median %.1f ms "
                "(min %.1f, max %.1f)%s\n",
                qPrintable(QGuiApplication::platformName()), runs, first, median, warm.front(), warm.back(),
                failures ? ", with start-up errors" : "");
    return failures ? 1 : 0;
}
