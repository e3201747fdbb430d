#pragma once

#include "datagen/geometry/Model.h"

#include <QString>

#include <array>
#include <vector>

namespace duty {

// Which code cylinder (1 or 2, 0 for none) stands in each of the four chest slots, by position.
struct PositionCylinders {
    const char* abbreviation;
    std::array<int, 4> cylinders;
};
extern const std::array<PositionCylinders, 12> PositionTable;

// The plate of each rank and its mesh objects shown in the plain colour ("blue" or "red").
struct RankInsignia {
    const char* abbreviation;
    int plate;
    std::vector<int> blanked;
    const char* blankMaterial;
};
const std::vector<RankInsignia>& RankTable();

// The markers the duty scene writer fills in, in its order.
extern const std::array<const char*, 12> DutyMarkers;

// The horizontal angle of view of the preview (400 wide, focal length 115.47, as the preview's
// camera makes its frustum), used by the ray-traced camera.
double PreviewHorizontalAngle();

// The scene template data/duty.tpt (lines of at most 79 characters).
QString DutySceneTemplate();
// The textures, with the five cloth detail levels (duty_tex.inc).
QString DutyTexturesInclude();
// The uniform as mesh2 objects and `DutyUniform` (duty_uniform.inc).
QString DutyUniformInclude(const geometry::Model& uniform);
// The code cylinders and the position objects P_FM .. P_FC (duty_cylinders.inc).
QString DutyCylindersInclude(const geometry::Model& cylinder1, const geometry::Model& cylinder2);
// The rank plates and the insignia RANK_SL .. RANK_GA in plate units (duty_rank.inc); `plates`
// holds the plates 22 .. 26 in this order.
QString DutyRankInclude(const std::vector<geometry::Model>& plates);

} // namespace duty
