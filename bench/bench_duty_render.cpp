// The default duty uniform render (640 wide, quality 9, anti-aliasing) through the whole render
// road, with the time POV-Ray's process takes beside the time the program itself adds (settings
// file, scene file, old picture, launch, completion, loading the picture into the output window).
//
//     bench_duty_render [runs] [width] [picture.png]

#include "designer/FormOutput.h"
#include "designer/RenderPipeline.h"
#include "duty/DutySceneWriter.h"
#include "platform/ProgramPaths.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// The processor time POV-Ray reports for parsing, bounding and tracing (wall time depends on what
// else the machine does; this does not).
double PovRayCpuSeconds(const QString& output) {
    // Static, so it is compiled once. Every "with N CPU-seconds" figure in the output is added:
    // lines with 0.5 and 3.2 give 3.7; output with no match gives 0.
    static const QRegularExpression cpu(QStringLiteral(R"(with\s+([0-9.]+)\s+CPU-seconds)"));
    double seconds = 0;
    for (auto it = cpu.globalMatch(output); it.hasNext();)
        seconds += it.next().captured(1).toDouble();
    return seconds;
}

// Copies only the files directly in from, not its subfolders, and returns false at the first copy
// that fails; QFile::copy also fails when the target already exists.
bool CopyData(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (QDirIterator it(from, QDir::Files); it.hasNext();) {
        const QString file = it.next();
        if (!QFile::copy(file, to + u'/' + it.fileName()))
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char* argv[]) {
    // Falls back to the offscreen platform unless one is set, so the output window needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // std::max keeps runs at 1 or more, so the means never divide by zero.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int width = argc > 2 ? std::max(1, std::atoi(argv[2])) : DefaultRenderWidth;

    const QString povRay = QStandardPaths::findExecutable(QStringLiteral("povray"));
    if (povRay.isEmpty()) {
        std::fprintf(stderr, "povray is not on the search path\n");
        return 1;
    }
    // The data folder is copied into a temporary folder made the program directory, so the scene
    // and picture the render writes there are removed with that folder.
    QTemporaryDir folder;
    const QString programDir = WithTrailingSlash(folder.path());
    if (!CopyData(QStringLiteral(KAV2_BUILT_PROGRAM_DIR "data"), programDir + QStringLiteral("data"))) {
        std::fprintf(stderr, "cannot copy the program's data folder\n");
        return 1;
    }
    SetProgramDirectory(programDir);

    TFormOutput output;
    RenderRequest request;
    request.povRayPath = povRay;
    request.programDir = programDir;
    request.target = DutyRenderTarget;
    request.options.width = width;
    request.options.height = RenderHeightFromWidth(DutyRenderTarget, width);
    DutySceneValues values;
    values.memberName = QStringLiteral("Tarek Voss");
    values.rankIndex = 9;
    values.positionIndex = 2;
    request.writeScene = [&] { WriteDutySceneFile(programDir, QStringLiteral("2b3"), values); };
    // These settings are global: progress display is off, and present loads each finished picture
    // into the output window, so that load is part of the timed total.
    CurrentRenderSettings().showProgress = false;
    CurrentRenderSettings().present = [&](const RenderTarget& target) {
        output.LoadRenderPicture(ImagePath(programDir, target));
    };

    std::printf("duty render %dx%d, quality %d, anti-aliasing %s, %d run(s)\n", request.options.width,
                request.options.height, request.options.quality, DutyRenderTarget.antiAliasingOn, runs);
    double totalSum = 0, povSum = 0, cpuSum = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const RenderResult result = RunRender(request);
        // total covers everything RunRender does; subtracting POV-Ray's own run time leaves what
        // the program adds.
        const double total = timer.nsecsElapsed() / 1e9;
        // Exit code 2 tells a failed render apart from the setup failures that return 1.
        if (result.outcome != RenderOutcome::Picture) {
            std::fprintf(stderr, "no picture: %s\n", qPrintable(RenderFailureMessage(result)));
            return 2;
        }
        const double cpu = PovRayCpuSeconds(result.run.output);
        std::printf("run %d: total %.2f s, POV-Ray %.2f s (%.2f CPU-seconds), program %.3f s\n", run + 1,
                    total, result.run.seconds, cpu, total - result.run.seconds);
        totalSum += total;
        povSum += result.run.seconds;
        cpuSum += cpu;
    }
    // The output window holds the last run's picture, so that is the one saved.
    if (argc > 3)
        output.SavePicture(QString::fromLocal8Bit(argv[3]));
    // The share is of the total time: 10.5 s total and 10.0 s POV-Ray give 0.5 / 10.5, about 4.8
    // %.
    std::printf("mean: total %.2f s, POV-Ray %.2f s (%.2f CPU-seconds), program %.3f s (%.1f %%)\n",
                totalSum / runs, povSum / runs, cpuSum / runs, (totalSum - povSum) / runs,
                100.0 * (totalSum - povSum) / totalSum);
    return 0;
}
