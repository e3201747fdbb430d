#pragma once

#include <QString>

// The program folder: the executable's folder with a trailing '/', holding settings/ and data/.
QString ProgramDirectory();
// Tests and tools point the program at another folder.
void SetProgramDirectory(const QString& dir);
// Joins the program folder with a relative path such as "data/duty.tpt".
QString ProgramFile(const QString& relativePath);
// Makes sure a folder path ends with '/'.
QString WithTrailingSlash(const QString& dir);
