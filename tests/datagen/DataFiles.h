#pragma once

// What the data tests read from the generated program folder, and a POV-Ray run over it.
#include "datagen/geometry/Model.h"
#include "designer/MeshScrambler.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The bytes of a file under data/ (empty when it is missing).
inline QByteArray ReadData(const QString& name) {
    QFile file(BuiltProgramDir() + QStringLiteral("data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A scrambled mesh data/<name>.3dt as the 3DS library reads it.
inline geometry::Summary3ds LoadMesh(const QString& name) {
    return geometry::Read3ds(UnscrambleMesh(ReadData(name + QStringLiteral(".3dt"))));
}

#ifdef KAV2_POVRAY
// Renders `scene` in a copy of the data folder; returns the picture (null when POV-Ray failed).
inline QImage Render(const QString& scene, int width, int height, QString* log = nullptr) {
    QTemporaryDir dir;
    CopyFolder(BuiltProgramDir() + QStringLiteral("data"), dir.path());
    QFile file(dir.filePath(QStringLiteral("test.pov")));
    file.open(QIODevice::WriteOnly);
    file.write(scene.toUtf8());
    file.close();
    QProcess pov;
    pov.setWorkingDirectory(dir.path());
    pov.start(QStringLiteral(KAV2_POVRAY),
              {QStringLiteral("+Itest.pov"), QStringLiteral("+Otest.png"), QStringLiteral("+W%1").arg(width),
               QStringLiteral("+H%1").arg(height), QStringLiteral("-D"), QStringLiteral("+Q4"),
               QStringLiteral("-A")});
    pov.waitForFinished(120000);
    if (log)
        *log = QString::fromLocal8Bit(pov.readAllStandardError());
    return QImage(dir.filePath(QStringLiteral("test.png")));
}
#endif
