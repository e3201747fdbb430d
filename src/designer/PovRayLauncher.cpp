#include "designer/PovRayLauncher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QSocketNotifier>
#include <QStyle>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The render running now, if any: how to cancel it. The termination signals cancel it too.
std::function<void()>& cancelRunningRender() {
    static std::function<void()> cancel;
    return cancel;
}
volatile std::sig_atomic_t renderRunning = 0;
int terminationPipe[2] = {-1, -1};
int endingSignal = 0; // the termination signal that stopped a render, if one did

void OnTerminationSignal(int signalNumber) {
    if (!renderRunning) {
        // Nothing to end cleanly: the signal does what it always does.
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    const auto byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const auto written = ::write(terminationPipe[1], &byte, 1);
}

// The native window POV-Ray draws into; the toolkit never paints it.
class PreviewArea : public QWidget {
public:
    using QWidget::QWidget;
    QPaintEngine* paintEngine() const override { return nullptr; }
};

// The progress window's label with room above its text for POV-Ray's live picture: POV-Ray draws
// into the native window `area`, which stays centred above the text.
class PreviewLabel : public QLabel {
public:
    explicit PreviewLabel(const QSize& preview) : m_area(new PreviewArea(this)) {
        m_area->setObjectName(QStringLiteral("PovRayPreview"));
        m_area->setAttribute(Qt::WA_NativeWindow);
        m_area->setAttribute(Qt::WA_PaintOnScreen); // POV-Ray paints it; Qt must not paint over it
        m_area->setAttribute(Qt::WA_NoSystemBackground);
        m_area->setAutoFillBackground(false);
        m_area->resize(preview);
        setContentsMargins(0, preview.height() + 8, 0, 0);
        setMinimumWidth(preview.width());
        setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    QWidget* area() const { return m_area; }
    // Room for the whole picture above two lines of text: the progress window sizes itself by it.
    QSize sizeHint() const override {
        const QSize text = QLabel::sizeHint();
        return QSize(std::max(text.width(), m_area->width()),
                     std::max(text.height(), m_area->height() + 8 + 2 * fontMetrics().lineSpacing()));
    }

protected:
    // The text below the picture, drawn here: the label's own painting leaves it out beside the
    // native drawing area.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int top = m_area->height() + 8;
        style()->drawItemText(&painter, QRect(0, top, width(), height() - top),
                              Qt::AlignHCenter | Qt::AlignTop, palette(), isEnabled(), text(),
                              foregroundRole());
    }
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        m_area->move((width() - m_area->width()) / 2, 0);
    }

private:
    QWidget* m_area;
};

// Runs in the child between fork and exec: only calls that are safe there. The child leads a
// process group of its own, so that everything it starts (a launcher script's POV-Ray, whatever
// that starts) can be ended as one. A second fork makes the group's watchman: it holds only the
// read end of a pipe whose write end lives in the program alone, and when that pipe reports its
// end (the program closed it after the render, or the program died, however: even KILL closes a
// process's files) it ends the whole group, itself included.
void StartRenderGroup(int watchRead, int watchWrite) {
    ::setpgid(0, 0);
    const pid_t watchman = ::fork();
    if (watchman != 0)
        return; // the child goes on to exec POV-Ray; a failed fork leaves the group unwatched
    ::close(watchWrite);
    if (watchRead != 3) {
        ::dup2(watchRead, 3);
        ::close(watchRead);
    }
    const int devNull = ::open("/dev/null", O_RDWR);
    for (int standard = 0; standard < 3; ++standard)
        ::dup2(devNull, standard);
    // Nothing of the program stays open here: no pipe of its own would see its end late.
    ::syscall(SYS_close_range, 4U, ~0U, 0U);
    for (char byte;;) {
        const ssize_t got = ::read(3, &byte, 1);
        if (got == 0 || (got < 0 && errno != EINTR))
            break;
    }
    ::kill(0, SIGKILL);
    ::_exit(0);
}

} // namespace

QStringList TranslatePovRayArguments(const QString& parameters, bool previewInProgressWindow,
                                     PictureFileType fileType) {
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
            arguments << (fileType == PictureFileType::Png ? QStringLiteral("+FN") : QStringLiteral("+FB"));
        else if (token == QStringLiteral("+D"))
            arguments << (previewInProgressWindow ? QStringLiteral("+D") : QStringLiteral("-D"));
        else
            arguments << token;
    }
    return arguments;
}

QSize PovRayPreviewSize(const QSize& picture, const QSize& screen) {
    if (picture.isEmpty())
        return {};
    const double scale = std::min({1.0, (screen.width() - 10) / double(picture.width()),
                                   (screen.height() - 80) / double(picture.height())});
    return QSize(std::max(1, int(picture.width() * scale)), std::max(1, int(picture.height() * scale)));
}

bool PovRayPreviewAvailable(const QSize& picture) {
    // POV-Ray draws through X11 into a window it is given; other window systems cannot lend one.
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    // The progress window with the picture, its text, bar and button must fit the free area.
    const QSize preview = PovRayPreviewSize(picture, screen->virtualSize());
    const QRect free = screen->availableGeometry();
    return preview.width() + 40 <= free.width() && preview.height() + 160 <= free.height();
}

