#pragma once

// Rendering of generated scenes with the real POV-Ray, for the data tests (only where the build
// found POV-Ray: KAV2_POVRAY names it).
#ifdef KAV2_POVRAY

#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <span>
#include <utility>

// Renders the scene file `sceneFile` in the folder `folder` (which holds what the scene reads);
// returns the picture, null when POV-Ray failed or ran for more than five minutes (its messages
// then go to `log`). Below quality 6 POV-Ray leaves out textures and patterns.
inline QImage RenderSceneIn(const QString& folder, const QString& sceneFile, int width, int height,
                            QString* log = nullptr, int quality = 4) {
    QProcess pov;
    pov.setWorkingDirectory(folder);
    pov.start(QStringLiteral(KAV2_POVRAY),
              {QStringLiteral("+I") + sceneFile, QStringLiteral("+Orendered.png"),
               QStringLiteral("+W%1").arg(width), QStringLiteral("+H%1").arg(height), QStringLiteral("-D"),
               QStringLiteral("+Q%1").arg(quality), QStringLiteral("-A")});
    const bool finished = pov.waitForFinished(300000);
    if (log)
        *log = QString::fromLocal8Bit(pov.readAllStandardError());
    return finished ? QImage(folder + QStringLiteral("/rendered.png")) : QImage();
}

// Writes the template `templateFile` of `folder` as the scene `sceneFile`, each marker replaced by
// its value. Fails the running test when the template cannot be read; call it through
// ASSERT_NO_FATAL_FAILURE.
inline void WriteFilledTemplate(const QString& folder, const QString& templateFile, const QString& sceneFile,
                                std::span<const std::pair<const char*, const char*>> values,
                                Qt::CaseSensitivity markerCase) {
    QFile tpt(folder + u'/' + templateFile);
    ASSERT_TRUE(tpt.open(QIODevice::ReadOnly)) << templateFile.toStdString();
    QString scene = QString::fromUtf8(tpt.readAll());
    for (const auto& [marker, value] : values)
        scene.replace(QLatin1String(marker), QLatin1String(value), markerCase);
    WriteAll(folder + u'/' + sceneFile, scene.toUtf8());
}

// KAV2_TEST_PICTURES names a folder that gets the pictures of the tests for a look.
inline void KeepForALook(const QImage& picture, const QString& name) {
    if (qEnvironmentVariableIsSet("KAV2_TEST_PICTURES"))
        picture.save(qEnvironmentVariable("KAV2_TEST_PICTURES") + u'/' + name);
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
