#include "app/Startup.h"

#include "config/FormConfig.h"
#include "designer/FormOutput.h"
#include "designer/RenderPipeline.h"
#include "dress/FormDress.h"
#include "duty/FormDuty.h"
#include "helmet/FormHelmet.h"
#include "platform/PlatformError.h"
#include "shell/Form1.h"
#include "shell/FormWait.h"

namespace {

class CreationGuard {
public:
    CreationGuard(const std::function<void(const QString&)>& reportError,
                  const std::function<void(const QString&)>& beforeHandler)
        : m_reportError(reportError), m_beforeHandler(beforeHandler) {}

    // Runs a window's creation handler; an exception ends that handler only.
    template <typename Handler> void run(const QString& window, Handler&& handler) const {
        try {
            if (m_beforeHandler)
                m_beforeHandler(window);
            handler();
        } catch (const PlatformError& error) {
            m_reportError(error.message());
        } catch (const std::exception& error) {
            m_reportError(QString::fromLocal8Bit(error.what()));
        }
    }

private:
    const std::function<void(const QString&)>& m_reportError;
    const std::function<void(const QString&)>& m_beforeHandler;
};

} // namespace

void CreateProgramWindows(const std::function<void(const QString&)>& reportError,
                          const std::function<void(const QString& window)>& beforeCreationHandler) {
    const CreationGuard guard(reportError, beforeCreationHandler);
    // The loading window comes first and so is the application's main window; it has no handler.
    FormWait = new TFormWait;
    FormWait->show();

    Form1 = new TForm1;
    guard.run(QStringLiteral("Form1"), [] { Form1->FormCreate(); });

    // The other windows belong to the main window, so that the desktop minimises, restores and
    // stacks them together with it (a modal designer never stays behind a restored main window).
    FormOutput = new TFormOutput(Form1);
    guard.run(QStringLiteral("FormOutput"), [] { FormOutput->FormCreate(); });

    // The settings window works out POV-Ray's path once the main window knows the program folder.
    FormConfig = new TFormConfig(Form1);
    QObject::connect(FormConfig, &TFormConfig::povRayPathResolved, Form1,
                     [](const QString& path) { Form1->PovRayPath = path; });
    guard.run(QStringLiteral("FormConfig"), [] { FormConfig->FormCreate(); });
    // A render the program could not complete last time (it was killed) leaves nothing behind.
    CleanUpInterruptedRenders(Form1->PovRayPath, Form1->ProgramDir);

    // Each designer is wired to the main window as it is made; the last, the helmet's, carries the
    // callsign and ends start-up with every window in place.
    FormDress = new TFormDress(Form1);
    Form1->setDesigners(FormDress, nullptr, nullptr);
    guard.run(QStringLiteral("FormDress"), [] { FormDress->FormCreate(); });

    FormDuty = new TFormDuty(Form1);
    Form1->setDesigners(FormDress, FormDuty, nullptr);
    guard.run(QStringLiteral("FormDuty"), [] { FormDuty->FormCreate(); });

    FormHelmet = new TFormHelmet(Form1);
    Form1->setDesigners(FormDress, FormDuty, FormHelmet);
    Form1->setCallsignEdit(FormHelmet->Edit_Nametag);
    guard.run(QStringLiteral("FormHelmet"), [] { FormHelmet->FormCreate(); });
}

void DestroyProgramWindows() {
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
