#pragma once

#include <QString>
#include <functional>

// How the settings window reports a failure (a settings file that cannot be written): a message
// box with an OK button. The display is replaceable so that tests and batch runs take the text.
void ShowConfigMessage(const QString& text);

using ConfigMessageDisplay = std::function<void(const QString& text)>;
// Replaces the display; an empty function restores the message box. Returns the one replaced.
ConfigMessageDisplay SetConfigMessageDisplay(ConfigMessageDisplay display);
