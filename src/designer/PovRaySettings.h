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

// Whether the file is one this program wrote: exactly the settings text for the time it names.
bool IsOwnPovRaySettings(const QString& settingsPath);

// Replaces POV-Ray's settings file. A file of the program's own (left by a render that was never
// completed) is overwritten; the user's own file is first moved to the backup, and is never
// overwritten: when it cannot be moved (a backup is already there, the folder is read-only) it
// stays and the program's settings are not written. Nothing happens when the executable does not
// exist; a folder that cannot be written is passed over.
void WritePovRaySettings(const QString& povRayPath);
void WritePovRaySettings(const QString& povRayPath, qint64 now);

// Puts the backup back in place of the program's settings file; does nothing when there is no
// backup, and keeps both files when the settings file there is not the program's own (the user
// has written a newer one). Runs after each render and at program start, for a render the program
// could not complete.
void RestorePovRaySettings(const QString& povRayPath);
