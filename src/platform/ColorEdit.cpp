#include "platform/ColorEdit.h"

#include "platform/ColorText.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

ColorEdit::ColorEdit(QWidget* parent) : ColorEdit(QColor(Qt::black), parent) {}

ColorEdit::ColorEdit(const QColor& color, QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // An invalid colour keeps the member's default of black, and the alpha is forced opaque either
    // way.
    if (color.isValid())
        m_color = color.toRgb();
    m_color.setAlpha(255);
    setAccessibleDescription(colorText());
    connect(this, &QAbstractButton::clicked, this, &ColorEdit::openDialog);
}

const std::array<QColor, 5>& ColorEdit::customColors() {
    // These are built once, on first use, and the same array is returned on every call.
    static const std::array<QColor, 5> colors = {
        TextToColor(QStringLiteral("$00000000")), TextToColor(QStringLiteral("$00FF0000")),
        TextToColor(QStringLiteral("$0000FF00")), TextToColor(QStringLiteral("$000000FF")),
        TextToColor(QStringLiteral("$00CC9262")),
    };
    return colors;
}

void ColorEdit::setSelectedColor(const QColor& color) {
    if (!color.isValid())
        return;
    QColor opaque = color.toRgb();
    opaque.setAlpha(255);
    // Equality is judged on the written text, which ignores alpha. Setting QColor(255, 0, 0, 100)
    // while the edit holds opaque red gives "clRed" on both sides, so nothing is updated or
    // emitted.
    if (ColorToText(opaque) == ColorToText(m_color))
        return;
    m_color = opaque;
    setAccessibleDescription(colorText());
    update();
    emit selectedColorChanged(m_color);
}

QString ColorEdit::colorText() const {
    return ColorToText(m_color);
}

bool ColorEdit::setColorText(const QString& text) {
    bool ok = false;
    const QColor color = TextToColor(text, &ok);
    if (!ok)
        return false;
    setSelectedColor(color);
    return true;
}

QColorDialog* ColorEdit::dialog() const {
    return m_dialog.data();
}

void ColorEdit::openDialog() {
    // The QPointer turns null once the dialog deletes itself on close, so after that the next
    // click builds a new dialog.
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    // The custom colours are shared by every colour dialog of the process.
    for (int i = 0; i < int(customColors().size()); ++i)
        QColorDialog::setCustomColor(i, customColors()[size_t(i)]);
    m_dialog = new QColorDialog(m_color, this);
    m_dialog->setObjectName(QStringLiteral("ColorEditDialog"));
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The platform's own dialog may not show the custom colours.
    m_dialog->setOption(QColorDialog::DontUseNativeDialog);
    QString title = toolTip().isEmpty() ? QStringLiteral("Select colour") : toolTip();
    // Example: a tool tip of "background" gives the title "Background".
    title[0] = title[0].toUpper();
    m_dialog->setWindowTitle(title);
    connect(m_dialog, &QColorDialog::colorSelected, this, &ColorEdit::setSelectedColor);
    m_dialog->open();
}

QSize ColorEdit::sizeHint() const {
    return QSize(64, 21);
}

QSize ColorEdit::minimumSizeHint() const {
    return QSize(32, 17);
}

void ColorEdit::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::None;
    // The button stays drawn pressed for as long as its dialog is open.
    if (isDown() || m_dialog)
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // Example: at the hinted width of 64, arrowWidth is 10 and the swatch spans 64 − 4 − 16 = 44
    // pixels. At a width of 16, arrowWidth is 4 and the swatch would be 2 wide, so it fills the
    // button inside a 3-pixel margin instead. Its right edge is then 12, and 12 + 4 is not below
    // 16, so no arrow is drawn.
    const int arrowWidth = qMin(10, width() / 4);
    QRect swatch = rect().adjusted(4, 4, -4 - arrowWidth - 2, -4);
    if (swatch.width() < 4)
        swatch = rect().adjusted(3, 3, -3, -3);
    QColor fill = m_color;
    if (!isEnabled())
        fill = QColor::fromHsv(fill.hsvHue(), fill.hsvSaturation() / 3, 128 + fill.value() / 4);
    painter.fillRect(swatch, fill);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // The outline is shrunk by one pixel so that it stays inside the filled swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));

    if (swatch.right() + arrowWidth < width()) {
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = QRect(swatch.right() + 2, 0, arrowWidth, height());
        painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = swatch.adjusted(-2, -2, 2, 2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
