// What a real desktop (openbox) makes of the program's windows: each designer, progress and output
// window is transient for the window that opened it, minimising from any of them and restoring
// the main window from the task bar brings them all back, and the task bar lists the program once.
// Read from the X server as a task bar reads it, not from the toolkit.

#include "app/Startup.h"
#include "designer/FormOutput.h"
#include "designer/PovRayLauncher.h"
#include "designer/RenderPipeline.h"
#include "helmet/FormHelmet.h"
#include "shell/Form1.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString Hex(WId window) {
    return QStringLiteral("0x%1").arg(window, 0, 16);
}

QString Property(WId window, const char* name) {
    return Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(window), QLatin1String(name)});
}

// The windows a property lists ("... window id # 0x1e00003, 0x1e0000a").
QList<WId> WindowList(const QString& xpropOutput) {
    QList<WId> windows;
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

// "Normal", "Iconic" or "Withdrawn" as the window manager has set it; empty before it manages it.
QString State(WId window) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("window state: (\\w+)")).match(Property(window, "WM_STATE"));
    return match.hasMatch() ? match.captured(1) : QString();
}

// Where the X server has a window on the screen.
QPoint AbsolutePosition(WId window) {
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), Hex(window)});
    const auto number = [&info](const char* label) {
        return QRegularExpression(QLatin1String(label) + QStringLiteral(":\\s+(-?\\d+)"))
            .match(info)
            .captured(1)
            .toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y")};
}

bool Viewable(WId window) {
    return Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), Hex(window)})
        .contains(QStringLiteral("Map State: IsViewable"));
}

WId ActiveWindow() {
    const QList<WId> active = WindowList(
        Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")}));
    return active.isEmpty() ? 0 : active.constFirst();
}

// A new window the window manager has taken in hand: shown in its frame, offered for minimising,
// and active.
bool Settled(WId window) {
    return State(window) == QLatin1String("Normal") && Viewable(window) && ActiveWindow() == window &&
           Property(window, "_NET_FRAME_EXTENTS").contains(u'=') &&
           Property(window, "_NET_WM_ALLOWED_ACTIONS").contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE"));
}

// Minimised as the window manager shows it to a task bar: iconic, and hidden.
bool Minimised(WId window) {
    return State(window) == QLatin1String("Iconic") &&
           Property(window, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
}

// The windows a task bar lists: the window manager's clients that neither skip the task bar, nor
// are transient for another window, nor are a splash screen.
QList<WId> TaskBarEntries() {
    QList<WId> entries;
    for (WId client : WindowList(
             Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")}))) {
        const bool skips =
            Property(client, "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"));
        const bool splash = Property(client, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("SPLASH"));
        if (!skips && !splash && TransientFor(client) == 0)
            entries << client;
    }
    return entries;
}

bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return condition();
}

// A message to the window manager about a window, as a task bar or a title bar sends it.
void SendToWindowManager(WId window, const char* message, uint32_t first) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(message)), message),
        nullptr);
    ASSERT_NE(atom, nullptr);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window);
    event.type = atom->atom;
    event.data.data32[0] = first;
    event.data.data32[1] = XCB_CURRENT_TIME;
    std::free(atom);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// A click on the program's entry in the task bar.
void ClickInTaskBar(WId window) {
    SendToWindowManager(window, "_NET_ACTIVE_WINDOW", 2); // 2: from a pager or task bar
}

// The minimise button of the window's title bar.
void MinimiseFromTitleBar(WId window) {
    SendToWindowManager(window, "WM_CHANGE_STATE", 3); // IconicState
}

