// The processor time of the three default renders (duty uniform, dress uniform, helmet: 640 wide,
// quality 9, anti-aliasing on) for a plain Flight Member and a Grand Admiral who holds every
// decoration, each beside a fixed reference scene rendered by POV-Ray in the same run. The figure is
// the ratio of POV-Ray's processor time (user and system, of its process and its threads) for the
// piece to that for the reference, so that runs on a busy or a different machine compare.
//
//     bench_scene_render [runs] [--keep FOLDER] [--program FOLDER]
//
// The scenes are written by the program itself (kav2 --render PIECE --scene-only) in a scratch
// copy of the built program folder and rendered with the options the program gives POV-Ray.
// --keep saves every rendered picture as FOLDER/<piece>-<member>-<run>.bmp and POV-Ray's messages
// and statistics of the first run as FOLDER/<piece>-<member>.log; --program takes the
// program (kav2 and its settings and data folders) from another folder, such as a copy of an
// earlier build. Warnings POV-Ray prints for a scene are shown.

#include "designer/PovRayLauncher.h"
#include "designer/RenderPipeline.h"
#include "platform/IniFile.h"
#include "shell/MemberProfile.h"
#include "shell/MemberVocabulary.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A scene that never changes, so that its processor time measures the machine: glossy and
// matte spheres on a floor under a soft-shadowed light, with reflections and anti-aliasing.
const char* const ReferenceScene = R"(#version 3.7;
global_settings { assumed_gamma 1.0 max_trace_level 6 }
camera { location <0, 3, -9> look_at <0, 0.8, 0> angle 40 }
background { srgb <0.1, 0.11, 0.14> }
light_source {
  <8, 12, -6> color srgb 1
  area_light <3, 0, 0>, <0, 0, 3>, 4, 4
  adaptive 1 jitter circular orient
}
light_source { <-10, 6, -10> color srgb 0.3 shadowless }
plane {
  y, 0
  pigment { checker srgb 0.7 srgb 0.3 scale 1.5 }
  finish { diffuse 0.7 reflection 0.1 }
}
#declare I = 0;
#while (I < 12)
  sphere {
    <mod(I, 4) * 2 - 3, 0.6 + div(I, 4) * 0.1, div(I, 4) * 2>, 0.6
    pigment { srgb <0.2 + mod(I, 3) * 0.3, 0.3, 0.8 - mod(I, 3) * 0.25> }
    normal { bumps 0.2 scale 0.2 }
    finish { specular 0.6 roughness 0.01 reflection { 0.05 0.3 } }
  }
  #declare I = I + 1;
#end
)";

struct Member {
    const char* name;
    MemberProfile profile;
};

struct ChildRun {
    int status = -1;
    double cpuSeconds = 0;
    QString output;
};

// Runs a program in a folder and waits for it; its processor time is that of its process and
// every thread of it, from the kernel's account of the ended child.
ChildRun RunChild(const QString& program, const QStringList& arguments, const QString& folder) {
    const QByteArray outputPath = QDir(folder).filePath(QStringLiteral(".bench-output")).toLocal8Bit();
    std::vector<QByteArray> args{program.toLocal8Bit()};
    for (const QString& a : arguments)
        args.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray dir = folder.toLocal8Bit();

    ChildRun run;
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outputPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || chdir(dir.constData()) != 0)
            _exit(126);
        dup2(out, 1);
        dup2(out, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0)
        return run;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR)
            return run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                     usage.ru_stime.tv_usec / 1e6;
    QFile file(QString::fromLocal8Bit(outputPath));
    if (file.open(QIODevice::ReadOnly))
        run.output = QString::fromLocal8Bit(file.readAll());
    return run;
}

bool CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(source, target))
            return false;
    }
    return true;
}

// A program folder of its own for a member: the executable, its settings and data as built, the
// member's profile, and the scene files of the three pieces written by the program.
bool PrepareMemberFolder(const QString& built, const QString& folder, const Member& member) {
    if (!CopyTree(built + QStringLiteral("settings"), folder + QStringLiteral("settings")) ||
        !CopyTree(built + QStringLiteral("data"), folder + QStringLiteral("data")) ||
        !QFile::copy(built + QStringLiteral("kav2"), folder + QStringLiteral("kav2")))
        return false;
    IniFile ini(folder + QStringLiteral("member.kav"));
    // The version the program checks a member profile against.
    WriteMemberProfile(ini, member.profile, QStringLiteral("2b3"));
    try {
        ini.save();
    } catch (const std::exception&) {
        return false;
    }
    for (const char* piece : {"duty", "dress", "helmet"}) {
        const ChildRun written =
            RunChild(folder + QStringLiteral("kav2"),
                     {QStringLiteral("--member"), QStringLiteral("member.kav"), QStringLiteral("--render"),
                      QLatin1String(piece), QStringLiteral("--scene-only")},
                     folder);
        if (written.status != 0) {
            std::fprintf(stderr, "kav2 could not write the %s scene: %s\n", piece,
                         qPrintable(written.output));
            return false;
        }
    }
    return true;
}

