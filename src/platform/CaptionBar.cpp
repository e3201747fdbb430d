/*
 * Builds a fixed-height caption strip with a title label that stretches across the row, followed
 * by minimise and close boxes whose clicks are re-emitted as the bar's own signals. A mouse press
 * on the bar records the press point in bar coordinates. Each later move with the left button held
 * shifts the whole top-level window by how far the pointer has moved from that point, computed by
 * DraggedWindowPosition. The bar paints its own left-to-right gradient rather than a styled
 * background.
 */
#include "platform/CaptionBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

// Example: the window is at (100, 50) and the press was at (10, 5) in bar coordinates. If the
// pointer is now at (30, 8), the window moves to (120, 53).
QPoint DraggedWindowPosition(QPoint windowPos, QPoint mousePos, QPoint dragOrigin) {
    return windowPos + (mousePos - dragOrigin);
}

CaptionBar::CaptionBar(const QString& title, QWidget* parent)
    : QWidget(parent), m_title(new QLabel(title, this)), m_minimize(new QToolButton(this)),
      m_close(new QToolButton(this)) {
    // The 17-pixel boxes plus the layout's top and bottom margins of 2 make exactly this height.
    setFixedHeight(21);
    setAttribute(Qt::WA_StyledBackground, false);
    m_title->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    // Presses on the title fall through to the bar, so they start a drag like anywhere else on the
    // strip.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_minimize->setText(QStringLiteral("_"));
    m_close->setText(QStringLiteral("x"));
    for (QToolButton* box : {m_minimize, m_close}) {
        box->setFixedSize(17, 17);
        // The boxes never take keyboard focus away from the window's content when clicked.
        box->setFocusPolicy(Qt::NoFocus);
        box->setStyleSheet(QStringLiteral(
            "QToolButton { color: white; background: rgba(255,255,255,40); border: 1px solid rgba(255,255,255,90);"
            " border-radius: 3px; font-weight: bold; }"
            "QToolButton:hover { background: rgba(255,255,255,90); }"));
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_title, 1);
    layout->addWidget(m_minimize);
    layout->addWidget(m_close);
    connect(m_minimize, &QToolButton::clicked, this, &CaptionBar::minimizeClicked);
    connect(m_close, &QToolButton::clicked, this, &CaptionBar::closeClicked);
}

void CaptionBar::setTitle(const QString& title) { m_title->setText(title); }

void CaptionBar::mousePressEvent(QMouseEvent* event) {
    // A press with any button stores the origin, but mouseMoveEvent only acts while the left
    // button is down.
    m_dragOrigin = event->position().toPoint();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    QWidget* w = window();
    w->move(DraggedWindowPosition(w->pos(), event->position().toPoint(), m_dragOrigin));
}

void CaptionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, QColor(10, 36, 106));
    gradient.setColorAt(1, QColor(110, 150, 220));
    painter.fillRect(rect(), gradient);
}
