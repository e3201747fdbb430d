/*
 * Tests the member profile file. Writing a MemberProfile into an IniFile produces a System header
 * and three sections with a fixed key order and CRLF line ends. CheckMemberProfile sorts a parsed
 * header into Member, OtherVersion or NotAProfile by comparing it with the program version.
 * ReadMemberProfile fills defaults for keys that are missing or not numbers. Round trips go
 * through IniFile text or a saved file, and writing into an existing IniFile keeps keys it does
 * not know.
 */
#include "platform/IniFile.h"
#include "shell/MemberProfile.h"
#include "shell/MemberVocabulary.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MemberProfileFile, WritesEveryKeyInOrderAndReadsItBack) {
    MemberProfile p;
    p.position = 2;
    p.rank = 7;
    p.name = "Anna Vell";
    p.callsign = "Vixen";
    p.shipChosen = p.wingChosen = p.squadChosen = true;
    p.ship = 1;
    p.wing = 2;
    p.squad = 3;
    // Values cycle 1 to 5 by index. So the first two decorations get 1 and 2, and with 33
    // decorations indices 31 and 32 give 31%5+1=2 and 32%5+1=3, the cob=2 and ov=3 expected at the
    // end.
    for (size_t i = 0; i < p.decorations.size(); ++i)
        p.decorations[i] = int(i % 5) + 1;
    p.fchg = 15;
    IniFile ini;
    WriteMemberProfile(ini, p, "2b3");
    const QString text = ini.toText();
    // The prefix pins the exact section and key order; elite=0 appears because it was never set.
    EXPECT_TRUE(
        text.startsWith("[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n[Name, Position and Rank]\r\n"
                        "position=2\r\nrank=7\r\nname=Anna Vell\r\ncallsign=Vixen\r\n[Wing and Squadron]\r\n"
                        "elite=0\r\nshipchosen=1\r\nwingchosen=1\r\nsquadchosen=1\r\nship=1\r\nwing=2\r\n"
                        "squad=3\r\n[Medals, Ribbons and FCHG]\r\nmoh=1\r\nic=2\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("cob=2\r\nov=3\r\nfchg=15\r\n")) << text.toStdString();
    QStringList keys = IniFile(ini).keys("Medals, Ribbons and FCHG");
    // One key per decoration plus fchg.
    EXPECT_EQ(keys.size(), int(vocabulary::Decorations().size()) + 1);

    IniFile reread;
    reread.parse(text);
    EXPECT_EQ(CheckMemberProfile(reread, "2b3"), MemberProfileCheck::Member);
    const MemberProfile back = ReadMemberProfile(reread);
    EXPECT_EQ(back.position, 2);
    EXPECT_EQ(back.name, "Anna Vell");
    EXPECT_EQ(back.squad, 3);
    EXPECT_EQ(back.decorations, p.decorations);
    EXPECT_EQ(back.fchg, 15);
}

TEST(MemberProfileFile, ChecksHeaderAndReadsDefaults) {
    struct Case {
        const char* text;
        MemberProfileCheck check;
    };
    const Case cases[] = {
        {"[System]\nname=KAV2\nversion=2b3\ntype=main\n", MemberProfileCheck::Member},
        {"[system]\nNAME=KAV2\nversion=2b2\nTYPE=main\n", MemberProfileCheck::OtherVersion},
        {"[System]\nname=KAV2\nversion=2b3\ntype=helmet\n", MemberProfileCheck::NotAProfile},
        {"[System]\nname=kav2\nversion=2b3\ntype=main\n", MemberProfileCheck::NotAProfile},
        {"", MemberProfileCheck::NotAProfile},
    };
    for (const Case& c : cases) {
        IniFile ini;
        ini.parse(c.text);
        EXPECT_EQ(CheckMemberProfile(ini, "2b3"), c.check) << c.text;
    }
    IniFile sparse;
    // rank=x is not a number and reads as 0; gs=150 is read as written, without clamping.
    sparse.parse("[Name, Position and Rank]\nrank=x\n[Medals, Ribbons and FCHG]\ngs=150\nmoi=3\n");
    const MemberProfile p = ReadMemberProfile(sparse);
    EXPECT_EQ(p.position, 0);
    EXPECT_EQ(p.rank, 0);
    EXPECT_EQ(p.name, "Unknown");
    EXPECT_EQ(p.callsign, "DV VK");
    EXPECT_EQ(p.decoration("GS"), 150); // the spin edit holds it within its limits
    EXPECT_EQ(p.decoration("MoI"), 3);
}

TEST(MemberProfileFile, FreeTextCannotBreakTheFile) {
    MemberProfile p;
    // Unencoded, this name would end its line and start a second [System] section with
    // type=helmet, so the file would no longer check as a profile.
    p.name = "Anna\r\n[System]\r\ntype=helmet";
    // Leading and trailing spaces, backslash-escape look-alikes, comment characters, "=" and a DEL
    // character must all survive the round trip.
    p.callsign = " \\x41 #; = \x7f ";
    QTemporaryDir dir;
    IniFile out(dir.filePath("m.kav"));
    WriteMemberProfile(out, p, "2b3");
    out.save();
    const IniFile in(dir.filePath("m.kav"));
    // System plus the three profile sections: the injected header did not become a section.
    EXPECT_EQ(in.sections().size(), 4);
    EXPECT_EQ(CheckMemberProfile(in, "2b3"), MemberProfileCheck::Member);
    const MemberProfile back = ReadMemberProfile(in);
    EXPECT_EQ(back.name, p.name);
    EXPECT_EQ(back.callsign, p.callsign);
    // Text from older files, where a backslash was only a backslash, reads unchanged.
    EXPECT_EQ(DecodeProfileText("C:\\Users\\x\\q"), "C:\\Users\\x\\q");
}

TEST(MemberProfileFile, SavingOverAProfileKeepsKeysItDoesNotKnow) {
    IniFile ini;
    ini.parse("[System]\nname=KAV2\nnote=mine\n[Extra]\nkeep=1\n");
    // Writing sets the profile keys, such as type=main, over an existing parse and leaves note and
    // the Extra section in place.
    WriteMemberProfile(ini, MemberProfile{}, "2b3");
    EXPECT_EQ(ini.readString("System", "note", ""), "mine");
    EXPECT_EQ(ini.readString("Extra", "keep", ""), "1");
    EXPECT_EQ(ini.readString("System", "type", ""), "main");
}
