#include "designer/FormOutput.h"

#include "designer/RenderPipeline.h"
#include "platform/FileWriting.h"
#include "platform/GifWriter.h"
#include "platform/PlatformError.h"
#include "platform/UserMessages.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

TFormOutput* FormOutput = nullptr;

namespace {
const char* const OutputTitle = "Render Output - Right click to save";

// The title once the picture is saved: the file's name and folder, so the user knows where it went.
QString SavedTitle(const QString& fileName) {
    const QFileInfo file(fileName);
    return QStringLiteral("Render Output - saved as %1 in %2")
        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
}

// The most a desktop's title bar and borders are expected to take around a sizeable window.
constexpr QSize LargestExpectedFrame(16, 56);
// How often, and how many times, a shown window looks whether the desktop has framed it.
constexpr int FramePollMs = 25;
constexpr int MaxFramePolls = 80;

QRect WorkArea(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}
} // namespace

TFormOutput::TFormOutput(QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ScrollArea_Output(new QScrollArea(this)), Image_Output(new QLabel), PopupMenu(new QMenu(this)),
      save(PopupMenu->addAction(QStringLiteral("save..."))),
      close(PopupMenu->addAction(QStringLiteral("close"))) {
    setObjectName(QStringLiteral("FormOutput"));
    setWindowTitle(QString::fromLatin1(OutputTitle));
    setModal(true);
    setStyleSheet(
        QStringLiteral("TFormOutput, QScrollArea, QScrollArea > QWidget > QWidget { background: black; }"));

    Image_Output->setObjectName(QStringLiteral("Image_Output"));
    Image_Output->setAlignment(Qt::AlignCenter);
    Image_Output->setToolTip(QStringLiteral("Right click for options"));
    Image_Output->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image_Output, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showPopupMenu(Image_Output->mapToGlobal(at)); });

    ScrollArea_Output->setObjectName(QStringLiteral("ScrollArea_Output"));
    ScrollArea_Output->setFrameShape(QFrame::NoFrame);
    ScrollArea_Output->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollArea_Output->setWidget(Image_Output);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollArea_Output);

    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    save->setObjectName(QStringLiteral("save"));
    close->setObjectName(QStringLiteral("close"));
    connect(save, &QAction::triggered, this, &TFormOutput::saveClick);
    connect(close, &QAction::triggered, this, &TFormOutput::closeClick);
}

QFileDialog* TFormOutput::picSaveDialog() {
    if (PicSaveDialog)
        return PicSaveDialog;
    PicSaveDialog = new QFileDialog(this, QStringLiteral("Save image to file"));
    PicSaveDialog->setObjectName(QStringLiteral("PicSaveDialog"));
    PicSaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    PicSaveDialog->setFileMode(QFileDialog::AnyFile);
    PicSaveDialog->setDefaultSuffix(QStringLiteral("png"));
    PicSaveDialog->setNameFilters({QStringLiteral("Portable Network Graphics (*.png)"),
                                   QStringLiteral("Windows or OS/2 Bitmap (*.bmp)"),
                                   QStringLiteral("JPEG compliant (*.jpg)"),
                                   QStringLiteral("GIF, 256 colours (*.gif)")});
    PicSaveDialog->setOption(QFileDialog::ReadOnly, false);
    return PicSaveDialog;
}

bool IsUnfinishedRender(const QImage& picture) {
    if (picture.width() < 2 || picture.height() < 1)
        return false;
    const int last = picture.height() - 1;
    return (picture.pixel(0, last) & 0xFFFFFF) == 0x750515 && (picture.pixel(1, last) & 0xFFFFFF) == 0;
}

bool TFormOutput::LoadRenderPicture(const QString& imagePath) {
    QImage picture;
    if (!QFileInfo::exists(imagePath) || !picture.load(imagePath, "BMP"))
        return false;
    m_picture = picture;
    setWindowTitle(QString::fromLatin1(OutputTitle)); // a new picture is not saved yet
    Image_Output->setPixmap(QPixmap::fromImage(m_picture));
    Image_Output->resize(m_picture.size());
    return !IsUnfinishedRender(m_picture);
}

