#include "helmet/FormHelmet.h"

#include "shell/Form1.h"
#include "shell/FormWait.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

TFormHelmet* FormHelmet = nullptr;

namespace {
// Forces the nametag to upper case as it is typed or set.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};
} // namespace

TFormHelmet::TFormHelmet(QWidget* parent)
    : DesignerWindow(QStringLiteral("FormHelmet"), QStringLiteral(" KAV2 Pilot's Helmet"), QSize(800, 580), parent),
      Edit_Nametag(new QLineEdit(this)) {
    Edit_Nametag->setObjectName(QStringLiteral("Edit_Nametag"));
    Edit_Nametag->setMaxLength(12);
    Edit_Nametag->setValidator(new UpperCaseValidator(Edit_Nametag));
    Edit_Nametag->setText(QStringLiteral("DV VK"));
    Edit_Nametag->setGeometry(520, 60, 150, 22);
}

void TFormHelmet::FormCreate() {
    if (Form1)
        Form1->show();
    if (FormWait)
        FormWait->hideForRunning();
}

void TFormHelmet::Button_RaytraceClick(QObject*) {}
