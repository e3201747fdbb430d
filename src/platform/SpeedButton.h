#pragma once

#include <QColor>
#include <QToolButton>

// A flat, checkable button of a button row (the tabs of the main window). Its face colour is a
// property of its own, so a row can mark the pressed one by colour.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(const QString& caption, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor m_color{Qt::lightGray};
    bool m_hover = false;
};
