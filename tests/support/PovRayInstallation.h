#pragma once

#include <QString>
#include <QTemporaryDir>

// POV-Ray as an installation with its own settings folder, made in a temporary folder:
// <root>/bin/povray (a link to the POV-Ray on this machine) and <root>/ini.
class PovRayInstallation {
public:
    // Fails the running test when POV-Ray is not installed or cannot be linked; call it through
    // ASSERT_NO_FATAL_FAILURE.
    void make();
    QString executable() const { return file(QStringLiteral("bin/povray")); }
    QString file(const QString& relativePath) const { return m_root.filePath(relativePath); }

private:
    QTemporaryDir m_root;
};