// Runs `check` once from the event loop as soon as `window` names a visible window: a designer is
// made, and its modal loop started, only when the main window's button asks for it.
void WhenVisible(QWidget* (*window)(), std::function<void()> check) {
    auto* poll = new QTimer(Form1);
    QObject::connect(poll, &QTimer::timeout, [poll, window, check = std::move(check)] {
        QWidget* shown = window();
        if (!shown || !shown->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        check();
    });
    poll->start(20);
}

QWidget* Helmet() {
    return FormHelmet;
}

QWidget* Output() {
    return FormOutput;
}

// Closes a modal window when a check has ended early, so that the test goes on.
struct CloseWhenDone {
    QWidget* window;
    ~CloseWhenDone() {
        if (window->isVisible())
            window->close();
    }
};

class DesktopWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // A check that waits for something the desktop never does must not hold the suite: after a
        // minute every modal window is closed, so that each nested event loop returns and the test
        // ends as failed.
        clock.start();
        QObject::connect(&rescue, &QTimer::timeout, [this] {
            if (clock.elapsed() < RescueAfterMs)
                return;
            rescued = true;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                    dialog->reject();
        });
        rescue.start(500);
        CreateProgramWindows([this](const QString& message) { errors << message; });
        ASSERT_TRUE(WaitUntil([] { return State(Form1->winId()) == QLatin1String("Normal"); }));
    }
    void TearDown() override {
        rescue.stop();
        EXPECT_FALSE(rescued) << "the test was still waiting after a minute; its windows were closed";
        DestroyProgramWindows();
    }

    static constexpr qint64 RescueAfterMs = 60000;
    ScratchProgramDir scratch;
    QStringList errors;
    QTimer rescue;
    QElapsedTimer clock;
    bool rescued = false;
};

TEST_F(DesktopWindows, DesignerAndOutputWindowsStayWithTheMainWindow) {
    const WId main = Form1->winId();
    // The render's picture the output window shows.
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(scratch.file(QStringLiteral("data/helmet.bmp")), "BMP"));

    bool designerChecked = false;
    bool outputChecked = false;
    WhenVisible(Helmet, [&] {
        // The native window may be made anew as the preview first draws: read its id each time.
        const auto designer = [] { return FormHelmet->winId(); };
        const CloseWhenDone closeDesigner{FormHelmet};
        ASSERT_TRUE(WaitUntil([&] { return State(designer()) == QLatin1String("Normal"); }))
            << ::Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")})
                   .toStdString()
            << Hex(designer()).toStdString() << " visible " << FormHelmet->isVisible() << " modal "
            << (QApplication::activeModalWidget()
                    ? QApplication::activeModalWidget()->objectName().toStdString()
                    : "-");
        EXPECT_EQ(TransientFor(designer()), main);
        EXPECT_EQ(TaskBarEntries(), QList<WId>{main});

        // "_" minimises the program; the task bar's entry brings back the main window and the
        // designer over it.
        FormHelmet->LMDButton_MinimizeClick();
        EXPECT_TRUE(WaitUntil([&] { return Minimised(designer()); }));
        ClickInTaskBar(main);
        EXPECT_TRUE(WaitUntil([&] {
            return State(main) == QLatin1String("Normal") && State(designer()) == QLatin1String("Normal");
        })) << State(main).toStdString()
            << " " << State(designer()).toStdString();
        EXPECT_TRUE(Viewable(designer()));
        designerChecked = true;

        WhenVisible(Output, [&] {
            const auto output = [] { return FormOutput->winId(); };
            const CloseWhenDone closeOutput{FormOutput};
            // A user clicks the title bar's button once the window stands framed and active on the
            // screen. The program asks for a modal window's activation when it sees the window
            // mapped; once it knows the window is active, that request is behind it (coming after
            // the click, it would bring the window back from the task bar).
            ASSERT_TRUE(WaitUntil([&] { return FormOutput->isActiveWindow() && Settled(output()); }))
                << State(output()).toStdString()
                << Property(output(), "_NET_WM_ALLOWED_ACTIONS").toStdString();
            EXPECT_EQ(TransientFor(output()), designer());
            EXPECT_EQ(TaskBarEntries(), QList<WId>{main});
            MinimiseFromTitleBar(output());
            EXPECT_TRUE(WaitUntil([&] { return Minimised(output()); }))
                << "main " << State(main).toStdString() << ", designer " << State(designer()).toStdString()
                << ", output " << State(output()).toStdString() << ", "
                << Property(output(), "_NET_WM_STATE").toStdString();
            ClickInTaskBar(main);
            EXPECT_TRUE(WaitUntil([&] {
                return State(main) == QLatin1String("Normal") &&
                       State(designer()) == QLatin1String("Normal") &&
                       State(output()) == QLatin1String("Normal");
            })) << State(designer()).toStdString()
                << " " << State(output()).toStdString();
            EXPECT_TRUE(Viewable(output()));
            outputChecked = true;
        });
        ShowRenderOutput(Form1->ProgramDir, HelmetRenderTarget);
        FormHelmet->Button_CloseClick();
    });
    Form1->OpenDesignerOnClick = true;
    Form1->Button_HelmClick();
    EXPECT_TRUE(designerChecked);
    EXPECT_TRUE(outputChecked);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(DesktopWindows, TheProgressWindowStandsOverTheDesignerThatRenders) {
    bool checked = false;
    WhenVisible(Helmet, [&] {
        // The native window may be made anew as the preview first draws: read its id each time.
        const auto designer = [] { return FormHelmet->winId(); };
        const CloseWhenDone closeDesigner{FormHelmet};
        ASSERT_TRUE(WaitUntil([&] { return State(designer()) == QLatin1String("Normal"); }));
        QTimer::singleShot(0, FormHelmet, [&] {
            QProgressDialog* progress = nullptr;
            const bool shown = WaitUntil([&] {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* dialog = qobject_cast<QProgressDialog*>(window); dialog && dialog->isVisible())
                        progress = dialog;
                return progress && State(progress->winId()) == QLatin1String("Normal");
            });
            EXPECT_TRUE(shown);
            if (progress) {
                EXPECT_EQ(TransientFor(progress->winId()), designer());
                EXPECT_EQ(TaskBarEntries(), QList<WId>{Form1->winId()});
                checked = true;
                emit progress->canceled(); // the "Cancel" button
            }
        });
        // A stand-in for POV-Ray that takes its time.
        PovRayLaunch launch;
        launch.command = QStringLiteral("sleep");
        launch.arguments = {QStringLiteral("30")};
        launch.progressTitle = QStringLiteral("Rendering helmet.pov");
        const PovRayRun run = RunPovRay(launch);
        EXPECT_TRUE(run.cancelled);
        FormHelmet->Button_CloseClick();
    });
    Form1->OpenDesignerOnClick = true;
    Form1->Button_HelmClick();
    EXPECT_TRUE(checked);
}

