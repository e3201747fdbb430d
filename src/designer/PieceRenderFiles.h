#pragma once

// The files a render writes into the data folder, piece by piece (each piece's are part of its
// description, designer/Pieces.h): the render code names them from it, the start-up clean-up
// walks them and the private program folders keep them apart.
// Whatever a render writes is the render's own: two renders never share such a file, and a
// private program folder never takes one over from the program folder.

#include <QString>
#include <QStringList>
#include <span>

// What differs between the designers' renders.
struct RenderTarget {
    const char* renderBaseName; // names "data/<base>.tpt", ".pov" and ".bmp"
    const char* antiAliasingOn; // the anti-aliasing option text when it is on
    int heightNumerator;        // height = width * numerator / denominator, cut to its whole part
    int heightDenominator;
};

inline constexpr RenderTarget HelmetRenderTarget{"helmet", " +AM1 +A0.3", 6, 7};
inline constexpr RenderTarget DutyRenderTarget{"duty", " +AM2 +A0.2", 4, 3};
inline constexpr RenderTarget DressRenderTarget{"dress", " +AM2 +A0.1", 4, 3};
// Landscape pictures: three high for four across.
inline constexpr RenderTarget CaseRenderTarget{"case", " +AM2 +A0.1", 3, 4};

// Appended to the render base name: the scene, the picture in either type POV-Ray writes, and
// POV-Ray's continue state.
inline constexpr const char* SceneFileExtension = ".pov";
inline constexpr const char* BitmapFileExtension = ".bmp";
inline constexpr const char* PngFileExtension = ".png";
inline constexpr const char* RenderStateFileExtension = ".pov-state";

// The mask of a logo or squadron picture is written beside it, named after it: the picture's
// extension replaced by this.
inline constexpr const char* MaskFileSuffix = "_mask.gif";

// The helmet's pictures written beside its scene (relative to the data folder): the texture and
// the nametag, and the PNG copy of each logo that cannot be named in the scene as it is.
inline constexpr const char* HelmetTextureFile = "helmet/helmtex.bmp";
inline constexpr const char* NametagFile = "helmet/nametag.gif";
inline constexpr const char* HelmetLogoCopyFiles[] = {"helmet/logo1.png", "helmet/logo2.png"};

struct PieceRenderFiles {
    const RenderTarget& target;
    std::span<const char* const> sideFiles; // relative to the data folder
};

// The piece of a render target (by its base name), or nullptr for a target of no piece.
const PieceRenderFiles* FindPieceRenderFiles(const RenderTarget& target);

// The files of one piece's render, relative to the data folder: its scene, both picture types,
// the continue state, then its side files.
QStringList RenderFileNames(const PieceRenderFiles& piece);

// True for a file a render writes (relative to the data folder, '/' between folders): any piece's
// render files, a mask beside any picture, and the temporary file beside any of them that a file
// written as a whole passes through ("duty.pov.Ab12Cd"). Letter case is not told apart, so that a
// name differing only in case never counts as the program's data either.
bool IsRenderFile(const QString& dataRelativePath);
