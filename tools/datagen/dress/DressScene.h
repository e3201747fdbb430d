#pragma once

#include "datagen/geometry/Model.h"

#include <QString>

#include <array>
#include <vector>

// The dress uniform's scene for POV-Ray: the template data/dress.tpt and the include files made
// from the same meshes as the designer's preview.
namespace dress {

// The markers the dress scene writer fills in.
extern const std::array<const char*, 34> DressMarkers;
// The badge objects of the honor-guard ranks 1..20.
extern const std::array<const char*, 20> BadgeObjectNames;

// data/dress.tpt (lines of at most 79 characters).
QString DressSceneTemplate();
// dress_tex.inc: the textures, chosen by the member's values the template declares.
QString DressTexturesInclude();
// dress_g.inc: the uniform, its collar insignia, cuff stripes, squadron patch and rank plaque.
QString DressUniformInclude(const geometry::Model& uniform, const geometry::Model& collar);
// dress_rank.inc: the rank plates 22..26 (given in this order) and the insignia of every rank.
QString DressRankInclude(const std::vector<geometry::Model>& plates);
// pad_g.inc, pad_braid_g.inc, pad_braids_g.inc: `DressPads`.
QString PadInclude(const geometry::Model& pad);
// fchg_g.inc: the badge of each honor-guard rank, placed on the chest.
QString BadgeInclude(const geometry::Model& badge);

// The transform of POV-Ray's `rotate x*A.x rotate z*A.z rotate y*A.y` with A = <-pitch, turn,
// roll>: the template turns the rank plaque so, and must agree with the preview's PlaqueMap.
geometry::Affine SceneRotation(double minusPitch, double turn, double roll);

} // namespace dress
