#pragma once

// The medal case's measures in millimetres, shared by the layout, the preview and the data
// generator that builds the case's meshes and scene parts. The case frame: x across (to the
// viewer's right), z up, the viewer at -y; the lining's face is the plane y = 0 and its middle the
// origin. Every decoration stands on the lining with its back at y = 0.
namespace casegeometry {

// The velvet lining's face, inside the frame.
inline constexpr double InteriorWidth = 360;
inline constexpr double InteriorHeight = 260;
// Nothing comes nearer than this to the lining's edge.
inline constexpr double Margin = 12;
// The frame's moulding round the lining, seen from in front, and its depth in front of the lining.
inline constexpr double FrameWidth = 30;
inline constexpr double FrameDepth = 46;
// The glass stands this far in front of the lining.
inline constexpr double GlassDistance = 40;

// What an item covers on the lining, relative to where its mesh origin stands (x across, z up).
struct Footprint {
    double left, bottom, right, top;
};

// A hanging medal: the origin at the top middle of its ribbon; the medal hangs below.
inline constexpr Footprint HangingMedalFootprint{-11.2, -47.5, 11.2, 1.4};
// The medal's body hangs from the ribbon's ring: its origin this far below the ribbon's origin
// (by medal, in wearing order) and 2.4 in front of it.
inline constexpr double MedalBodyDrop[5] = {35.74, 35.74, 35.74, 33.94, 33.94};
inline constexpr double MedalBodyForward = 0;
inline constexpr double HangingMedalGap = 5;

// A neck order on its ribbon laid out in a V: the origin at the order's eye.
inline constexpr Footprint NeckOrderFootprint{-25, -35, 25, 60};
// Where each order's eye lies in its own face-up frame (x across, y up, z out of its face): the
// Imperial Cross, the Grand Order. The order lies on the velvet with its eye over the ring of its
// ribbon (the eye's height out of the face is not used).
inline constexpr double NeckOrderEye[2][3] = {{0, 17, 4.6}, {0, 12.122, 4.443}};
// A breast star: the origin at its middle.
inline constexpr Footprint BreastStarFootprint{-37.5, -37.5, 37.5, 37.5};
// The honor-guard badge: the origin at the middle of its medallion.
inline constexpr Footprint HonorGuardFootprint{-20.5, -23.5, 20.5, 28.5};
// The rank insignia plate at the scale the dress designer gives it: the origin at its middle.
inline constexpr double RankPlateScale = 0.05175;
inline constexpr Footprint RankInsigniaFootprint{-22.5, -13.5, 22.5, 13.5};
inline constexpr double RankAboveRack = 5;

// The ribbon rack: bars of 15.4 by 4.4 in rows of four; the origin at the middle of the lowest
// row's bottom edge.
inline constexpr double RackBarWidth = 15.4;
inline constexpr double RackBarHeight = 4.4;
inline constexpr double RackGap = 0.35;
inline constexpr double RackPitchX = RackBarWidth + RackGap;
inline constexpr double RackPitchZ = RackBarHeight + RackGap;
inline constexpr int RackRowCount = 6;

// The engraved name plate: the origin at its middle.
inline constexpr double NamePlateWidth = 190;
inline constexpr double NamePlateHeight = 36;
inline constexpr Footprint NamePlateFootprint{-NamePlateWidth / 2, -NamePlateHeight / 2, NamePlateWidth / 2,
                                              NamePlateHeight / 2};
inline constexpr double NamePlateThickness = 2.5;

// Room between neighbours in a row.
inline constexpr double ItemGap = 14;

} // namespace casegeometry
