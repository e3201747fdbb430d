/*
 * Tests ReadPicture and ReadPictureFile. Pictures are recognised by content, not by file name.
 * Anything that is not a regular file, cannot be decoded or is too large is refused with a message
 * naming the path. Oversized dimensions are refused from the header alone. ErrorOf turns a thrown
 * PlatformError into its message, while Crc32, Chunk and PngBomb build by hand a small PNG that
 * claims huge dimensions.
 */
#include "platform/PictureReading.h"
#include "platform/PlatformError.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QString ErrorOf(const QString& path) {
    try {
        ReadPicture(path);
    } catch (const PlatformError& error) {
        return error.message();
    }
    // An empty string when reading succeeds, so a test expecting an error fails with a visible
    // mismatch.
    return {};
}

quint32 Crc32(const QByteArray& bytes) {
    // Bitwise CRC-32 as PNG chunks use it: start with all ones, shift right eight times per byte,
    // and invert at the end. 0u - (crc & 1u) is all ones or zero, a mask that applies the
    // polynomial only when the low bit was 1.
    quint32 crc = 0xffffffffu;
    for (char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG chunk is a big-endian 4-byte data length, the 4-byte type, the data, and a big-endian CRC
// over type plus data. Empty IEND data gives the length bytes 00 00 00 00.
QByteArray Chunk(const char* type, const QByteArray& data) {
    QByteArray chunk;
    const quint32 length = static_cast<quint32>(data.size());
    for (int shift : {24, 16, 8, 0})
        chunk += char((length >> shift) & 0xff);
    const QByteArray body = QByteArray(type, 4) + data;
    const quint32 crc = Crc32(body);
    chunk += body;
    for (int shift : {24, 16, 8, 0})
        chunk += char((crc >> shift) & 0xff);
    return chunk;
}

// A PNG of a few hundred bytes that claims `side` x `side` pixels of one grey byte each: all of
// them zero, so it compresses to next to nothing and decodes to side² bytes.
QByteArray PngBomb(quint32 side) {
    QByteArray header;
    // Width, then height, both side, big-endian.
    for (int i = 0; i < 2; ++i)
        for (int shift : {24, 16, 8, 0})
            header += char((side >> shift) & 0xff);
    header += QByteArray("\x08\x00\x00\x00\x00", 5); // 8 bits, grey, no interlace
    // Each scanline is one filter byte plus side grey bytes, all zero.
    QByteArray row(side + 1, '\0');
    QByteArray raw;
    // Only 64 rows are packed. For side 100000 that is about 6.4 MB of zeros, which compress to a
    // small file.
    for (int i = 0; i < 64; ++i)
        raw += row; // only the first rows: the decoder would want the rest
    // A zlib stream, as qCompress makes it after its four bytes of length.
    const QByteArray packed = qCompress(raw).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", packed) +
           Chunk("IEND", {});
}

} // namespace

TEST(PictureReading, ReadsEveryTypeByItsContent) {
    QTemporaryDir dir;
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    const std::pair<const char*, const char*> files[] = {
        {"a.png", "PNG"}, {"a.bmp", "BMP"}, {"a.jpg", "JPEG"}, {"jpeg-named.PNG", "JPEG"}, {"b.ppm", "PPM"}};
    for (const auto& [name, format] : files) {
        ASSERT_TRUE(picture.save(dir.filePath(name), format)) << name;
        const PictureFile file = ReadPictureFile(dir.filePath(name));
        EXPECT_EQ(file.size, QSize(5, 3)) << name;
        EXPECT_EQ(file.format, QByteArray(format).toLower()) << name;
        EXPECT_EQ(ReadPicture(dir.filePath(name)).size(), QSize(5, 3)) << name;
    }
}

TEST(PictureReading, RefusesWhatIsNotAPictureFileWithoutWaiting) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("patch.png");
    // Opening a named pipe for reading blocks until a writer appears, so it must be refused by its
    // type before any read.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.filePath("zero.png");
    // /dev/zero never ends. Through the link, the error must still name the link's path.
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    QDir().mkpath(dir.filePath("folder.gif"));
    WriteAll(dir.filePath("text.png"), "not a picture");
    // Larger than any picture the program takes, without taking the disk: a sparse file.
    QFile huge(dir.filePath("huge.png"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Exactly one byte over the limit, pinning the bound as strict.
    ASSERT_TRUE(huge.resize(MaxPictureFileBytes + 1));
    huge.close();

    EXPECT_EQ(ErrorOf(fifo), fifo + " is not a file");
    EXPECT_EQ(ErrorOf(device), device + " is not a file");
    EXPECT_EQ(ErrorOf(dir.filePath("folder.gif")), dir.filePath("folder.gif") + " is not a file");
    // Undecodable content and a missing file give the same message.
    EXPECT_EQ(ErrorOf(dir.filePath("text.png")), "Cannot read the picture " + dir.filePath("text.png"));
    EXPECT_EQ(ErrorOf(dir.filePath("missing.png")), "Cannot read the picture " + dir.filePath("missing.png"));
    // Only the start is checked; the message goes on after "larger than".
    EXPECT_TRUE(ErrorOf(dir.filePath("huge.png")).contains(dir.filePath("huge.png") + " is larger than"));
}

TEST(PictureReading, DimensionsAreBoundedBeforeThePixelsAreDecoded) {
    QTemporaryDir dir;
    const struct {
        quint32 side;
        bool refused;
    } cases[] = {{100000, true}, {MaxPictureSide + 1, true}, {MaxPictureSide, false}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("bomb%1.png").arg(c.side));
        WriteAll(path, PngBomb(c.side));
        // The files stay small although their pixels would be many, so the cases test dimensions
        // and not file size.
        ASSERT_LT(QFile(path).size(), 200000);
        if (c.refused) {
            EXPECT_EQ(ErrorOf(path), QStringLiteral("The picture %1 is %2 x %2 pixels; pictures of more than "
                                                    "8192 pixels a side cannot be used.")
                                         .arg(path)
                                         .arg(c.side));
        } else {
            // The size must be reported in full although the file holds only 64 rows of pixel
            // data.
            EXPECT_EQ(ReadPictureFile(path).size, QSize(MaxPictureSide, MaxPictureSide));
        }
    }
}
