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
    // "openbox", or with the screen's size and a task bar's height: "openbox,1024x768,30".
    const QList<QByteArray> desktopRequest = qgetenv("KAV2_TEST_DESKTOP").split(',');
    if (desktopRequest.constFirst() == "openbox") {
        const QList<QByteArray> size = desktopRequest.value(1).split('x');
        const QSize screen = size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize(1280, 1024);
        desktop = std::make_unique<PrivateDesktop>(screen, desktopRequest.value(2).toInt());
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
