// Start-up: the seven windows are made once each in their order, each creation handler runs as its
// window is made, a failing handler is reported and start-up goes on.

#include "app/Startup.h"
#include "case/FormCase.h"
#include "config/FormConfig.h"
#include "designer/DesignerWindow.h"
#include "designer/FormOutput.h"
#include "dress/FormDress.h"
#include "duty/FormDuty.h"
#include "helmet/FormHelmet.h"
#include "platform/ListBox.h"
#include "platform/PlatformError.h"
#include "shell/Form1.h"
#include "shell/FormWait.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Which of the seven globals exist, in their fixed order.
QString ExistingWindows() {
    const std::pair<const char*, QWidget*> windows[] = {
        {"FormWait", FormWait},     {"Form1", Form1},         {"FormOutput", FormOutput},
        {"FormConfig", FormConfig}, {"FormDress", FormDress}, {"FormDuty", FormDuty},
        {"FormHelmet", FormHelmet}, {"FormCase", FormCase}};
    QStringList names;
    for (const auto& [name, window] : windows)
        if (window)
            names << QString::fromLatin1(name);
    return names.join(u' ');
}

class StartupTest : public ::testing::Test {
protected:
    void TearDown() override { DestroyProgramWindows(); }
    ScratchProgramDir scratch;
    QStringList errors;
    std::vector<std::pair<QString, QString>> seen; // window about to run its handler, windows existing then
};

TEST_F(StartupTest, WindowsAreMadeInOrderAndTheMainWindowIsShownLast) {
    CreateProgramWindows([this](const QString& message) { errors << message; },
                         [this](const QString& window) { seen.emplace_back(window, ExistingWindows()); });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // The main window is up before any designer window is made.
    const std::vector<std::pair<QString, QString>> atStart = {
        {"Form1", "FormWait Form1"},
        {"FormOutput", "FormWait Form1 FormOutput"},
        {"FormConfig", "FormWait Form1 FormOutput FormConfig"},
    };
    EXPECT_EQ(seen, atStart);
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(ExistingWindows(), QStringLiteral("FormWait Form1 FormOutput FormConfig"));
    // A callsign given before the helmet designer exists reaches its nametag when it is made.
    Form1->setCallsign(QStringLiteral("red five"));

    // The designers follow in their order, each made once and its handler run once.
    RunPendingCreationHandlers();
    RunPendingCreationHandlers();
    auto expected = atStart;
    expected.emplace_back("FormDress", "FormWait Form1 FormOutput FormConfig FormDress");
    expected.emplace_back("FormDuty", "FormWait Form1 FormOutput FormConfig FormDress FormDuty");
    expected.emplace_back("FormHelmet", "FormWait Form1 FormOutput FormConfig FormDress FormDuty FormHelmet");
    expected.emplace_back("FormCase",
                          "FormWait Form1 FormOutput FormConfig FormDress FormDuty FormHelmet FormCase");
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    for (const DesignerWindow* designer :
         {static_cast<DesignerWindow*>(FormDress), static_cast<DesignerWindow*>(FormDuty),
          static_cast<DesignerWindow*>(FormHelmet)})
        EXPECT_EQ(designer->parentWidget(), Form1) << designer->objectName().toStdString();

    // The main window's handler ran first: the settings window found the program folder.
    EXPECT_EQ(Form1->ProgramDir, scratch.path());
    EXPECT_EQ(Form1->ProgramVersion, QStringLiteral("2b3"));
    EXPECT_GT(Form1->ListBox_Ship->count(), 0);
    // The loading window has left the screen; the program still ends with the main window
    // (checked on a desktop in DesktopWindows_wmtest.cpp).
    EXPECT_FALSE(FormWait->isVisible());
    // The callsign is the helmet's nametag.
    EXPECT_EQ(FormHelmet->Edit_Nametag->text(), QStringLiteral("RED FIVE"));
    Form1->setCallsign(QStringLiteral("blue two"));
    EXPECT_EQ(FormHelmet->Edit_Nametag->text(), QStringLiteral("BLUE TWO"));
    EXPECT_EQ(Form1->Callsign(), QStringLiteral("BLUE TWO"));
}

