/*
 * Tests IniFile parsing, lookup, editing and saving. Lookups ignore the case of sections and keys,
 * and fall back to the given default for a missing section or key or a value that is not a number.
 * Edits keep the order, comments, blank lines and unknown keys of the parsed text, and the text is
 * written with CRLF line ends. Saving must round-trip through a new IniFile, and a failed save
 * throws a PlatformError naming the file.
 */
#include "platform/IniFile.h"
#include "platform/PlatformError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(IniFile, ReadsCaseBlindWithDefaultsAndBothLineEnds) {
    IniFile ini;
    // One text mixes CRLF and LF line ends. "bad=x7" is not a number, so reading it as an integer
    // gives the default.
    ini.parse(QStringLiteral("[System]\r\nName=KAV2\r\nversion=2b3\n[Ships]\ncount=3\nflag=1\nbad=x7\n"));
    EXPECT_EQ(ini.readString("SYSTEM", "name", "?"), "KAV2");
    EXPECT_EQ(ini.readString("system", "VERSION", "?"), "2b3");
    EXPECT_EQ(ini.readInteger("ships", "Count", -1), 3);
    EXPECT_EQ(ini.readInteger("ships", "bad", -1), -1);
    EXPECT_EQ(ini.readInteger("ships", "missing", 42), 42);
    EXPECT_EQ(ini.readString("nosection", "name", "def"), "def");
    EXPECT_TRUE(ini.readBool("ships", "flag", false));
    EXPECT_TRUE(ini.readBool("ships", "count", false)); // any non-zero number is true
    EXPECT_FALSE(ini.readBool("ships", "missing", false));
}

TEST(IniFile, KeepsOrderUnknownKeysAndCommentsAndWritesCrLf) {
    IniFile ini;
    ini.parse(QStringLiteral("; header\n[A]\nz=1\nunknown=keep me\n\n[B]\nk=v\n"));
    ini.writeInteger("a", "Z", 5);
    ini.writeBool("a", "new", false);
    ini.writeString("C", "x", "y");
    // "z" keeps its parsed lower-case spelling although written as "Z". The new key goes before
    // the blank line that closes [A], and the new section [C] goes last.
    EXPECT_EQ(ini.toText(), QStringLiteral("; header\r\n[A]\r\nz=5\r\nunknown=keep me\r\nnew=0\r\n\r\n"
                                           "[B]\r\nk=v\r\n[C]\r\nx=y\r\n"));
}

TEST(IniFile, SaveRoundTripsAndFailureNamesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    IniFile out;
    out.writeString("POV", "path", "/usr/bin/povray");
    out.saveAs(path);
    IniFile in(path);
    // fileExisted is true because the constructor found the file just saved.
    EXPECT_TRUE(in.fileExisted());
    EXPECT_EQ(in.readString("pov", "PATH", ""), "/usr/bin/povray");

    const QString unwritable = dir.filePath("missing-folder/KAV2.ini");
    IniFile broken;
    broken.writeString("POV", "path", "x");
    try {
        broken.saveAs(unwritable);
        FAIL() << "saving into a missing folder must fail";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unable to write to %1").arg(unwritable));
    }
    // A failed save must leave no file behind.
    EXPECT_FALSE(QFile::exists(unwritable));
}
