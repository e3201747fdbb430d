/*
 * Carries out a designer's render from request to finished picture. RunRender writes the program's
 * POV-Ray settings through a SettingsRestorer that puts the user's file back, runs the scene
 * writer, deletes any old picture, and hands the translated parameter text to RunPovRay. When
 * POV-Ray has ended, the settings are restored, the continue-state file is removed and the run is
 * classified into a RenderOutcome. Every return path goes through Finish, which stores the result
 * in a function-local static that LastRenderResult reads. The render settings are another static
 * shared by the whole process and read afresh by each RunRender.
 */
#include "designer/RenderPipeline.h"

#include "designer/FormOutput.h"
#include "designer/Pieces.h"
#include "designer/PovRaySettings.h"
#include "platform/PlatformError.h"
#include "platform/UserMessages.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace {

// Holds NotRun until the first Finish of this process; each later Finish replaces it whole.
RenderResult& lastResult() {
    static RenderResult result;
    return result;
}

// An open modal window is raised in preference to the active one; with neither, nothing happens.
void BringApplicationToFront() {
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (window) {
        window->raise();
        window->activateWindow();
    }
}

// Puts the user's POV-Ray settings file back when the render is over, however it ends.
class SettingsRestorer {
public:
    // An empty path, as given for a scene-only run, makes the restorer do nothing.
    explicit SettingsRestorer(QString povRayPath) : m_povRayPath(std::move(povRayPath)) {}
    ~SettingsRestorer() { restore(); }
    // std::exchange empties the path, so an explicit restore followed by the destructor's call
    // restores only once.
    void restore() {
        if (!m_povRayPath.isEmpty())
            RestorePovRaySettings(std::exchange(m_povRayPath, QString()));
    }

private:
    QString m_povRayPath;
};

// A render's files are its own. A link standing in the place of one (a program folder's file
// taken over into a private one) is removed before anything is written, so that the render never
// writes through it into a file another render reads.
void RemoveLinksAtRenderFiles(const QString& programDir, const RenderTarget& target) {
    // A target with no known piece files has no links to clear.
    const PieceRenderFiles* piece = FindPieceRenderFiles(target);
    if (!piece)
        return;
    for (const QString& name : RenderFileNames(*piece)) {
        const QString path = programDir + QStringLiteral("data/") + name;
        // isSymLink rather than exists, so a link whose target is gone is removed as well.
        if (QFileInfo(path).isSymLink())
            QFile::remove(path);
    }
}

// With report, the message is rebuilt from the outcome and shown; without it, any message the
// caller already set and showed is kept unchanged.
RenderResult Finish(RenderResult result, bool report) {
    if (report) {
        result.message = RenderFailureMessage(result);
        ShowMessage(result.message);
    }
    lastResult() = result;
    return result;
}

} // namespace

// Integer division truncates: with a ratio of 4/3, a width of 640 gives 2560 / 3 = 853.
int RenderHeightFromWidth(const RenderTarget& target, int width) {
    return width * target.heightNumerator / target.heightDenominator;
}

// Only 161 is changed; every other width passes through unchanged.
int AdjustedRenderWidth(int width) {
    return width == 161 ? 160 : width;
}

QString SceneFileName(const RenderTarget& target) {
    return QString::fromLatin1(target.renderBaseName) + QLatin1String(SceneFileExtension);
}

QString ImageFileName(const RenderTarget& target, PictureFileType fileType) {
    return QString::fromLatin1(target.renderBaseName) +
           QLatin1String(fileType == PictureFileType::Png ? PngFileExtension : BitmapFileExtension);
}

QString ImagePath(const QString& programDir, const RenderTarget& target, PictureFileType fileType) {
    return programDir + QStringLiteral("data/") + ImageFileName(target, fileType);
}

