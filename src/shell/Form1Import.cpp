// The Import tab and the remembered PINs.

#include "shell/Form1.h"
#include "shell/ImportPanel.h"

#include <QFrame>

void TForm1::buildImportPanel() {
    importPanel = new ImportPanel(this, Group_Import);
}

void TForm1::LoadRememberedPins() {
    importPanel->LoadRememberedPins();
}

void TForm1::SaveRememberedPins() {
    importPanel->SaveRememberedPins();
}
