#include "support/PrivateDesktop.h"

#include <QByteArray>
#include <QProcess>
#include <QThread>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Starts a program that ends with the test program (open file descriptors are passed on); returns
// its process id, or 0.
pid_t Spawn(const std::vector<std::string>& command) {
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid < 0 ? 0 : pid;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

void End(pid_t pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

// What xprop prints for a property of the root window.
QByteArray RootProperty(const char* name) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QLatin1String(name)});
    xprop.waitForFinished(2000);
    return xprop.readAllStandardOutput();
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

} // namespace

PrivateDesktop::PrivateDesktop(QSize screen, int taskBarHeight) {
    // The server writes the display number it took to a pipe once it accepts connections.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return;
    const std::string screenSize =
        std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
    m_server = Spawn(
        {"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", screenSize, "-nolisten", "tcp"});
    ::close(pipeEnds[1]);
    std::string number;
    char c;
    while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(pipeEnds[0]);
    if (!m_server || number.empty()) {
        std::fprintf(stderr, "the private X server did not start\n");
        return;
    }
    const QByteArray display = QByteArray(":") + QByteArray::fromStdString(number);
    qputenv("DISPLAY", display);
    qunsetenv("XAUTHORITY");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("QT_QPA_PLATFORM", "xcb");
    m_windowManager = Spawn({"openbox", "--sm-disable"});
    // The window manager is in charge once it names itself on the root window.
    bool managing = false;
    for (int wait = 0; wait < 200 && !managing; ++wait) {
        managing = RootProperty("_NET_SUPPORTING_WM_CHECK").contains("window id");
        if (!managing)
            QThread::msleep(25);
    }
    if (!managing) {
        std::fprintf(stderr, "openbox did not start on the private X server\n");
        return;
    }
    m_ready = taskBarHeight <= 0 || addTaskBar(screen, taskBarHeight);
}

// A dock window along the bottom edge that reserves its strip, as a panel does; the desktop is ready
// once the window manager has taken the strip from the work area.
bool PrivateDesktop::addTaskBar(QSize screen, int height) {
    m_taskBarConnection = xcb_connect(nullptr, nullptr);
    xcb_connection_t* connection = m_taskBarConnection;
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "the task bar could not connect to the private X server\n");
        return false;
    }
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t bar = xcb_generate_id(connection);
    const uint32_t background = 0x303030;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, bar, root->root, 0,
                      static_cast<int16_t>(screen.height() - height), static_cast<uint16_t>(screen.width()),
                      static_cast<uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, root->root_visual,
                      XCB_CW_BACK_PIXEL, &background);
    const xcb_atom_t dock = Atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, bar, Atom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dock);
    // left, right, top, bottom, then the start and end of each edge's strip.
    const uint32_t strut[12] = {0, 0, 0, static_cast<uint32_t>(height),
                                0, 0, 0, 0,
                                0, 0, 0, static_cast<uint32_t>(screen.width() - 1)};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, bar, Atom(connection, "_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, bar, Atom(connection, "_NET_WM_STRUT"),
                        XCB_ATOM_CARDINAL, 32, 4, strut);
    const QByteArray workArea =
        "= 0, 0, " + QByteArray::number(screen.width()) + ", " + QByteArray::number(screen.height() - height);
    // A window mapped while the window manager is still taking over the screen may be passed over:
    // it is mapped again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        xcb_unmap_window(connection, bar);
        xcb_map_window(connection, bar);
        xcb_flush(connection);
        for (int wait = 0; wait < 80; ++wait) {
            if (RootProperty("_NET_WORKAREA").contains(workArea))
                return true;
            QThread::msleep(25);
        }
    }
    std::fprintf(stderr, "openbox did not leave the task bar its strip\n");
    return false;
}

PrivateDesktop::~PrivateDesktop() {
    if (m_taskBarConnection)
        xcb_disconnect(m_taskBarConnection);
    End(m_windowManager);
    End(m_server);
}
