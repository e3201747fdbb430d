#pragma once

#include <QString>

class TForm1;

// Presses a designer button of the main window (Button_DressClick, ...) with the designers out of
// the way: the button's own checks run as for a user's click, and what it would open is only noted.
// Returns the message with which the button refused, or an empty text when it would have opened
// its designer.
QString DesignerButtonRefusal(TForm1& form, void (TForm1::*press)());
