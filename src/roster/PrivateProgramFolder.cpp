#include "roster/PrivateProgramFolder.h"

#include "designer/PieceRenderFiles.h"
#include "platform/ProgramPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace roster {

namespace {

// Starts the process that removes `folder` once the pipe it reads from has ended: this process
// closed its end, or ended however it ended. It leads a session of its own, so that a signal to
// this process's group (Ctrl-C) does not end it first, and it tries again for a few seconds when
// a POV-Ray that is still being ended wrote into the folder meanwhile. Returns the pipe's write
// end, or -1 when no cleaner could be started.
int StartCleaner(const QString& folder) {
    int pipeEnds[2] = {-1, -1};
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return -1;
    // Everything the child needs is made before the fork: after it, only exec.
    QByteArray path = QFile::encodeName(folder);
    char shell[] = "/bin/sh";
    char option[] = "-c";
    char script[] = "while read -r line; do :; done\n"
                    "for attempt in 1 2 3 4 5; do\n"
                    "  rm -rf -- \"$1\" 2>/dev/null; [ -e \"$1\" ] || exit 0; sleep 1\n"
                    "done";
    char name[] = "kav2-cleaner";
    char* const arguments[] = {shell, option, script, name, path.data(), nullptr};
    const pid_t cleaner = ::fork();
    if (cleaner == 0) {
        ::setsid();
        ::dup2(pipeEnds[0], 0);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        ::syscall(SYS_close_range, 3U, ~0U, 0U);
        ::execv(shell, arguments);
        ::_exit(127);
    }
    ::close(pipeEnds[0]);
    if (cleaner < 0) {
        ::close(pipeEnds[1]);
        return -1;
    }
    return pipeEnds[1];
}

// The folder for temporary files, TMPDIR or /tmp, as an absolute path; empty when it names no
// folder (the toolkit would then make temporary files in the working folder).
QString TemporaryFolder() {
    const QString temp = QDir::tempPath();
    return !temp.isEmpty() && QDir::isAbsolutePath(temp) && QFileInfo(temp).isDir() ? temp : QString();
}

QString TemporaryFolderName() {
    const QString named = qEnvironmentVariable("TMPDIR");
    return named.isEmpty() ? QStringLiteral("/tmp") : named;
}

} // namespace

PrivateProgramFolder::PrivateProgramFolder(const QString& programDir) {
    const QString temporary = TemporaryFolder();
    if (temporary.isEmpty()) {
        m_error = QStringLiteral("cannot make a private program folder in %1 (no such folder)")
                      .arg(TemporaryFolderName());
        return;
    }
    m_dir = std::make_unique<QTemporaryDir>(temporary + QStringLiteral("/kav2-render-XXXXXX"));
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("cannot make a private program folder in %1 (%2)")
                      .arg(TemporaryFolderName(), m_dir->errorString());
        return;
    }
    m_cleanerPipe = StartCleaner(m_dir->path());
    const QDir program(programDir);
    const QDir work(m_dir->path());
    bool ok = QFile::link(program.absoluteFilePath(QStringLiteral("settings")),
                          work.filePath(QStringLiteral("settings")));
    const QDir data(program.filePath(QStringLiteral("data")));
    ok = ok && work.mkdir(QStringLiteral("data"));
    // Every entry is taken over as the program folder has it, FIFOs, devices and dangling links
    // included (QDir::System): a reader in the private folder meets what it would meet in the
    // program folder, and refuses it the same way. A folder is made anew, a linked one too, so
    // that a render never writes through it; what renders write is left out: a render makes its
    // own.
    for (QDirIterator it(data.path(), QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
         ok && it.hasNext();) {
        it.next();
        const QString relative = data.relativeFilePath(it.filePath());
        const QString mirror = work.filePath(QStringLiteral("data/") + relative);
        if (it.fileInfo().isDir())
            ok = QDir().mkpath(mirror);
        else if (!IsRenderFile(relative))
            ok = QFile::link(it.fileInfo().absoluteFilePath(), mirror);
    }
    if (!ok) {
        m_error = QStringLiteral("cannot make a private copy of %1 in %2").arg(programDir, m_dir->path());
        m_dir->remove();
    }
}

PrivateProgramFolder::~PrivateProgramFolder() {
    if (m_dir)
        m_dir->remove();
    if (m_cleanerPipe >= 0)
        ::close(m_cleanerPipe); // the cleaner finds nothing left and ends
}

QString PrivateProgramFolder::path() const {
    return m_error.isEmpty() ? WithTrailingSlash(m_dir->path()) : QString();
}

} // namespace roster
