#include "designer/DesignerWindow.h"

#include "designer/DesignerRenderOptions.h"

#include "platform/CaptionBar.h"
#include "platform/PlatformError.h"
#include "platform/UserMessages.h"

#include <QApplication>
#include <QLayout>
#include <QPainter>
#include <QShowEvent>
#include <QToolButton>

namespace {
// The brushed-steel panel the designers' controls stand on.
class BackgroundPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
        gradient.setColorAt(0, QColor(222, 226, 232));
        gradient.setColorAt(1, QColor(188, 194, 204));
        painter.fillRect(rect(), gradient);
        painter.setPen(QColor(10, 36, 106));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};
} // namespace

DesignerWindow::DesignerWindow(const QString& objectName, const QString& caption, QSize clientSize,
                               QWidget* parent)
    // A dialog, not a plain window: only a dialog's native window names its parent as the window
    // it is transient for, and the desktop then minimises, restores and stacks the designer with
    // the main window and keeps it out of the task bar.
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), StaticText_Caption(nullptr),
      LMDPanelFill_Bg(new BackgroundPanel(this)) {
    setObjectName(objectName);
    setWindowTitle(caption.trimmed());
    setFixedSize(clientSize);
    // The background panel is a sibling under the controls, not their parent: disabling it to mark
    // a navigation must leave the controls and the preview working.
    LMDPanelFill_Bg->setObjectName(QStringLiteral("LMDPanelFill_Bg"));
    LMDPanelFill_Bg->setGeometry(0, 0, clientSize.width(), clientSize.height());
    LMDPanelFill_Bg->setFocusPolicy(Qt::ClickFocus);
    LMDPanelFill_Bg->lower();
    StaticText_Caption = new CaptionBar(caption, this);
    StaticText_Caption->setObjectName(QStringLiteral("StaticText_Caption"));
    StaticText_Caption->setGeometry(3, 3, clientSize.width() - 6, 21);
    StaticText_Caption->closeButton()->setObjectName(QStringLiteral("Button_Close2"));
    StaticText_Caption->minimizeButton()->setObjectName(QStringLiteral("LMDButton_Minimize"));
    connect(StaticText_Caption, &CaptionBar::closeClicked, this, &DesignerWindow::Button_CloseClick);
    connect(StaticText_Caption, &CaptionBar::minimizeClicked, this, &DesignerWindow::LMDButton_MinimizeClick);
}

void DesignerWindow::EnsureCreated() {
    if (m_created)
        return;
    try {
        FormCreate();
    } catch (const PlatformError& error) {
        ShowMessage(error.message());
    } catch (const std::exception& error) {
        ShowMessage(QString::fromLocal8Bit(error.what()));
    }
}

void DesignerWindow::showDesignerModal() {
    EnsureCreated();
    exec();
}

bool DesignerWindow::hasUnsavedChanges() {
    auto* options = dynamic_cast<DesignerRenderOptions*>(this);
    return options && options->settingsHaveUnsavedChanges();
}

QString DesignerWindow::unsavedChangesName() const {
    if (const auto* options = dynamic_cast<const DesignerRenderOptions*>(this))
        return QStringLiteral("the %1 designer")
            .arg(QString::fromLatin1(options->renderOptionsConstants().profileKind.noun));
    return windowTitle();
}

void DesignerWindow::FitToLayout() {
    if (layout())
        setFixedSize(layout()->totalSizeHint());
}

void DesignerWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LMDPanelFill_Bg->setGeometry(rect());
    StaticText_Caption->setGeometry(3, 3, width() - 6, 21);
}

void DesignerWindow::giveFocusHome() {
    if (m_homeFocus)
        m_homeFocus->setFocus();
}

void DesignerWindow::Button_CloseClick() {
    reject();
    giveFocusHome();
}

void DesignerWindow::LMDButton_MinimizeClick() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isWindow())
            window->showMinimized();
    }
    giveFocusHome();
}

void DesignerWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return; // restored from the task bar, not opened
    EnsureCreated();
    // What the user changes from here on is what a question before exit speaks of.
    if (auto* options = dynamic_cast<DesignerRenderOptions*>(this))
        options->markSettingsSavedOnce();
    TellPlatformError([this] { FormShow(); });
}

void DesignerWindow::TellPlatformError(const std::function<void()>& work) {
    try {
        work();
    } catch (const PlatformError& error) {
        ShowMessage(error.message());
    }
}
