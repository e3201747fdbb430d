#pragma once

#include <QString>

class QComboBox;

// The nametag's font list: the font families installed on this machine, each shown with the
// current nametag text in its own face.
void SetUpNametagFontList(QComboBox* list);
// The text every family of the list is shown with.
void SetNametagFontSample(QComboBox* list, const QString& sample);
// Selects a family by name (in any letter case). A name that is not installed is added at the top
// of the list and selected, so that a profile keeps the font it names.
void SelectNametagFont(QComboBox* list, const QString& name);
