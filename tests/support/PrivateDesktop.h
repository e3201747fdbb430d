#pragma once

#include <QSize>
#include <sys/types.h>

struct xcb_connection_t;

// A desktop of the test's own: a virtual X server with the openbox window manager on it, so that
// window tests see what a real desktop does with the program's windows (transient windows,
// minimising and restoring, the task bar's list). Made before the application object, which then
// connects to it; ended with the object.
//
// The screen has the size given; a task bar of the height given (none for 0) lies along its bottom
// edge and takes that strip from the area the window manager leaves to windows.
class PrivateDesktop {
public:
    explicit PrivateDesktop(QSize screen = {1280, 1024}, int taskBarHeight = 0);
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    // False, with the reason on standard error, when the server or the window manager did not start.
    bool ready() const { return m_ready; }

private:
    bool addTaskBar(QSize screen, int height);

    pid_t m_server = 0;
    xcb_connection_t* m_taskBarConnection = nullptr;
    pid_t m_windowManager = 0;
    bool m_ready = false;
};
