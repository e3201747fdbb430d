/*
 * Derives the dress uniform's colours, insignia pictures and mesh names from a DressMember, using
 * fixed tables of ship colours, elite squadron colours and cuff stripe pictures. The position
 * index chooses the branch: above 19 a plain uniform, pilot positions get ship or elite colours
 * and wing collar objects, and command positions get gold trim and a collar picture.
 * DressUniformLookFor combines the single helpers into one look, and TrimColourWord separately
 * gives the word the scene uses for the trim.
 */
#include "dress/DressLook.h"

#include "shell/MemberVocabulary.h"

#include <algorithm>
#include <array>

namespace {

// trimWord is what TrimColourWord returns for a pilot of that ship.
struct NamedColour {
    const char* name;
    const char* colour;
    const char* trimWord;
};
const NamedColour ShipColours[] = {
    {"DSC Sovereign", "0x00000060", "red"},
    {"HC Challenge", "0x00663838", "blue"},
    {"HC Subjugator", "0x00400040", "purple"},
    {"RC80B Redemption", "0x00204D20", "green"},
};
const char* const DefaultShipColour = "0x002F382F";

const NamedColour EliteColours[] = {
    {"Omega", "0x00000060", ""},
    {"Praetorian", "0x00400040", ""},
};
const char* const DefaultEliteColour = "0x00000070";

const char* const CuffStripes[] = {"posFM2", "posFL2", "posCMDR2",  "posWC2", "posCOM2", "posBGCOM2",
                                   "posIA2", "posCA2", "posSGCOM2", "posCS2", "posXO2",  "posFC2"};

// Returns null when no ship is chosen or its name matches no row; callers then fall back to the
// defaults.
const NamedColour* FindShip(const DressMember& member) {
    if (!member.shipChosen)
        return nullptr;
    for (const NamedColour& ship : ShipColours)
        if (member.shipName == QLatin1String(ship.name))
            return &ship;
    return nullptr;
}

bool IsPilot(int positionIndex) {
    return positionIndex <= vocabulary::LastPilotPosition;
}
bool IsCommand(int positionIndex) {
    // Command positions run from the commodore up to 19. Above 19, DressUniformLookFor treats the
    // position as a plain uniform.
    return positionIndex >= vocabulary::PositionCommodore && positionIndex <= 19;
}

const QString CommandGold = QStringLiteral("0x000C73A1");

} // namespace

QString ClothColour(int rankIndex) {
    // Rank indices above 14 get the light cloth; all others, including -1, get the dark one.
    return rankIndex > 14 ? QStringLiteral("0x00909090") : QStringLiteral("0x001C1C1C");
}

QString ShipColour(const DressMember& member) {
    const NamedColour* ship = FindShip(member);
    return QLatin1String(ship ? ship->colour : DefaultShipColour);
}

QString EliteColour(const DressMember& member) {
    if (member.squadChosen && member.elite)
        for (const NamedColour& squad : EliteColours)
            if (member.squadName == QLatin1String(squad.name))
                return QLatin1String(squad.colour);
    return QLatin1String(DefaultEliteColour);
}

QString CuffStripePicture(int positionIndex) {
    // Indices outside 0..11 fall back to the first picture, posFM2.
    const bool listed = positionIndex >= 0 && positionIndex < static_cast<int>(std::size(CuffStripes));
    return QStringLiteral("data/cuff stripes/") +
           QLatin1String(listed ? CuffStripes[positionIndex] : CuffStripes[0]) + QStringLiteral(".gif");
}

QString CommandCollarPicture(int positionIndex) {
    // The default covers every position not named below; for example, 6 gives CA_IA_SGCOM, and 9
    // and 10 share CS.
    const char* name = "CA_IA_SGCOM";
    if (positionIndex == 4)
        name = "COM";
    else if (positionIndex == 5)
        name = "BGCOM";
    else if (positionIndex == 9 || positionIndex == 10)
        name = "CS";
    else if (positionIndex == 11)
        name = "FC";
    return QStringLiteral("data/collars/") + QLatin1String(name) + QStringLiteral(".gif");
}

