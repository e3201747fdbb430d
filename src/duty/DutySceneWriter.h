#pragma once

#include "designer/SceneFileFrame.h"
#include "designer/UniformScene.h"

#include <QString>

// What the duty uniform scene is made of: the member and what the uniforms take from the shared
// controls.
struct DutySceneValues : UniformSceneValues {
    QString memberName;
    int rankIndex = -1;
    int positionIndex = -1;
};

// "Varn Corps Duty Uniform of FM/LT <name>", or without "FM/" when there is no position.
QString DutySceneTitle(const DutySceneValues& values);
// The model's credit block of the comment box.
QStringList DutySceneCredits();
// The twelve markers of "data/duty.tpt" with their values, in the order they are applied.
MarkerTable DutySceneMarkers(const DutySceneValues& values);

// Writes ProgramDir + "data/duty.pov" from the template "data/duty.tpt".
void WriteDutySceneFile(const QString& programDir, const QString& programVersion,
                        const DutySceneValues& values);
