/*
 * Keeps one row per designer piece. Each row ties the piece to its main-window button and that
 * button's click handler. It also holds functions that read the piece's global designer window,
 * create it and run its profile load. WindowsOf finds a row by piece.
 */
#include "app/PieceWindows.h"

#include "case/FormCase.h"
#include "dress/FormDress.h"
#include "duty/FormDuty.h"
#include "helmet/FormHelmet.h"
#include "shell/Form1.h"

#include <QLineEdit>

namespace {

const PieceWindows Windows[] = {
    {DesignerPiece::Dress, &TForm1::Button_Dress, &TForm1::Button_DressClick,
     []() -> DesignerWindow* { return FormDress; },
     []() -> DesignerWindow* { return FormDress = new TFormDress(Form1); },
     [] { FormDress->Button_LoadProfileClick(); }},
    {DesignerPiece::Duty, &TForm1::Button_Duty, &TForm1::Button_DutyClick,
     []() -> DesignerWindow* { return FormDuty; },
     []() -> DesignerWindow* { return FormDuty = new TFormDuty(Form1); },
     [] { FormDuty->Button_LoadProfileClick(); }},
    {DesignerPiece::Helmet, &TForm1::Button_Helm, &TForm1::Button_HelmClick,
     []() -> DesignerWindow* { return FormHelmet; },
     []() -> DesignerWindow* {
         // The callsign is copied into the nametag before setCallsignEdit switches the main window
         // to this edit, while Form1->Callsign() still gives what the main window kept.
         FormHelmet = new TFormHelmet(Form1);
         // The helmet's nametag carries the callsign from now on; until now the main window kept it.
         FormHelmet->Edit_Nametag->setText(Form1->Callsign());
         Form1->setCallsignEdit(FormHelmet->Edit_Nametag);
         return FormHelmet;
     },
     [] { FormHelmet->Button_LoadProfileClick(); }},
    {DesignerPiece::Case, &TForm1::Button_Case, &TForm1::Button_CaseClick,
     []() -> DesignerWindow* { return FormCase; },
     []() -> DesignerWindow* { return FormCase = new TFormCase(Form1); },
     [] { FormCase->Button_LoadProfileClick(); }},
};

} // namespace

const PieceWindows& WindowsOf(DesignerPiece piece) {
    for (const PieceWindows& windows : Windows)
        if (windows.piece == piece)
            return windows;
    // An unknown piece falls back to the first row, the dress, instead of failing.
    return Windows[0];
}