// With anti-aliasing off the target's own switches give way to " -A", and mosaic adds " +SP64".
// "/NR", "/RENDER" and "/EXIT" are kept here and dropped later by TranslatePovRayArguments.
QString BuildPovRayArguments(const RenderTarget& target, const PovRayOptions& options) {
    const QString scene = SceneFileName(target);
    const QString antiAliasing =
        options.antiAliasing ? QString::fromLatin1(target.antiAliasingOn) : QStringLiteral(" -A");
    const QString mosaic = options.mosaic ? QStringLiteral(" +SP64") : QString();
    return QStringLiteral(" +I") + scene + QStringLiteral(" +W") + QString::number(options.width) +
           QStringLiteral(" +H") + QString::number(options.height) + QStringLiteral(" +Q") +
           QString::number(options.quality) + antiAliasing + mosaic + QStringLiteral(" +D") +
           QStringLiteral(" +F") + QStringLiteral(" +GA") + QStringLiteral(" +J1.0") +
           QStringLiteral(" /NR") + QStringLiteral(" /RENDER ") + scene + QStringLiteral(" /EXIT");
}

QString RenderStatePath(const QString& programDir, const RenderTarget& target) {
    return programDir + QStringLiteral("data/") + QString::fromLatin1(target.renderBaseName) +
           QLatin1String(RenderStateFileExtension);
}

// The settings are put back only when a POV-Ray path is configured, but the state files are
// removed for every piece either way; a file that is missing is simply not removed.
void CleanUpInterruptedRenders(const QString& povRayPath, const QString& programDir) {
    if (!povRayPath.isEmpty())
        RestorePovRaySettings(povRayPath);
    for (const PieceDescription& piece : EveryPiece())
        QFile::remove(RenderStatePath(programDir, piece.renderFiles.target));
}

RenderSettings& CurrentRenderSettings() {
    static RenderSettings settings;
    return settings;
}

const RenderResult& LastRenderResult() {
    return lastResult();
}

// Outcomes not listed here, such as OldPicture or SceneFailed, return the message already stored
// in the result.
QString RenderFailureMessage(const RenderResult& result) {
    switch (result.outcome) {
    case RenderOutcome::NoPovRay:
        return QString::fromLatin1(PovRayMissingMessage);
    case RenderOutcome::NotStarted:
        return QStringLiteral("POV-Ray could not be started: %1").arg(result.run.startError);
    case RenderOutcome::NoPicture:
    case RenderOutcome::Failed: {
        QString message;
        if (result.outcome == RenderOutcome::NoPicture)
            message = QStringLiteral("POV-Ray ended without writing the picture %1.").arg(result.imagePath);
        else if (result.run.crashed)
            message = QStringLiteral("POV-Ray broke off the render; the picture %1 was not made.")
                          .arg(result.imagePath);
        else
            message = QStringLiteral("POV-Ray failed (exit status %1); the picture %2 was not made.")
                          .arg(result.run.exitCode)
                          .arg(result.imagePath);
        // POV-Ray's own error lines follow the summary after a blank line, when it wrote any.
        const QStringList lines = PovRayErrorLines(result.run.output);
        if (!lines.isEmpty())
            message += QStringLiteral("\n\n") + lines.join(u'\n');
        return message;
    }
    default:
        return result.message;
    }
}

