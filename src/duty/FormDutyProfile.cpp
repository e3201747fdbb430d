#include "duty/FormDuty.h"

// The duty designer's profile buttons; filled in with the designer profile files.
void TFormDuty::Button_LoadProfileClick() {}
void TFormDuty::Button_SaveProfileClick() {}
void TFormDuty::Button_ResetProfileClick() {}
