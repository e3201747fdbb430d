/*
 * Converts a member record between the MemberProfile struct and an IniFile's "System", "Name,
 * Position and Rank", "Wing and Squadron" and "Medals, Ribbons and FCHG" sections. Decoration
 * counts sit in a vector in the order of vocabulary::Decorations(), reached by field name through
 * a case-insensitive lookup. CheckMemberProfile classifies a file before ReadMemberProfile reads
 * it. Name and callsign pass through EncodeProfileText on write and DecodeProfileText on read, so
 * characters a one-line value cannot hold as they are become backslash escapes.
 */
#include "shell/MemberProfile.h"

#include "platform/IniFile.h"
#include "shell/MemberVocabulary.h"

namespace {

const QString kSystem = QStringLiteral("System");
const QString kNamePositionRank = QStringLiteral("Name, Position and Rank");
const QString kWingSquadron = QStringLiteral("Wing and Squadron");
const QString kMedals = QStringLiteral("Medals, Ribbons and FCHG");
const QString kProfileName = QStringLiteral("KAV2");
const QString kProfileType = QStringLiteral("main");

// The index found is also the slot in MemberProfile::decorations, since both follow the table's
// order; no match gives -1.
int decorationSlot(const QString& field) {
    const auto table = vocabulary::Decorations();
    for (size_t i = 0; i < table.size(); ++i)
        if (field.compare(QLatin1String(table[i].field), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// Backslash, control characters, DEL, the 0x80 to 0x9f range and the line and paragraph separators
// are always escaped; whitespace only at the first or last character, so spaces inside a value
// stay as typed.
bool needsEscape(QChar c, bool atEdge) {
    const char16_t u = c.unicode();
    return u == u'\\' || u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029 ||
           (atEdge && c.isSpace());
}

int hexValue(const QString& text, int from, int digits) {
    if (from + digits > text.size())
        return -1;
    int value = 0;
    for (int i = from; i < from + digits; ++i) {
        const char16_t u = text[i].unicode();
        const int digit = (u >= u'0' && u <= u'9')   ? u - u'0'
                          : (u >= u'a' && u <= u'f') ? u - u'a' + 10
                          : (u >= u'A' && u <= u'F') ? u - u'A' + 10
                                                     : -1;
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

// One zeroed slot per table entry, so the index loops in ReadMemberProfile and WriteMemberProfile
// stay in range.
MemberProfile::MemberProfile() : decorations(vocabulary::Decorations().size(), 0) {}

// A field the table does not know reads as 0.
int MemberProfile::decoration(const QString& field) const {
    const int slot = decorationSlot(field);
    return slot < 0 ? 0 : decorations[slot];
}

// A field the table does not know is ignored.
void MemberProfile::setDecoration(const QString& field, int value) {
    const int slot = decorationSlot(field);
    if (slot >= 0)
        decorations[slot] = value;
}

MemberProfileCheck CheckMemberProfile(const IniFile& ini, const QString& programVersion) {
    // A missing key reads as empty and fails the match, so a file without both name and type is
    // NotAProfile whatever its version.
    if (ini.readString(kSystem, QStringLiteral("name"), QString()) != kProfileName ||
        ini.readString(kSystem, QStringLiteral("type"), QString()) != kProfileType)
        return MemberProfileCheck::NotAProfile;
    if (ini.readString(kSystem, QStringLiteral("version"), QString()) != programVersion)
        return MemberProfileCheck::OtherVersion;
    return MemberProfileCheck::Member;
}

// Missing keys give 0, "Unknown" and "DV VK", the values New sets, so an incomplete file opens as
// a new profile would.
MemberProfile ReadMemberProfile(const IniFile& ini) {
    MemberProfile p;
    p.position = ini.readInteger(kNamePositionRank, QStringLiteral("position"), 0);
    p.rank = ini.readInteger(kNamePositionRank, QStringLiteral("rank"), 0);
    p.name = DecodeProfileText(
        ini.readString(kNamePositionRank, QStringLiteral("name"), QStringLiteral("Unknown")));
    p.callsign = DecodeProfileText(
        ini.readString(kNamePositionRank, QStringLiteral("callsign"), QStringLiteral("DV VK")));
    p.elite = ini.readBool(kWingSquadron, QStringLiteral("elite"), false);
    p.shipChosen = ini.readBool(kWingSquadron, QStringLiteral("shipchosen"), false);
    p.wingChosen = ini.readBool(kWingSquadron, QStringLiteral("wingchosen"), false);
    p.squadChosen = ini.readBool(kWingSquadron, QStringLiteral("squadchosen"), false);
    p.ship = ini.readInteger(kWingSquadron, QStringLiteral("ship"), 0);
    p.wing = ini.readInteger(kWingSquadron, QStringLiteral("wing"), 0);
    p.squad = ini.readInteger(kWingSquadron, QStringLiteral("squad"), 0);
    const auto table = vocabulary::Decorations();
    for (size_t i = 0; i < table.size(); ++i)
        p.decorations[i] = ini.readInteger(kMedals, QLatin1String(table[i].profileKey), 0);
    p.fchg = ini.readInteger(kMedals, QStringLiteral("fchg"), 0);
    return p;
}

void WriteMemberProfile(IniFile& ini, const MemberProfile& p, const QString& programVersion) {
    ini.writeString(kSystem, QStringLiteral("name"), kProfileName);
    ini.writeString(kSystem, QStringLiteral("version"), programVersion);
    ini.writeString(kSystem, QStringLiteral("type"), kProfileType);
    ini.writeInteger(kNamePositionRank, QStringLiteral("position"), p.position);
    ini.writeInteger(kNamePositionRank, QStringLiteral("rank"), p.rank);
    ini.writeString(kNamePositionRank, QStringLiteral("name"), EncodeProfileText(p.name));
    ini.writeString(kNamePositionRank, QStringLiteral("callsign"), EncodeProfileText(p.callsign));
    ini.writeBool(kWingSquadron, QStringLiteral("elite"), p.elite);
    ini.writeBool(kWingSquadron, QStringLiteral("shipchosen"), p.shipChosen);
    ini.writeBool(kWingSquadron, QStringLiteral("wingchosen"), p.wingChosen);
    ini.writeBool(kWingSquadron, QStringLiteral("squadchosen"), p.squadChosen);
    // A list position is only meaningful while its choice is made.
    ini.writeInteger(kWingSquadron, QStringLiteral("ship"), p.shipChosen ? p.ship : 0);
    ini.writeInteger(kWingSquadron, QStringLiteral("wing"), p.wingChosen ? p.wing : 0);
    ini.writeInteger(kWingSquadron, QStringLiteral("squad"), p.squadChosen ? p.squad : 0);
    const auto table = vocabulary::Decorations();
    for (size_t i = 0; i < table.size(); ++i)
        ini.writeInteger(kMedals, QLatin1String(table[i].profileKey), p.decorations[i]);
    ini.writeInteger(kMedals, QStringLiteral("fchg"), p.fchg);
}

QString EncodeProfileText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!needsEscape(c, i == 0 || i == text.size() - 1)) {
            out += c;
        } else if (c == u'\\') {
            out += QLatin1String("\\\\");
        } else if (c.unicode() <= 0xff) {
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    return out;
}

// A backslash followed by a backslash, or by x or u with enough valid hex digits, is decoded; any
// other backslash, a trailing one included, is copied as it is and the next character is read on
// its own.
QString DecodeProfileText(const QString& encoded) {
    QString out;
    out.reserve(encoded.size());
    for (int i = 0; i < encoded.size(); ++i) {
        const QChar c = encoded[i];
        if (c == u'\\' && i + 1 < encoded.size()) {
            const QChar next = encoded[i + 1];
            if (next == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
            const int digits = next == u'x' ? 2 : next == u'u' ? 4 : 0;
            const int value = digits ? hexValue(encoded, i + 2, digits) : -1;
            if (value >= 0) {
                out += QChar(char16_t(value));
                // Together with the loop's own increment this skips the backslash, the letter and
                // the digits: "\\x41" at 0 leaves i at 3, and the next pass reads index 4.
                i += 1 + digits;
                continue;
            }
        }
        out += c;
    }
    return out;
}
