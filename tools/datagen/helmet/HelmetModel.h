#pragma once

#include "datagen/geometry/Model.h"

#include <array>

namespace helmet {

// The materials of the helmet mesh in the order the designer takes them from its library: the
// eight it relies on, and the visor's own after them.
// The 3DS library keeps a file's materials sorted by name, so the names sort in this order.
enum HelmetMaterial {
    BaseColour = 0, // parts in the plain main colour (1 x 1 main-colour texture)
    Untextured = 1, // the lining, in its own colour
    Logo1 = 2,      // logo 1 decal (wearer's left side)
    MainArea = 3,   // the shell, textured by the painted helmet texture
    Logo2 = 4,      // logo 2 decal (wearer's right side)
    DarkGloss = 5,  // visor trim, visor rails, edge roll, knobs
    Nametag = 6,    // nametag band at the back
    Stripes = 7,    // rank stripe area on top and back
    Visor = 8,      // the tinted visor, a see-through glossy shell
};
extern const std::array<const char*, 9> MaterialNames;

// The painted helmet texture: the picture's size and the 380 x 380 square in it that the shell maps
// (pixels x 300..679, y 170..549).
inline constexpr int TextureWidth = 1024;
inline constexpr int TextureHeight = 720;
inline constexpr int SquareLeft = 300;
inline constexpr int SquareTop = 170;
inline constexpr int SquareSize = 380;

// The shell maps onto the square as seen from above: the crown at the square's centre, the front
// at its top, the wearer's left on its left, and the angle from straight up growing with the
// distance from the centre (SquareRadius pixels for SquareTheta degrees).
inline constexpr double SquareCentre = 190;
inline constexpr double SquareRadius = 188;
inline constexpr double SquareTheta = 120;

// The shell's lower edge: its angle from straight up (degrees) at an angle round from the front
// (0) towards the wearer's left (90) and the back (180).
double RimTheta(double phiDegrees);

// The visor housing across the brow: from the wearer's right to the left over +-HousingSpan degrees,
// between HousingTop and HousingBottom degrees from straight up, its ends sagging along the temples
// by HousingSag degrees and closing in half rounds.
inline constexpr double HousingSpan = 70;
inline constexpr double HousingTop = 45;
inline constexpr double HousingBottom = 64;
inline constexpr double HousingSag = 3;

// The ear cups: ovals over the ears, taller than wide, centred EarCupTheta degrees from straight
// up and EarCupPhi degrees round from the front on either side, with these half extents (degrees).
inline constexpr double EarCupTheta = 99;
inline constexpr double EarCupPhi = 91;
inline constexpr double EarCupHalfTheta = 14;
inline constexpr double EarCupHalfPhi = 11;

// The nametag picture and the stripe pictures the decals map whole.
inline constexpr int NametagWidth = 720;
inline constexpr int NametagHeight = 264;
inline constexpr int StripeWidth = 256;
inline constexpr int StripeHeight = 768;

// The objects of the helmet mesh, in file order. Every object's points carry texture coordinates;
// those of the parts without a picture of their own are (0, 0).
enum HelmetObject { DecalsObject, FittingsObject, LiningObject, ShellObject, VisorObject };

// Where the helmet stands in the preview's scene: it rests on the floor (z = -0.1) a little behind
// the default look-at point (-5.68, -4.45) as the default camera sees it, so that it fills that
// camera's view; its front towards -y, one unit about a centimetre.
inline constexpr double CentreX = -7.3;
inline constexpr double CentreY = -0.85;

// The helmet mesh: its materials and objects, written as 3DS and as POV-Ray mesh2 by the shared
// writers.
geometry::Model BuildHelmet();

// The square pixel (x, y from the square's top left, 0..380) as a texture coordinate of the whole
// helmet texture.
geometry::Uv SquareUv(double x, double y);

} // namespace helmet
