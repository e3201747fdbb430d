#include "support/TestSupport.h"

#include "designer/PieceRenderFiles.h"

#include "platform/ProgramPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

QString BuiltProgramDir() {
    return QStringLiteral(KAV2_BUILT_PROGRAM_DIR);
}

bool CopyFolder(const QString& from, const QString& to) {
    QDir source(from);
    if (!source.exists())
        return false;
    // ok gathers failures while copying goes on, so one bad file does not stop the rest. Each call
    // stands before `&& ok` so that it is never skipped.
    bool ok = QDir().mkpath(to);
    // Without QDir::Hidden, dot files are not listed and so not copied.
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + source.relativeFilePath(file);
        ok = QDir().mkpath(QFileInfo(target).absolutePath()) && ok;
        // QFile::copy does not overwrite an existing file, so the target is removed first.
        QFile::remove(target);
        ok = QFile::copy(file, target) && ok;
    }
    return ok;
}

ScratchProgramDir::ScratchProgramDir() : m_dir(std::make_unique<QTemporaryDir>()) {
    // BuiltProgramDir() is joined straight to "settings" and "data", so it has to end in '/'.
    CopyFolder(BuiltProgramDir() + QStringLiteral("settings"), path() + QStringLiteral("settings"));
    CopyFolder(BuiltProgramDir() + QStringLiteral("data"), path() + QStringLiteral("data"));
    // A developer's renders from the built program leave their scenes, pictures and side files in
    // its data folder; the scratch folder starts as a fresh build has it.
    const QDir data(path() + QStringLiteral("data"));
    // QDir::Hidden takes in dot files too. Each file is judged by its path relative to data/.
    for (QDirIterator it(data.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        if (IsRenderFile(data.relativeFilePath(it.next())))
            QFile::remove(it.filePath());
    // From here until the destructor, the program's folder is this copy.
    SetProgramDirectory(path());
}

bool ScratchProgramDir::addExecutable() const {
    const QString executable = file(QStringLiteral("kav2"));
    // The old copy is removed first because QFile::copy will not replace it.
    QFile::remove(executable);
    return QFile::copy(QStringLiteral(KAV2_EXECUTABLE), executable) &&
           QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

ScratchProgramDir::~ScratchProgramDir() {
    SetProgramDirectory(BuiltProgramDir());
}

QString ScratchProgramDir::path() const {
    return WithTrailingSlash(m_dir->path());
}

QString ReadAll(const QString& path) {
    QFile file(path);
    // A missing file, an unreadable file and an empty one all give an empty text.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // On failure, ASSERT_TRUE marks the test failed and returns from this function only. Nothing
    // is written, and the caller goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

bool ProcessEnded(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // Without a stat file, the process is taken as gone.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The state follows the last ')', because the command name in parentheses may itself hold ')'.
    // For example, "123 (a) b) Z 1" gives 'Z' two characters past it.
    return text.mid(text.lastIndexOf(')') + 2, 1) == "Z"; // ended, not yet collected
}

bool WaitFor(const std::function<bool()>& condition) {
    // At most 600 waits of 50 ms, about 30 s. The condition is asked once more after the loop, so
    // the result is its final state.
    for (int i = 0; i < 600 && !condition(); ++i)
        QThread::msleep(50);
    return condition();
}

ProcessRun RunWithoutDisplay(const QString& executable, const QStringList& arguments,
                             const QString& workingDirectory, int waitMilliseconds) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With both variables removed, the child has no display to connect to.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDirectory);
    process.start(executable, arguments);
    EXPECT_TRUE(process.waitForFinished(waitMilliseconds)) << arguments.join(u' ').toStdString();
    ProcessRun run;
    // A crashed run gives -1 instead of its exit code.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

ImmutableFile::ImmutableFile(QString path) : m_path(std::move(path)) {
    // An exit code of 0 from chattr is taken to mean the flag was set. The destructor clears the
    // flag only then.
    m_made = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
}

ImmutableFile::~ImmutableFile() {
    if (m_made)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
}

void UsePovRayScript(const ScratchProgramDir& program, const QString& script, const QByteArray& lines) {
    WriteAll(script, "#!/bin/sh\n" + lines);
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::remove(program.file(QStringLiteral("settings/KAV2.ini")));
    // The settings file is written anew, holding only the [POV] section with fromregistry=0 and
    // the script's path, in CR LF lines.
    WriteAll(program.file(QStringLiteral("settings/KAV2.ini")),
             "[POV]\r\nfromregistry=0\r\npath=" + script.toUtf8() + "\r\n");
}
