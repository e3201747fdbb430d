#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Reading pictures that come from outside the program (logos, squadron patches, masks beside
// them). Every such picture is read through here, so that none of them can hang the program (a
// FIFO or a device in place of the file), exhaust its memory (a huge file, or a small file that
// decodes to a huge picture) or reach the renderer larger than it can sensibly take.

// The largest picture side, in pixels, that the program reads or hands to POV-Ray.
inline constexpr int MaxPictureSide = 8192;
// The largest picture file, in bytes, that the program reads.
inline constexpr qint64 MaxPictureFileBytes = 64 * 1024 * 1024;

// "<path> is not a file": what the user is told for a folder, a FIFO or a device.
QString NotAFileMessage(const QString& path);

// A picture file read as it is: its bytes, the format its content shows ("png", "jpeg", "gif",
// "bmp", ... as Qt names it) and its size.
struct PictureFile {
    QByteArray bytes;
    QByteArray format;
    QSize size;
};

// Reads a picture file without decoding its pixels. Only a regular file is opened (a FIFO is
// refused without waiting for a writer); the file may hold at most MaxPictureFileBytes and must
// be a picture whose format is known from its content, at most MaxPictureSide pixels a side.
// Throws PlatformError with a message naming the file otherwise.
PictureFile ReadPictureFile(const QString& path);

// Decodes a picture read by ReadPictureFile. Throws PlatformError when it cannot be decoded.
QImage DecodePicture(const PictureFile& file, const QString& path);

// ReadPictureFile and DecodePicture in one.
QImage ReadPicture(const QString& path);
