/*
 * Maps ConfigSettings to and from the settings file through kTextKeys, and turns a POV-Ray lookup
 * into an executable path. Reading starts from a default ConfigSettings and passes each field as
 * the fallback, so a missing key keeps its default. Writing puts the two typed keys first, then
 * the text keys in table order; SaveConfigSettings wraps loading, writing and saving.
 * PovRayOnSearchPath supplies the default lookup that ResolvePovRayPath consumes.
 */
#include "config/Settings.h"

#include "platform/IniFile.h"
#include "platform/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kPov = QStringLiteral("POV");
const QString kDatabase = QStringLiteral("VKDB");

// Unlike the window's table, this one includes "path", because here every text is a plain QString
// field.
struct TextKey {
    const QString& section;
    const char* key;
    QString ConfigSettings::*field;
};

// The text keys in the order they are written, after "fromregistry" and "section".
const TextKey kTextKeys[] = {
    {kPov, "regpath", &ConfigSettings::regPath},
    {kPov, "key", &ConfigSettings::key},
    {kPov, "add", &ConfigSettings::add},
    {kPov, "path", &ConfigSettings::path},
    {kDatabase, "xml", &ConfigSettings::xml},
    {kDatabase, "roster", &ConfigSettings::roster},
    {kDatabase, "search", &ConfigSettings::search},
};

} // namespace

QStringList RegistrySectionNames() {
    return {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("HKEY_LOCAL_MACHINE")};
}

QString ConfigSettingsFileName() {
    return ProgramFile(QStringLiteral("settings/KAV2.ini"));
}

ConfigSettings ReadConfigSettings(const IniFile& ini) {
    ConfigSettings settings;
    settings.fromRegistry = ini.readBool(kPov, QStringLiteral("fromregistry"), settings.fromRegistry);
    settings.section = ini.readInteger(kPov, QStringLiteral("section"), settings.section);
    for (const TextKey& entry : kTextKeys)
        settings.*entry.field =
            ini.readString(entry.section, QString::fromLatin1(entry.key), settings.*entry.field);
    return settings;
}

void WriteConfigSettings(IniFile& ini, const ConfigSettings& settings) {
    ini.writeBool(kPov, QStringLiteral("fromregistry"), settings.fromRegistry);
    ini.writeInteger(kPov, QStringLiteral("section"), settings.section);
    for (const TextKey& entry : kTextKeys)
        ini.writeString(entry.section, QString::fromLatin1(entry.key), settings.*entry.field);
}

void SaveConfigSettings(const QString& fileName, const ConfigSettings& settings) {
    IniFile ini(fileName);
    WriteConfigSettings(ini, settings);
    ini.save();
}

PovRayLocation PovRayOnSearchPath(const QStringList& searchPaths) {
    // An empty searchPaths makes Qt search the system PATH. If nothing is found, both the home
    // folder and the executable stay empty.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("povray"), searchPaths);
    if (program.isEmpty())
        return {};
    QDir folder = QFileInfo(program).absoluteDir();
    // Only one level is climbed, and only for a folder named exactly "bin" (case-sensitive).
    if (folder.dirName() == QLatin1String("bin"))
        folder.cdUp();
    return {WithTrailingSlash(folder.absolutePath()), QFileInfo(program).absoluteFilePath()};
}

// Example: the lookup finds /usr/games/povray, so home is "/usr/games/". With add "bin/povray" the
// path is "/usr/games/bin/povray", which is not a file, so /usr/games/povray is returned. A null
// lookup counts as nothing found, and then programDir is prefixed to add. Direct mode returns
// "path" unchanged, even when it is empty.
QString ResolvePovRayPath(const ConfigSettings& settings, const QString& programDir,
                          const PovRayLookup& lookup) {
    if (!settings.fromRegistry)
        return settings.path;
    const PovRayLocation found = lookup ? lookup(settings) : PovRayLocation();
    const QString path = (found.home.isEmpty() ? programDir : found.home) + settings.add;
    if (!found.executable.isEmpty() && !QFileInfo(path).isFile())
        return found.executable;
    return path;
}
