#pragma once

#include <QByteArray>
#include <QString>

// Writing and reading the program's own files.

// "Unable to write to <file>": what the user is told when a file cannot be written.
QString UnableToWriteMessage(const QString& fileName);

// Replaces a file with new content as a whole. The bytes go to a temporary file beside it; every
// write and the final flush to the disk are checked, and only then does the new file take the old
// one's place. On any failure (a full disk, a read-only folder) the old file stays as it was, no
// temporary file is left behind, and PlatformError(UnableToWriteMessage(fileName)) is thrown.
void WriteFileWhole(const QString& fileName, const QByteArray& bytes);
// The same, answering false instead of throwing.
bool TryWriteFileWhole(const QString& fileName, const QByteArray& bytes);

// The text of a settings, profile or list file: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark is dropped), otherwise the Windows single-byte encoding (Windows-1252) in which
// editors on that system write such files, so that accented names read as they were typed.
QString DecodeTextFile(const QByteArray& bytes);
