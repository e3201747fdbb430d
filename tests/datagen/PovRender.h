#pragma once

// Rendering of generated scenes with the real POV-Ray, for the data tests (only where the build
// found POV-Ray: KAV2_POVRAY names it).
#ifdef KAV2_POVRAY

#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>

// Renders the scene file `sceneFile` in the folder `folder` (which holds what the scene reads);
// returns the picture, null when POV-Ray failed (its messages then go to `log`). Below quality 6
// POV-Ray leaves out textures and patterns.
inline QImage RenderSceneIn(const QString& folder, const QString& sceneFile, int width, int height,
                            QString* log = nullptr, int quality = 4) {
    QProcess pov;
    pov.setWorkingDirectory(folder);
    pov.start(QStringLiteral(KAV2_POVRAY),
              {QStringLiteral("+I") + sceneFile, QStringLiteral("+Orendered.png"),
               QStringLiteral("+W%1").arg(width), QStringLiteral("+H%1").arg(height), QStringLiteral("-D"),
               QStringLiteral("+Q%1").arg(quality), QStringLiteral("-A")});
    pov.waitForFinished(300000);
    if (log)
        *log = QString::fromLocal8Bit(pov.readAllStandardError());
    return QImage(folder + QStringLiteral("/rendered.png"));
}

// Renders `scene` in a copy of the built data folder.
inline QImage RenderInDataCopy(const QString& scene, int width, int height, QString* log = nullptr) {
    QTemporaryDir dir;
    CopyFolder(BuiltProgramDir() + QStringLiteral("data"), dir.path());
    QFile file(dir.filePath(QStringLiteral("test.pov")));
    file.open(QIODevice::WriteOnly);
    file.write(scene.toUtf8());
    file.close();
    return RenderSceneIn(dir.path(), QStringLiteral("test.pov"), width, height, log);
}

#endif
