#include "app/BatchRender.h"

#include "app/DesignerButtonCheck.h"
#include "app/PieceWindows.h"
#include "app/Startup.h"
#include "designer/DesignerProfile.h"
#include "designer/DesignerWindow.h"
#include "designer/FormOutput.h"
#include "designer/Pieces.h"
#include "designer/RenderPipeline.h"
#include "platform/FileWriting.h"
#include "platform/PictureReading.h"
#include "platform/PlatformError.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"

#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTextStream>

namespace {

bool PressDesignerButton(const PieceDescription& piece) {
    const PieceWindows& windows = WindowsOf(piece.piece);
    const QString refusal = DesignerButtonRefusal(*Form1, windows.button, windows.press, piece.noun);
    if (!refusal.isEmpty())
        ShowMessage(refusal);
    return refusal.isEmpty();
}

// The formats --output saves in. POV-Ray writes PNG and the Windows bitmap itself: its file is
// the picture the output window would save (the same pixels, nothing cropped or converted), so it
// is taken as it is. JPEG and GIF are made from the picture by the output window's "save...".
struct OutputFormat {
    const char* extension;
    PictureFileType povRayWrites;
    bool povRaysFileTaken;
    const char* savedAs; // the output window's format for the pictures it makes
};
const OutputFormat OutputFormats[] = {
    {".png", PictureFileType::Png, true, ".png"},     {".bmp", PictureFileType::Bitmap, true, ".bmp"},
    {".jpg", PictureFileType::Bitmap, false, ".jpg"}, {".jpeg", PictureFileType::Bitmap, false, ".jpg"},
    {".gif", PictureFileType::Bitmap, false, ".gif"},
};

const OutputFormat* FindOutputFormat(const QString& file) {
    const qsizetype dot = file.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : file.mid(dot).toLower();
    for (const OutputFormat& format : OutputFormats)
        if (extension == QLatin1String(format.extension))
            return &format;
    return nullptr;
}

// The render's own settings for this run, put back afterwards.
class BatchRenderSettings {
public:
    BatchRenderSettings(bool sceneOnly, PictureFileType fileType) : m_saved(CurrentRenderSettings()) {
        RenderSettings& settings = CurrentRenderSettings();
        settings.sceneOnly = sceneOnly;
        settings.fileType = fileType;
        settings.showProgress = false;
        settings.present = [](const RenderTarget&) {}; // the picture stays in the data folder
    }
    ~BatchRenderSettings() { CurrentRenderSettings() = m_saved; }

private:
    RenderSettings m_saved;
};

// Saves POV-Ray's file as it is: read whole, checked to be a finished picture (as the output window
// checks it), then written whole beside the output file and renamed over it. Returns false, writing
// nothing, for a picture that cannot be read or is unfinished; throws PlatformError when the output
// cannot be written.
bool SaveAsWritten(const QString& imagePath, const QString& outputFile) {
    const RegularFileRead read = ReadRegularFile(imagePath, MaxPictureFileBytes);
    if (read.status != RegularFileRead::Status::Read)
        return false;
    const QImage picture = QImage::fromData(read.bytes);
    if (picture.isNull() || IsUnfinishedRender(picture))
        return false;
    WriteFileWhole(outputFile, read.bytes);
    return true;
}

} // namespace

QString SetBatchRenderPiece(BatchRenderOptions& options, const QString& piece) {
    if (!options.piece.isEmpty())
        return QStringLiteral("--render is given twice");
    if (!FindPiece(piece))
        return QStringLiteral("--render needs %1, not \"%2\"")
            .arg(ListedInWords(PieceNames(), QStringLiteral(" or ")), piece);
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
    if (!FindOutputFormat(file))
        return QStringLiteral(
                   "--output needs a file name ending in .png, .bmp, .jpg, .jpeg or .gif, not \"%1\"")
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

int RunBatchRender(const BatchRenderOptions& options, bool forMember, QTextStream& err) {
    constexpr int Failed = 2;
    const PieceDescription* piece = FindPiece(options.piece);
    if (!piece)
        return Failed;
    if (!options.profileFile.isEmpty() && !QFileInfo::exists(options.profileFile)) {
        err << "kav2: " << options.profileFile << ": no such file" << Qt::endl;
        return Failed;
    }
    if (!PressDesignerButton(*piece))
        return Failed; // the button's message is already on standard error

    // The designer opened out of sight: its show runs, and its controls count as visible. Nothing
    // of it is drawn, so neither its preview nor its controls are painted.
    DesignerWindow* designer = DesignerWindowFor(piece->piece);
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
        // A profile shared by a club gives the look; the helmet's nametag stays the member's.
        const QString callsign = Form1->Callsign();
        WindowsOf(piece->piece).loadProfile();
        SetProfileFileChooser(previous);
        if (LastProfileLoadResult() != ProfileLoadResult::Loaded)
            return Failed; // the designer's message is already on standard error
        if (forMember)
            Form1->setCallsign(callsign);
    }

    const OutputFormat* output = FindOutputFormat(options.outputFile);
    {
        BatchRenderSettings settings(options.sceneOnly,
                                     output ? output->povRayWrites : PictureFileType::Bitmap);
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
    if (!output)
        return 0;
    try {
        const bool saved =
            output->povRaysFileTaken
                ? SaveAsWritten(result.imagePath, options.outputFile)
                : FormOutput->LoadRenderPicture(result.imagePath) &&
                      FormOutput->SavePicture(options.outputFile, QLatin1String(output->savedAs));
        if (!saved) {
            err << "kav2: " << result.imagePath << ": the picture is unfinished" << Qt::endl;
            return Failed;
        }
    } catch (const PlatformError& error) {
        err << "kav2: " << error.message() << Qt::endl;
        return Failed;
    }
    return 0;
}
