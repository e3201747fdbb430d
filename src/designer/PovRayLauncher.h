#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Starts the command-line POV-Ray and waits for it without freezing the windows: the process runs
// asynchronously inside a local event loop while a modal progress window shows how far the render
// has come and offers to cancel it.

// The file type in which POV-Ray writes the picture: the Windows bitmap the output window reads, or
// PNG for a caller that keeps POV-Ray's file as it is.
enum class PictureFileType { Bitmap, Png };

// The arguments for the command-line POV-Ray from the program's parameter text: "+F" becomes
// "+FB" (the Windows bitmap the pipeline reads; "+FN" for PNG), the window-only "/NR",
// "/RENDER file" and "/EXIT" are dropped, and "+D" stays only when POV-Ray draws its preview into
// the progress window (otherwise "-D": POV-Ray never opens a window of its own, which would open
// at the top-left as large as the picture, behind the program's windows).
QStringList TranslatePovRayArguments(const QString& parameters, bool previewInProgressWindow,
                                     PictureFileType fileType = PictureFileType::Bitmap);

// The size at which POV-Ray draws its preview of a picture on a screen of the given size: the
// picture, scaled down (keeping its shape) to fit the screen less 10 pixels across and 80 down.
QSize PovRayPreviewSize(const QSize& picture, const QSize& screen);
// Whether the progress window can show POV-Ray's live picture of a render: an X11 display, and
// a picture drawn small enough for the window to fit the screen's free area.
bool PovRayPreviewAvailable(const QSize& picture);

// From now on TERM, INT and HUP stop a running render as its "Cancel" does (POV-Ray is ended, the
// settings file restored, nothing of the render left in the data folder) before the program ends
// with the status 128 + the signal (the shell's convention). Outside a render they end the program
// as before. Needs the application object; call once at start.
void EndRenderOnTerminationSignals();
// The termination signal that stopped a render in this process, or 0: a caller that does not go
// back to the event loop (the batch mode) ends with 128 + it.
int TerminationSignalDuringRender();

// How far a render has come, read from POV-Ray's own console output.
struct PovRayProgress {
    QString phase;    // "Parsing", "Rendering", ... (empty until POV-Ray names one)
    int percent = -1; // of the pixels rendered; -1 while unknown
};
// Reads the newest progress out of a chunk of POV-Ray's output ("==== [Rendering...] ====",
// "Rendered 1024 of 34080 pixels (3%)"); returns nothing when the chunk tells nothing new.
std::optional<PovRayProgress> ParsePovRayProgress(const QString& output);

// POV-Ray's own report of what went wrong: the lines from the first error message on (parse
// errors with the file and line they name, "Fatal error ...", "Render failed"), at most maxLines.
QStringList PovRayErrorLines(const QString& output, int maxLines = 12);

struct PovRayRun {
    bool started = false;
    bool cancelled = false;
    bool crashed = false;
    int exitCode = -1;
    QString startError; // why the process could not be started
    QString output;     // everything POV-Ray wrote (standard output and standard error)
    double seconds = 0; // from start to end of the process
};

struct PovRayLaunch {
    QString command; // the POV-Ray executable
    QStringList arguments;
    QString workingDirectory;
    bool showProgress = true; // a modal progress window (needs a GUI application)
    QString progressTitle;    // e.g. "Rendering duty.pov"
    QSize previewPicture;     // the picture's size when POV-Ray draws its preview into the window
    // Called on the window thread with each progress step (tests, the batch mode).
    std::function<void(const PovRayProgress&)> onProgress;
};

// Runs POV-Ray and returns when its process has ended, or was cancelled and ended. POV-Ray runs in
// a process group of its own, and everything in that group is ended with the render: on a cancel,
// when POV-Ray has ended (what a launcher script left in the background), and when the program
// ends however it ends, even killed: a watchman in the group sees the program's end as the end of
// a pipe that only the program holds open.
PovRayRun RunPovRay(const PovRayLaunch& launch);
