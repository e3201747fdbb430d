#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

// Colour text: how colours are written in the settings file and the designer profiles, and how
// colour constants are given in code.
//
// A colour number is a Windows colour value 0x00BBGGRR: the lowest byte is red, the next green,
// the next blue ("$006C7680" is red 128, green 118, blue 108). Values 0x800000nn name the
// system colour nn (button face, window text, ...), resolved to the current palette.
//
// Writing (ColorToText): the colour's name when its value is one of the named colours
// ("clBlack", "clMaroon", ... "clWhite", "clMoneyGreen", "clSkyBlue", "clCream", "clMedGray"),
// otherwise "$" and eight upper-case hexadecimal digits ("$006C7680").
//
// Reading (TextToColor): a colour name (plain or system colour, any letter case), a hexadecimal
// number with "$" or "0x" in front ("0x00000020" is red 32), or a decimal number
// ("12632256" is silver). Surrounding blanks are ignored.

// The Windows colour value of a colour (its alpha is ignored; an invalid colour counts as black).
quint32 ColorToWinValue(const QColor& color);

// The colour of a Windows colour value; a system colour value is resolved to the current palette.
// Sets *ok to false (and returns an invalid colour) for an unknown system colour.
QColor WinValueToColor(quint32 value, bool* ok = nullptr);

// The colour text written for a colour: a colour name or "$" with eight hexadecimal digits.
QString ColorToText(const QColor& color);

// Reads a colour text. A text that is neither a colour name nor a number gives an invalid
// QColor and sets *ok to false; callers report it (a profile load stops at that key).
QColor TextToColor(const QString& text, bool* ok = nullptr);
