#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Starts the command-line POV-Ray and waits for it without freezing the windows: the process runs
// asynchronously inside a local event loop while a modal progress window shows how far the render
// has come and offers to cancel it.

// The arguments for the command-line POV-Ray from the program's parameter text: "+F" becomes
// "+FB" (the Windows bitmap the pipeline reads), the window-only "/NR", "/RENDER file" and
// "/EXIT" are dropped, and "+D" stays only when a display is there (otherwise "-D", since the
// system's POV-Ray settings switch the display on).
QStringList TranslatePovRayArguments(const QString& parameters, bool displayAvailable);
// Whether POV-Ray can open its render preview: a window system is running and reachable.
bool PovRayDisplayAvailable();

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
    // Called on the window thread with each progress step (tests, the batch mode).
    std::function<void(const PovRayProgress&)> onProgress;
};

// Runs POV-Ray and returns when its process has ended, or was cancelled and ended.
PovRayRun RunPovRay(const PovRayLaunch& launch);
