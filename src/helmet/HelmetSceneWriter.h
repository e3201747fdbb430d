#pragma once

#include "designer/SceneFileFrame.h"
#include "helmet/HelmetDesign.h"

#include <QImage>
#include <QString>

#include <array>

// What the pilot helmet scene is made of: the design, the stripe picture's name, the member's
// squadron, the camera, look-at point and light (as the navigation labels show them), and the
// two pictures the template lays on the helmet.
struct HelmetSceneValues {
    HelmetDesign design;
    QString posRankFile = QStringLiteral("FM_SL");
    bool squadChosen = false;
    QString squadName;
    std::array<QString, 3> cameraCaptions{"X: 21.70", "Y: -65.19", "Z: 31.46"};
    std::array<QString, 3> targetCaptions{"X: -5.68", "Y: -4.45", "Z: 10.52"};
    std::array<QString, 3> lightCaptions{"X: 22.44", "Y: -50.89", "Z: 52.82"};
    QImage helmetTexture;  // saved as HelmetTextureFile in the data folder
    QImage nametagPicture; // saved as NametagFile in the data folder
};

// "Varn Corps Pilot Helmet of FM/CPT DV VK".
QString HelmetSceneTitle(const HelmetSceneValues& values);
// The model's credit block of the comment box.
QStringList HelmetSceneCredits();
// The eighteen markers of "data/helmet.tpt" with their values, in the order they are applied.
// Logo paths are shortened to the data folder.
MarkerTable HelmetSceneMarkers(const HelmetSceneValues& values, const QString& programDir);
// The same with the pictures the two logos name in the scene (ignored for a logo that is off).
MarkerTable HelmetSceneMarkers(const HelmetSceneValues& values, const QString& programDir,
                               const std::array<PatchPicture, 2>& logoPictures);

// Makes the mask of a logo picture when it is missing, not a regular file or older than the picture. A
// picture that does not exist is passed over. Throws PlatformError when the picture cannot be read
// or the mask cannot be written (a FIFO or device in its place is never replaced).
void EnsureLogoMask(const QString& picturePath);

// The picture a logo's scene values name: `picture` itself when it lies in the data folder under
// a name POV-Ray opens as written and its content is of the type its name says; otherwise a PNG
// copy, ProgramDir + "data/" + HelmetLogoCopyFiles[logoNumber - 1] (logoNumber 1 or 2). Throws
// PlatformError when the picture is not a regular file, is too large or cannot be read, or when
// the copy cannot be written.
PatchPicture LogoScenePicture(const PatchPicture& picture, int logoNumber, const QString& programDir);

// Writes ProgramDir + "data/helmet.pov" from the template "data/helmet.tpt", after saving the
// helmet texture and the nametag picture (each written as a whole) and making the logo masks that
// are missing or stale. Throws PlatformError when a picture cannot be saved or a logo picture
// cannot be read.
void WriteHelmetSceneFile(const QString& programDir, const QString& programVersion,
                          const HelmetSceneValues& values);
