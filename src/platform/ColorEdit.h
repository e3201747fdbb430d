#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <array>

class QColorDialog;

// The colour edit of the designer windows: a button that shows a swatch of the selected colour
// and opens a colour dialog (with the five custom colours below) on a click, Space or Enter.
//
// The selected colour is always an opaque RGB colour. selectedColorChanged is raised whenever the
// colour's text (platform/ColorText.h) changes, whether the user picked it or code set it with
// setSelectedColor / setColorText; setting the colour it already has raises nothing.
//
//     auto* edit = new ColorEdit(this);
//     edit->setObjectName("ColorEdit_Bg");
//     connect(edit, &ColorEdit::selectedColorChanged, this, &TFormDuty::ColorEdit_BgChange);
//     edit->setSelectedColor(TextToColor("0x00000020")); // runs ColorEdit_BgChange
class ColorEdit : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor selectedColor READ selectedColor WRITE setSelectedColor NOTIFY selectedColorChanged)
public:
    explicit ColorEdit(QWidget* parent = nullptr);
    explicit ColorEdit(const QColor& color, QWidget* parent = nullptr);

    QColor selectedColor() const { return m_color; }
    // Sets the colour (alpha is dropped). An invalid colour is ignored.
    void setSelectedColor(const QColor& color);

    // The selected colour as colour text ("clWhite", "$006C7680").
    QString colorText() const;
    // Reads a colour text into the edit; returns false (and keeps the colour) when it is not one.
    bool setColorText(const QString& text);

    // The custom colours every colour edit offers in its dialog: black, blue, green, red and
    // the corps' light blue (red 98, green 146, blue 204).
    static const std::array<QColor, 5>& customColors();

    // The colour dialog while it is open (for tests and for closing it from code), else null.
    QColorDialog* dialog() const;
    // Opens the colour dialog on the current colour, window-modal; accepting it sets the colour.
    void openDialog();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void selectedColorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::black;
    QPointer<QColorDialog> m_dialog;
};
