/*
 * Checks SaveGif by writing pictures into a temporary folder and reading them back through Qt's
 * GIF reader. Each test then compares the pixels, the stored global colour table or the error
 * thrown. Helpers read a saved file as ARGB32, take the global colour table straight from the
 * file's bytes, build a picture with more colours than one palette holds, and measure the largest
 * per-channel difference between two colours. The tests cover exact small palettes, reduction of
 * many colours, transparency decided by alpha, kept order of indexed tables, whole replacement of
 * an earlier file, and failures that leave an earlier file as it was.
 */
#include "platform/GifWriter.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

QImage ReadGif(const QString& path) {
    QImageReader reader(path);
    // The format is detected from the content, so a wrong writer output fails here and not only at
    // the pixel checks.
    EXPECT_EQ(reader.format(), QByteArray("gif")) << path.toStdString();
    // Converting to ARGB32 makes pixel() carry alpha, which the transparency test needs. A failed
    // read gives a null image, which the tests' size assertions then catch.
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// The global colour table as the file stores it (the writer always writes one).
QList<QRgb> FileColourTable(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Byte 10 is the packed field of the GIF logical screen descriptor, after the 6-byte signature
    // and the 2-byte width and height. Its bit 0x80 says a global colour table follows.
    const auto flags = static_cast<unsigned char>(bytes.at(10));
    if (!(flags & 0x80))
        return {};
    QList<QRgb> table;
    // The low three bits n give 2^(n+1) entries, hence 2 << n; for example n = 2 gives 8 entries.
    // The entries start at byte 13, three bytes each, red first.
    for (int i = 0; i < (2 << (flags & 7)); ++i) {
        const auto at = [&](int k) { return static_cast<unsigned char>(bytes.at(13 + 3 * i + k)); };
        table << qRgb(at(0), at(1), at(2));
    }
    return table;
}

// A picture with more colours than a GIF palette holds: a smooth red/green ramp with blue bands.
QImage ManyColours(QImage::Format format) {
    QImage image(96, 64, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 255 / 95, y * 255 / 63, (x / 12) * 30, 255));
    return image;
}

// Alpha is ignored; for example (10,20,30) against (14,15,30) gives 5.
int ChannelDistance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

TEST(GifWriter, FewColoursAreKeptExactlyInASmallTable) {
    QTemporaryDir dir;
    QImage image(7, 5, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(10, 10, 10), qRgb(200, 100, 5), qRgb(8, 8, 8), qRgb(255, 255, 255),
                            qRgb(69, 79, 112)};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(x + 2 * y) % 5]);
    const QString path = dir.filePath("few.gif");
    SaveGif(image, path);
    const QImage back = ReadGif(path);
    ASSERT_EQ(back.size(), image.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            EXPECT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;
    // Tables come in powers of two, so five colours round up to 8 entries and not to a full 256.
    EXPECT_EQ(FileColourTable(path).size(), 8); // five colours need three bits
}

TEST(GifWriter, ExactlyTwoHundredFiftySixColoursNeedNoReduction) {
    QTemporaryDir dir;
    QImage image(16, 16, QImage::Format_RGB888);
    for (int i = 0; i < 256; ++i)
        image.setPixel(i % 16, i / 16, qRgb(i, 255 - i, (i * 7) % 256));
    const QString path = dir.filePath("256.gif");
    SaveGif(image, path);
    const QImage back = ReadGif(path);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(back.pixel(i % 16, i / 16), image.pixel(i % 16, i / 16)) << i;
}

TEST(GifWriter, ManyColoursAreReducedToAPaletteCloseToThePicture) {
    QTemporaryDir dir;
    const QImage image = ManyColours(QImage::Format_RGB32);
    const QString path = dir.filePath("many.gif");
    SaveGif(image, path);
    const QImage back = ReadGif(path);
    ASSERT_EQ(back.size(), image.size());
    QSet<QRgb> used;
    int worst = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            used.insert(back.pixel(x, y));
            worst = std::max(worst, ChannelDistance(back.pixel(x, y), image.pixel(x, y)));
            // The source is fully opaque, so no pixel may map to a transparent index.
            EXPECT_EQ(qAlpha(back.pixel(x, y)), 255);
        }
    // One palette yields at most 256 distinct colours. A worst channel error of 40 bounds how far
    // any pixel may move.
    EXPECT_LE(used.size(), 256);
    EXPECT_GT(used.size(), 64); // a reduction, not a collapse
    EXPECT_LE(worst, 40);
}

