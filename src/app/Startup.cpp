#include "app/Startup.h"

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

std::array<DesignerWindow*, 4> Designers() {
    return {FormDress, FormDuty, FormHelmet, FormCase};
}

// Runs the first pending designer creation handler; true when one ran.
bool RunNextPendingCreationHandler() {
    for (DesignerWindow* designer : Designers()) {
        if (designer && !designer->creationHandlerRan()) {
            designer->beginCreation(); // a handler that fails is not tried again
            RunGuarded(designer->objectName(), [designer] { designer->FormCreate(); });
            return true;
        }
    }
    return false;
}

// One designer per turn of the event loop, so the main window answers between them.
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
                          bool loadDesignersInBackground) {
    Hooks() = {reportError, beforeCreationHandler};
    // The loading window comes first and so is the application's main window; it has no handler.
    FormWait = new TFormWait;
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

    // The designers are wired to the main window as they are made; the helmet's carries the
    // callsign. Their meshes and pictures are read later (see the header).
    FormDress = new TFormDress(Form1);
    FormDuty = new TFormDuty(Form1);
    FormHelmet = new TFormHelmet(Form1);
    Form1->setDesigners(FormDress, FormDuty, FormHelmet);
    Form1->setCallsignEdit(FormHelmet->Edit_Nametag);
    FormCase = new TFormCase(Form1);
    Form1->setCaseDesigner(FormCase);

    // Every window is in place: the program shows itself.
    Form1->show();
    FormWait->hideForRunning();
    if (loadDesignersInBackground)
        Form1->installEventFilter(new FirstPaintWatch(Form1));
}

void RunPendingCreationHandlers() {
    while (RunNextPendingCreationHandler()) {
    }
}

void DestroyProgramWindows() {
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
