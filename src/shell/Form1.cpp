#include "shell/Form1.h"

#include "platform/ProgramPaths.h"
#include "shell/FormWait.h"

#include <QCloseEvent>

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("KAV 2"));
    setFixedSize(674, 474);
}

void TForm1::FormCreate() {
    ProgramVersion = QStringLiteral("2b3");
    MemberName = QStringLiteral("Unknown");
    ShipChosen = WingChosen = SquadChosen = false;
    PositionIndex = -1;
    RankIndex = -1;
    ProgramDir = ProgramDirectory();
}

void TForm1::setDesigners(DesignerLink* dress, DesignerLink* duty, DesignerLink* helmet) {
    m_dress = dress;
    m_duty = duty;
    m_helmet = helmet;
}

void TForm1::closeEvent(QCloseEvent* event) {
    event->accept();
    if (FormWait)
        FormWait->close();
}
