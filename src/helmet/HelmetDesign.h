#pragma once

#include "platform/scene3d/Material.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <array>

// What the pilot helmet designer holds and the rules behind its preview and its scene: the
// design's fields, the stripe picture for a position and rank, the surface levels, the two
// painting routines, and the logo decals with their pictures and scene values.

// The helmet designer's state as its controls hold it.
struct HelmetDesign {
    QColor mainColour = QColor(10, 10, 10);
    QColor decorationColour = QColor(32, 32, 32);
    QColor backgroundColour = QColor(69, 78, 112);
    QColor lightColour = Qt::white;
    int ambient = 30; // levels 0..100 are hundredths
    int specular = 50;
    int roughness = 1;
    int reflection = 10;
    QString nametagText = QStringLiteral("DV VK");
    QString nametagFont = QStringLiteral("Impact");
    int logo1Mode = 2;
    int logo2Mode = 0;
    QString logo1File; // full paths
    QString logo2File;
    bool shadowless = false;
    bool homogeneousBackground = false;
};

// The colours the "Colours" group's reset sets (the background differs slightly from the one the
// window is created with).
inline const QColor HelmetMainReset = QColor(10, 10, 10);
inline const QColor HelmetDecorationReset = QColor(32, 32, 32);
inline const QColor HelmetBackgroundReset = QColor(69, 79, 112);
inline const QColor HelmetLightReset = Qt::white;
inline constexpr int AmbientReset = 30;
inline constexpr int SpecularReset = 50;
inline constexpr int RoughnessReset = 1;
inline constexpr int ReflectionReset = 10;
inline constexpr const char* NametagTextReset = "DV VK";
inline constexpr const char* NametagFontReset = "Impact";
inline constexpr int NametagMaxLength = 12;
// The logo picture at creation and after a reset, relative to the program folder.
inline constexpr const char* DefaultLogoFile = "data/misc/implogo.gif";

// ---- Rank stripes ------------------------------------------------------------------------------

// The base name of the rank stripe picture: position prefix and rank abbreviation ("FL_CPT"), or
// "NIL" without a position (or above Wing Commander) or without a rank (or above General).
QString PosRankFile(int positionIndex, int rankIndex);
// Where the stripe picture lies: ProgramDir + "data/helmet stripes/<PosRankFile>.gif".
QString StripePicturePath(const QString& programDir, const QString& posRankFile);

// ---- Surface -----------------------------------------------------------------------------------

// A level as a scene number: the level / 100 in its shortest form ("0.3", "0.01", "1", "0").
QString SurfaceValueText(int level);
// The grey (g, g, g) of a level, g = level * 255 div 100.
QColor SurfaceGrey(int level);
// The shininess of a roughness level: 128 at 0 down to 0 at 100.
int RoughnessShininess(int level);

// ---- Painting ----------------------------------------------------------------------------------

// The square of the helmet texture that the shading map darkens.
inline constexpr int ShadingSquareLeft = 300;
inline constexpr int ShadingSquareTop = 170;
inline constexpr int ShadingSquareSize = 380;
// The darkest a shaded channel gets.
inline constexpr int ShadingFloor = 8;

// Paints the helmet texture in the main colour: the square filled, the background connected to
// pixel (1, 1) flooded, and the square darkened by the red channel of the shading map (black
// shading leaves the colour as it is).
void PaintHelmetTexture(QImage& texture, const QImage& shadingMap, const QColor& mainColour);

inline constexpr int NametagWidth = 720;
inline constexpr int NametagHeight = 264;
// The face the nametag uses when the named font is not installed: a condensed display face like
// the one pilots' nametags are lettered in, drawn in its bold cut.
inline constexpr const char* NametagStandInFamily = "Bebas Neue";

// The font family the nametag is drawn with: the named one when it is installed, else the
// stand-in face.
QString NametagDrawingFamily(const QString& fontName);

// The font the nametag is drawn with: the family at the point size, without anti-aliasing (a
// two-colour picture), the stand-in face in its bold cut.
QFont NametagDrawingFont(const QString& family, int pointSize);

// The largest point size whose text fits the nametag (at most 700 pixels wide and 264 high), as
// the text is measured when drawn into `picture` (whose resolution is the screen's). 1 when even
// size 2 does not fit.
int NametagFitSize(const QString& text, const QString& family, const QImage& picture);

