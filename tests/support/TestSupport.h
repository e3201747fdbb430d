#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// The program folder the build made (executable, settings/, data/).
QString BuiltProgramDir();

// A private copy of the built program folder for tests that write files: settings/ is copied,
// data/ is copied too (tests write scene files and pictures there). The folder goes away with
// the object. The program's ProgramDirectory() points at it while it lives.
class ScratchProgramDir {
public:
    ScratchProgramDir();
    ~ScratchProgramDir();
    QString path() const; // with a trailing '/'
    QString file(const QString& relativePath) const { return path() + relativePath; }
    // Copies the built executable in as "kav2", so that it runs on this folder's settings and data.
    bool addExecutable() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Writes a script that POV-Ray is started through (the lines after "#!/bin/sh") and names it as
// POV-Ray in the program folder's settings.
void UsePovRayScript(const ScratchProgramDir& program, const QString& script, const QByteArray& lines);

// The text of a file, or an empty text when it cannot be read.
QString ReadAll(const QString& path);
// Writes bytes to a file, creating its folder; a failure fails the running test.
void WriteAll(const QString& path, const QByteArray& bytes);

// Copies a folder tree; returns false when something could not be copied.
bool CopyFolder(const QString& from, const QString& to);

// Whether the process has ended (gone, or ended and not yet collected by its parent).
bool ProcessEnded(qint64 pid);
// Waits up to 30 s for the condition, looking every 50 ms; returns it.
bool WaitFor(const std::function<bool()>& condition);

// What a run of the program as a batch process gave: its exit status (-1 when it crashed), its
// standard output and its standard error.
struct ProcessRun {
    int status = -1;
    QString out;
    QString err;
};
// Runs an executable without a display, as the batch mode runs from a script, and waits for it
// (a run that outlasts the wait fails the running test). An empty working directory keeps this
// process's.
ProcessRun RunWithoutDisplay(const QString& executable, const QStringList& arguments,
                             const QString& workingDirectory, int waitMilliseconds = 120000);

// A file or folder that nobody, root included, can remove or change while the object lives
// (chattr +i; made() is false where the file system has no such flag).
class ImmutableFile {
public:
    explicit ImmutableFile(QString path);
    ~ImmutableFile();
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool made() const { return m_made; }

private:
    QString m_path;
    bool m_made = false;
};
