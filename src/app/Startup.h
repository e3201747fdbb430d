#pragma once

#include "designer/Pieces.h"

#include <QString>
#include <functional>

class DesignerWindow;

// Creates the program's windows once each, in their fixed order: FormWait, Form1, FormOutput,
// FormConfig, then FormDress, FormDuty, FormHelmet, FormCase. The main window's, the output window's and the
// settings window's creation handlers run as their windows are made; then the main window is
// shown and the loading window hidden. The designer windows and their creation handlers (their
// meshes and pictures) are pending from then on: on the desktop they are made and run one by one in
// the program's idle time once the main window has been drawn; any designer is made and its
// handler run earlier when it is first needed (the main window asks through links that make it). An exception
// escaping a creation handler is passed to reportError, the rest of that handler is skipped and start-up goes
// on with the next window.
//
// beforeCreationHandler, when given, is called with the window's name just before each creation
// handler that start-up runs, inside the same guard (start-up measurements and tests use it).
//
// A windowless start (the batch mode) shows no window and loads no designer in the background:
// only what the work asks for is made, and nothing of the main window is laid out or drawn.
enum class StartupMode { Desktop, Windowless };
void CreateProgramWindows(const std::function<void(const QString&)>& reportError,
                          const std::function<void(const QString& window)>& beforeCreationHandler = {},
                          StartupMode mode = StartupMode::Desktop);
// The designer window of a piece, made now (its global set, the helmet's nametag linked to the
// main window's callsign) unless it exists. Its creation handler may still be pending.
DesignerWindow* DesignerWindowFor(DesignerPiece piece);
// Makes the designer windows not yet made and runs their pending creation handlers now, in their
// order, with the guard of start-up.
void RunPendingCreationHandlers();
// Destroys the windows in reverse order at the end of the program.
void DestroyProgramWindows();
