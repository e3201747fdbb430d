#include "duty/FormDuty.h"

TFormDuty* FormDuty = nullptr;

TFormDuty::TFormDuty(QWidget* parent)
    : DesignerWindow(QStringLiteral("FormDuty"), QStringLiteral(" KAV2 Duty Uniform"), QSize(800, 580), parent) {}
