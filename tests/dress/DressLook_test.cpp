/*
 * Checks how a member's position, rank, ship, wing, squadron and elite flag choose the dress
 * uniform's colours, collar objects and pictures, cuff stripes, pads, sabers and daggers. Pilot
 * builds such a member, and DressUniformLookFor gathers the look that the smaller functions
 * (ClothColour, WingCollarObject, EliteColour, CommandCollarPicture, PadMesh, TrimColourWord) are
 * also tested for one by one.
 */
#include "dress/DressLook.h"

#include <gtest/gtest.h>

namespace {

// A null ship, wing or squadron means not chosen and an empty name. The rank is always 3.
DressMember Pilot(int position, const char* ship, const char* wing, const char* squad, bool elite) {
    DressMember member;
    member.positionIndex = position;
    member.rankIndex = 3;
    member.shipChosen = ship != nullptr;
    member.shipName = ship ? QString::fromLatin1(ship) : QString();
    member.wingChosen = wing != nullptr;
    member.wingName = wing ? QString::fromLatin1(wing) : QString();
    member.squadChosen = squad != nullptr;
    member.squadName = squad ? QString::fromLatin1(squad) : QString();
    member.elite = elite;
    return member;
}

} // namespace

TEST(DressLook, ClothIsLightOnlyForTheGrandAdmiral) {
    // Only 15 gives the light cloth; 14 and the unset −1 give the dark one.
    EXPECT_EQ(ClothColour(15), QStringLiteral("0x00909090"));
    EXPECT_EQ(ClothColour(14), QStringLiteral("0x001C1C1C"));
    EXPECT_EQ(ClothColour(-1), QStringLiteral("0x001C1C1C"));
}

TEST(DressLook, PilotOfAShipWearsItsColourAndWing) {
    const DressUniformLook look = DressUniformLookFor(Pilot(1, "HC Challenge", "Wing IV", "Omega", false));
    // For this ship the trim and the pilot21 colour are the same value.
    EXPECT_EQ(look.trimDiffuse, QStringLiteral("0x00663838"));
    EXPECT_EQ(look.pilot21, QStringLiteral("0x00663838"));
    // Object 8 is the wing's insignia: the wing number plus 4, so Wing IV gives 8.
    EXPECT_EQ(look.collarObjects, (std::vector<int>{1, 4, 8}));
    EXPECT_TRUE(look.cuffStripes);
    EXPECT_EQ(look.cuffPicture, QStringLiteral("data/cuff stripes/posFL2.gif"));
    EXPECT_FALSE(look.collarPictureOn);
    EXPECT_TRUE(look.squadronPatch);
    // No wing, or a wing outside the roman names, wears the first wing's insignia.
    EXPECT_EQ(WingCollarObject(Pilot(0, nullptr, nullptr, nullptr, false)), 5);
    // Wing XXVI gives 26 + 4 = 30. The lower-case "wing iv" is not matched and falls back to the
    // first wing's 5.
    EXPECT_EQ(WingCollarObject(Pilot(0, nullptr, "Wing XXVI", nullptr, false)), 30);
    EXPECT_EQ(WingCollarObject(Pilot(0, nullptr, "wing iv", nullptr, false)), 5);
}

TEST(DressLook, ElitePilotWearsTheSquadronColourWithoutPicture) {
    // Elite: the squadron's colour goes onto collar17, the trim is the light grey, and object 0 is
    // the only collar object.
    const DressUniformLook look = DressUniformLookFor(Pilot(0, "HC Challenge", nullptr, "Praetorian", true));
    EXPECT_EQ(look.trimDiffuse, QStringLiteral("0x00909090"));
    EXPECT_EQ(look.collarObjects, (std::vector<int>{0}));
    EXPECT_EQ(look.collar17, QStringLiteral("0x00400040"));
    EXPECT_FALSE(look.collarPictureOn);
    EXPECT_EQ(EliteColour(Pilot(0, nullptr, nullptr, "Black Sun", true)), QStringLiteral("0x00000070"));
}

