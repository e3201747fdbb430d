#pragma once

#include "dress/DressMember.h"

#include <QString>

#include <optional>
#include <vector>

// How the dress uniform looks for a member, as plain values: cloth and trim colours, collar
// insignia, cuff stripes, squadron patch, shoulder pads, saber and dagger. Colours are colour
// texts ("0x00BBGGRR").

// The cloth colour (material 0): light for the Grand Admiral, dark for everyone else.
QString ClothColour(int rankIndex);
// The ship's colour of the collar and a pilot's trim; the default for no or another ship.
QString ShipColour(const DressMember& member);
// The elite squadron's colour of an elite pilot's collar.
QString EliteColour(const DressMember& member);
// "data/cuff stripes/posFL2.gif".
QString CuffStripePicture(int positionIndex);
// "data/collars/COM.gif" for the command positions 4..19.
QString CommandCollarPicture(int positionIndex);
// The collar object of a pilot's wing insignia: 4 + the wing's number ("Wing I" .. "Wing XXVI"),
// 5 when no such wing is chosen.
int WingCollarObject(const DressMember& member);
// The shoulder pad mesh; empty for the position that keeps whatever is loaded (20).
QString PadMesh(int positionIndex);
// "data/saber2left"; style is the item index 0 or 1.
QString SaberMesh(int style, bool leftHanded);
// The dagger hangs on the side opposite the saber's.
QString DaggerMesh(bool leftHanded);

// The uniform's insignia for the member, as the window's show applies them.
struct DressUniformLook {
    QString clothDiffuse;               // material 0
    QString trimDiffuse;                // material 4
    bool cuffStripes = false;           // dress object 8 with material 8's picture
    QString cuffPicture;                // when cuffStripes
    std::vector<int> collarObjects;     // shown collar objects, increasing
    bool collarPictureOn = false;       // material 17 textured (command positions)
    QString collarPicture;              // when collarPictureOn
    std::optional<QString> collar17;    // material 17's diffuse colour, when set
    std::optional<QString> commodore20; // material 20's diffuse colour, when set
    std::optional<QString> pilot21;     // material 21's diffuse colour, when set
    bool squadronPatch = false;         // patch shown when the squadron has a picture
};
DressUniformLook DressUniformLookFor(const DressMember& member);

// The scene's trim colour word: "black", "gold", "red", "blue", "purple", "green" or "white".
QString TrimColourWord(const DressMember& member);
