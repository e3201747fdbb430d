/*
 * Tests that read and write the program's configuration settings. Reading an IniFile into
 * ConfigSettings keeps defaults for absent keys, and writing keeps unrelated lines and reads back
 * unchanged. Saving to an unwritable path must throw PlatformError and leave no file. The renderer
 * path is resolved either through an injected lookup or from the stored direct path. MakeProgram
 * builds fake executables in temporary folders to exercise the search-path lookup.
 */
#include "config/Settings.h"
#include "platform/IniFile.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A search path of one folder holding an executable "povray" at relativePath.
QString MakeProgram(const QTemporaryDir& dir, const QString& relativePath, bool executable = true) {
    const QString file = dir.filePath(relativePath);
    // Creates the missing parent folders; without them the nested file could not be opened for
    // writing.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("#!/bin/sh\n");
    out.close();
    // Without the execute bits the file is one the search-path lookup must skip, as the
    // data/povray case checks.
    if (executable)
        out.setPermissions(out.permissions() | QFile::ExeOwner | QFile::ExeUser);
    // Returns the containing folder, not the file, because callers use it as a search-path entry.
    return QFileInfo(file).absolutePath();
}
} // namespace

TEST(ConfigSettings, MissingKeysKeepTheirDefaults) {
    IniFile empty;
    // An empty ini must give a default-constructed ConfigSettings, so every field falls back to
    // its default.
    EXPECT_EQ(ReadConfigSettings(empty), ConfigSettings());

    IniFile povOnly;
    // The section and key are written in a different case from the writer's, yet they still read,
    // so name matching ignores case.
    povOnly.parse("[pov]\r\nFromRegistry=0\r\nsection=1\r\npath=/opt/povray/bin/povray\r\nadd=\r\n");
    const ConfigSettings read = ReadConfigSettings(povOnly);
    EXPECT_FALSE(read.fromRegistry);
    EXPECT_EQ(read.section, 1);
    EXPECT_EQ(read.path, "/opt/povray/bin/povray");
    EXPECT_EQ(read.add, ""); // present but empty is not missing
    EXPECT_EQ(read.key, "Home");
    EXPECT_EQ(read.xml, ConfigSettings().xml);
    EXPECT_EQ(read.roster, ConfigSettings().roster);
    EXPECT_EQ(read.search, ConfigSettings().search);
}

TEST(ConfigSettings, DefaultsNameTheFixedPaths) {
    const ConfigSettings defaults;
    EXPECT_TRUE(defaults.fromRegistry);
    EXPECT_EQ(defaults.section, 0);
    EXPECT_EQ(defaults.add, "bin/povray");
    EXPECT_EQ(defaults.path, "/usr/bin/povray");
    EXPECT_TRUE(defaults.xml.endsWith("kavbackend.xml?record="));
    EXPECT_TRUE(defaults.roster.endsWith("rosters/fleet.asp"));
    EXPECT_TRUE(defaults.search.endsWith("rosters/search.asp"));
    // Exactly two names, in this order.
    EXPECT_EQ(RegistrySectionNames(), QStringList({"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"}));
}

TEST(ConfigSettings, WritesNineKeysInOrderAndKeepsOtherLines) {
    IniFile ini;
    // The existing search key is overwritten in place, and the comment and unknown key stay put.
    // Missing keys are appended after the section's last line, and an absent POV section is added
    // at the end.
    ini.parse("; user notes\r\n[VKDB]\r\nsearch=old\r\nextra=kept\r\n");
    ConfigSettings settings;
    settings.fromRegistry = false;
    settings.section = 1;
    settings.path = "/opt/pov/bin/povray";
    settings.xml = "https://db.example/kavbackend.xml?record=";
    WriteConfigSettings(ini, settings);
    EXPECT_EQ(ini.toText(),
              "; user notes\r\n"
              "[VKDB]\r\nsearch=https://vk-database.dravenhold.example/rosters/search.asp\r\n"
              "extra=kept\r\nxml=https://db.example/kavbackend.xml?record=\r\n"
              "roster=https://vk-database.dravenhold.example/rosters/fleet.asp\r\n"
              "[POV]\r\nfromregistry=0\r\nsection=1\r\n"
              "regpath=Software\\POV-Ray\\CurrentVersion\\Windows\r\nkey=Home\r\nadd=bin/povray\r\n"
              "path=/opt/pov/bin/povray\r\n");
    // And what was written reads back unchanged.
    IniFile reread;
    reread.parse(ini.toText());
    // Round trip: every field written must come back equal.
    EXPECT_EQ(ReadConfigSettings(reread), settings);
}

TEST(ConfigSettings, SaveFailureNamesTheFileAndLeavesNothingBehind) {
    QTemporaryDir dir;
    // The parent folder does not exist, so the write must fail.
    const QString file = dir.filePath("settings/KAV2.ini"); // the settings folder is missing
    try {
        SaveConfigSettings(file, ConfigSettings());
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.message(), "Unable to write to " + file);
    }
    // A failed save leaves no partial file behind.
    EXPECT_FALSE(QFile::exists(file));
}

