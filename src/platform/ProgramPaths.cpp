/*
 * Gives the program folder with a trailing '/', either the folder set by SetProgramDirectory or
 * the executable's folder.
 */
#include "platform/ProgramPaths.h"

#include <QCoreApplication>

namespace {
QString& overrideDir() {
    static QString dir;
    return dir;
}
} // namespace

QString WithTrailingSlash(const QString& dir) {
    if (dir.isEmpty() || dir.endsWith(u'/'))
        return dir;
    return dir + u'/';
}

QString ProgramDirectory() {
    if (!overrideDir().isEmpty())
        return overrideDir();
    return WithTrailingSlash(QCoreApplication::applicationDirPath());
}

// An empty dir stays empty, which switches the override off again.
void SetProgramDirectory(const QString& dir) { overrideDir() = WithTrailingSlash(dir); }

QString ProgramFile(const QString& relativePath) { return ProgramDirectory() + relativePath; }
