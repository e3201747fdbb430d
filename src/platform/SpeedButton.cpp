/*
 * Draws a checkable tool button as a tab in a settable colour: lighter while hovered, bold while
 * checked, and with its caption squeezed to fit.
 */
#include "platform/SpeedButton.h"

#include <QPainter>
#include <QPainterPath>

SpeedButton::SpeedButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
    setText(caption);
    setCheckable(true);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
}

void SpeedButton::setColor(const QColor& color) {
    m_color = color;
    update();
}

void SpeedButton::enterEvent(QEnterEvent* event) {
    // m_hover is read only by paintEvent; update() repaints with the new state.
    m_hover = true;
    update();
    QToolButton::enterEvent(event);
}

void SpeedButton::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QToolButton::leaveEvent(event);
}

void SpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 0.5);
    QPainterPath path;
    const qreal r = 4;
    // A tab: rounded on top, open at the bottom where it meets its panel.
    path.moveTo(box.bottomLeft());
    path.lineTo(box.left(), box.top() + r);
    path.quadTo(box.topLeft(), QPointF(box.left() + r, box.top()));
    path.lineTo(box.right() - r, box.top());
    path.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
    // The path is not closed, so the pen draws no bottom edge, while fillPath still fills the
    // whole shape.
    path.lineTo(box.bottomRight());

    QColor face = m_color;
    if (m_hover && !isChecked())
        face = face.lighter(112);
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, face.lighter(118));
    // darker(100) keeps the colour, so a checked tab runs down to its own face colour and an
    // unchecked one to 12% darker.
    gradient.setColorAt(1, face.darker(isChecked() ? 100 : 112));
    painter.fillPath(path, gradient);
    painter.setPen(QPen(QColor(30, 40, 60, 200), 1));
    painter.drawPath(path);

    QFont font = this->font();
    font.setBold(isChecked());
    // A long caption is set tighter, then narrower, rather than cut.
    for (int spacing = 98; spacing >= 88 && QFontMetrics(font).horizontalAdvance(text()) > width() - 6;
         spacing -= 2)
        font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    // The loop before this tightens letter spacing from 98 down to 88 percent in steps of 2,
    // stopping once the caption fits in width() - 6. Only if 88 percent still overflows is the
    // font also set semi-condensed.
    if (QFontMetrics(font).horizontalAdvance(text()) > width() - 6)
        font.setStretch(QFont::SemiCondensed);
    painter.setFont(font);
    painter.setPen(isEnabled() ? QColor(16, 24, 48) : QColor(90, 90, 90));
    painter.drawText(rect(), Qt::AlignCenter, text());
}
