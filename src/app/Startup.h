#pragma once

#include <QString>
#include <functional>

// Creates the seven windows once each, in their fixed order, running each creation handler as the
// window is made. An exception escaping a creation handler is passed to reportError and start-up
// goes on with the next window.
void CreateProgramWindows(const std::function<void(const QString&)>& reportError);
// Destroys the windows in reverse order at the end of the program.
void DestroyProgramWindows();