// The designer's drop-down lists open at their box on the screen, also at the designer's first
// showing, when the desktop has only just placed it.
TEST_F(DesktopWindows, DropDownListsOpenAtTheirBox) {
    bool checked = false;
    WhenVisible(Helmet, [&] {
        // The native window may be made anew as the preview first draws: read its id each time.
        const auto designer = [] { return FormHelmet->winId(); };
        const CloseWhenDone closeDesigner{FormHelmet};
        ASSERT_TRUE(WaitUntil([&] { return Viewable(designer()); }));
        for (QComboBox* box : {FormHelmet->ComboBox_Logo1_Mode, FormHelmet->FontComboBox}) {
            box->showPopup();
            QWidget* popup = box->view()->window();
            ASSERT_TRUE(WaitUntil([&] { return popup->isVisible() && Viewable(popup->winId()); }));
            // The box where the X server shows it, and the list's top-left corner.
            const QPoint boxOnScreen = AbsolutePosition(designer()) + box->mapTo(FormHelmet, QPoint(0, 0));
            const QPoint listOnScreen = AbsolutePosition(popup->winId());
            EXPECT_LT(std::abs(listOnScreen.x() - boxOnScreen.x()), 40)
                << box->objectName().toStdString() << ": list at " << listOnScreen.x() << ", box at "
                << boxOnScreen.x();
            // A long list opens above or below its box, or over it, but reaches it.
            const int listBottom = listOnScreen.y() + popup->height();
            EXPECT_TRUE(listOnScreen.y() <= boxOnScreen.y() + box->height() + 4 &&
                        listBottom >= boxOnScreen.y() - 4)
                << box->objectName().toStdString() << ": list from " << listOnScreen.y() << " to "
                << listBottom << ", box at " << boxOnScreen.y();
            box->hidePopup();
        }
        checked = true;
        FormHelmet->Button_CloseClick();
    });
    Form1->OpenDesignerOnClick = true;
    Form1->Button_HelmClick();
    EXPECT_TRUE(checked);
}

} // namespace
