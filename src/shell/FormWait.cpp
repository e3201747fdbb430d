#include "shell/FormWait.h"

#include "shell/Artwork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

TFormWait* FormWait = nullptr;

// A splash window: the desktop keeps it out of the task bar and the window switcher, where it would
// stay as a blank entry once start-up has made it invisible.
TFormWait::TFormWait(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormWait"));
    setFixedSize(294, 113);
    setWindowOpacity(220.0 / 255.0);
    auto* label = new QLabel(QStringLiteral("KAV is loading, please wait..."), this);
    label->setObjectName(QStringLiteral("Label_Wait"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: navy; font-weight: bold; font-size: 13px;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(52, 8, 8, 8);
    layout->addWidget(label);
    m_picture = artwork::LoadingPicture(size());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormWait::hideForRunning() {
    hide(); // the window stays, and closing it still ends the program
}

void TFormWait::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(rect(), m_picture); // stretched over whatever size the window has
}

void TFormWait::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::quit();
}
