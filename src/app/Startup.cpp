#include "app/Startup.h"

#include "config/FormConfig.h"
#include "designer/FormOutput.h"
#include "dress/FormDress.h"
#include "duty/FormDuty.h"
#include "helmet/FormHelmet.h"
#include "platform/PlatformError.h"
#include "shell/Form1.h"
#include "shell/FormWait.h"

namespace {
template <typename Handler>
void RunCreationHandler(Handler&& handler, const std::function<void(const QString&)>& reportError) {
    try {
        handler();
    } catch (const PlatformError& error) {
        reportError(error.message());
    } catch (const std::exception& error) {
        reportError(QString::fromLocal8Bit(error.what()));
    }
}
} // namespace

void CreateProgramWindows(const std::function<void(const QString&)>& reportError) {
    FormWait = new TFormWait;
    FormWait->show();

    Form1 = new TForm1;
    RunCreationHandler([] { Form1->FormCreate(); }, reportError);

    FormOutput = new TFormOutput;
    RunCreationHandler([] { FormOutput->FormCreate(); }, reportError);

    FormConfig = new TFormConfig;
    QObject::connect(FormConfig, &TFormConfig::povRayPathResolved, Form1,
                     [](const QString& path) { Form1->PovRayPath = path; });
    RunCreationHandler([] { FormConfig->FormCreate(); }, reportError);

    FormDress = new TFormDress;
    FormDuty = new TFormDuty;
    FormHelmet = new TFormHelmet;
    Form1->setDesigners(FormDress, FormDuty, FormHelmet);
    Form1->setCallsignEdit(FormHelmet->Edit_Nametag);
    // The designers' creation handlers run in order; the helmet's, the last, ends start-up.
    RunCreationHandler([] { FormDress->FormCreate(); }, reportError);
    RunCreationHandler([] { FormDuty->FormCreate(); }, reportError);
    RunCreationHandler([] { FormHelmet->FormCreate(); }, reportError);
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
