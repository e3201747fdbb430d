// The default settings file settings/KAV2.ini, written from the same defaults the settings window
// starts with, so that a shipped file and a missing one give the same settings.
#include "config/Settings.h"
#include "datagen/DataGenerator.h"
#include "platform/IniFile.h"

#include <QFileInfo>

DATAGEN_STEP("settings") {
    const QString file = programDir.filePath(QStringLiteral("settings/KAV2.ini"));
    // The file belongs to the user once the settings window has written it: a rebuild keeps it.
    if (QFileInfo::exists(file))
        return;
    IniFile ini;
    WriteConfigSettings(ini, ConfigSettings());
    WriteTextFile(file, ini.toText());
}
