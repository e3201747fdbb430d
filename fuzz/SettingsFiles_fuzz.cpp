// The INI files the program reads: settings, member profiles, designer profiles' colour texts and
// the fleet structure file. Every read must give what a save writes back and reads again.

#include "FuzzCheck.h"

#include "config/Settings.h"
#include "platform/ColorText.h"
#include "platform/IniFile.h"
#include "shell/FleetStructure.h"
#include "shell/MemberProfile.h"

#include <QGuiApplication>

namespace {

bool SameProfile(const MemberProfile& a, const MemberProfile& b) {
    return a.position == b.position && a.rank == b.rank && a.name == b.name && a.callsign == b.callsign &&
           a.elite == b.elite && a.shipChosen == b.shipChosen && a.wingChosen == b.wingChosen &&
           a.squadChosen == b.squadChosen && a.decorations == b.decorations && a.fchg == b.fchg;
}

IniFile Reparsed(const IniFile& ini) {
    IniFile again;
    again.parse(ini.toText());
    return again;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // System colour names resolve through the desktop's palette.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IniFile ini;
    ini.parse(QString::fromUtf8(InputBytes(data, size)));

    // The document as written reads back the same, and writing it again changes nothing.
    const QString text = ini.toText();
    const IniFile again = Reparsed(ini);
    FUZZ_CHECK(again.toText() == text);
    FUZZ_CHECK(again.sections() == ini.sections());

    for (const QString& section : ini.sections()) {
        const QStringList keys = ini.keys(section);
        for (const QString& key : keys) {
            const QString value = ini.readString(section, key, QString());
            FUZZ_CHECK(again.readString(section, key, QStringLiteral("\x01missing")) == value);
            ini.readInteger(section, key, 0);
            // Colour texts of designer profiles: a colour read is written as a text that reads the
            // same colour.
            bool ok = false;
            const QColor colour = TextToColor(value, &ok);
            if (ok) {
                bool reread = false;
                FUZZ_CHECK(TextToColor(ColorToText(colour), &reread).rgb() == colour.rgb() && reread);
            }
        }
        // The fleet file: a count never lists more names than the section has entries.
        const FleetSection fleet = ReadFleetSection(ini, section);
        FUZZ_CHECK(fleet.names.size() <= keys.size());
        FUZZ_CHECK(fleet.countCut == (fleet.declaredCount > keys.size()));
    }

    // A member profile saved and opened again holds what was read.
    CheckMemberProfile(ini, QStringLiteral("2b3"));
    const MemberProfile profile = ReadMemberProfile(ini);
    IniFile written;
    WriteMemberProfile(written, profile, QStringLiteral("2b3"));
    FUZZ_CHECK(SameProfile(ReadMemberProfile(Reparsed(written)), profile));
    FUZZ_CHECK(CheckMemberProfile(Reparsed(written), QStringLiteral("2b3")) == MemberProfileCheck::Member);
    // Free text survives the profile's escaping whatever it holds.
    for (const QString& free : {profile.name, profile.callsign, text})
        FUZZ_CHECK(DecodeProfileText(EncodeProfileText(free)) == free);

    // The settings file likewise.
    const ConfigSettings settings = ReadConfigSettings(ini);
    IniFile settingsFile;
    WriteConfigSettings(settingsFile, settings);
    FUZZ_CHECK(ReadConfigSettings(Reparsed(settingsFile)) == settings);
    return 0;
}