void EndRenderOnTerminationSignals() {
    if (terminationPipe[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        unsigned char signalNumber = 0;
        while (::read(terminationPipe[0], &signalNumber, 1) == 1) {
            // POV-Ray is stopped and waited for here; the render road then cleans up as after a
            // cancel, and the program ends once it is back in its event loop.
            endingSignal = signalNumber;
            if (cancelRunningRender())
                cancelRunningRender()();
            const int status = 128 + signalNumber;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [status] { QCoreApplication::exit(status); },
                Qt::QueuedConnection);
        }
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signalNumber, &action, nullptr);
}

int TerminationSignalDuringRender() {
    return endingSignal;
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
    // POV-Ray repeats a message for every block it could not do: once is enough.
    QStringList lines;
    for (const QString& line : output.split(lineEnds, Qt::SkipEmptyParts))
        if (lines.isEmpty() || line != lines.constLast())
            lines << line;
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
    // The cause often stands just before the error ("Cannot access data in file." before "Fatal
    // error in renderer: Frontend halted render."): plain message lines right above it belong to
    // the report; a phase header, progress, a warning or an indented option or statistics line
    // does not.
    auto causeLine = [](const QString& line) {
        const QString text = line.trimmed();
        return !text.isEmpty() && !line.front().isSpace() && !text.startsWith(QStringLiteral("====")) &&
               !text.startsWith(QStringLiteral("----")) && !text.startsWith(QStringLiteral("Rendered ")) &&
               !text.contains(QStringLiteral("Warning"));
    };
    for (int before = 0; before < 2 && first > 0 && causeLine(lines[first - 1]); ++before)
        --first;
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
    // Everything the render starts ends with it, and with the program however it ends.
    int watch[2] = {-1, -1};
    if (::pipe2(watch, O_CLOEXEC) != 0) {
        run.startError = QStringLiteral("no pipe for watching POV-Ray: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return run;
    }
    process.setChildProcessModifier([watch] { StartRenderGroup(watch[0], watch[1]); });
    // Ends the render's process group as a whole: POV-Ray behind a launcher script included.
    pid_t group = 0;
    auto endGroup = [&group] {
        if (group > 0)
            ::kill(-group, SIGKILL);
    };

    QEventLoop loop;
    bool ended = false;
    auto cancel = [&] {
        if (ended || run.cancelled)
            return;
        run.cancelled = true;
        endGroup();
        process.kill();
        process.waitForFinished(10000);
    };
    std::unique_ptr<QProgressDialog> dialog;
    if (launch.showProgress && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // The window that asked for the render owns the progress window, so that the desktop keeps
        // it with that window (the modal designer in front, when one is open).
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner)
            owner = QApplication::activeWindow();
        dialog =
            std::make_unique<QProgressDialog>(launch.progressTitle, QStringLiteral("Cancel"), 0, 100, owner);
        dialog->setWindowTitle(QStringLiteral("POV-Ray"));
        // Wide enough for the desktop to show its title ("POV-Ray — KAV 2") whole.
        dialog->setMinimumWidth(360);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setMinimumDuration(0);
        dialog->setRange(0, 0); // busy until POV-Ray reports pixels
        if (!launch.previewPicture.isEmpty()) {
            // POV-Ray draws the lines done so far into the progress window instead of a window
            // of its own.
            const QScreen* screen = QGuiApplication::primaryScreen();
            auto* label = new PreviewLabel(PovRayPreviewSize(launch.previewPicture, screen->virtualSize()));
            dialog->setLabel(label);
            dialog->setLabelText(launch.progressTitle);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("SDL_WINDOWID"), QString::number(label->area()->winId()));
            process.setProcessEnvironment(environment);
            dialog->show();
        }
        QObject::connect(dialog.get(), &QProgressDialog::canceled, &process, cancel);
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
        // Progress is read out of the output only for someone who shows or hears it.
        if (!dialog && !launch.onProgress)
            return;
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
    cancelRunningRender() = cancel;
    renderRunning = 1;
    process.start();
    group = static_cast<pid_t>(process.processId());
    if (group > 0)
        ::setpgid(group, group); // as the child does: a cancel at once must find the group
    ::close(watch[0]);           // the read end belongs to the watchman alone
    if (!ended)
        loop.exec();
    if (!ended) // the event loop was ended from outside: POV-Ray must not outlive the render
        cancel();
    if (run.startError.isEmpty())
        endGroup();    // what the launcher left running in the background ends with the render
    ::close(watch[1]); // and the watchman ends too
    renderRunning = 0;
    cancelRunningRender() = nullptr;
    run.started = run.startError.isEmpty();
    run.output += QString::fromLocal8Bit(process.readAll());
    run.seconds = timer.nsecsElapsed() / 1e9;
    if (dialog) {
        QObject::disconnect(dialog.get(), nullptr, &process, nullptr);
        dialog->close();
    }
    return run;
}