int WingCollarObject(const DressMember& member) {
    static const std::array<const char*, 26> numerals = {
        "I",   "II", "III", "IV",   "V",     "VI",  "VII", "VIII", "IX",   "X",     "XI",   "XII", "XIII",
        "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX",  "XXI",  "XXII", "XXIII", "XXIV", "XXV", "XXVI"};
    // The whole name is matched: "Wing III" is w = 2, giving object 7. No chosen wing, or an
    // unknown name, gives 5, the same object "Wing I" gives.
    if (member.wingChosen)
        for (size_t w = 0; w < numerals.size(); ++w)
            if (member.wingName == QStringLiteral("Wing ") + QLatin1String(numerals[w]))
                return 4 + static_cast<int>(w) + 1;
    return 5;
}

QString PadMesh(int positionIndex) {
    // 6..8 get one braid, 9..19 braids, and 20 an empty name. Every other index, negative or above
    // 20, gets the plain pad.
    if (positionIndex == 20)
        return {};
    if (positionIndex >= 6 && positionIndex <= 8)
        return QStringLiteral("data/pad_braid");
    if (positionIndex >= 9 && positionIndex <= 19)
        return QStringLiteral("data/pad_braids");
    return QStringLiteral("data/pad");
}

QString SaberMesh(int style, bool leftHanded) {
    // style + 1 makes the file number 1-based: style 1 with leftHanded gives "data/saber2left".
    return QStringLiteral("data/saber%1%2").arg(style + 1).arg(leftHanded ? "left" : "right");
}

QString DaggerMesh(bool leftHanded) {
    return leftHanded ? QStringLiteral("data/dagger_right") : QStringLiteral("data/dagger_left");
}

DressUniformLook DressUniformLookFor(const DressMember& member) {
    DressUniformLook look;
    const int p = member.positionIndex;
    look.clothDiffuse = ClothColour(member.rankIndex);
    // Returning here leaves cuff stripes off, with no collar objects or colour overrides.
    if (p > 19) { // line and flag rank: plain uniform
        look.trimDiffuse = QStringLiteral("0x00101010");
        return look;
    }
    const QString ship = ShipColour(member);
    look.cuffStripes = true;
    // Every position up to 19 gets cuff stripes. One that is neither pilot nor command keeps an
    // empty trim colour and no collar objects.
    look.cuffPicture = CuffStripePicture(p);
    if (IsPilot(p)) {
        if (member.elite) {
            look.trimDiffuse = QStringLiteral("0x00909090");
            look.collarObjects = {0};
            look.collar17 = EliteColour(member);
        } else {
            look.trimDiffuse = ship;
            // WingCollarObject returns at least 5, so this list is already increasing; the sort
            // below keeps the increasing rule for every branch.
            look.collarObjects = {1, 4, WingCollarObject(member)};
            look.pilot21 = ship;
        }
        look.squadronPatch = member.squadChosen;
    } else if (IsCommand(p)) {
        look.trimDiffuse = CommandGold;
        look.collarObjects = {0};
        look.collarPictureOn = true;
        look.collarPicture = CommandCollarPicture(p);
        look.collar17 = CommandGold;
        if (p == vocabulary::PositionCommodore) {
            // For the commodore only, this replaces the command collar set; the gold trim and
            // collar picture stay.
            look.collarObjects = {0, 2, 3};
            look.commodore20 = ship;
        }
    }
    std::sort(look.collarObjects.begin(), look.collarObjects.end());
    return look;
}

QString TrimColourWord(const DressMember& member) {
    QString word = QStringLiteral("black");
    const int p = member.positionIndex;
    // Later checks override earlier ones: elite beats a pilot's ship word, which beats command
    // gold. Every other case stays black.
    if (IsCommand(p))
        word = QStringLiteral("gold");
    if (IsPilot(p))
        if (const NamedColour* ship = FindShip(member))
            word = QLatin1String(ship->trimWord);
    if (member.elite)
        word = QStringLiteral("white");
    return word;
}