RenderResult RunRender(const RenderRequest& request) {
    RenderResult result;
    const RenderSettings& settings = CurrentRenderSettings();
    result.imagePath = ImagePath(request.programDir, request.target, settings.fileType);
    // Checked before anything is written, so a missing executable leaves the settings file and the
    // data folder untouched.
    if (!QFileInfo::exists(request.povRayPath)) {
        result.outcome = RenderOutcome::NoPovRay;
        return Finish(result, true);
    }

    // In scene-only mode the restorer gets an empty path and no settings are written, since
    // POV-Ray will not run.
    SettingsRestorer restorer(settings.sceneOnly ? QString() : request.povRayPath);
    if (!settings.sceneOnly)
        WritePovRaySettings(request.povRayPath);
    // The links go before the scene writer runs, so it never writes through them.
    RemoveLinksAtRenderFiles(request.programDir, request.target);
    try {
        if (request.writeScene)
            request.writeScene();
    } catch (const PlatformError& error) {
        result.outcome = RenderOutcome::SceneFailed;
        result.message = error.message();
    } catch (const std::exception& error) {
        result.outcome = RenderOutcome::SceneFailed;
        result.message = QString::fromLocal8Bit(error.what());
    }
    // The settings are restored before the message is shown. Finish then gets report false,
    // because the message has already been shown once.
    if (result.outcome == RenderOutcome::SceneFailed) {
        restorer.restore();
        ShowMessage(result.message);
        return Finish(result, false);
    }
    if (settings.sceneOnly) {
        result.outcome = RenderOutcome::SceneOnly;
        return Finish(result, false);
    }

    // A picture found afterwards is always new: an old one that stays would pass for this render's.
    if (QFileInfo(result.imagePath).exists() || QFileInfo(result.imagePath).isSymLink()) {
        QFile old(result.imagePath);
        if (!old.remove()) {
            restorer.restore();
            result.outcome = RenderOutcome::OldPicture;
            result.message =
                QStringLiteral("The last picture %1 could not be removed (%2), so a new one could "
                               "not be told from it. The render was not started.")
                    .arg(result.imagePath, old.errorString());
            ShowMessage(result.message);
            return Finish(result, false);
        }
    }

    PovRayLaunch launch;
    launch.command = request.povRayPath;
    const QSize picture(request.options.width, request.options.height);
    // The live preview needs both the progress window and a picture small enough for the screen;
    // the picture size is passed on only in that case.
    const bool preview = settings.showProgress && PovRayPreviewAvailable(picture);
    launch.arguments = TranslatePovRayArguments(BuildPovRayArguments(request.target, request.options),
                                                preview, settings.fileType);
    launch.workingDirectory = request.programDir + QStringLiteral("data");
    launch.showProgress = settings.showProgress;
    launch.progressTitle = QStringLiteral("Rendering ") + SceneFileName(request.target);
    if (preview)
        launch.previewPicture = picture;
    result.run = RunPovRay(launch);

    // Completion: the settings file first, then the picture, then the program to the front.
    // POV-Ray's continue-state file is its own business: a finished render removes it, and one
    // that was cancelled or failed must not leave it behind.
    restorer.restore();
    // Removed whatever the outcome, even when POV-Ray never started.
    QFile::remove(RenderStatePath(request.programDir, request.target));
    bool report = false;
    // Checked in this order: not started, then cancelled, then crash or non-zero status, then a
    // missing picture file. A zero exit without the file is NoPicture, not Picture.
    if (!result.run.started) {
        result.outcome = RenderOutcome::NotStarted;
        report = true;
    } else if (result.run.cancelled) {
        result.outcome = RenderOutcome::Cancelled;
        QFile::remove(result.imagePath); // whatever a cancelled render left is unfinished
    } else if (result.run.crashed || result.run.exitCode != 0) {
        result.outcome = RenderOutcome::Failed;
        QFile::remove(result.imagePath); // a part of a picture, if anything
        report = true;
    } else if (!QFileInfo(result.imagePath).isFile()) {
        result.outcome = RenderOutcome::NoPicture;
        report = true;
    } else {
        result.outcome = RenderOutcome::Picture;
    }
    // Finish runs before the picture is presented, so LastRenderResult already holds this render
    // while present or the output window runs.
    result = Finish(result, report);
    if (result.outcome == RenderOutcome::Picture) {
        if (settings.present)
            settings.present(request.target);
        else
            ShowRenderOutput(request.programDir, request.target);
    }
    // Runs for every outcome that got past the checks before POV-Ray, whether or not a picture was
    // made.
    BringApplicationToFront();
    return result;
}
