#pragma once

#include <QString>

class QPushButton;
class TForm1;

// Presses a designer button of the main window (Button_DressClick, ...) with the designers out of
// the way: the button's own checks run as for a user's click, and what it would open is only noted.
// A button the main window keeps disabled (the uniforms need a position and a rank) refuses
// without being pressed. Returns the message with which the button refused, or an empty text
// when it would have opened its designer. `noun` names the piece in the message: "dress uniform".
QString DesignerButtonRefusal(TForm1& form, QPushButton* TForm1::*button, void (TForm1::*press)(),
                              const char* noun);
