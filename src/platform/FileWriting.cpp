#include "platform/FileWriting.h"

#include "platform/PictureReading.h"
#include "platform/PlatformError.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Windows-1252 from 0x80 to 0x9f; the five places that encoding leaves unassigned keep their
// control code points, as that system's own conversion does. Every other byte is Latin-1.
constexpr char16_t Windows1252High[32] = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

QString FromWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(byte >= 0x80 && byte < 0xa0 ? Windows1252High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

// Whether something other than a regular file (or a link to one) stands at the path.
bool OtherThanAFile(const QByteArray& path) {
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && !S_ISREG(info.st_mode);
}

} // namespace

RegularFileRead ReadRegularFile(const QString& fileName, qint64 maxBytes) {
    RegularFileRead result;
    const QByteArray path = QFile::encodeName(fileName);
    auto fail = [&](RegularFileRead::Status status, const QString& message) {
        result.status = status;
        result.message = message;
        result.bytes.clear();
        return result;
    };
    auto unreadable = [&](int error) {
        return fail(
            RegularFileRead::Status::Unreadable,
            QStringLiteral("Cannot read %1: %2").arg(fileName, QString::fromLocal8Bit(std::strerror(error))));
    };
    // Looked at before it is opened: opening a device can have effects of its own.
    if (OtherThanAFile(path))
        return fail(RegularFileRead::Status::NotAFile, NotAFileMessage(fileName));
    // Not blocking: something put in the file's place since the look above must not hang the open.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return fail(RegularFileRead::Status::Missing, QString());
        return unreadable(errno);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return unreadable(errno);
    if (!S_ISREG(info.st_mode))
        return fail(RegularFileRead::Status::NotAFile, NotAFileMessage(fileName));
    const QString tooLarge =
        QStringLiteral("%1 is too large (more than %2 bytes)").arg(fileName).arg(maxBytes);
    if (info.st_size > maxBytes)
        return fail(RegularFileRead::Status::TooLarge, tooLarge);
    result.bytes.resize(static_cast<qsizetype>(info.st_size));
    qsizetype have = 0;
    for (;;) {
        if (have == result.bytes.size()) {
            // The file may have grown since fstat: read on, within the cap.
            if (have > maxBytes)
                return fail(RegularFileRead::Status::TooLarge, tooLarge);
            result.bytes.resize(std::min<qsizetype>(maxBytes + 1, have + 64 * 1024));
        }
        const ssize_t got =
            ::read(fd, result.bytes.data() + have, static_cast<size_t>(result.bytes.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return unreadable(errno);
        if (got == 0)
            break;
        have += got;
    }
    result.bytes.truncate(have);
    result.status = RegularFileRead::Status::Read;
    return result;
}

QString UnableToWriteMessage(const QString& fileName) {
    return QStringLiteral("Unable to write to %1").arg(fileName);
}

bool TryWriteFileWhole(const QString& fileName, const QByteArray& bytes) {
    if (OtherThanAFile(QFile::encodeName(fileName)))
        return false;
    QSaveFile file(fileName);
    // Unbuffered: a buffered write that fails only when the buffer is flushed at commit goes
    // unnoticed there, and an empty file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0) {
            file.cancelWriting();
            return false;
        }
        written += step;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void WriteFileWhole(const QString& fileName, const QByteArray& bytes) {
    if (OtherThanAFile(QFile::encodeName(fileName)))
        throw PlatformError(NotAFileMessage(fileName));
    if (!TryWriteFileWhole(fileName, bytes))
        throw PlatformError(UnableToWriteMessage(fileName));
}

QString DecodeTextFile(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return FromWindows1252(bytes);
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    return text;
}