QStringList WarningLines(const QString& output) {
    QStringList lines;
    for (const QString& line : output.split(u'\n'))
        if (line.contains(QStringLiteral("Warning:")))
            lines << line.trimmed();
    return lines;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

MemberProfile PlainFlightMember() {
    MemberProfile p;
    p.name = QStringLiteral("Ilsa Marro");
    p.position = 0; // FM
    p.rank = 1;     // LT
    // A pilot's dress uniform names the first ship, wing and squadron of the fleet file.
    p.shipChosen = p.wingChosen = p.squadChosen = true;
    return p;
}

MemberProfile DecoratedGrandAdmiral() {
    MemberProfile p;
    p.name = QStringLiteral("Tarek Voss");
    p.position = 11; // FC
    p.rank = 15;     // GA
    const auto decorations = vocabulary::Decorations();
    for (size_t i = 0; i < decorations.size(); ++i)
        p.decorations[i] = decorations[i].maximum;
    p.fchg = 20; // the highest honor-guard badge
    return p;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    int runs = 3;
    QString keep;
    QString program = QStringLiteral(KAV2_BUILT_PROGRAM_DIR);
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--keep" && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
        else if (QByteArray(argv[i]) == "--program" && i + 1 < argc)
            program = QString::fromLocal8Bit(argv[++i]) + u'/';
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    const QString povRay = QStandardPaths::findExecutable(QStringLiteral("povray"));
    if (povRay.isEmpty()) {
        std::fprintf(stderr, "povray is not on the search path\n");
        return 1;
    }
    if (!keep.isEmpty())
        QDir().mkpath(keep);

    QTemporaryDir scratch;
    const Member members[] = {{"FM", PlainFlightMember()}, {"GA", DecoratedGrandAdmiral()}};
    QStringList folders;
    for (const Member& member : members) {
        const QString folder = scratch.filePath(QLatin1String(member.name)) + u'/';
        if (!PrepareMemberFolder(program, folder, member))
            return 2;
        folders << folder;
    }
    QFile reference(scratch.filePath(QStringLiteral("reference.pov")));
    if (!reference.open(QIODevice::WriteOnly) || reference.write(ReferenceScene) < 0)
        return 2;
    reference.close();
    const QStringList referenceArguments = TranslatePovRayArguments(
        QStringLiteral(" +Ireference.pov +W480 +H360 +Q9 +AM2 +A0.2 +D +F +GA +J1.0"), false);

    const RenderTarget targets[] = {DutyRenderTarget, DressRenderTarget, HelmetRenderTarget};
    struct Figures {
        QString label;
        std::vector<double> cpu, ratio;
        QStringList warnings;
    };
    std::vector<Figures> figures;
    for (const RenderTarget& target : targets)
        for (const Member& member : members)
            figures.push_back({QStringLiteral("%1 %2").arg(QLatin1String(target.renderBaseName),
                                                           QLatin1String(member.name)),
                               {},
                               {},
                               {}});
    std::vector<double> referenceCpu;

    std::printf("%d run(s); ratio = POV-Ray processor time for the piece / for the reference scene\n", runs);
    for (int run = 1; run <= runs; ++run) {
        size_t f = 0;
        for (const RenderTarget& target : targets) {
            PovRayOptions options;
            options.height = RenderHeightFromWidth(target, options.width);
            const QStringList arguments =
                TranslatePovRayArguments(BuildPovRayArguments(target, options), false);
            for (int m = 0; m < 2; ++m, ++f) {
                // The reference right before each piece, so that both see the same machine.
                const ChildRun ref = RunChild(povRay, referenceArguments, scratch.path());
                const ChildRun piece = RunChild(povRay, arguments, folders[m] + QStringLiteral("data"));
                if (ref.status != 0 || piece.status != 0) {
                    std::fprintf(stderr, "POV-Ray failed on %s:\n%s\n", qPrintable(figures[f].label),
                                 qPrintable((piece.status != 0 ? piece : ref).output.right(2000)));
                    return 3;
                }
                referenceCpu.push_back(ref.cpuSeconds);
                figures[f].cpu.push_back(piece.cpuSeconds);
                figures[f].ratio.push_back(piece.cpuSeconds / ref.cpuSeconds);
                if (run == 1)
                    figures[f].warnings = WarningLines(piece.output);
                std::printf("run %d %-10s %6.2f CPU-s, reference %5.2f CPU-s, ratio %.3f\n", run,
                            qPrintable(figures[f].label), piece.cpuSeconds, ref.cpuSeconds,
                            figures[f].ratio.back());
                std::fflush(stdout);
                if (!keep.isEmpty() && run == 1) {
                    QFile log(
                        QStringLiteral("%1/%2-%3.log")
                            .arg(keep, QLatin1String(target.renderBaseName), QLatin1String(members[m].name)));
                    if (log.open(QIODevice::WriteOnly))
                        log.write(piece.output.toLocal8Bit());
                }
                if (!keep.isEmpty())
                    QFile::copy(
                        ImagePath(folders[m], target),
                        QStringLiteral("%1/%2-%3-%4.bmp")
                            .arg(keep, QLatin1String(target.renderBaseName), QLatin1String(members[m].name))
                            .arg(run));
            }
        }
    }
    std::printf("\nreference scene: median %.2f CPU-s\n", Median(referenceCpu));
    std::printf("%-10s %10s %10s %10s %10s\n", "scene", "CPU-s", "ratio", "min", "max");
    for (const Figures& fig : figures) {
        std::printf("%-10s %10.2f %10.3f %10.3f %10.3f\n", qPrintable(fig.label), Median(fig.cpu),
                    Median(fig.ratio), *std::min_element(fig.ratio.begin(), fig.ratio.end()),
                    *std::max_element(fig.ratio.begin(), fig.ratio.end()));
        for (const QString& warning : fig.warnings)
            std::printf("    POV-Ray: %s\n", qPrintable(warning));
    }
    return 0;
}
