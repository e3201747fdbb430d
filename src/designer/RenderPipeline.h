#pragma once

#include "designer/PieceRenderFiles.h"
#include "designer/PovRayLauncher.h"

#include <QString>
#include <functional>

// The road from a designer's "Raytrace" to the finished picture: POV-Ray's settings file is
// replaced, the designer writes its scene, the old picture is deleted, POV-Ray renders in the
// data folder, and when it has ended the settings file is restored and the picture handed on.

// The widest picture a designer renders.
inline constexpr int MaxRenderWidth = 3360;
inline constexpr int DefaultRenderWidth = 640;
inline constexpr int DefaultRenderQuality = 9;

// The values of a designer's "POV-Ray Options" that reach the parameter text.
struct PovRayOptions {
    int width = DefaultRenderWidth;
    int height = 853;
    int quality = DefaultRenderQuality;
    bool antiAliasing = true;
    bool mosaic = false;
};

int RenderHeightFromWidth(const RenderTarget& target, int width);
// The width edit's value after a change: a step up from the minimum 1 (161) lands on 160.
int AdjustedRenderWidth(int width);

QString SceneFileName(const RenderTarget& target); // "duty.pov"
// "duty.bmp", or "duty.png" when POV-Ray writes PNG.
QString ImageFileName(const RenderTarget& target, PictureFileType fileType = PictureFileType::Bitmap);
QString ImagePath(const QString& programDir, const RenderTarget& target,
                  PictureFileType fileType = PictureFileType::Bitmap);
// POV-Ray's continue-state file of a render ("data/duty.pov-state"); never left after a render.
QString RenderStatePath(const QString& programDir, const RenderTarget& target);

// What a render the program could not complete (it was killed) may have left: POV-Ray's settings
// backup is put back, and every piece's continue-state file is removed. Runs at start.
void CleanUpInterruptedRenders(const QString& povRayPath, const QString& programDir);

// The parameter text, beginning with a blank:
// " +Iduty.pov +W640 +H853 +Q9 +AM2 +A0.2 +D +F +GA +J1.0 /NR /RENDER duty.pov /EXIT".
QString BuildPovRayArguments(const RenderTarget& target, const PovRayOptions& options);

// One render request of a designer.
struct RenderRequest {
    QString povRayPath;
    QString programDir; // with a trailing '/'
    RenderTarget target;
    PovRayOptions options;
    // The designer's scene writer with whatever it does beside (called after the settings file
    // is written). A PlatformError it throws stops the render with that message.
    std::function<void()> writeScene;
};

enum class RenderOutcome {
    NotRun,      // no render has run in this process
    NoPovRay,    // the executable is missing: nothing was written or started
    SceneFailed, // the scene writer stopped with an error: POV-Ray was not started
    SceneOnly,   // the scene was written and the render left out on request
    OldPicture,  // the last render's picture could not be removed: POV-Ray was not started
    NotStarted,  // POV-Ray could not be started
    Cancelled,   // the user cancelled the render
    Failed,      // POV-Ray ended with an error status or was ended by a signal
    NoPicture,   // POV-Ray ended normally without writing the picture
    Picture,     // POV-Ray ended normally and the picture it wrote is there
};

struct RenderResult {
    RenderOutcome outcome = RenderOutcome::NotRun;
    QString imagePath;
    PovRayRun run;
    QString message; // what the user was told, if anything
};

// How renders are carried out in this process; the batch mode changes it.
struct RenderSettings {
    bool sceneOnly = false;   // stop once the scene file and its pictures are written
    bool showProgress = true; // the modal progress window while POV-Ray runs
    // The picture's file type; the output window shows only the bitmap.
    PictureFileType fileType = PictureFileType::Bitmap;
    // Shows a finished render; empty: the render output window (ShowRenderOutput).
    std::function<void(const RenderTarget& target)> present;
};
RenderSettings& CurrentRenderSettings();

// Runs the whole road for a request. The completion steps (restoring the settings file, then
// showing the picture, then bringing the program to the front) run once, on this thread, after
// POV-Ray has ended; the user's settings file is restored whatever happens. A render is done only
// when POV-Ray ended normally with status 0 and the picture is one this run wrote: the old picture
// is removed before POV-Ray starts (when it cannot be, the render stops there with a message), and
// whatever a failed or cancelled render left of its picture is removed.
RenderResult RunRender(const RenderRequest& request);
// The result of the last render of this process.
const RenderResult& LastRenderResult();

// The message for a render that went wrong (POV-Ray missing, not started, failed or without a
// picture), with POV-Ray's own error lines.
QString RenderFailureMessage(const RenderResult& result);

inline constexpr const char* PovRayMissingMessage =
    "The POV-Ray executable could not be found. Make sure that POV-Ray is installed correctly and check the "
    "path "
    "in the KAV2 settings (\"Configuration\" button on the main window).";
