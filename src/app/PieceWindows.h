#pragma once

// The windows that go with each piece (designer/Pieces.h describes the pieces): its button on the
// main window, whose checks decide whether a member has the piece, and its designer window with
// that designer's profile "load". Start-up makes the designers from this table, and the batch and
// the roster press the buttons through it.

#include "designer/Pieces.h"

class DesignerWindow;
class QPushButton;
class TForm1;

struct PieceWindows {
    DesignerPiece piece;
    QPushButton* TForm1::*button;
    void (TForm1::*press)();
    DesignerWindow* (*existingDesigner)(); // nullptr until made
    DesignerWindow* (*makeDesigner)();     // makes it and sets its global
    void (*loadProfile)();                 // the designer's profile "load"; the designer exists
};

const PieceWindows& WindowsOf(DesignerPiece piece);
