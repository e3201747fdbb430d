/*
 * Finds povray on the search path, makes the bin and ini folders in the temporary root and links
 * the executable into bin.
 */
#include "support/PovRayInstallation.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

void PovRayInstallation::make() {
    const QString povRay = QStandardPaths::findExecutable(QStringLiteral("povray"));
    ASSERT_FALSE(povRay.isEmpty()) << "povray is not installed";
    QDir(m_root.path()).mkpath(QStringLiteral("bin"));
    QDir(m_root.path()).mkpath(QStringLiteral("ini"));
    ASSERT_TRUE(QFile::link(povRay, executable()));
}
