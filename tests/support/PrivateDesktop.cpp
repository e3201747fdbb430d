#include "support/PrivateDesktop.h"

#include <QByteArray>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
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

} // namespace

PrivateDesktop::PrivateDesktop() {
    // The server writes the display number it took to a pipe once it accepts connections.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return;
    m_server = Spawn({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", "1280x1024x24",
                      "-nolisten", "tcp"});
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
    for (int wait = 0; wait < 200; ++wait) {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        xprop.waitForFinished(2000);
        if (xprop.readAllStandardOutput().contains("window id")) {
            m_ready = true;
            return;
        }
        QThread::msleep(25);
    }
    std::fprintf(stderr, "openbox did not start on the private X server\n");
}

PrivateDesktop::~PrivateDesktop() {
    End(m_windowManager);
    End(m_server);
}
