/*
 * Answers questions about windows by running xprop and xwininfo and parsing their text, and talks
 * to the window manager through the program's own xcb connection. WindowList, Cardinals and
 * InfoNumber pull ids and numbers out of that text, and the queries build task bar entries, the
 * work area and frame rectangles from them. HoldWindowManager and ReleaseWindowManager must be
 * called in pairs. WaitUntil keeps Qt events running while a test polls, so the program can still
 * answer.
 */
#include "support/DesktopQueries.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Output is read even when the tool has not finished within five seconds; a tool that cannot
    // start gives an empty string.
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString Hex(WId window) {
    return QStringLiteral("0x%1").arg(window, 0, 16);
}

QString Property(WId window, const char* name) {
    return RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(window), QLatin1String(name)});
}

QList<WId> WindowList(const QString& xpropOutput) {
    QList<WId> windows;
    // Only text after the first '#' is searched; output without one, such as an unset property or
    // an error, gives an empty list.
    const QString list = xpropOutput.section(u'#', 1);
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(list))
        windows << match.captured().toULongLong(nullptr, 16);
    return windows;
}

WId TransientFor(WId window) {
    const QList<WId> parents = WindowList(Property(window, "WM_TRANSIENT_FOR"));
    return parents.isEmpty() ? 0 : parents.constFirst();
}

QString State(WId window) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("window state: (\\w+)")).match(Property(window, "WM_STATE"));
    return match.hasMatch() ? match.captured(1) : QString();
}

namespace {

// The numbers after "= " in xprop's output of a cardinal list ("_NET_WORKAREA(CARDINAL) = 0, 0, 1024, 738").
QList<int> Cardinals(const QString& xpropOutput) {
    QList<int> numbers;
    // Output without '= ' leaves one empty part, which toInt turns into a single 0, so callers
    // require at least four numbers.
    for (const QString& part : xpropOutput.section(QStringLiteral("= "), 1).split(u','))
        numbers << part.trimmed().toInt();
    return numbers;
}

QString WindowInfo(WId window) {
    return RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), Hex(window)});
}

// A number of xwininfo's output ("Absolute upper-left X:  12").
int InfoNumber(const QString& info, const char* label) {
    return QRegularExpression(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)"))
        .match(info)
        .captured(1)
        .toInt();
}

} // namespace

QPoint AbsolutePosition(WId window) {
    const QString info = WindowInfo(window);
    return {InfoNumber(info, "Absolute upper-left X"), InfoNumber(info, "Absolute upper-left Y")};
}

bool Viewable(WId window) {
    return WindowInfo(window).contains(QStringLiteral("Map State: IsViewable"));
}

QList<WId> TaskBarEntries() {
    QList<WId> entries;
    const QList<WId> clients = WindowList(
        RunTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")}));
    for (WId client : clients) {
        const bool skips =
            Property(client, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"));
        const bool splash = Property(client, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("SPLASH"));
        // A window transient for one that is not on the desktop (a hidden group leader) stands alone.
        const bool standsOverAClient = clients.contains(TransientFor(client));
        if (!skips && !splash && !standsOverAClient)
            entries << client;
    }
    return entries;
}

QRect WorkArea() {
    const QList<int> area = Cardinals(
        RunTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")}));
    // _NET_WORKAREA holds x, y, width and height for each desktop; only the first four numbers are
    // used, and fewer than four give an empty rect.
    return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
}

QRect FrameOnScreen(WId window) {
    const QString info = WindowInfo(window);
    const QList<int> extents = Cardinals(Property(window, "_NET_FRAME_EXTENTS")); // left, right, top, bottom
    // A window without _NET_FRAME_EXTENTS set gives an empty rect.
    if (extents.size() < 4)
        return {};
    const QRect client(InfoNumber(info, "Absolute upper-left X"), InfoNumber(info, "Absolute upper-left Y"),
                       InfoNumber(info, "Width"), InfoNumber(info, "Height"));
    // Extents come as left, right, top, bottom, so index 2 is the top. Example: a client at
    // (100,50) of 400×300 with extents 1,1,20,1 gives a frame at (99,30) of 402×321.
    return client.adjusted(-extents[0], -extents[2], extents[1], extents[3]);
}

namespace {

xcb_connection_t* ProgramConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void SendToWindowManager(WId window, const char* message, uint32_t first) {
    xcb_connection_t* connection = ProgramConnection();
    if (!connection)
        return;
    // With only_if_exists 0, the atom is created if the server does not know the name yet; a
    // failed request returns null and nothing is sent.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(message)), message),
        nullptr);
    if (!atom)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window);
    event.type = atom->atom;
    event.data.data32[0] = first;
    event.data.data32[1] = XCB_CURRENT_TIME;
    std::free(atom);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The message goes to the root window with the substructure masks, where a managing window
    // manager receives client messages.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

void HoldWindowManager() {
    if (xcb_connection_t* connection = ProgramConnection()) {
        // While the server is grabbed, only this connection's requests are processed, so the
        // window manager and every other client stall until the matching ungrab.
        xcb_grab_server(connection);
        xcb_flush(connection);
    }
}

void ReleaseWindowManager() {
    if (xcb_connection_t* connection = ProgramConnection()) {
        xcb_ungrab_server(connection);
        xcb_flush(connection);
    }
}

bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        // Events run for up to 20 ms each round, then the condition is checked, then the thread
        // sleeps for 20 ms.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (condition())
            return true;
        QThread::msleep(20);
    }
    // A last check after the deadline lets a condition that became true during the final sleep
    // still count.
    return condition();
}
