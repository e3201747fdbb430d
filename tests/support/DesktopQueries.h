#pragma once

// What the X server and the window manager say about windows, read as a task bar or a pager reads
// it (xprop, xwininfo), not from the toolkit. For tests on a private desktop (PrivateDesktop.h).

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>

// Runs a program and returns its standard output (after at most five seconds).
QString RunTool(const QString& program, const QStringList& arguments);

// "0x1e00003".
QString Hex(WId window);

// What xprop prints for one property of a window.
QString Property(WId window, const char* name);

// The windows a property lists ("... window id # 0x1e00003, 0x1e0000a").
QList<WId> WindowList(const QString& xpropOutput);

// The window a window is transient for (WM_TRANSIENT_FOR), or 0.
WId TransientFor(WId window);

// "Normal", "Iconic" or "Withdrawn" as the window manager has set it; empty before it manages it.
QString State(WId window);

// Where the X server has a window on the screen.
QPoint AbsolutePosition(WId window);

bool Viewable(WId window);

// The windows a task bar lists: the window manager's clients that neither skip the task bar, nor
// are transient for another of its clients, nor are a splash screen.
QList<WId> TaskBarEntries();

// The area the window manager leaves to windows (_NET_WORKAREA of the first desktop).
QRect WorkArea();

// A window with its frame as the window manager draws it: the client's place on the screen widened
// by _NET_FRAME_EXTENTS.
QRect FrameOnScreen(WId window);

// A message to the window manager about a window (_NET_ACTIVE_WINDOW, WM_CHANGE_STATE,
// _NET_CLOSE_WINDOW), as a task bar or a title bar sends it; `first` is its first number.
void SendToWindowManager(WId window, const char* message, uint32_t first);

// While held, the window manager can do nothing (this program's connection has grabbed the X
// server): what the program does before the desktop answers, such as giving back the focus.
void HoldWindowManager();
void ReleaseWindowManager();

// Processes events until the condition holds; false when it still does not after the time.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 10000);