// A blank two-colour nametag picture (720 x 264, black) at the screen's resolution.
QImage NewNametagPicture();
// Draws the nametag text, white on black, centred at its largest fitting size; an empty text
// leaves the picture black. Returns the point size used (0 for an empty text).
int PaintNametag(QImage& picture, const QString& text, const QString& fontName);

// ---- Logo decals -------------------------------------------------------------------------------

enum LogoMode { LogoNone = -1, LogoSquadronPatch = 0, LogoTransparentBackground = 1, LogoStencilMask = 2 };

// How a logo of each mode shows on its material in the preview.
struct LogoModeSettings {
    const char* itemText;           // the mode box's item
    scene3d::ImageAlpha imageAlpha; // which pixels are transparent
    scene3d::MagFilter magFilter;
    bool decorationDiffuse; // the picture is multiplied by the decoration colour, else by white
};
const std::array<LogoModeSettings, 3>& LogoModes();

// A picture the scene names, with the image type POV-Ray reads it as.
struct PatchPicture {
    QString path;
    QString formatWord; // "png", "bmp", "gif", "jpeg", ...
};
// The squadron patch picture: data/squads/<name>.png, else .bmp, when a squadron is chosen, its
// name is a plain file name (no folder part, not "." or "..") and that picture is there; else
// data/squads/fallback.png.
PatchPicture SquadronPatchPicture(const QString& programDir, bool squadChosen, const QString& squadName);
QString FallbackPatchPath(const QString& programDir);

// The scene's image type of a picture, from its extension in any letter case: one of the types
// POV-Ray reads (gif, png, jpeg for .jpg and .jpeg, bmp, tga, tiff for .tif and .tiff, ppm, pgm,
// iff); empty for any other extension, which the scene never names.
QString PictureFormatWord(const QString& picturePath);
// The same from the format a picture's content shows (as Qt names it); empty when POV-Ray does
// not read that type.
QString ContentFormatWord(const QByteArray& qtFormat);

// Why a picture cannot be a logo (empty when it can): a name with a line break or another
// control character, an extension POV-Ray does not read, or something other than a regular file.
QString LogoPictureRefusal(const QString& path);

// Reads a logo picture for the preview by its content; a picture with transparency is flattened
// onto the main colour when asked. A null image when the picture cannot be read; `error` then
// gets the reason.
QImage ReadLogoPicture(const QString& path, bool flatten, const QColor& mainColour, QString* error = nullptr);
// A stencil logo's picture as the preview lays it on: its grey levels (black stays black, so it
// stays clear), which the material multiplies by the decoration colour.
QImage StencilShades(const QImage& picture);
// A picture laid over the main colour with its transparency, so transparent parts take it.
QImage FlattenOnto(const QImage& picture, const QColor& mainColour);

// The two values a logo gives the scene. `maskSource` names the picture whose mask the stencil
// uses (empty in stencil mode and for no logo).
struct LogoSceneValues {
    QString stencil;
    QString pigment;
    QString maskSource;
};
// `picture` is the picture the scene names for the logo (the patch in mode 0, the logo's file
// otherwise). Paths are shortened to the data folder and written as the scene's string literals.
// No logo (mode -1, or any mode outside 0..2) gives a stencil that is clear everywhere.
LogoSceneValues LogoValues(int mode, const PatchPicture& picture, const QColor& decorationColour,
                           const QString& programDir);
// The picture of a logo as the design names it: the squadron patch in mode 0, the logo's file
// with the type of its extension otherwise.
PatchPicture DesignLogoPicture(int mode, const QString& logoFile, const PatchPicture& patch);

// Replaces every occurrence of ProgramDir + "data", in any letter case, by ".".
QString ShortenToDataFolder(const QString& text, const QString& programDir);
// A text as a string literal of the scene: between double quotes, with backslashes and double
// quotes escaped, so that no file name can end the literal.
QString SceneStringLiteral(const QString& text);
// True when a logo path can be named in the scene: no line breaks or other control characters.
bool UsableLogoPath(const QString& path);
// True when POV-Ray opens a path named in the scene exactly as it is written: plain printable
// ASCII without backslashes or double quotes (which this POV-Ray does not unescape), within its
// string length.
bool PathNameableInScene(const QString& path);
