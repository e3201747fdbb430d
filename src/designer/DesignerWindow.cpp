#include "designer/DesignerWindow.h"

#include "platform/CaptionBar.h"

#include <QApplication>

DesignerWindow::DesignerWindow(const QString& objectName, const QString& caption, QSize clientSize,
                               QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Window), m_caption(new CaptionBar(caption, this)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    m_caption->setGeometry(3, 3, clientSize.width() - 6, 21);
    connect(m_caption, &CaptionBar::closeClicked, this, &QDialog::reject);
    connect(m_caption, &CaptionBar::minimizeClicked, this, &QWidget::showMinimized);
}

void DesignerWindow::showDesignerModal() { exec(); }
