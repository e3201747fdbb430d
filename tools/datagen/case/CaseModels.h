#pragma once

#include "datagen/geometry/Model.h"

namespace medalcase {

// The case's own meshes, in the case frame of case/CaseGeometry.h (x across, z up, the viewer at
// -y, the lining's face at y = 0). The decorations are the dress uniform's meshes.
geometry::Model BuildLining(); // "case_lining": 0 the back, 1 the walls, material "case_lining"
// "case_frame": the moulding's four sides (top, right, bottom, left: the wood's grain runs along
// each), material "case_frame".
geometry::Model BuildFrame();
geometry::Model BuildGlass(); // "case_glass": the pane, material "case_glass"
// "case_plate": 0 the plate's body, 1 its face with picture coordinates (the engraving's picture
// spans the face), both "case_brass" and "case_plate_face".
geometry::Model BuildNamePlate();
// "case_ribbons": 27 flat bars "r00".."r26" at the rack places of the dress, with the origin at the
// middle of the lowest row's bottom edge; material "rack_ribbon" with picture coordinates.
geometry::Model BuildFlatRack();
// "case_neck": a neck ribbon laid out in a V on the lining with the origin at the order's eye:
// 0 the cloth ("neck_ribbon", picture coordinates along it), 1 the ring ("gold").
geometry::Model BuildFlatNeckRibbon();

// Where a flat rack place's bar has its middle, relative to the rack's origin.
geometry::Vec3 FlatRackPlace(int object);

} // namespace medalcase
