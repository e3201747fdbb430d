/*
 * Runs batch commands as child processes, a limited number at a time, and records each run's
 * outcome on its PoolJob. TerminationWatch catches TERM, INT and HUP through a self-pipe and
 * passes each signal to onSignal from the event loop. RosterPool::stop keeps new runs from
 * starting and terminates the running ones, killing any still alive after a grace period. Each
 * child also gets TERM from the kernel when the roster dies.
 */
#include "roster/RosterPool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace roster {

namespace {

// Shared by every watch; it is made once and stays open.
int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t firstSignal = 0;
constexpr int WatchedSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previousActions[std::size(WatchedSignals)];

// This is a signal handler, so it only stores the first signal and writes one byte. The pipe does
// not block, so when it is full the byte is dropped rather than stalling the handler.
void OnSignal(int signalNumber) {
    if (firstSignal == 0)
        firstSignal = signalNumber;
    const auto byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// How long a batch run has to end after TERM before it is killed.
constexpr int StopGraceMs = 15000;

// Runs in a batch run's process between fork and exec. The batch run is sent TERM when the roster
// ends, however it ends (even KILL), and ends its render as on a stop: POV-Ray with it. The kernel
// sends it when the thread that started the run ends; runs are started from the main thread,
// which lives as long as the roster. A roster that ended before this was set is seen by the
// parent no longer being it.
void EndWithTheRoster(pid_t roster) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A roster that died before prctl took effect has already left the child with another parent.
    // 128+SIGTERM is the status a death by TERM gives in shells.
    if (::getppid() != roster)
        ::_exit(128 + SIGTERM);
}

} // namespace

TerminationWatch::TerminationWatch() {
    // When the pipe cannot be made there is no notifier and no handler; the destructor then
    // restores nothing.
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // A new watch reports only the signals it saw itself.
    firstSignal = 0;
    m_notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        unsigned char signalNumber = 0;
        // One activation drains every byte, so each signal, a repeated one too, reaches onSignal.
        while (::read(signalPipe[0], &signalNumber, 1) == 1)
            if (onSignal)
                onSignal(signalNumber);
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls that a signal interrupts resume.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(WatchedSignals); ++i)
        sigaction(WatchedSignals[i], &action, &previousActions[i]);
}

TerminationWatch::~TerminationWatch() {
    if (!m_notifier)
        return;
    for (std::size_t i = 0; i < std::size(WatchedSignals); ++i)
        sigaction(WatchedSignals[i], &previousActions[i], nullptr);
}

int TerminationWatch::signalNumber() const {
    return firstSignal;
}

QString BatchRunMessage(const QByteArray& standardError) {
    QStringList lines;
    for (const QString& line : QString::fromLocal8Bit(standardError).split(u'\n')) {
        const QString text = line.trimmed();
        if (!text.isEmpty())
            lines << (text.startsWith(QLatin1String("kav2: ")) ? text.mid(6) : text);
    }
    constexpr int MaxLines = 4;
    // Only the last lines are kept: of six lines, the third to the sixth.
    if (lines.size() > MaxLines)
        lines = lines.mid(lines.size() - MaxLines);
    return lines.join(QStringLiteral(" / "));
}

RosterPool::RosterPool(QString program, int jobs)
    : m_program(std::move(program)), m_jobs(std::max(1, jobs)) {}

void RosterPool::stop(int signalNumber) {
    if (m_stoppedBy == 0)
        m_stoppedBy = signalNumber;
    // m_stopRunning is set only during run; outside it, stop only records the signal, and a later
    // run starts nothing.
    if (m_stopRunning)
        m_stopRunning();
}

void RosterPool::run(QList<PoolJob>& jobs) {
    QEventLoop loop;
    struct Running {
        int index;
        QProcess* process;
        QElapsedTimer clock;
    };
    // The vector owns each Running; its QProcess has no parent and is freed by deleteLater in end.
    std::vector<std::unique_ptr<Running>> running;
    int next = 0;
    std::function<void()> startMore;

    auto end = [&](Running* run) {
        PoolJob& job = jobs[run->index];
        job.seconds = run->clock.elapsed() / 1000.0;
        QProcess& process = *run->process;
        const QString message = BatchRunMessage(process.readAllStandardError());
        // The causes are checked in this order. A crash while stopping reads as "stopped", since
        // the roster terminated that run.
        if (process.error() == QProcess::FailedToStart) {
            job.message = process.errorString();
        } else if (process.exitStatus() == QProcess::CrashExit) {
            job.message = m_stoppedBy ? QStringLiteral("stopped") : QStringLiteral("the batch run crashed");
            if (!message.isEmpty())
                job.message += QStringLiteral(": ") + message;
        } else if (process.exitCode() != 0) {
            job.message = message.isEmpty()
                              ? QStringLiteral("the batch run ended with status %1").arg(process.exitCode())
                              : message;
        } else if (!QFileInfo(job.picture).isFile()) {
            job.message = QStringLiteral("the batch run left no picture");
        } else {
            job.done = true;
        }
        // The index is copied out because the erase below frees run.
        const int index = run->index;
        run->process->deleteLater();
        std::erase_if(running, [run](const std::unique_ptr<Running>& r) { return r.get() == run; });
        if (finished)
            finished(index);
        startMore();
    };

    startMore = [&] {
        // A stop, the end of the list or a full pool ends the loop.
        while (!m_stoppedBy && next < jobs.size() && static_cast<int>(running.size()) < m_jobs) {
            auto run = std::make_unique<Running>();
            run->index = next++;
            run->process = new QProcess;
            run->process->setProcessChannelMode(QProcess::SeparateChannels);
            run->process->setStandardOutputFile(QProcess::nullDevice());
            // getpid runs in the parent when the lambda is made, so the child gets the roster's
            // pid.
            run->process->setChildProcessModifier([roster = ::getpid()] { EndWithTheRoster(roster); });
            Running* raw = run.get();
            // With the loop as context, these connections go when the loop goes.
            QObject::connect(run->process, &QProcess::finished, &loop, [&end, raw] { end(raw); });
            QObject::connect(run->process, &QProcess::errorOccurred, &loop,
                             [&end, raw](QProcess::ProcessError e) {
                                 // finished is not emitted after FailedToStart, so only that error
                                 // ends the run here.
                                 if (e == QProcess::FailedToStart)
                                     end(raw);
                             });
            jobs[run->index].started = true;
            run->clock.start();
            // end erases the run from running, so it is added before start reports anything.
            running.push_back(std::move(run));
            raw->process->start(m_program, jobs[raw->index].arguments);
        }
        // The loop quits when nothing runs: no jobs at all, every job ended, or a stop.
        if (running.empty())
            loop.quit();
    };

    m_stopRunning = [&] {
        for (const auto& run : running) {
            run->process->terminate();
            QProcess* process = run->process;
            // With the process as context, the kill timer goes with the process once it is
            // deleted.
            QTimer::singleShot(StopGraceMs, process, [process] { process->kill(); });
        }
    };
    // Starting from inside the loop lets it handle every end.
    QTimer::singleShot(0, &loop, [&] { startMore(); });
    loop.exec();
    // The lambda refers to this frame's locals, so it is cleared before they go.
    m_stopRunning = {};
}

} // namespace roster
