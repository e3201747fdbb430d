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
#include "support/DesktopQueries.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

WId ActiveWindow() {
    const QList<WId> active = WindowList(
        RunTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")}));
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
            << RunTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")})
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

namespace {

// What the desktop made of a message box.
struct MessageBoxSeen {
    QString text;
    WId transientFor = 0;
    QList<WId> taskBar;
};

} // namespace

// A message box shown just after a file dialog closes, when the desktop has not yet given the
// focus back, stands over the window it speaks for and stays out of the task bar: "Open Profile"'s
// boxes (a file that is not a profile, the question before unsaved changes are discarded) over the
// main window, the output window's "not saved" over the output window.
TEST_F(DesktopWindows, MessageBoxesAfterAFileDialogStandOverTheWindowTheySpeakFor) {
    const WId main = Form1->winId();
    WriteAll(scratch.file("settings/com.kav"), "[Something]\r\nelse=1\r\n");
    WriteAll(scratch.file("settings/kept.kav"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n"
                                                "[Name, Position and Rank]\r\nname=Tarek Voss\r\n");

    // Chooses the file in the file dialog, then reads and answers "No" to the message box.
    QString fileToChoose;
    std::vector<MessageBoxSeen> seen;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
                if (QApplication::activeWindow() != dialog)
                    return; // the user works in the dialog once the desktop has given it the focus
                // Typed into the file name box, as a user does (the box has the focus).
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(fileToChoose);
                // The program goes on before the desktop has given the focus back.
                HoldWindowManager();
                static_cast<QDialog*>(dialog)->accept();
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box)
                continue;
            ReleaseWindowManager(); // the box is up: the desktop may show it
            if (State(box->winId()) == QLatin1String("Normal")) {
                seen.push_back({box->text(), TransientFor(box->winId()), TaskBarEntries()});
                box->done(QMessageBox::No);
                return;
            }
        }
    });
    user.start(50);
    const auto releaseAtTheEnd = qScopeGuard([] { ReleaseWindowManager(); });

    const struct {
        const char* file;
        const char* callsign; // the record's, changed by hand when it is not "DV VK"
        const char* says;
    } cases[] = {
        {"com.kav", "DV VK", "is not a KAV2 profile"},
        {"kept.kav", "EDITED", "Discard them and open kept.kav?"},
    };
    // The one box shown since the last look: what it says, and that it stands over `owner`.
    const auto expectOneBoxOver = [&](WId owner, const char* says) {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].text.contains(QLatin1String(says))) << seen[0].text.toStdString();
        EXPECT_EQ(Hex(seen[0].transientFor).toStdString(), Hex(owner).toStdString());
        EXPECT_EQ(seen[0].taskBar, QList<WId>{main});
        seen.clear();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Form1->setCallsign(QLatin1String(c.callsign));
        fileToChoose = scratch.file(QStringLiteral("settings/") + QLatin1String(c.file));
        Form1->Button_openClick();
        expectOneBoxOver(main, c.says);
        EXPECT_EQ(Form1->Callsign(), QLatin1String(c.callsign)); // "No" keeps the record
        EXPECT_NE(Form1->MemberName, QLatin1String("Tarek Voss"));
    }

    // The output window's "save..." with a name in no picture format: the box speaks for that window.
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(scratch.file(QStringLiteral("data/helmet.bmp")), "BMP"));
    fileToChoose = scratch.file(QStringLiteral("data/member.tif"));
    WId output = 0;
    WhenVisible(Output, [&] {
        const CloseWhenDone closeOutput{FormOutput};
        ASSERT_TRUE(WaitUntil([] { return FormOutput->isActiveWindow(); }));
        output = FormOutput->winId();
        FormOutput->saveClick();
    });
    ShowRenderOutput(Form1->ProgramDir, HelmetRenderTarget);
    SCOPED_TRACE("output window");
    expectOneBoxOver(output, "The picture was not saved");
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}
