#pragma once

#include "shell/DesignerLink.h"

#include <QDialog>
#include <QPoint>

#include <functional>

class CaptionBar;
class QLabel;
class QWidget;

// The frame the three designer windows share: a borderless modal window with a caption strip
// (drag, minimise "_", close "x") over a background panel. Each designer adds its own preview and
// controls on top of the background panel.
class DesignerWindow : public QDialog, public DesignerLink {
    Q_OBJECT
public:
    DesignerWindow(const QString& objectName, const QString& caption, QSize clientSize,
                   QWidget* parent = nullptr);

    // The designer's creation handler: reads its meshes and pictures and sets up its materials.
    // It runs once, in the program's idle time after the main window is up, or when the designer
    // is first needed if that comes earlier. A missing or damaged file raises PlatformError.
    virtual void FormCreate() = 0;
    // Runs the creation handler unless it has run (or is running); its error is told to the user.
    void EnsureCreated() override;
    bool creationHandlerRan() const { return m_created; }
    // Each creation handler calls this first: a handler called directly counts as run, and one
    // that fails is not run again.
    void beginCreation() { m_created = true; }

    // A window opened only to render (the batch mode) never draws its preview. Set before the
    // window is first shown; a designer whose preview meshes feed nothing but the preview then
    // leaves them unread.
    void setPreviewUnused(bool unused) { m_previewUnused = unused; }
    bool previewUnused() const { return m_previewUnused; }

    void showDesignerModal() override;
    bool hasUnsavedChanges() override;
    QString unsavedChangesName() const override;
    CaptionBar* captionBar() const { return StaticText_Caption; }

    // Closes the window (the "Close" button and the caption's "x") and leaves the focus on the
    // preview, so that the next opening starts there.
    void Button_CloseClick();
    // Minimises the whole program: every visible top-level window goes to the task bar.
    void LMDButton_MinimizeClick();
    // Each time the window is opened (not when it comes back from the task bar): the designer
    // shows the member as the main window holds it. Its PlatformError is told to the user.
    virtual void FormShow() = 0;

    // The caption strip; it moves the window while the left button drags it.
    CaptionBar* StaticText_Caption;
    // The window's background panel behind all controls. Its disabled state also marks a mouse
    // navigation in the preview, and it takes the focus when a control has to give it up.
    QWidget* LMDPanelFill_Bg;

protected:
    // Fixes the window's size to what its layout asks for (caption strip and background follow).
    void FitToLayout();
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The widget that gets the focus when the window closes or minimises.
    void setHomeFocusWidget(QWidget* widget) { m_homeFocus = widget; }
    // A control's handler as a slot: the PlatformError it raises (a damaged mesh or picture) is
    // told to the user, and the control keeps its new state.
    template <typename Window> std::function<void()> guarded(void (Window::*handler)()) {
        Window* window = static_cast<Window*>(this);
        return [window, handler] { TellPlatformError([window, handler] { (window->*handler)(); }); };
    }
    // Runs the work; a PlatformError it raises is told to the user.
    static void TellPlatformError(const std::function<void()>& work);

private:
    void giveFocusHome();

    QWidget* m_homeFocus = nullptr;
    bool m_created = false;
    bool m_previewUnused = false;
};