TEST(ConfigSettings, ResolvesThePovRayPathByMode) {
    QTemporaryDir dir;
    const QString games = MakeProgram(dir, "games/povray") + "/";
    const QString custom = MakeProgram(dir, "custom/bin/povray-3.7");
    struct Case {
        bool fromRegistry;
        PovRayLocation found; // what the lookup finds
        QString add;
        QString expected;
    };
    // In the second case, "/opt/pov" + "bin/povray" gives "/opt/povbin/povray" because no
    // separator is inserted. An empty home falls back to the program folder "/prog/", and an empty
    // add yields the home alone. Direct mode returns settings.path untouched.
    const Case cases[] = {
        {true, {"/usr/", ""}, "bin/povray", "/usr/bin/povray"},
        {true, {"/opt/pov", ""}, "bin/povray", "/opt/povbin/povray"}, // joined as it stands
        {true, {"", ""}, "bin/povray", "/prog/bin/povray"},           // nothing found: the program folder
        {true, {"/usr/", ""}, "", "/usr/"},
        {false, {"/usr/", ""}, "bin/povray", "/direct/povray"},
        // Found in a folder not called bin: home + add names nothing, the program found is used.
        {true, {games, games + "povray"}, "bin/povray", games + "povray"},
        // A file at home + add is the user's choice and wins.
        {true,
         {dir.filePath("custom/"), dir.filePath("custom/bin/povray")},
         "bin/povray-3.7",
         custom + "/povray-3.7"},
        {false, {games, games + "povray"}, "bin/povray", "/direct/povray"},
    };
    for (const Case& c : cases) {
        ConfigSettings settings;
        settings.fromRegistry = c.fromRegistry;
        settings.add = c.add;
        // A recognizable marker, so any direct-mode result is easy to spot.
        settings.path = "/direct/povray";
        int lookups = 0;
        const QString path = ResolvePovRayPath(settings, "/prog/", [&](const ConfigSettings&) {
            ++lookups;
            return c.found;
        });
        EXPECT_EQ(path, c.expected) << c.found.home.toStdString() << " + " << c.add.toStdString();
        // The lookup runs exactly once in registry mode and never in direct mode.
        EXPECT_EQ(lookups, c.fromRegistry ? 1 : 0);
    }
}

TEST(ConfigSettings, FindsPovRayOnTheSearchPath) {
    QTemporaryDir dir;
    const QString inBin = MakeProgram(dir, "prefix/bin/povray");
    const QString elsewhere = MakeProgram(dir, "tools/povray");
    const QString notExecutable = MakeProgram(dir, "data/povray", false);
    // The absolute form, so expectations compare equal to what the lookup returns.
    const QString root = QFileInfo(dir.path()).absoluteFilePath();

    // For a program inside a bin folder, home is the bin folder's parent; otherwise home is the
    // program's own folder, with a trailing slash either way.
    EXPECT_EQ(PovRayOnSearchPath({inBin}).home, root + "/prefix/");
    EXPECT_EQ(PovRayOnSearchPath({inBin}).executable, root + "/prefix/bin/povray");
    EXPECT_EQ(PovRayOnSearchPath({elsewhere}).home, root + "/tools/");
    EXPECT_EQ(PovRayOnSearchPath({elsewhere}).executable, root + "/tools/povray");
    EXPECT_EQ(PovRayOnSearchPath({notExecutable}).home, "");
    // The non-executable entry is skipped, and the earlier match wins over the later one.
    EXPECT_EQ(PovRayOnSearchPath({notExecutable, elsewhere, inBin}).home, root + "/tools/"); // first one wins
    // A folder that does not exist finds nothing.
    EXPECT_EQ(PovRayOnSearchPath({dir.filePath("empty")}).executable, "");

    // The program found in a games folder is the one a render starts with the default settings.
    EXPECT_EQ(ResolvePovRayPath(ConfigSettings(), "/prog/",
                                [&](const ConfigSettings&) { return PovRayOnSearchPath({elsewhere}); }),
              root + "/tools/povray");
}

TEST(ConfigSettings, ShippedSettingsFileHoldsTheDefaults) {
    const QString shipped = QStringLiteral(KAV2_BUILT_PROGRAM_DIR) + "settings/KAV2.ini";
    // The shipped file exists only after the program folder has been generated.
    if (!QFile::exists(shipped))
        GTEST_SKIP() << "the program folder has not been generated";
    const IniFile ini(shipped);
    EXPECT_EQ(ReadConfigSettings(ini), ConfigSettings());
    // The POV section lists its keys in the same order the writer uses.
    EXPECT_EQ(ini.keys("POV"), QStringList({"fromregistry", "section", "regpath", "key", "add", "path"}));
}
