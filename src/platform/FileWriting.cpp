#include "platform/FileWriting.h"

#include "platform/PlatformError.h"

#include <QSaveFile>
#include <QStringDecoder>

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

} // namespace

QString UnableToWriteMessage(const QString& fileName) {
    return QStringLiteral("Unable to write to %1").arg(fileName);
}

bool TryWriteFileWhole(const QString& fileName, const QByteArray& bytes) {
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
