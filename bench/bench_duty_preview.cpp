// Frame time of a designer's preview while the camera moves, the drawing alone beside it, and the
// idle window's processor time: the duty uniform (400 x 533), with --dress the fully decorated
// dress uniform, with --helmet the pilot helmet (399 x 343, and the refresh after a change of the
// main colour or the nametag), with --case the medal case of every decoration (560 x 420).
//
//     LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" bench_duty_preview [frames]
//         [--dress | --helmet | --case] [--idle SECONDS] [--shot file.png] [--position N] [--rank N]
//
// With --shot the whole designer window is also saved as a picture (for looking at the layout).

#include "PreviewBenchmark.h"
#include "case/FormCase.h"
#include "dress/FormDress.h"
#include "duty/FormDuty.h"
#include "helmet/FormHelmet.h"
#include "platform/ColorEdit.h"
#include "platform/PlatformError.h"
#include "platform/ProgramPaths.h"
#include "shell/Form1.h"
#include "shell/MemberVocabulary.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

// Waits until the view has put a frame on the screen.
void WaitForFrame(scene3d::SceneViewer* view) {
    QEventLoop loop;
    QObject::connect(view, &scene3d::SceneViewer::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
}

// The helmet's refresh with auto-refresh on: a change until the view has drawn the new picture.
void MeasureHelmetRefresh() {
    scene3d::SceneViewer* view = FormHelmet->GLSceneViewer;
    const auto refreshTime = [view](const std::function<void(int)>& change) {
        double total = 0;
        const int runs = 20;
        QElapsedTimer timer;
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
    const double nametag = refreshTime(
        [](int i) { FormHelmet->Edit_Nametag->setText(i % 2 ? QStringLiteral("ACE") : QStringLiteral("DV VK")); });
    std::printf("helmet main colour changed until drawn: mean %.2f ms; nametag changed until drawn: mean %.2f ms\n",
                colour, nametag);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    PreviewBenchmarkOptions options;
    int position = 11;
    int rank = 15;
    bool dress = false;
    bool helmet = false;
    bool medalCase = false;
    for (int i = 1; i < argc; ++i) {
        if (ReadPreviewBenchmarkOption(argc, argv, i, options))
            continue;
        if (!std::strcmp(argv[i], "--dress"))
            dress = true;
        else if (!std::strcmp(argv[i], "--helmet"))
            helmet = true;
        else if (!std::strcmp(argv[i], "--case"))
            medalCase = true;
        else if (!std::strcmp(argv[i], "--position") && i + 1 < argc)
            position = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--rank") && i + 1 < argc)
            rank = std::atoi(argv[++i]);
        else
            std::fprintf(stderr, "ignored: %s\n", argv[i]);
    }

    SetProgramDirectory(QStringLiteral(KAV2_BUILT_PROGRAM_DIR));
    Form1 = new TForm1;
    Form1->PositionIndex = position;
    Form1->RankIndex = rank;
    DesignerWindow* window = nullptr;
    DesignerNavigation* designer = nullptr;
    const char* piece = dress ? "dress" : helmet ? "helmet" : medalCase ? "case" : "duty";
    try {
        if (dress || medalCase) {
            // Every decoration at its highest: every ribbon, all medals with devices.
            for (const vocabulary::Decoration& decoration : vocabulary::Decorations())
                Form1->setDecorationValue(decoration, decoration.maximum);
            Form1->setFCHG(20);
        }
        if (medalCase) {
            FormCase = new TFormCase;
            FormCase->FormCreate();
            window = FormCase;
            designer = FormCase;
        } else if (dress) {
            FormDress = new TFormDress;
            FormDress->FormCreate();
            FormDress->CheckBox_Saber->setChecked(true);
            window = FormDress;
            designer = FormDress;
        } else if (helmet) {
            FormHelmet = new TFormHelmet;
            FormHelmet->FormCreate();
            window = FormHelmet;
            designer = FormHelmet;
        } else {
            FormDuty = new TFormDuty;
            FormDuty->FormCreate();
            window = FormDuty;
            designer = FormDuty;
        }
    } catch (const PlatformError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    window->show();
    const int result = RunPreviewBenchmark(piece, *designer, *window, options);
    if (result == 0 && helmet)
        MeasureHelmetRefresh();
    delete window;
    delete Form1;
    return result;
}
