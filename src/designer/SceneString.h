#pragma once

#include <QString>
#include <optional>

// Texts inside the string literals of a scene file ("#declare Ship = "...";"). POV-Ray reads a
// literal up to its first unescaped double quote and refuses one longer than its limit ("String
// too long"); the scene file is UTF-8, and the limit counts the bytes between the quotes as they
// stand in the file, an escape's backslash included.

inline constexpr int MaxSceneStringBytes = 255;

// The inside of a literal for a text (a ship, wing or squadron name, a member's name): backslash
// and double quote escaped; what is no printable text (line breaks, other control characters, a
// lone surrogate) left out; cut at the end, never inside an escape or a character, so that the
// inside holds at most MaxSceneStringBytes bytes.
QString SceneTextInside(const QString& text);
// The same between double quotes.
QString SceneTextLiteral(const QString& text);

// A file name as a literal, double quotes included, escaped as above but never cut or changed:
// a name that does not fit the limit or holds a character a literal cannot carry gives nothing,
// and the caller refuses it or names the file another way.
std::optional<QString> SceneFileNameLiteral(const QString& fileName);