void TFormOutput::SizeToPicture(const QRect& workArea) {
    const QSize picture = m_picture.size();
    // The frame around the client area (title bar and borders) as the desktop has drawn it. Before
    // the window is first shown it is not known, and a window that turns sizeable may be given
    // border grips: then the largest frame a desktop is expected to draw is assumed, and the window
    // is fitted again once it is shown (FormActivate).
    const QSize measured = desktopFrame();
    QSize frame = measured.isEmpty() ? LargestExpectedFrame : measured;
    const auto tooWide = [&] { return workArea.width() < picture.width() + frame.width(); };
    const auto tooHigh = [&] { return workArea.height() < picture.height() + frame.height(); };
    const bool turnsSizeable = !m_sizeable && (tooWide() || tooHigh());
    if (turnsSizeable)
        frame = frame.expandedTo(LargestExpectedFrame);
    m_fitWhenShown = measured.isEmpty() || turnsSizeable;
    m_sizeable = m_sizeable || turnsSizeable; // the border is never set back
    ScrollArea_Output->setHorizontalScrollBarPolicy(tooWide() ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
    ScrollArea_Output->setVerticalScrollBarPolicy(tooHigh() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const QSize client(tooWide() ? workArea.width() - frame.width() : picture.width(),
                       tooHigh() ? workArea.height() - frame.height() : picture.height());
    if (m_fitWhenShown && isVisible()) // a frame that changes as the window turns sizeable
        QTimer::singleShot(FramePollMs, this, &TFormOutput::fitOnceFramed);
    if (m_sizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(client);
    } else {
        setFixedSize(client);
    }
}

bool TFormOutput::SavePicture(const QString& fileName) const {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return SavePicture(fileName, dot < 0 ? QString() : fileName.mid(dot));
}

bool TFormOutput::SavePicture(const QString& fileName, const QString& formatExtension) const {
    const QString extension = formatExtension.toLower();
    const char* format = nullptr;
    int quality = -1;
    if (extension == QStringLiteral(".bmp")) {
        format = "BMP";
    } else if (extension == QStringLiteral(".jpg")) {
        format = "JPG";
        quality = 99;
    } else if (extension == QStringLiteral(".png")) {
        format = "PNG";
    } else if (extension == QStringLiteral(".gif")) {
        SaveGif(m_picture, fileName); // written whole beside the target and renamed over it
        return true;
    } else {
        return false;
    }
    // The picture is made in memory and written as a whole: a full disk leaves no part of it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!m_picture.save(&buffer, format, quality))
        throw PlatformError(UnableToWriteMessage(fileName));
    WriteFileWhole(fileName, bytes);
    return true;
}

void TFormOutput::FormActivate() {
    const QRect area = WorkArea(this);
    // Now the desktop has framed the window, the frame as a whole must fit the work area.
    const QSize frame = desktopFrame();
    if (m_fitWhenShown || width() + frame.width() > area.width() || height() + frame.height() > area.height())
        SizeToPicture(area);
    // Centred with its frame. The client's place is set: the toolkit's own idea of the frame may lag
    // behind the desktop's just after the window is mapped.
    const QSize outer = size() + desktopFrame();
    const QPoint frameCorner(area.left() + (area.width() - outer.width()) / 2,
                             area.top() + (area.height() - outer.height()) / 2);
    if (QWindow* native = windowHandle(); native && isVisible())
        native->setPosition(frameCorner +
                            QPoint(native->frameMargins().left(), native->frameMargins().top()));
    else
        move(frameCorner);
}

// The desktop's frame as the window system knows it now; empty while the window is not shown.
QSize TFormOutput::desktopFrame() const {
    const QWindow* native = windowHandle();
    if (!native || !isVisible())
        return {};
    const QMargins frame = native->frameMargins();
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

void TFormOutput::fitOnceFramed() {
    if (!m_fitWhenShown || !isVisible())
        return;
    if (!desktopFrame().isEmpty()) {
        FormActivate();
        return;
    }
    // The desktop frames the window a moment after it is mapped; a desktop without frames never does.
    if (++m_framePolls < MaxFramePolls)
        QTimer::singleShot(FramePollMs, this, &TFormOutput::fitOnceFramed);
}

void TFormOutput::saveClick() {
    QFileDialog* dialog = picSaveDialog();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    const QString fileName = dialog->selectedFiles().constFirst();
    try {
        if (SavePicture(fileName))
            setWindowTitle(SavedTitle(fileName));
        else // nothing was written: the user hears so, and the title names no file
            ShowMessage(QStringLiteral("The picture was not saved: \"%1\" does not end in .png, .bmp, .jpg "
                                       "or .gif, the formats the picture can be saved in.")
                            .arg(QDir::toNativeSeparators(fileName)));
    } catch (const PlatformError& error) {
        ShowMessage(error.message());
    }
}

void TFormOutput::closeClick() {
    QDialog::close();
}

bool TFormOutput::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    } else if (event->type() == QEvent::Show && m_fitWhenShown) {
        // The desktop frames the window as it maps it, not always before it activates it.
        m_framePolls = 0;
        QTimer::singleShot(0, this, &TFormOutput::fitOnceFramed);
    }
    return QDialog::event(event);
}

void TFormOutput::showPopupMenu(const QPoint& position) {
    PopupMenu->exec(position);
}

void StandOverAskingWindow(QWidget& output) {
    QWidget* asking = QApplication::activeModalWidget();
    if (!asking || asking == &output)
        asking = QApplication::activeWindow();
    if (!asking || asking == &output)
        asking = output.parentWidget();
    if (!asking)
        return;
    output.winId(); // the native window, whose transient parent the window manager reads
    if (QWindow* native = output.windowHandle())
        native->setTransientParent(asking->window()->windowHandle());
}

void ShowRenderOutput(const QString& programDir, const RenderTarget& target) {
    if (!FormOutput || !FormOutput->LoadRenderPicture(ImagePath(programDir, target)))
        return;
    FormOutput->SizeToPicture(WorkArea(FormOutput));
    StandOverAskingWindow(*FormOutput);
    FormOutput->exec();
}
