#pragma once

#include "designer/SceneFileFrame.h"
#include "designer/UniformScene.h"
#include "dress/DressMember.h"

#include <QString>

// What the dress uniform scene is made of: the member, what the uniforms take from the shared
// controls, the saber, the rank plaque as the preview placed it and the ribbon lines of the last
// rack.
struct DressSceneValues : UniformSceneValues {
    DressMember member;
    bool saber = false;
    int saberStyle = 0; // item index 0 or 1
    bool leftHanded = false;
    // The plaque's stored angles and position, single precision as the preview holds them.
    float plaquePitch = 18.894f, plaqueTurn = 0.351f, plaqueRoll = 7.929f;
    float plaqueX = 51.32f, plaqueY = -131.973f, plaqueZ = 213.127f;
    QString ribbonSceneText;
};

// "Varn Corps Dress Uniform of FL/CPT <name>", without "FL/" when there is no position.
QString DressSceneTitle(const DressSceneValues& values);
// The model's credit block of the comment box.
QStringList DressSceneCredits();
// The 34 markers of "data/dress.tpt" with their values, in the order they are applied.
MarkerTable DressSceneMarkers(const DressSceneValues& values);

// A single-precision number as the scene prints it: up to 15 significant digits of its double
// value, "." as decimal mark (-18.894f gives -18.8939990997314).
QString SceneFloat(float value);

// The squadron patch's mask: when the squadron has a picture (PNG, or a Windows bitmap when there
// is no PNG) and its mask "<name>_mask.gif" is missing, not a regular file or older than the
// picture, the mask is made. Returns the picture used, or an empty text when there is none.
// Throws PlatformError when the picture is there but not a regular picture file of bounded size,
// or when the mask cannot be written (a FIFO or device in its place is never replaced).
QString UpdateSquadronMask(const QString& programDir, const QString& squadName);

// Writes ProgramDir + "data/dress.pov" from the template "data/dress.tpt" (with the squadron mask).
void WriteDressSceneFile(const QString& programDir, const QString& programVersion,
                         const DressSceneValues& values);