TEST(DressLook, CommandPositionsWearTheGoldCollarPicture) {
    DressMember commodore = Pilot(4, "ISD Unknown", nullptr, nullptr, false);
    const DressUniformLook look = DressUniformLookFor(commodore);
    EXPECT_EQ(look.trimDiffuse, QStringLiteral("0x000C73A1"));
    // Command positions wear collar objects 0, 2 and 3 with a picture named by position, and no
    // squadron patch.
    EXPECT_EQ(look.collarObjects, (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(look.collarPictureOn);
    EXPECT_EQ(look.collarPicture, QStringLiteral("data/collars/COM.gif"));
    EXPECT_EQ(look.commodore20, QStringLiteral("0x002F382F"));
    EXPECT_FALSE(look.squadronPatch);
    EXPECT_EQ(PadMesh(4), QStringLiteral("data/pad"));
    // Several positions share one collar picture: 9 and 10 both give CS, and 6 and 19 both give
    // CA_IA_SGCOM.
    const std::pair<int, const char*> collars[] = {{5, "BGCOM"}, {9, "CS"},          {10, "CS"},
                                                   {11, "FC"},   {6, "CA_IA_SGCOM"}, {19, "CA_IA_SGCOM"}};
    for (const auto& [position, name] : collars)
        EXPECT_EQ(CommandCollarPicture(position), QStringLiteral("data/collars/%1.gif").arg(name))
            << position;
}

TEST(DressLook, LineAndFlagRanksWearThePlainUniform) {
    // Position 22 ignores the ship, wing and squadron it is given: no collar objects, no cuff
    // stripes, no patch.
    const DressUniformLook look = DressUniformLookFor(Pilot(22, "HC Challenge", "Wing I", "Omega", false));
    EXPECT_EQ(look.trimDiffuse, QStringLiteral("0x00101010"));
    EXPECT_TRUE(look.collarObjects.empty());
    EXPECT_FALSE(look.cuffStripes);
    EXPECT_FALSE(look.squadronPatch);
    EXPECT_EQ(PadMesh(22), QStringLiteral("data/pad"));
}

TEST(DressLook, PadsSabersAndDaggers) {
    // Bands from the table: up to 5 (and −1) a plain pad, 6 to 8 one braid, 9 to 19 braids, 20 no
    // pad at all, 21 a plain pad again.
    const std::pair<int, const char*> pads[] = {{-1, "data/pad"},
                                                {5, "data/pad"},
                                                {6, "data/pad_braid"},
                                                {8, "data/pad_braid"},
                                                {9, "data/pad_braids"},
                                                {19, "data/pad_braids"},
                                                {20, ""},
                                                {21, "data/pad"}};
    for (const auto& [position, mesh] : pads)
        EXPECT_EQ(PadMesh(position), QLatin1String(mesh)) << position;
    // The first argument picks the saber (0 gives saber1, 1 gives saber2) and the flag picks its
    // side.
    EXPECT_EQ(SaberMesh(1, true), QStringLiteral("data/saber2left"));
    EXPECT_EQ(SaberMesh(0, false), QStringLiteral("data/saber1right"));
    // The dagger mesh is on the side opposite the flag: true gives the right dagger.
    EXPECT_EQ(DaggerMesh(true), QStringLiteral("data/dagger_right"));
    EXPECT_EQ(DaggerMesh(false), QStringLiteral("data/dagger_left"));
    EXPECT_EQ(CuffStripePicture(11), QStringLiteral("data/cuff stripes/posFC2.gif"));
    // An unset position −1 still gets a cuff picture, FM2.
    EXPECT_EQ(CuffStripePicture(-1), QStringLiteral("data/cuff stripes/posFM2.gif"));
}

TEST(DressLook, TrimColourWords) {
    // Elite overrides the ship, giving white for the same ship that otherwise gives purple.
    EXPECT_EQ(TrimColourWord(Pilot(2, "HC Subjugator", nullptr, "Omega", true)), QStringLiteral("white"));
    EXPECT_EQ(TrimColourWord(Pilot(2, "HC Subjugator", nullptr, "Omega", false)), QStringLiteral("purple"));
    EXPECT_EQ(TrimColourWord(Pilot(0, "DSC Sovereign", nullptr, nullptr, false)), QStringLiteral("red"));
    EXPECT_EQ(TrimColourWord(Pilot(3, "RC80B Redemption", nullptr, nullptr, false)), QStringLiteral("green"));
    // The ship name is matched with its case, so "hc challenge" falls to black.
    EXPECT_EQ(TrimColourWord(Pilot(3, "hc challenge", nullptr, nullptr, false)), QStringLiteral("black"));
    EXPECT_EQ(TrimColourWord(Pilot(4, "HC Subjugator", nullptr, nullptr, false)), QStringLiteral("gold"));
    // Positions 4 and 21 ignore the ship: 4 gives gold and 21 black.
    EXPECT_EQ(TrimColourWord(Pilot(21, "HC Subjugator", nullptr, nullptr, false)), QStringLiteral("black"));
}
