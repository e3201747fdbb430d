#pragma once

class QApplication;
class QFileDialog;

// The file dialogs the program draws itself (no platform dialog on a bare desktop) open with a
// narrow list of places on their left, which cuts its entries ("Com…"), and with detail columns
// squeezed ("526...tes"). Fitting widens that list to its longest entry and lets the detail
// columns take what their texts need.

// Widens the places list of a file dialog that is about to be shown; nothing for a dialog
// without one (a platform dialog).
void FitFileDialogPlaces(QFileDialog& dialog);

// Fits every file dialog of the application as it is shown.
void InstallFileDialogFitting(QApplication& application);
