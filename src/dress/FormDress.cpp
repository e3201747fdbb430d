#include "dress/FormDress.h"

#include "platform/UserMessages.h"

TFormDress* FormDress = nullptr;

TFormDress::TFormDress(QWidget* parent)
    : DesignerWindow(QStringLiteral("FormDress"), QStringLiteral(" KAV2 Dress Uniform"), QSize(800, 580),
                     parent) {}

// The dress uniform's scene comes with its designer; until then a render request says so.
void TFormDress::Button_RaytraceClick(QObject*) {
    ShowMessage(QStringLiteral("This version of KAV cannot render the dress uniform yet."));
}
