#pragma once

// Runs the batch commands that make the pictures, a few at a time, each in its own process: a
// member whose render fails, hangs up or crashes ends only its own process. A stop (TERM, INT and
// HUP through a TerminationWatch) starts no new picture, ends the running batch runs (each stops its
// POV-Ray and leaves no picture behind) and the pool returns.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace roster {

// While it lives, TERM, INT and HUP do not end the program: they are noted, and onSignal is called
// from the event loop. The previous handlers are put back when it goes.
class TerminationWatch {
public:
    TerminationWatch();
    ~TerminationWatch();
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

    int signalNumber() const; // the first signal received, 0 while none
    std::function<void(int signalNumber)> onSignal;

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

struct PoolJob {
    QStringList arguments; // of the batch run
    QString picture;       // the picture it must leave
    // Filled by the pool.
    bool started = false;
    bool done = false;
    double seconds = 0;
    QString message; // why it failed
};

class RosterPool : public QObject {
public:
    // program: the executable to run; jobs: how many at a time.
    RosterPool(QString program, int jobs);

    // Called once a job has ended, done or failed, with its index.
    std::function<void(int index)> finished;

    // Runs every job and returns when all have ended, or when a stop has ended the running ones.
    void run(QList<PoolJob>& jobs);
    // Stops the pool (a termination signal does the same); the signal number is kept.
    void stop(int signalNumber);
    int stoppedBy() const { return m_stoppedBy; }

private:
    QString m_program;
    int m_jobs;
    int m_stoppedBy = 0;
    std::function<void()> m_stopRunning;
};

// The last lines the batch run wrote to standard error, as one line: the reason it gives.
QString BatchRunMessage(const QByteArray& standardError);

} // namespace roster
