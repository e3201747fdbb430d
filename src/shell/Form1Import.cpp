// The Import tab and the remembered PINs.

#include "shell/Form1.h"

void TForm1::buildImportPanel() {}

void TForm1::LoadRememberedPins() {}

void TForm1::SaveRememberedPins() {}
