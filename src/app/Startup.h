#pragma once

#include <QString>
#include <functional>

// Creates the seven windows once each, in their fixed order: FormWait, Form1, FormOutput,
// FormConfig, FormDress, FormDuty, FormHelmet. The main window's, the output window's and the
// settings window's creation handlers run as their windows are made; then the main window is
// shown and the loading window hidden. The designers' creation handlers (their meshes and
// pictures) are pending from then on: with loadDesignersInBackground they run one by one in the
// program's idle time once the main window has been drawn; any of them runs earlier when its
// designer is first needed. An exception escaping a creation handler is passed to reportError,
// the rest of that handler is skipped and start-up goes on with the next window.
//
// beforeCreationHandler, when given, is called with the window's name just before each creation
// handler that start-up runs, inside the same guard (start-up measurements and tests use it).
void CreateProgramWindows(const std::function<void(const QString&)>& reportError,
                          const std::function<void(const QString& window)>& beforeCreationHandler = {},
                          bool loadDesignersInBackground = true);
// Runs the designers' pending creation handlers now, in their order, with the guard of start-up.
void RunPendingCreationHandlers();
// Destroys the windows in reverse order at the end of the program.
void DestroyProgramWindows();
