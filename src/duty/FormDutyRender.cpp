#include "duty/FormDuty.h"

// Rendering the duty uniform through POV-Ray; filled in with the render pipeline.
void TFormDuty::Button_RaytraceClick(QObject*) {}

void TFormDuty::WriteDutyScene() {}
