#pragma once

#include <sys/types.h>

// A desktop of the test's own: a virtual X server with the openbox window manager on it, so that
// window tests see what a real desktop does with the program's windows (transient windows,
// minimising and restoring, the task bar's list). Made before the application object, which then
// connects to it; ended with the object.
class PrivateDesktop {
public:
    PrivateDesktop();
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    // False, with the reason on standard error, when the server or the window manager did not start.
    bool ready() const { return m_ready; }

private:
    pid_t m_server = 0;
    pid_t m_windowManager = 0;
    bool m_ready = false;
};
