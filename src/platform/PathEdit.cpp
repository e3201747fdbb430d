/*
 * Shows a read-only path with its folder shortened in the middle when the field is too narrow.
 * While unfocused, paintEvent draws the frame itself and writes shownText into textRect; while
 * focused, the base class paints the full text so it can be selected.
 */
#include "platform/PathEdit.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

PathEdit::PathEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& path) { setToolTip(QDir::toNativeSeparators(path)); });
}

QRect PathEdit::textRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    // The contents rect narrowed by 2 pixels a side; shownText measures against the same width
    // that paintEvent draws into.
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).adjusted(2, 0, -2, 0);
}

QString PathEdit::shownText() const {
    const QString path = QDir::toNativeSeparators(text());
    const QFontMetrics metrics = fontMetrics();
    const int width = textRect().width();
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    // The file's name stays whole; the folder gives up its middle.
    const QString name = QFileInfo(text()).fileName();
    const QString folder = path.left(path.size() - name.size());
    const int room = width - metrics.horizontalAdvance(name);
    // The folder is elided only when its room is wider than "/…/"; otherwise the whole path is cut
    // from the left, which keeps its end.
    if (!name.isEmpty() && room > metrics.horizontalAdvance(QStringLiteral("/\u2026/")))
        return metrics.elidedText(folder, Qt::ElideMiddle, room) + name;
    return metrics.elidedText(path, Qt::ElideLeft, width);
}

void PathEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) { // selecting and copying work on the whole path
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(textRect(), Qt::AlignVCenter | Qt::AlignLeft, shownText());
}
