#pragma once

// One designer window for a whole suite, as in the program: created once, shown and hidden by the
// tests, deleted at the end. `window` is the designer's global (FormDuty, FormDress, FormHelmet).

#include "shell/Form1.h"
#include "support/MainWindowForTest.h"
#include "support/PreviewPictures.h"

#include <gtest/gtest.h>

#include <memory>

enum class DesignerScreen {
    // Shown and visible to the program, but never put on a screen: the offscreen platform has no
    // OpenGL for the preview.
    Hidden,
    // Put on the display, for the drawing tests.
    Display,
};

// A designer window as the program creates it: the window, then FormCreate.
template <class Form> Form* CreateDesigner(DesignerScreen screen) {
    auto* designer = new Form;
    if (screen == DesignerScreen::Hidden)
        designer->setAttribute(Qt::WA_DontShowOnScreen);
    designer->FormCreate();
    return designer;
}

template <class Form, Form*& window> class DesignerWindowSuite : public ::testing::Test {
protected:
    // The main window (unless a test made one), whose member the designer reads as it is created:
    // set the member between this and createDesigner.
    static void createMainWindow() { s_mainWindow = std::make_unique<MainWindowForTest>(); }
    static void createDesigner(DesignerScreen screen) { window = CreateDesigner<Form>(screen); }
    static void createWindows(DesignerScreen screen) {
        createMainWindow();
        createDesigner(screen);
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
        s_mainWindow.reset();
    }
    static Form& w() { return *window; }

    // Shows the designer on the display and waits until its preview can draw.
    static void showOnDisplay() {
        window->show();
        WaitForOpenGL(*window->GLSceneViewer);
    }
    // The preview as it stands.
    static QImage picture() { return PreviewPicture(*window->GLSceneViewer); }

private:
    static inline std::unique_ptr<MainWindowForTest> s_mainWindow;
};
