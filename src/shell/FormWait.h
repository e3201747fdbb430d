#pragma once

#include <QPixmap>
#include <QWidget>

// The loading window: created first, it is the application's main window; closing it ends the program.
class TFormWait : public QWidget {
    Q_OBJECT
public:
    explicit TFormWait(QWidget* parent = nullptr);
    // Start-up is over: the window leaves the screen (a desktop without a compositor would show a
    // transparent one as it was drawn) but goes on as the application's main window.
    void hideForRunning();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

extern TFormWait* FormWait;
