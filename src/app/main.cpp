/*
 * Starts the program: with any command-line argument it runs the batch mode and returns its
 * status; otherwise it sets up the Qt application, creates the windows with an error box as their
 * reporter, and runs the event loop.
 */
#include "app/BatchMode.h"
#include "app/Startup.h"
#include "designer/PovRayLauncher.h"
#include "platform/FileDialogFitting.h"
#include "platform/scene3d/SceneViewer.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    if (argc > 1)
        return RunBatchMode(argc, argv);
    scene3d::SceneViewer::prepareApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAV 2"));
    QApplication::setApplicationDisplayName(QStringLiteral("KAV 2"));
    // The loading window closes at the end; nothing else ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFileDialogFitting(app);
    EndRenderOnTerminationSignals();

    int status = 0;
    try {
        CreateProgramWindows([](const QString& message) {
            QMessageBox::critical(nullptr, QStringLiteral("KAV 2"), message, QMessageBox::Ok);
        });
        status = QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("KAV 2"), QString::fromLocal8Bit(error.what()));
        status = 1;
    }
    DestroyProgramWindows();
    return status;
}
