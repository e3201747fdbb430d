/*
 * Tests the file layer: whole-file writes that either replace a file completely or leave it as it
 * was, reads that accept only regular files up to a byte cap, and text decoding that takes UTF-8
 * and falls back to Windows-1252. The full-disk cases use SmallDisk and are skipped where one
 * cannot be set up. IniFile is checked on top of this layer: a failed save throws and keeps the
 * old file, and a file too large to load is never replaced.
 */
#include "platform/FileWriting.h"
#include "platform/IniFile.h"
#include "platform/PlatformError.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// "<missing>" cannot be confused with an empty file in the comparisons.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(FileWriting, FullDiskKeepsTheOldFileAndSaysSo) {
    // A short old file and one longer than a page; a new text that fits the toolkit's write buffer
    // and one that does not.
    for (const int oldSize : {300, 6000}) {
        // Four pairs in all, each on a fresh disk, so an earlier failure cannot leave less room
        // for a later case.
        for (const int newSize : {600, 40000}) {
            SmallDisk disk;
            if (!disk.ready())
                GTEST_SKIP() << disk.skipReason().toStdString();
            const QString path = disk.file("member.kav");
            const QByteArray old(oldSize, 'o');
            WriteAll(path, old);
            disk.fill();
            try {
                WriteFileWhole(path, QByteArray(newSize, 'n'));
                ADD_FAILURE() << "a write onto a full disk succeeded: " << oldSize << " -> " << newSize;
            } catch (const PlatformError& error) {
                // The message names the path that could not be written.
                EXPECT_EQ(error.message(), "Unable to write to " + path);
            }
            EXPECT_EQ(Bytes(path), old) << oldSize << " -> " << newSize;
            // Only the filler and the old file remain, so no temporary file is left behind by the
            // failed write.
            EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), (QStringList{"filler", "member.kav"}));
        }
    }
}

TEST(FileWriting, IniSaveOntoAFullDiskThrowsAndKeepsTheFile) {
    SmallDisk disk;
    if (!disk.ready())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString path = disk.file("KAV2.ini");
    WriteAll(path, "[POV]\r\npath=/usr/bin/povray\r\n");
    disk.fill();
    IniFile ini(path);
    // The changed path exists only in memory until save() is called.
    ini.writeString("POV", "path", "/opt/povray/bin/povray");
    EXPECT_THROW(ini.save(), PlatformError);
    EXPECT_EQ(Bytes(path), "[POV]\r\npath=/usr/bin/povray\r\n");
}

// With a cap of 100 bytes, a file of exactly 100 is read and one of 101 is TooLarge; a FIFO, a
// device and a folder are all NotAFile.
TEST(FileWriting, OnlyRegularFilesAreReadOrReplacedWithinTheCap) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    WriteAll(dir.filePath("cap"), QByteArray(100, 'x'));
    WriteAll(dir.filePath("over"), QByteArray(101, 'x'));
    using Status = RegularFileRead::Status;
    const struct {
        QString path;
        Status status;
        qsizetype bytes;
    } cases[] = {
        {fifo, Status::NotAFile, 0},
        {QStringLiteral("/dev/zero"), Status::NotAFile, 0},
        {dir.path(), Status::NotAFile, 0},
        {dir.filePath("missing"), Status::Missing, 0},
        {dir.filePath("cap"), Status::Read, 100},
        {dir.filePath("over"), Status::TooLarge, 0},
    };
    for (const auto& c : cases) {
        const RegularFileRead read = ReadRegularFile(c.path, 100);
        EXPECT_EQ(read.status, c.status) << c.path.toStdString();
        EXPECT_EQ(read.bytes.size(), c.bytes) << c.path.toStdString();
        if (c.status == Status::NotAFile) {
            EXPECT_EQ(read.message, c.path + " is not a file");
        }
    }

    // A save onto a FIFO leaves it a FIFO; an INI file that could not be read is not replaced.
    try {
        WriteFileWhole(fifo, "x");
        ADD_FAILURE() << "a FIFO was written";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.message(), fifo + " is not a file");
    }
    // A failed write must not replace the FIFO with a regular file.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    const QString large = dir.filePath("large.ini");
    // The header plus MaxSettingsFileBytes semicolons is larger than the settings cap, so the file
    // is refused when loaded: fileExisted() is false and loadError() says why.
    const QByteArray largeBytes = "[a]\r\nb=1\r\n" + QByteArray(MaxSettingsFileBytes, ';');
    WriteAll(large, largeBytes);
    IniFile ini(large);
    EXPECT_FALSE(ini.fileExisted());
    EXPECT_TRUE(ini.loadError().startsWith(large + " is too large"));
    ini.writeString("a", "b", "2");
    // Saving an INI file whose load was refused throws, and the large file keeps every byte.
    EXPECT_THROW(ini.save(), PlatformError);
    EXPECT_EQ(Bytes(large), largeBytes);
}

TEST(FileWriting, WholeWriteReplacesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    WriteAll(path, "a much longer old text");
    // A shorter text replaces the longer one whole, with no old tail left, and an empty text gives
    // an empty file.
    EXPECT_TRUE(TryWriteFileWhole(path, "new"));
    EXPECT_EQ(Bytes(path), "new");
    EXPECT_TRUE(TryWriteFileWhole(path, ""));
    EXPECT_EQ(Bytes(path), "");
    // A path in a folder that does not exist gives false instead of throwing, and leaves no file
    // behind.
    EXPECT_FALSE(TryWriteFileWhole(dir.filePath("no folder/a.txt"), "x"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.txt"});
}

TEST(FileWriting, TextIsUtf8ElseWindowsSingleByte) {
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"J\xc3\xbcrgen", QStringLiteral("J\u00fcrgen")}, // UTF-8
        {"J\xfcrgen", QStringLiteral("J\u00fcrgen")},     // Windows-1252
        {"\x80 \x8a \x9f \xe9", QStringLiteral("\u20ac \u0160 \u0178 \u00e9")},
        {"\x81\x8d", QStringLiteral("\u0081\u008d")},         // unassigned places keep their code
        {"\xef\xbb\xbf[System]", QStringLiteral("[System]")}, // a byte-order mark is dropped
        {"Kr\xc3", QStringLiteral("Kr\u00c3")},               // cut UTF-8 is not UTF-8
        {"", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeTextFile(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

TEST(FileWriting, WindowsEditedSettingsSurviveALoadAndSave) {
    QTemporaryDir dir;
    const QString path = dir.filePath("member.kav");
    WriteAll(path,
             "[Name, Position and Rank]\r\nname=J\xfcrgen M\xf6ller\r\n[Mine]\r\nnote=caf\xe9 \x80\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("Name, Position and Rank", "name", ""),
              QStringLiteral("J\u00fcrgen M\u00f6ller"));
    ini.writeInteger("Name, Position and Rank", "rank", 4);
    ini.save();
    // The save writes UTF-8 and keeps CRLF and the order of sections, and the new key goes at the
    // end of its own section.
    EXPECT_EQ(Bytes(path), "[Name, Position and Rank]\r\nname=J\xc3\xbcrgen M\xc3\xb6ller\r\nrank=4\r\n"
                           "[Mine]\r\nnote=caf\xc3\xa9 \xe2\x82\xac\r\n");
    // Section names are looked up without regard to case.
    EXPECT_EQ(IniFile(path).readString("name, position and rank", "name", ""),
              QStringLiteral("J\u00fcrgen M\u00f6ller"));
}
