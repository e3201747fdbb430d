#include "designer/PovRayLauncher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

QStringList TranslatePovRayArguments(const QString& parameters, bool displayAvailable) {
    const QStringList tokens = parameters.split(u' ', Qt::SkipEmptyParts);
    QStringList arguments;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString& token = tokens[i];
        if (token.compare(QStringLiteral("/RENDER"), Qt::CaseInsensitive) == 0) {
            ++i; // and the file that follows it
            continue;
        }
        if (token.compare(QStringLiteral("/NR"), Qt::CaseInsensitive) == 0 ||
            token.compare(QStringLiteral("/EXIT"), Qt::CaseInsensitive) == 0)
            continue;
        if (token == QStringLiteral("+F"))
            arguments << QStringLiteral("+FB");
        else if (token == QStringLiteral("+D"))
            arguments << (displayAvailable ? QStringLiteral("+D") : QStringLiteral("-D"));
        else
            arguments << token;
    }
    return arguments;
}

bool PovRayDisplayAvailable() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("offscreen") || platform == QStringLiteral("minimal"))
        return false;
    // The command-line POV-Ray draws its preview through X11.
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

std::optional<PovRayProgress> ParsePovRayProgress(const QString& output) {
    static const QRegularExpression phasePattern(QStringLiteral(R"(====\s*\[([A-Za-z ]+?)\.*\])"));
    static const QRegularExpression pixelsPattern(
        QStringLiteral(R"(Rendered\s+(\d+)\s+of\s+(\d+)\s+pixels)"));
    std::optional<PovRayProgress> progress;
    auto last = [&](const QRegularExpression& pattern) {
        QRegularExpressionMatch found;
        for (auto it = pattern.globalMatch(output); it.hasNext();)
            found = it.next();
        return found;
    };
    if (const auto phase = last(phasePattern); phase.hasMatch()) {
        progress = PovRayProgress{phase.captured(1).trimmed(), -1};
    }
    if (const auto pixels = last(pixelsPattern); pixels.hasMatch()) {
        const qint64 done = pixels.captured(1).toLongLong();
        const qint64 total = pixels.captured(2).toLongLong();
        if (!progress)
            progress = PovRayProgress{QStringLiteral("Rendering"), -1};
        if (total > 0)
            progress->percent = static_cast<int>(std::clamp<qint64>(done * 100 / total, 0, 100));
    }
    return progress;
}

QStringList PovRayErrorLines(const QString& output, int maxLines) {
    static const QRegularExpression errorPattern(QStringLiteral(R"(\b(Error|error)\b)"));
    static const QRegularExpression lineEnds(QStringLiteral("[\r\n]"));
    const QStringList lines = output.split(lineEnds, Qt::SkipEmptyParts);
    qsizetype first = -1;
    for (qsizetype i = 0; i < lines.size() && first < 0; ++i)
        if (errorPattern.match(lines[i]).hasMatch())
            first = i;
    QStringList report;
    if (first < 0) {
        // No error message: the last words POV-Ray had.
        for (qsizetype i = std::max<qsizetype>(0, lines.size() - 3); i < lines.size(); ++i)
            if (!lines[i].trimmed().isEmpty())
                report << lines[i].trimmed();
        return report;
    }
    for (qsizetype i = first; i < lines.size() && report.size() < maxLines; ++i) {
        const QString line = lines[i].trimmed();
        if (!line.isEmpty() && !line.startsWith(QStringLiteral("Rendered ")))
            report << line;
    }
    return report;
}

PovRayRun RunPovRay(const PovRayLaunch& launch) {
    PovRayRun run;
    QProcess process;
    process.setProgram(launch.command);
    process.setArguments(launch.arguments);
    process.setWorkingDirectory(launch.workingDirectory);
    process.setProcessChannelMode(QProcess::MergedChannels);

    QEventLoop loop;
    bool ended = false;
    std::unique_ptr<QProgressDialog> dialog;
    if (launch.showProgress && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        dialog = std::make_unique<QProgressDialog>(launch.progressTitle, QStringLiteral("Cancel"), 0, 100,
                                                   QApplication::activeWindow());
        dialog->setWindowTitle(QStringLiteral("POV-Ray"));
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setMinimumDuration(0);
        dialog->setRange(0, 0); // busy until POV-Ray reports pixels
        QObject::connect(dialog.get(), &QProgressDialog::canceled, &process, [&] {
            run.cancelled = true;
            process.kill();
        });
    }

    auto report = [&](const PovRayProgress& progress) {
        if (dialog) {
            dialog->setLabelText(
                launch.progressTitle + QStringLiteral("\nPOV-Ray: ") +
                (progress.phase.isEmpty() ? QStringLiteral("starting") : progress.phase.toLower()));
            if (progress.percent >= 0) {
                dialog->setRange(0, 100);
                dialog->setValue(progress.percent);
            }
        }
        if (launch.onProgress)
            launch.onProgress(progress);
    };

    QObject::connect(&process, &QProcess::readyRead, &loop, [&] {
        const QString chunk = QString::fromLocal8Bit(process.readAll());
        run.output += chunk;
        if (const auto progress = ParsePovRayProgress(chunk))
            report(*progress);
    });
    QObject::connect(&process, &QProcess::finished, &loop, [&](int exitCode, QProcess::ExitStatus status) {
        run.exitCode = exitCode;
        run.crashed = status == QProcess::CrashExit && !run.cancelled;
        ended = true;
        loop.quit();
    });
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        run.startError = process.errorString();
        ended = true;
        loop.quit();
    });

    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!ended)
        loop.exec();
    run.started = run.startError.isEmpty();
    run.output += QString::fromLocal8Bit(process.readAll());
    run.seconds = timer.nsecsElapsed() / 1e9;
    if (dialog) {
        QObject::disconnect(dialog.get(), nullptr, &process, nullptr);
        dialog->close();
    }
    return run;
}
