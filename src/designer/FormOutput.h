#pragma once

#include <QDialog>
#include <QImage>

class QFileDialog;
class QLabel;
class QMenu;
class QScrollArea;
struct RenderTarget;

// The render output window: shows the picture POV-Ray has just rendered, sized to it within the
// desktop's work area, and saves it as PNG, Windows bitmap, JPEG or GIF from its right-click menu.
class TFormOutput : public QDialog {
    Q_OBJECT
public:
    explicit TFormOutput(QWidget* parent = nullptr);
    void FormCreate() {}

    // Loads a rendered picture. Returns false when there is none, or when it is unfinished (its
    // last row starts with the colour 0x150575 followed by black): then the window is not shown.
    bool LoadRenderPicture(const QString& imagePath);
    // Sizes the window to the loaded picture within a work area: a picture that does not fit it
    // with the window's frame takes the work area's width or height (frame included), with scroll
    // bars and a sizeable border from then on.
    void SizeToPicture(const QRect& workArea);
    const QImage& picture() const { return m_picture; }

    // Writes the picture in the format its name's extension asks for (.png, .bmp, .jpg, .gif, any
    // letter case). Returns false, writing nothing, for any other extension. Throws PlatformError when the
    // file cannot be written; no part of it is then left.
    bool SavePicture(const QString& fileName) const;
    // The same in the format the extension names (".png", ".bmp", ".jpg", ".gif"), whatever the
    // file's own name ends in.
    bool SavePicture(const QString& fileName, const QString& formatExtension) const;

    // Handlers.
    void FormActivate();
    void saveClick();
    void closeClick();

    QScrollArea* ScrollArea_Output;
    QLabel* Image_Output;
    QMenu* PopupMenu;
    QAction* save;
    QAction* close;
    // The save dialog, made at the first "save..." (a render that is not shown never needs it).
    QFileDialog* PicSaveDialog = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void showPopupMenu(const QPoint& position);
    // The size the desktop's frame adds to the window (title bar and borders); empty until known.
    QSize desktopFrame() const;
    // Fits the window again once the desktop has framed it, if it was sized before that.
    void fitOnceFramed();
    QFileDialog* picSaveDialog();

    QImage m_picture;
    bool m_sizeable = false;
    // The window was sized before the desktop's frame around it was known.
    bool m_fitWhenShown = false;
    int m_framePolls = 0;
};

extern TFormOutput* FormOutput;

// Shows the picture a designer has just rendered ("data/<base>.bmp") in the output window,
// modally, unless it is missing or unfinished; then brings the program to the front.
void ShowRenderOutput(const QString& programDir, const RenderTarget& target);
// Makes `output` a transient child of the window that asked for it (the modal designer in front,
// else the active window, else its parent), so that a window manager keeps it above that window
// and does not raise the main window between them.
void StandOverAskingWindow(QWidget& output);

// Whether a picture's last row marks it as unfinished.
bool IsUnfinishedRender(const QImage& picture);
