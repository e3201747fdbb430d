// The program started as a user starts it, on a desktop with openbox: what is left on the screen
// once the main window is up, and how the program ends. Read from the X server.

#include "support/DesktopQueries.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The window manager's clients that belong to a process (_NET_WM_PID).
QList<WId> ClientsOf(qint64 pid) {
    QList<WId> clients;
    const QString pidLine = QStringLiteral("= %1").arg(pid);
    for (WId client : WindowList(
             RunTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")})))
        if (Property(client, "_NET_WM_PID").trimmed().endsWith(pidLine))
            clients << client;
    return clients;
}

// Every window on the screen that is mapped and one pixel large, as `xwininfo -root -tree` lists them.
QStringList ViewableSpecks() {
    QStringList specks;
    const QString tree =
        RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    static const QRegularExpression onePixel(QStringLiteral("^\\s*(0x[0-9a-f]+) .*\\s1x1\\+-?\\d+\\+-?\\d+"),
                                             QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& window : onePixel.globalMatch(tree))
        if (Viewable(window.captured(1).toULongLong(nullptr, 16)))
            specks << window.captured(0).trimmed();
    return specks;
}

TEST(ProgramStart, NothingOfTheLoadingWindowStaysOnTheScreenAndClosingTheMainWindowEndsTheProgram) {
    ScratchProgramDir program;
    ASSERT_TRUE(program.addExecutable());
    const QStringList specksBefore = ViewableSpecks(); // the window manager's own
    QProcess kav2;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    kav2.setProcessEnvironment(environment);
    kav2.start(program.file("kav2"), {});
    ASSERT_TRUE(kav2.waitForStarted());

    // The main window is the program's one client on the screen.
    WId main = 0;
    const bool mainShown = WaitUntil(
        [&] {
            for (WId client : ClientsOf(kav2.processId()))
                if (Viewable(client) && State(client) == QLatin1String("Normal") &&
                    !Property(client, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("SPLASH")))
                    main = client;
            return main != 0;
        },
        30000);
    ASSERT_TRUE(mainShown) << RunTool(QStringLiteral("xwininfo"),
                                      {QStringLiteral("-root"), QStringLiteral("-tree")})
                                  .toStdString();
    // The designers are made once the main window is up; the loading window is gone by then.
    WaitUntil([] { return false; }, 1500);
    EXPECT_EQ(ViewableSpecks(), specksBefore) << ViewableSpecks().join(u'\n').toStdString();
    for (WId client : ClientsOf(kav2.processId()))
        EXPECT_TRUE(client == main || !Viewable(client)) << Hex(client).toStdString() << " is on the screen";

    // The title bar's close, as the desktop sends it.
    SendToWindowManager(main, "_NET_CLOSE_WINDOW", 0);
    EXPECT_TRUE(kav2.waitForFinished(30000));
    EXPECT_EQ(kav2.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(kav2.exitCode(), 0);
    if (kav2.state() != QProcess::NotRunning)
        kav2.kill();
}

} // namespace
