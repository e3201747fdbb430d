#pragma once

#include <QString>
#include <QtGlobal>

// POV-Ray's own settings file, replaced for the length of a render. The user's file is kept as
// a ".kavbak" backup beside it and put back when POV-Ray has ended.

// The settings file that belongs to a POV-Ray executable: the executable's path with the
// extension ".ini" and its first "bin" replaced by "ini" (.../bin/pvengine.exe ->
// .../ini/pvengine.ini). Empty when the path holds no "bin": then no settings file is written.
QString PovRaySettingsPath(const QString& povRayPath);
// The backup of that settings file: the same path with the extension ".kavbak".
QString PovRaySettingsBackupPath(const QString& povRayPath);

// The settings written for a render started at `now` (seconds since 1970 UTC), CR LF line ends.
QString PovRaySettingsText(qint64 now);

// Replaces POV-Ray's settings file, first moving the user's file to the backup unless a backup
// is already there (then that older backup, the user's own file, is kept). Nothing happens when
// the executable does not exist; a folder that cannot be written is passed over.
void WritePovRaySettings(const QString& povRayPath);
void WritePovRaySettings(const QString& povRayPath, qint64 now);

// Puts the backup back in place of the settings file; does nothing when there is no backup.
void RestorePovRaySettings(const QString& povRayPath);
