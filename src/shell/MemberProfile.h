#pragma once

// Member profile files (".kav"): the whole member record as an INI text file with the header
// section "System" (name "KAV2", the program version, type "main"). The main window's New, Open
// and Save apply these values through its controls; this unit only reads and writes files.

#include <QString>
#include <vector>

class IniFile;

// The values a member profile holds, as read from or written to the file. Ship, wing and squadron
// are positions in the lists built from the fleet file, not names.
struct MemberProfile {
    MemberProfile();

    int position = 0;
    int rank = 0;
    QString name = QStringLiteral("Unknown");
    QString callsign = QStringLiteral("DV VK");
    bool elite = false;
    bool shipChosen = false;
    bool wingChosen = false;
    bool squadChosen = false;
    int ship = 0;
    int wing = 0;
    int squad = 0;
    // One value per entry of vocabulary::Decorations(), in that order: flags 0/1, counts, grades,
    // the echelon (0 when not held). Values are kept as the file holds them; the controls they are
    // applied to hold them within their limits.
    std::vector<int> decorations;
    int fchg = 0;

    // By record field name ("GS", "MoT_BH", "OV"); 0 for an unknown field.
    int decoration(const QString& field) const;
    void setDecoration(const QString& field, int value);
};

inline constexpr const char* MemberProfileExtension = "kav";

enum class MemberProfileCheck {
    Member,       // name "KAV2", type "main" and this program's version
    OtherVersion, // name and type fit, the version differs
    NotAProfile,  // another file, or a designer profile
};

// Tells whether the file is a member profile of this program version.
MemberProfileCheck CheckMemberProfile(const IniFile& ini, const QString& programVersion);
// Reads every value with its default; a missing key or a key that is not a number reads as its default.
MemberProfile ReadMemberProfile(const IniFile& ini);
// Writes the header and every value, in the file's fixed key order. Keys the file already holds
// keep their place; keys this program does not know stay untouched.
void WriteMemberProfile(IniFile& ini, const MemberProfile& profile, const QString& programVersion);

// Free text (a member's name or callsign, as the database gives it) in a form that survives an INI
// value and a line of a text file: backslash, control characters and line breaks, and white space at
// either end, are written as "\\", "\xHH" or "\uHHHH". Reading turns these back; a backslash followed
// by anything else stays as it is, so text written by older versions reads unchanged.
QString EncodeProfileText(const QString& text);
QString DecodeProfileText(const QString& encoded);
