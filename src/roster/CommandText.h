#pragma once

// The texts a roster prints about names it did not choose: batch commands for a POSIX shell, and
// member and file names on a terminal. Only Qt Core, so that the fuzz targets link it alone.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace roster {

// A control character: below U+0020, U+007F, or U+0080 to U+009F.
bool IsControlCharacter(QChar c);
bool HoldsControlCharacter(const QString& text);

// One line for a POSIX shell: every word that is not plainly safe is single-quoted. Empty when a
// word holds a control character: no quoting keeps such a word both one shell word and one line
// (a newline inside quotes is one word to sh, but ends the line for parallel, xargs -L1 and
// while read), so such a command is not printed at all.
QString ShellCommandLine(const QString& program, const QStringList& arguments);

// A text for a terminal: newline, CR and tab as \n, \r and \t, other control characters as \xNN.
QString EscapedText(const QString& text);
// A file name's bytes for a terminal: what is valid UTF-8 as it reads (control characters
// escaped), every other byte as \xNN.
QString EscapedFileName(const QByteArray& name);

} // namespace roster
