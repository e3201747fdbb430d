#pragma once

class QLineEdit;

// Keeps a line edit's text in upper case, whether the user types it or the program sets it.
void ForceUpperCase(QLineEdit* edit);
