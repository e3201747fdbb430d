#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QToolButton;

// The caption strip of the program's borderless windows: shows the title, drags its window
// while the left button is held, and carries a minimise ("_") and a close ("x") box.
class CaptionBar : public QWidget {
    Q_OBJECT
public:
    explicit CaptionBar(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QToolButton* minimizeButton() const { return m_minimize; }
    QToolButton* closeButton() const { return m_close; }

signals:
    void minimizeClicked();
    void closeClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QToolButton* m_minimize;
    QToolButton* m_close;
    QPoint m_dragOrigin;
};

// Moves a window by the mouse offset from the stored press position, as the title bars do:
// Left += X - storedX, Top += Y - storedY.
QPoint DraggedWindowPosition(QPoint windowPos, QPoint mousePos, QPoint dragOrigin);
