#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Writing and reading the program's own files.

// "Unable to write to <file>": what the user is told when a file cannot be written.
QString UnableToWriteMessage(const QString& fileName);

// Replaces a file with new content as a whole. The bytes go to a temporary file beside it; every
// write and the final flush to the disk are checked, and only then does the new file take the old
// one's place. On any failure (a full disk, a read-only folder) the old file stays as it was, no
// temporary file is left behind, and PlatformError(UnableToWriteMessage(fileName)) is thrown. Only
// a regular file is replaced: anything else in its place is left alone and
// PlatformError(NotAFileMessage(fileName)) is thrown.
void WriteFileWhole(const QString& fileName, const QByteArray& bytes);
// The same, answering false instead of throwing.
bool TryWriteFileWhole(const QString& fileName, const QByteArray& bytes);

// The most a settings, profile or list file may hold; far more than any real one.
inline constexpr qint64 MaxSettingsFileBytes = 4 * 1024 * 1024;

struct RegularFileRead {
    enum class Status { Read, Missing, NotAFile, TooLarge, Unreadable };
    Status status = Status::Missing;
    QByteArray bytes;
    QString message; // what the user is told when the file is there but was not read
};
// Reads a regular file whole, at most maxBytes of it. Nothing else is opened for reading, so a
// FIFO never blocks and a device never feeds endless bytes: it answers NotAFile with
// NotAFileMessage (platform/PictureReading.h). A file larger than maxBytes answers TooLarge, without its
// bytes.
RegularFileRead ReadRegularFile(const QString& fileName, qint64 maxBytes);

// The text of a settings, profile or list file: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark is dropped), otherwise the Windows single-byte encoding (Windows-1252) in which
// editors on that system write such files, so that accented names read as they were typed.
QString DecodeTextFile(const QByteArray& bytes);
