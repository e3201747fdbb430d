#pragma once

#include "case/CaseLayout.h"
#include "designer/RenderPipeline.h"
#include "designer/SceneFileFrame.h"
#include "designer/SceneStage.h"

#include <QColor>
#include <QString>

// What the medal case scene is made of: the layout, the designer's choices and the stage the
// designers share (lights, background, camera).
struct CaseSceneValues : SceneStageValues {
    CaseMember member;
    CaseLayout layout;
    QColor lining;
    int frameFinish = 0;
    bool glass = true;
    int quality = DefaultRenderQuality; // POV-Ray's +Q
};

// POV-Ray follows rays through transparent surfaces from this quality on; below it the glass
// would stand opaque in front of the decorations, and the scene leaves it out.
inline constexpr int GlassRenderQuality = 8;

// "Varn Corps Medal Case of GA Morvane" (without the rank when there is none).
QString CaseSceneTitle(const CaseSceneValues& values);
// The scene lines of the decorations, one object each, placed as the layout says.
QString CaseDecorationsText(const CaseLayout& layout);
// The name plate's object: its body with the lines cut in; empty without a plate.
QString CasePlateText(const CaseLayout& layout);
// The thirteen markers of "data/case.tpt" with their values, in the order they are applied.
MarkerTable CaseSceneMarkers(const CaseSceneValues& values);

// Writes ProgramDir + "data/case.pov" from the template "data/case.tpt".
void WriteCaseSceneFile(const QString& programDir, const QString& programVersion,
                        const CaseSceneValues& values);
