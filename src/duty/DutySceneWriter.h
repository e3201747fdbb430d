#pragma once

#include "designer/SceneFileFrame.h"

#include <QColor>
#include <QString>
#include <array>

// What the duty uniform scene is made of: the member, the designer's colours, the camera, look-at
// point and light (as the navigation labels show them) and the render options.
struct DutySceneValues {
    QString memberName;
    int rankIndex = -1;
    int positionIndex = -1;
    QColor spotLight = Qt::white;
    QColor envLight = QColor(128, 118, 108);
    QColor background = QColor(32, 0, 0);
    std::array<QString, 3> cameraCaptions{"X: -260.8", "Y: -1331.1", "Z: 209.0"};
    std::array<QString, 3> targetCaptions{"X: 0", "Y: -12.8", "Z: 2.8"};
    std::array<QString, 3> lightCaptions{"X: 1518.5", "Y: -647.4", "Z: 1750.1"};
    bool shadowless = false;
    int clothIndex = 0; // "automatic" .. "lowest"; -1 when nothing is chosen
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
