#include "platform/ProgramPaths.h"
#include "support/PrivateDesktop.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

// Window tests need an application object; tests without a display run on the offscreen platform.
// Tests of what a desktop does with the windows get a desktop of their own (KAV2_TEST_DESKTOP=openbox).
int main(int argc, char** argv) {
    std::unique_ptr<PrivateDesktop> desktop;
    if (qgetenv("KAV2_TEST_DESKTOP") == "openbox") {
        desktop = std::make_unique<PrivateDesktop>();
        if (!desktop->ready())
            return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    SetProgramDirectory(BuiltProgramDir());
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    return status;
}
