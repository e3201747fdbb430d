#pragma once

#include <QString>
#include <functional>

// Creates the seven windows once each, in their fixed order, running each creation handler as the
// window is made: FormWait, Form1, FormOutput, FormConfig, FormDress, FormDuty, FormHelmet. An
// exception escaping a creation handler is passed to reportError, the rest of that handler is
// skipped and start-up goes on with the next window.
//
// beforeCreationHandler, when given, is called with the window's name just before each creation
// handler runs, inside the same guard (start-up measurements and tests use it).
void CreateProgramWindows(const std::function<void(const QString&)>& reportError,
                          const std::function<void(const QString& window)>& beforeCreationHandler = {});
// Destroys the windows in reverse order at the end of the program.
void DestroyProgramWindows();
