// Frame time of the duty uniform preview (400 x 533, 2x anti-aliasing when still) while the camera
// moves, the drawing alone beside it, and the idle window's processor time.
//
//     LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" bench_duty_preview [frames]
//         [--idle SECONDS] [--shot file.png] [--position N] [--rank N]
//
// With --shot the whole designer window is also saved as a picture (for looking at the layout).
// The other designers' preview benchmarks run the same measurement (bench/PreviewBenchmark.h).

#include "PreviewBenchmark.h"
#include "duty/FormDuty.h"
#include "platform/PlatformError.h"
#include "platform/ProgramPaths.h"
#include "shell/Form1.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    PreviewBenchmarkOptions options;
    int position = 11;
    int rank = 15;
    for (int i = 1; i < argc; ++i) {
        if (ReadPreviewBenchmarkOption(argc, argv, i, options))
            continue;
        if (!std::strcmp(argv[i], "--position") && i + 1 < argc)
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
    FormDuty = new TFormDuty;
    try {
        FormDuty->FormCreate();
    } catch (const PlatformError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    FormDuty->show();
    const int result = RunPreviewBenchmark("duty", *FormDuty, *FormDuty, options);
    delete FormDuty;
    delete Form1;
    return result;
}
