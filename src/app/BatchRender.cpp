#include "app/BatchRender.h"

#include "app/DesignerButtonCheck.h"
#include "app/Startup.h"
#include "designer/DesignerProfile.h"
#include "designer/DesignerWindow.h"
#include "designer/FormOutput.h"
#include "designer/RenderPipeline.h"
#include "dress/FormDress.h"
#include "duty/FormDuty.h"
#include "helmet/FormHelmet.h"
#include "platform/PlatformError.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTextStream>
#include <algorithm>

namespace {

struct BatchPiece {
    const char* name; // the value of --render
    const char* noun; // as messages name it
    QPushButton* TForm1::*button;
    void (TForm1::*press)();
    // The designer window, or nullptr while this version cannot render the piece.
    DesignerWindow* (*designer)();
    void (*loadProfile)(); // the designer's profile "load"
};

const BatchPiece Pieces[] = {
    {"dress", "dress uniform", &TForm1::Button_Dress, &TForm1::Button_DressClick,
     [] { return DesignerWindowFor(DesignerPiece::Dress); }, [] { FormDress->Button_LoadProfileClick(); }},
    {"duty", "duty uniform", &TForm1::Button_Duty, &TForm1::Button_DutyClick,
     [] { return DesignerWindowFor(DesignerPiece::Duty); }, [] { FormDuty->Button_LoadProfileClick(); }},
    {"helmet", "pilot's helmet", &TForm1::Button_Helm, &TForm1::Button_HelmClick,
     [] { return DesignerWindowFor(DesignerPiece::Helmet); }, [] { FormHelmet->Button_LoadProfileClick(); }},
};

const BatchPiece* FindPiece(const QString& name) {
    for (const BatchPiece& piece : Pieces)
        if (name == QLatin1String(piece.name))
            return &piece;
    return nullptr;
}

bool PressDesignerButton(const BatchPiece& piece) {
    const QString refusal = DesignerButtonRefusal(*Form1, piece.button, piece.press, piece.noun);
    if (!refusal.isEmpty())
        ShowMessage(refusal);
    return refusal.isEmpty();
}

// The render's own settings for this run, put back afterwards.
class BatchRenderSettings {
public:
    explicit BatchRenderSettings(bool sceneOnly) : m_saved(CurrentRenderSettings()) {
        RenderSettings& settings = CurrentRenderSettings();
        settings.sceneOnly = sceneOnly;
        settings.showProgress = false;
        settings.present = [](const RenderTarget&) {}; // the picture stays in the data folder
    }
    ~BatchRenderSettings() { CurrentRenderSettings() = m_saved; }

private:
    RenderSettings m_saved;
};

const QString PictureExtensions[] = {QStringLiteral(".png"), QStringLiteral(".bmp"), QStringLiteral(".jpg")};

} // namespace

QString SetBatchRenderPiece(BatchRenderOptions& options, const QString& piece) {
    if (!options.piece.isEmpty())
        return QStringLiteral("--render is given twice");
    if (!FindPiece(piece))
        return QStringLiteral("--render needs dress, duty or helmet, not \"%1\"").arg(piece);
    options.piece = piece;
    return {};
}

QString SetBatchRenderProfile(BatchRenderOptions& options, const QString& file) {
    if (!options.profileFile.isEmpty())
        return QStringLiteral("--profile is given twice");
    if (file.isEmpty())
        return QStringLiteral("--profile needs a file name");
    options.profileFile = file;
    return {};
}

QString SetBatchRenderSceneOnly(BatchRenderOptions& options) {
    options.sceneOnly = true;
    return {};
}

QString SetBatchRenderOutput(BatchRenderOptions& options, const QString& file) {
    if (!options.outputFile.isEmpty())
        return QStringLiteral("--output is given twice");
    const qsizetype dot = file.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : file.mid(dot).toLower();
    if (std::find(std::begin(PictureExtensions), std::end(PictureExtensions), extension) ==
        std::end(PictureExtensions))
        return QStringLiteral("--output needs a file name ending in .png, .bmp or .jpg, not \"%1\"")
            .arg(file);
    options.outputFile = file;
    return {};
}

QString CheckBatchRenderOptions(const BatchRenderOptions& options) {
    if (options.piece.isEmpty()) {
        if (!options.profileFile.isEmpty())
            return QStringLiteral("--profile needs --render");
        if (options.sceneOnly)
            return QStringLiteral("--scene-only needs --render");
        if (!options.outputFile.isEmpty())
            return QStringLiteral("--output needs --render");
    }
    if (options.sceneOnly && !options.outputFile.isEmpty())
        return QStringLiteral("--scene-only makes no picture to save with --output");
    return {};
}

int RunBatchRender(const BatchRenderOptions& options, QTextStream& err) {
    constexpr int Failed = 2;
    const BatchPiece* piece = FindPiece(options.piece);
    if (!piece)
        return Failed;
    if (!piece->designer) {
        err << "kav2: this version cannot render the " << piece->noun << " yet" << Qt::endl;
        return Failed;
    }
    if (!options.profileFile.isEmpty() && !QFileInfo::exists(options.profileFile)) {
        err << "kav2: " << options.profileFile << ": no such file" << Qt::endl;
        return Failed;
    }
    if (!PressDesignerButton(*piece))
        return Failed; // the button's message is already on standard error

    // The designer opened out of sight: its show runs, and its controls count as visible. Nothing
    // of it is drawn, so neither its preview nor its controls are painted.
    DesignerWindow* designer = piece->designer();
    designer->setPreviewUnused(true);
    designer->setAttribute(Qt::WA_DontShowOnScreen);
    designer->setUpdatesEnabled(false);
    designer->show();
    struct Hide {
        DesignerWindow* window;
        ~Hide() { window->hide(); }
    } hide{designer};

    if (!options.profileFile.isEmpty()) {
        const QString file = QFileInfo(options.profileFile).absoluteFilePath();
        const ProfileFileChooser previous =
            SetProfileFileChooser([file](const ProfileKind&, bool) { return file; });
        piece->loadProfile();
        SetProfileFileChooser(previous);
        if (LastProfileLoadResult() != ProfileLoadResult::Loaded)
            return Failed; // the designer's message is already on standard error
    }

    {
        BatchRenderSettings settings(options.sceneOnly);
        designer->Button_RaytraceClick(designer);
    }
    const RenderResult& result = LastRenderResult();
    if (result.outcome == RenderOutcome::SceneOnly)
        return 0;
    if (result.outcome == RenderOutcome::NotRun)
        err << "kav2: the " << piece->noun << " designer did not render" << Qt::endl;
    if (result.outcome == RenderOutcome::Cancelled)
        err << "kav2: the render was stopped" << Qt::endl;
    // Any other outcome but a picture: the pipeline has told why, with POV-Ray's own lines.
    if (result.outcome != RenderOutcome::Picture)
        return Failed;
    if (options.outputFile.isEmpty())
        return 0;
    if (!FormOutput->LoadRenderPicture(result.imagePath)) {
        err << "kav2: " << result.imagePath << ": the picture is unfinished" << Qt::endl;
        return Failed;
    }
    try {
        FormOutput->SavePicture(options.outputFile);
    } catch (const PlatformError& error) {
        err << "kav2: " << error.message() << Qt::endl;
        return Failed;
    }
    return 0;
}
