#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class IniFile;

// The program's own settings: where the POV-Ray executable is, and the three addresses of the
// corps database. They live in settings/KAV2.ini:
//
//     [POV]
//     fromregistry=1          1: look POV-Ray's home folder up, 0: use "path"
//     section=0               root of the Windows registry key (0 current user, 1 local machine)
//     regpath=Software\POV-Ray\CurrentVersion\Windows
//     key=Home
//     add=bin/povray          appended to the home folder as it stands (no separator is inserted)
//     path=/usr/bin/povray
//     [VKDB]
//     xml=...kavbackend.xml?record=     the member's PIN is appended
//     roster=...rosters/fleet.asp
//     search=...rosters/search.asp
//
// There is no registry on this system: the lookup mode asks for the folder of the "povray"
// program on the search path instead. "section", "regpath" and "key" are kept and written back
// unchanged, so that a settings file moved between systems keeps them.
struct ConfigSettings {
    bool fromRegistry = true;
    int section = 0;
    QString regPath = QStringLiteral("Software\\POV-Ray\\CurrentVersion\\Windows");
    QString key = QStringLiteral("Home");
    QString add = QStringLiteral("bin/povray");
    QString path = QStringLiteral("/usr/bin/povray");
    QString xml = QStringLiteral("https://vk-database.dravenhold.example/kavbackend.xml?record=");
    QString roster = QStringLiteral("https://vk-database.dravenhold.example/rosters/fleet.asp");
    QString search = QStringLiteral("https://vk-database.dravenhold.example/rosters/search.asp");

    friend bool operator==(const ConfigSettings&, const ConfigSettings&) = default;
};

// The items of the registry root list, by "section" index.
QStringList RegistrySectionNames();

// ProgramDir + "settings/KAV2.ini".
QString ConfigSettingsFileName();

// Reads the nine keys; each missing or unreadable key keeps its default.
ConfigSettings ReadConfigSettings(const IniFile& ini);
// Writes the nine keys in their fixed order; other keys of the file are kept.
void WriteConfigSettings(IniFile& ini, const ConfigSettings& settings);
// Loads the settings file, writes the keys and saves it. Throws PlatformError
// ("Unable to write to <file>") when it cannot be written; the file is then unchanged.
void SaveConfigSettings(const QString& fileName, const ConfigSettings& settings);

// Where POV-Ray was found: its home folder (with a trailing '/') and the executable itself; both
// empty when nothing was found.
struct PovRayLocation {
    QString home;
    QString executable;
};
using PovRayLookup = std::function<PovRayLocation(const ConfigSettings&)>;

// The "povray" program on the search path (or in searchPaths when given). Its home folder is the
// folder above its "bin/" folder, or the program's own folder when that is not called "bin":
// "/usr/" for "/usr/bin/povray", "/usr/games/" for "/usr/games/povray".
PovRayLocation PovRayOnSearchPath(const QStringList& searchPaths = {});

// The full path of the POV-Ray executable. Lookup mode: the home folder followed directly by
// "add"; when no file is there but the lookup found an executable (one that is not in a "bin"
// folder), the executable found. ProgramDir (programDir) takes the place of a home folder that
// cannot be found. Direct mode: "path".
QString ResolvePovRayPath(const ConfigSettings& settings, const QString& programDir,
                          const PovRayLookup& lookup);
