#include "helmet/FormHelmet.h"

#include "platform/UpperCaseEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "shell/FormWait.h"

#include <QLineEdit>

TFormHelmet* FormHelmet = nullptr;

TFormHelmet::TFormHelmet(QWidget* parent)
    : DesignerWindow(QStringLiteral("FormHelmet"), QStringLiteral(" KAV2 Pilot's Helmet"), QSize(800, 580),
                     parent),
      Edit_Nametag(new QLineEdit(this)) {
    Edit_Nametag->setObjectName(QStringLiteral("Edit_Nametag"));
    Edit_Nametag->setMaxLength(12);
    // The callsign: at most 12 characters, upper case also when the main window sets it.
    ForceUpperCase(Edit_Nametag);
    Edit_Nametag->setText(QStringLiteral("DV VK"));
    Edit_Nametag->setGeometry(520, 60, 150, 22);
}

void TFormHelmet::FormCreate() {
    if (Form1)
        Form1->show();
    if (FormWait)
        FormWait->hideForRunning();
}

// The helmet's scene comes with its designer; until then a render request says so.
void TFormHelmet::Button_RaytraceClick(QObject*) {
    ShowMessage(QStringLiteral("This version of KAV cannot render the pilot's helmet yet."));
}
