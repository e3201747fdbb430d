#include "dress/FormDress.h"

TFormDress* FormDress = nullptr;

TFormDress::TFormDress(QWidget* parent)
    : DesignerWindow(QStringLiteral("FormDress"), QStringLiteral(" KAV2 Dress Uniform"), QSize(800, 580), parent) {}

// The dress designer's render comes with the dress uniform; until then a render request does nothing.
void TFormDress::Button_RaytraceClick(QObject*) {}