// What the desktop makes of the other windows (transient for the main window, one task-bar entry)
// is checked under a real window manager (DesktopWindows_wmtest.cpp).
TEST_F(StartupTest, TheLoadingWindowIsASplashAndDialogsKeepTheDesktopLook) {
    CreateProgramWindows([this](const QString& message) { errors << message; });
    // The loading window stays out of the task bar and the window switcher.
    EXPECT_EQ(FormWait->windowType(), Qt::SplashScreen);
    // The main window's dark buttons are its own: a dialog it opens keeps the desktop's light ones.
    const auto leftEdgeLightness = [](QPushButton* button) {
        const QImage picture = button->grab().toImage();
        return picture.pixelColor(4, picture.height() / 2).lightness();
    };
    Form1->show();
    EXPECT_LT(leftEdgeLightness(Form1->Button_Exit), 110);
    QDialog dialog(Form1);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->resize(96, 31);
    dialog.show();
    EXPECT_GT(leftEdgeLightness(ok), 150);
}

TEST_F(StartupTest, FailingCreationHandlerIsReportedAndStartupGoesOn) {
    int helmetHandlers = 0;
    CreateProgramWindows([this](const QString& message) { errors << message; },
                         [&](const QString& window) {
                             if (window == QLatin1String("FormConfig"))
                                 throw PlatformError(QStringLiteral("Cannot read settings/KAV2.ini"));
                             if (window == QLatin1String("FormDuty"))
                                 throw std::runtime_error("duty mesh damaged");
                             if (window == QLatin1String("FormHelmet"))
                                 ++helmetHandlers;
                         });
    EXPECT_TRUE(Form1->isVisible());
    RunPendingCreationHandlers();
    EXPECT_EQ(errors, (QStringList{QStringLiteral("Cannot read settings/KAV2.ini"),
                                   QStringLiteral("duty mesh damaged")}));
    EXPECT_EQ(helmetHandlers, 1);
    EXPECT_EQ(ExistingWindows(),
              QStringLiteral("FormWait Form1 FormOutput FormConfig FormDress FormDuty FormHelmet FormCase"));
}

// A designer needed before its turn (the main window asks for it) is made and reads its meshes and
// pictures at once; the idle-time loading then makes the others and passes it over.
TEST_F(StartupTest, ADesignerNeededEarlyIsMadeReadyAtOnce) {
    CreateProgramWindows([this](const QString& message) { errors << message; },
                         [this](const QString& window) { seen.emplace_back(window, ExistingWindows()); });
    Form1->designers()[2]->EnsureCreated();
    ASSERT_NE(FormHelmet, nullptr);
    EXPECT_TRUE(FormHelmet->creationHandlerRan());
    EXPECT_EQ(ExistingWindows(), QStringLiteral("FormWait Form1 FormOutput FormConfig FormHelmet"));
    // The helmet shows the design its creation set up: the logo files are named.
    FormHelmet->setAttribute(Qt::WA_DontShowOnScreen);
    FormHelmet->show();
    EXPECT_FALSE(FormHelmet->Edit_Logo1_Filename->text().isEmpty());
    FormHelmet->hide();
    seen.clear();
    RunPendingCreationHandlers();
    const std::vector<std::pair<QString, QString>> rest = {
        {"FormDress", "FormWait Form1 FormOutput FormConfig FormDress FormHelmet"},
        {"FormDuty", "FormWait Form1 FormOutput FormConfig FormDress FormDuty FormHelmet"},
        {"FormCase", "FormWait Form1 FormOutput FormConfig FormDress FormDuty FormHelmet FormCase"}};
    EXPECT_EQ(seen, rest);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(StartupTest, ClosingTheMainWindowSavesThePinsAndClosesTheLoadingWindow) {
    QFile::remove(scratch.file(QStringLiteral("settings/pins.dat")));
    CreateProgramWindows([this](const QString& message) { errors << message; });
    // No event loop runs here, so the loading window's close cannot end the test program.
    Form1->Button_ExitClick();
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_FALSE(FormWait->isVisible());
    EXPECT_TRUE(QFile::exists(scratch.file(QStringLiteral("settings/pins.dat"))));
}

} // namespace
