#include "app/Startup.h"

#include "app/PieceWindows.h"
#include "case/FormCase.h"
#include "config/FormConfig.h"
#include "designer/FormOutput.h"
#include "designer/RenderPipeline.h"
#include "dress/FormDress.h"
#include "duty/FormDuty.h"
#include "helmet/FormHelmet.h"
#include "platform/PlatformError.h"
#include "shell/Form1.h"
#include "shell/FormWait.h"

#include <QEvent>
#include <QTimer>
#include <array>

namespace {

// What start-up was given, kept for the creation handlers that run after it.
struct StartupHooks {
    std::function<void(const QString&)> reportError;
    std::function<void(const QString&)> beforeHandler;
};
StartupHooks& Hooks() {
    static StartupHooks hooks;
    return hooks;
}

// Runs a window's creation handler; an exception ends that handler only.
template <typename Handler> void RunGuarded(const QString& window, Handler&& handler) {
    const StartupHooks& hooks = Hooks();
    try {
        if (hooks.beforeHandler)
            hooks.beforeHandler(window);
        handler();
    } catch (const PlatformError& error) {
        if (hooks.reportError)
            hooks.reportError(error.message());
    } catch (const std::exception& error) {
        if (hooks.reportError)
            hooks.reportError(QString::fromLocal8Bit(error.what()));
    }
}

// What the main window holds of a designer before the window exists: the first call that needs
// the window makes it. Until then the designer has no settings, so nothing of it is unsaved.
class DeferredDesigner : public DesignerLink {
public:
    explicit DeferredDesigner(DesignerPiece piece) : m_piece(piece) {}
    void showDesignerModal() override { window()->showDesignerModal(); }
    void EnsureCreated() override { window()->EnsureCreated(); }
    void Button_RaytraceClick(QObject* sender) override { window()->Button_RaytraceClick(sender); }
    bool hasUnsavedChanges() override {
        DesignerWindow* made = WindowsOf(m_piece).existingDesigner();
        return made && made->hasUnsavedChanges();
    }
    QString unsavedChangesName() const override {
        DesignerWindow* made = WindowsOf(m_piece).existingDesigner();
        return made ? made->unsavedChangesName() : QString();
    }

private:
    DesignerWindow* window() const { return DesignerWindowFor(m_piece); }
    DesignerPiece m_piece;
};

std::array<DeferredDesigner, 4>& DeferredDesigners() {
    static std::array<DeferredDesigner, 4> links{
        DeferredDesigner(DesignerPiece::Dress), DeferredDesigner(DesignerPiece::Duty),
        DeferredDesigner(DesignerPiece::Helmet), DeferredDesigner(DesignerPiece::Case)};
    return links;
}

// Makes the first designer window not yet made, or runs the first pending designer creation
// handler; true when there was one of either.
bool RunNextPendingCreationHandler() {
    for (const PieceDescription& piece : EveryPiece()) {
        const PieceWindows& windows = WindowsOf(piece.piece);
        if (!windows.existingDesigner()) {
            windows.makeDesigner();
            return true;
        }
        DesignerWindow* designer = windows.existingDesigner();
        if (!designer->creationHandlerRan()) {
            designer->beginCreation(); // a handler that fails is not tried again
            RunGuarded(designer->objectName(), [designer] { designer->FormCreate(); });
            return true;
        }
    }
    return false;
}

// One designer window or creation handler per turn of the event loop, so that the main window
// answers between them.
void LoadNextDesignerWhenIdle() {
    if (!Form1)
        return;
    QTimer::singleShot(0, Form1, [] {
        if (RunNextPendingCreationHandler())
            LoadNextDesignerWhenIdle();
    });
}

// Starts the designers' loading once the main window has been drawn the first time, so that it
// reaches the screen first.
class FirstPaintWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == Form1 && event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            deleteLater();
            LoadNextDesignerWhenIdle();
        }
        return false;
    }
};

} // namespace

void CreateProgramWindows(const std::function<void(const QString&)>& reportError,
                          const std::function<void(const QString& window)>& beforeCreationHandler,
                          StartupMode mode) {
    Hooks() = {reportError, beforeCreationHandler};
    const bool desktop = mode == StartupMode::Desktop;
    // The loading window comes first and so is the application's main window; it has no handler.
    FormWait = new TFormWait;
    if (desktop)
        FormWait->show();

    Form1 = new TForm1;
    RunGuarded(QStringLiteral("Form1"), [] { Form1->FormCreate(); });

    // The other windows belong to the main window, so that the desktop minimises, restores and
    // stacks them together with it (a modal designer never stays behind a restored main window).
    FormOutput = new TFormOutput(Form1);
    RunGuarded(QStringLiteral("FormOutput"), [] { FormOutput->FormCreate(); });

    // The settings window works out POV-Ray's path once the main window knows the program folder.
    FormConfig = new TFormConfig(Form1);
    QObject::connect(FormConfig, &TFormConfig::povRayPathResolved, Form1,
                     [](const QString& path) { Form1->PovRayPath = path; });
    RunGuarded(QStringLiteral("FormConfig"), [] { FormConfig->FormCreate(); });
    // A render the program could not complete last time (it was killed) leaves nothing behind.
    CleanUpInterruptedRenders(Form1->PovRayPath, Form1->ProgramDir);

    // The designer windows are made later (see the header); the main window reaches them through
    // links that make them when first needed.
    auto& links = DeferredDesigners();
    Form1->setDesigners(&links[0], &links[1], &links[2]);
    Form1->setCaseDesigner(&links[3]);

    if (!desktop)
        return;
    // Every window is in place: the program shows itself.
    Form1->show();
    FormWait->hideForRunning();
    Form1->installEventFilter(new FirstPaintWatch(Form1));
}

DesignerWindow* DesignerWindowFor(DesignerPiece piece) {
    const PieceWindows& windows = WindowsOf(piece);
    if (DesignerWindow* made = windows.existingDesigner())
        return made;
    return windows.makeDesigner();
}

void RunPendingCreationHandlers() {
    while (RunNextPendingCreationHandler()) {
    }
}

void DestroyProgramWindows() {
    if (Form1)
        Form1->setCallsignEdit(nullptr);
    delete FormCase;
    FormCase = nullptr;
    delete FormHelmet;
    FormHelmet = nullptr;
    delete FormDuty;
    FormDuty = nullptr;
    delete FormDress;
    FormDress = nullptr;
    delete FormConfig;
    FormConfig = nullptr;
    delete FormOutput;
    FormOutput = nullptr;
    delete Form1;
    Form1 = nullptr;
    delete FormWait;
    FormWait = nullptr;
}
