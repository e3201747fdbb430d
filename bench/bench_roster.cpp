// The roster against the same pictures made one batch run at a time, and what a batch render costs
// beside POV-Ray alone on the same scene.
//
//     bench_roster [members] [width] [pairs] [jobs...]
//
// 1. members duty uniforms (width pixels wide, quality 9, anti-aliasing) made by one batch run after
//    the other, then by the roster with each number of jobs (1, 2, 3 unless given): wall time and
//    the processor time of every process started (the program's and POV-Ray's).
// 2. pairs of the default duty render (640 wide): the batch render with --output pair.png, and
//    POV-Ray alone on the scene the program wrote, with the same parameters, writing the same PNG;
//    processor time of each process with its children, and the median of the differences.
//
// Everything runs in a private copy of the built program folder.

#include "designer/PovRayLauncher.h"
#include "designer/RenderPipeline.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    int status = -1;
    double wall = 0; // seconds
    double cpu = 0;  // user + system seconds of the process and the children it waited for
};

// Runs a program with its output thrown away and measures it.
Run Measure(const QString& program, const QStringList& arguments, const QString& folder) {
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& a : arguments)
        words.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(folder).constData());
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    Run run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        return run;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wall = clock.elapsed() / 1000.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
              usage.ru_stime.tv_usec / 1e6;
    return run;
}

bool CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int members = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
    const int width = argc > 2 ? std::max(16, std::atoi(argv[2])) : 320;
    const int pairs = argc > 3 ? std::max(0, std::atoi(argv[3])) : 5;
    std::vector<int> jobCounts;
    for (int i = 4; i < argc; ++i)
        jobCounts.push_back(std::max(1, std::atoi(argv[i])));
    if (jobCounts.empty())
        jobCounts = {1, 2, 3};

    const QString povRay = QStandardPaths::findExecutable(QStringLiteral("povray"));
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("program"));
    if (povRay.isEmpty() || !CopyTree(QStringLiteral(KAV2_BUILT_PROGRAM_DIR), program)) {
        std::fprintf(stderr, "povray is not on the search path, or the program folder cannot be copied\n");
        return 1;
    }
    for (const char* output : {"data/duty.bmp", "data/duty.pov"})
        QFile::remove(program + u'/' + QLatin1String(output));
    const QString kav2 = program + QStringLiteral("/kav2");
    QFile::setPermissions(kav2, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString work = folder.path();
    for (int m = 0; m < members; ++m)
        Write(
            QStringLiteral("%1/members/m%2.kav").arg(work).arg(m, 3, 10, QLatin1Char('0')),
            "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n[Name, Position and Rank]\r\nposition=5\r\n"
            "rank=" +
                QByteArray::number(m % 16) + "\r\nname=Member " + QByteArray::number(m) + "\r\n");
    Write(work + QStringLiteral("/profiles/duty.kdu"),
          "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n[POV-Ray]\r\nresolution=" +
              QByteArray::number(width) + "\r\nquality=9\r\nanti-aliasing=1\r\n");

    std::printf("%d duty uniforms, %d pixels wide, quality 9, anti-aliasing\n", members, width);
    QDir(work).mkpath(QStringLiteral("single"));
    {
        Run total;
        for (int m = 0; m < members; ++m) {
            const QString name = QStringLiteral("m%1").arg(m, 3, 10, QLatin1Char('0'));
            const Run run =
                Measure(kav2,
                        {"--member", work + "/members/" + name + ".kav", "--render", "duty", "--profile",
                         work + "/profiles/duty.kdu", "--output", work + "/single/" + name + "-duty.png"},
                        work);
            if (run.status != 0)
                std::fprintf(stderr, "batch run %d ended with %d\n", m, run.status);
            total.wall += run.wall;
            total.cpu += run.cpu;
        }
        std::printf("  one batch run at a time: %.1f s wall, %.1f s processor (%.2f s a picture)\n",
                    total.wall, total.cpu, total.wall / members);
    }
    for (const int jobs : jobCounts) {
        const QString out = QStringLiteral("%1/roster-%2").arg(work).arg(jobs);
        const Run run =
            Measure(kav2,
                    {"--roster", work + "/members", "--output-dir", out, "--pieces", "duty", "--profile-dir",
                     work + "/profiles", "--jobs", QString::number(jobs), "--force"},
                    work);
        std::printf("  roster --jobs %d: %.1f s wall, %.1f s processor (%.2f s a picture)%s\n", jobs,
                    run.wall, run.cpu, run.wall / members, run.status == 0 ? "" : " (failed)");
    }

    if (pairs > 0) {
        // The default duty scene, as the program writes it for the first member.
        const QString member = work + QStringLiteral("/members/m000.kav");
        Measure(kav2, {"--member", member, "--render", "duty", "--scene-only"}, work);
        PovRayOptions options;
        options.height = RenderHeightFromWidth(DutyRenderTarget, options.width);
        // POV-Ray alone writes the PNG the batch render is asked for, as the batch's POV-Ray does.
        const QStringList povArguments = TranslatePovRayArguments(
            BuildPovRayArguments(DutyRenderTarget, options), false, PictureFileType::Png);
        std::vector<double> batch, alone, difference;
        for (int i = 0; i < pairs; ++i) {
            const Run b =
                Measure(kav2, {"--member", member, "--render", "duty", "--output", work + "/pair.png"}, work);
            const Run p = Measure(povRay, povArguments, program + QStringLiteral("/data"));
            if (b.status != 0 || p.status != 0)
                std::fprintf(stderr, "pair %d: batch %d, POV-Ray %d\n", i, b.status, p.status);
            batch.push_back(b.cpu);
            alone.push_back(p.cpu);
            difference.push_back(b.cpu - p.cpu);
            std::printf("  pair %d: batch render %.2f s, POV-Ray alone %.2f s processor\n", i + 1, b.cpu,
                        p.cpu);
        }
        const double overhead = Median(difference);
        std::printf("default duty render (640 wide), median of %d pairs: batch %.2f s, POV-Ray alone %.2f s, "
                    "batch adds %.2f s (%.1f %%)\n",
                    pairs, Median(batch), Median(alone), overhead, 100.0 * overhead / Median(alone));
    }
    return 0;
}
