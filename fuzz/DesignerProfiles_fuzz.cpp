// Designer profiles loaded into the dress and helmet designers as their "load" button does: every
// key reaches its control and the control's own handler (colours, logo modes and logo files,
// nametag font and text, camera, light, POV-Ray options), and the designer rebuilds its preview.
// No profile may crash the program or hang it. The first byte chooses the designer.
//
// The designers need the whole program (windows, meshes, pictures): this target links the
// program's libraries from its own build (KAV2_BUILD_DIR) and runs on its program folder
// (KAV2_PROGRAM_DIR); only this file carries the coverage instrumentation.

#include "FuzzCheck.h"

#include "app/Startup.h"
#include "designer/DesignerProfile.h"
#include "designer/DesignerWindow.h"
#include "dress/FormDress.h"
#include "helmet/FormHelmet.h"
#include "platform/ProgramPaths.h"
#include "platform/UserMessages.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

// The system's font and picture libraries keep caches for the life of the process that the leak
// checker would report at the end of every run; leaks are not what this target looks for.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

QTemporaryDir* scratch = nullptr;

QString ProfilePath() {
    return scratch->filePath(QStringLiteral("profile"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    QApplication::setQuitOnLastWindowClosed(false);
    SetProgramDirectory(QString::fromLocal8Bit(qgetenv("KAV2_PROGRAM_DIR")));
    scratch = new QTemporaryDir;
    // Messages are passed over; a question (another program version) is answered Yes.
    static ScopedUserMessages messages([](const QString&) {}, [](const QString&) { return true; });
    SetOpenHandler([](const QUrl&) {});
    SetProfileFileChooser([](const ProfileKind&, bool) { return ProfilePath(); });
    CreateProgramWindows([](const QString&) {});
    RunPendingCreationHandlers();
    // The windows go before the application object at the end of the run, as in the program.
    std::atexit([] { DestroyProgramWindows(); });
    // Shown out of sight, as the batch mode does: their show runs and their controls count as shown.
    for (DesignerWindow* designer :
         {static_cast<DesignerWindow*>(FormDress), static_cast<DesignerWindow*>(FormHelmet)}) {
        designer->setAttribute(Qt::WA_DontShowOnScreen);
        designer->show();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    QFile file(ProfilePath());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(data + 1), static_cast<qint64>(size - 1));
    file.close();
    if (data[0] & 1)
        FormHelmet->Button_LoadProfileClick();
    else
        FormDress->Button_LoadProfileClick();
    FUZZ_CHECK(LastProfileLoadResult() != ProfileLoadResult::NotLoaded);
    return 0;
}