TEST(GifWriter, TransparentPixelsOfAPictureWithAlphaBecomeTheTransparentIndex) {
    struct Case {
        const char* name;
        QImage image;
    };
    QImage few(6, 4, QImage::Format_ARGB32);
    few.fill(qRgb(255, 0, 0));
    QImage many = ManyColours(QImage::Format_ARGB32);
    QImage premultiplied = ManyColours(QImage::Format_ARGB32_Premultiplied);
    // Every even column of row 1 is made fully transparent, so each case mixes clear and opaque
    // pixels, including the single-colour "few" picture.
    for (QImage* image : {&few, &many, &premultiplied})
        for (int x = 0; x < image->width(); x += 2)
            image->setPixel(x, 1, qRgba(0, 0, 0, 0));
    const Case cases[] = {{"few", few}, {"many", many}, {"premultiplied", premultiplied}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".gif");
        SaveGif(c.image, path);
        const QImage back = ReadGif(path);
        ASSERT_EQ(back.size(), c.image.size()) << c.name;
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x) {
                // clear marks exactly the pixels cleared above. Every other pixel must come back
                // opaque and within 40 per channel.
                const bool clear = y == 1 && x % 2 == 0;
                EXPECT_EQ(qAlpha(back.pixel(x, y)), clear ? 0 : 255) << c.name << " " << x << "," << y;
                if (!clear) {
                    EXPECT_LE(ChannelDistance(back.pixel(x, y), c.image.pixel(x, y)), 40) << c.name;
                }
            }
    }
    // An opaque black pixel stays black and visible: only alpha decides transparency.
    QImage black(2, 1, QImage::Format_ARGB32);
    black.setPixel(0, 0, qRgba(0, 0, 0, 255));
    // Both pixels have RGB (0,0,0), so only their alpha tells them apart.
    black.setPixel(1, 0, qRgba(0, 0, 0, 0));
    SaveGif(black, dir.filePath("black.gif"));
    const QImage back = ReadGif(dir.filePath("black.gif"));
    EXPECT_EQ(back.pixel(0, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(qAlpha(back.pixel(1, 0)), 0);
}

TEST(GifWriter, IndexedPictureKeepsItsColourTableOrder) {
    QTemporaryDir dir;
    QImage mask(9, 3, QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // fill(0) sets every pixel to index 0 (black), and one pixel is then set to index 1.
    mask.fill(0);
    mask.setPixel(4, 1, 1);
    const QString path = dir.filePath("mask.gif");
    SaveGif(mask, path);
    // Two entries are already a power of two, so the file table is exactly the picture's own, in
    // its order.
    EXPECT_EQ(FileColourTable(path), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    const QImage back = ReadGif(path);
    EXPECT_EQ(back.pixel(4, 1), qRgb(255, 255, 255));
    EXPECT_EQ(back.pixel(3, 1), qRgb(0, 0, 0));

    // A table that starts with white keeps white as index 0.
    QImage inverse(2, 1, QImage::Format_Indexed8);
    // Three entries round up to a four-entry table. White stays at index 0 although no pixel uses
    // it, and index 2 must still read back as (9,9,9).
    inverse.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(9, 9, 9)});
    inverse.setPixel(0, 0, 1);
    inverse.setPixel(1, 0, 2);
    SaveGif(inverse, dir.filePath("inverse.gif"));
    const QList<QRgb> table = FileColourTable(dir.filePath("inverse.gif"));
    ASSERT_EQ(table.size(), 4);
    EXPECT_EQ(table[0], qRgb(255, 255, 255));
    EXPECT_EQ(ReadGif(dir.filePath("inverse.gif")).pixel(1, 0), qRgb(9, 9, 9));
}

TEST(GifWriter, ReplacesAnEarlierFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("again.gif");
    SaveGif(ManyColours(QImage::Format_RGB32), path);
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(qRgb(1, 2, 3));
    // A 3 x 2 picture overwrites a large one. Reading back the small size shows nothing of the
    // earlier file remains.
    SaveGif(small, path);
    const QImage back = ReadGif(path);
    EXPECT_EQ(back.size(), QSize(3, 2));
    EXPECT_EQ(back.pixel(2, 1), qRgb(1, 2, 3));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"again.gif"}); // no temporary left
}

TEST(GifWriter, FailuresRaiseThePlatformErrorNamingTheFile) {
    QTemporaryDir dir;
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The folder does not exist, so the file cannot be created, and the message must contain the
    // full path.
    const QString missingFolder = dir.filePath("no such folder/x.gif");
    try {
        SaveGif(image, missingFolder);
        FAIL() << "no error for a folder that does not exist";
    } catch (const PlatformError& error) {
        EXPECT_TRUE(error.message().contains(missingFolder)) << error.message().toStdString();
    }
    // An earlier file stays as it was when the new picture cannot be written.
    const QString kept = dir.filePath("kept.gif");
    SaveGif(image, kept);
    const QByteArray before = [&] {
        QFile f(kept);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // A null picture must throw.
    EXPECT_THROW(SaveGif(QImage(), kept), PlatformError);
    // A width of 70000 is above the 65535 a GIF's 16-bit width field can hold, so this save must
    // throw too.
    EXPECT_THROW(SaveGif(QImage(70000, 1, QImage::Format_Mono), kept), PlatformError);
    QFile after(kept);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Byte-for-byte equality shows neither failed save touched the earlier file.
    EXPECT_EQ(after.readAll(), before);
}
