// Writes the fuzz targets' seed corpora: the generated settings and mesh files of a built program
// folder, and files made by the program's own writers. Nothing of it is kept in the repository.
//
//     fuzz_seeds <program folder> <seed folder>

#include "designer/MeshScrambler.h"
#include "platform/IniFile.h"
#include "shell/DatabaseImport.h"
#include "shell/MemberProfile.h"
#include "shell/MemberVocabulary.h"
#include "shell/RememberedPins.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Creates the parent folders first, so that a seed in a nested folder can be written; the result
// is true only when the file opened and every byte went out.
bool Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A missing or unreadable file gives an empty array, which the write lambda in main counts as a
// seed it could not make.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The profile goes through WriteMemberProfile and IniFile, as the program writes one, with text
// that tests quoting: a leading space, quotes, '#', a trailing backslash, an umlaut and a
// character outside the Basic Multilingual Plane.
QByteArray MemberProfileText() {
    MemberProfile profile;
    profile.position = 1;
    profile.rank = 4;
    profile.name = QStringLiteral(" Jürgen \"Anvil\" #7\\");
    profile.callsign = QStringLiteral("ANVIL\U0001F680");
    profile.shipChosen = profile.wingChosen = profile.squadChosen = true;
    profile.ship = 1;
    profile.wing = 0;
    profile.squad = 2;
    // Decorations cycle 0, 1, 2, 0, … by index.
    for (size_t i = 0; i < profile.decorations.size(); ++i)
        profile.decorations[i] = static_cast<int>(i % 3);
    profile.fchg = 12;
    IniFile ini;
    WriteMemberProfile(ini, profile, QStringLiteral("2b3"));
    return ini.toText().toUtf8();
}

// A designer profile's keys as the duty designer writes them: colours, camera, light and options.
QByteArray DesignerProfileText() {
    // Lines end in CRLF, and the four colour keys use four notations: a colour name, $-hex, 0x-hex
    // and plain decimal.
    return "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=duty\r\n"
           "[Colours]\r\nspotlight=clWhite\r\nenvlight=$00C0C0C0\r\nbackground=0x00000020\r\n"
           "uniform=12632256\r\n[Camera]\r\npositionx=0\r\npositiony=-1331\r\npositionz=120\r\n"
           "[Light source]\r\npositionx=-300\r\n[POV-Ray]\r\ncloth=1\r\nanti-aliasing=1\r\nshadowless=0\r\n";
}

// Written by RememberedPins' own toText: the default entry and two more, one with '#' and one with
// an umlaut.
QByteArray PinsText() {
    RememberedPins pins;
    pins.add(RememberedPins::DefaultEntry().name, RememberedPins::DefaultEntry().pin);
    pins.add(QStringLiteral("Zed #7"), 4711);
    pins.add(QStringLiteral("Jürgen"), 99999);
    return pins.toText().toUtf8();
}

// A base member plus one element set to "1" for each imported decoration. An override replaces the
// value of every element with its name; an override whose name matches no element adds nothing.
// For example, {"position", "12"} turns <position>2</position> into <position>12</position>.
QByteArray RecordText(const QList<std::pair<const char*, const char*>>& overrides) {
    QList<std::pair<QString, QString>> elements = {
        {"name", "Anna Vell"},    {"callsign", "Vixen"},     {"position", "2"}, {"shipname", "HC Challenge"},
        {"wingname", "Wing I"},   {"squadronname", "Omega"}, {"rank", "5"},     {"fchg", "10"},
        {"fchgname", "Centurion"}};
    for (const QString& element : ImportedDecorationElements())
        elements.append({element, QStringLiteral("1")});
    for (const auto& [name, value] : overrides)
        for (auto& element : elements)
            if (element.first == QLatin1String(name))
                element.second = QString::fromUtf8(value);
    // Values are HTML-escaped but element names are written as they are.
    QByteArray xml = "<?xml version=\"1.0\"?>\n<kav>\n <member>\n";
    for (const auto& [name, value] : elements)
        xml += "  <" + name.toUtf8() + ">" + value.toHtmlEscaped().toUtf8() + "</" + name.toUtf8() + ">\n";
    return xml + " </member>\n</kav>\n";
}

// A small mesh made through the 3DS library: two triangles with two materials, a texture picture,
// texture coordinates and a smoothing group.
QByteArray SmallMesh(const QString& scratch) {
    // Two materials chained red → clear. The four points are the corners of the unit square, so i
    // = 3 gives (1, 1), and the texture coordinates equal the positions.
    Lib3dsFile* file = lib3ds_file_new();
    Lib3dsMaterial* red = lib3ds_material_new();
    std::strcpy(red->name, "red");
    red->diffuse[0] = 1;
    std::strcpy(red->texture1_map.name, "patch.png");
    Lib3dsMaterial* clear = lib3ds_material_new();
    std::strcpy(clear->name, "clear");
    clear->transparency = 0.5f;
    clear->two_sided = LIB3DS_TRUE;
    red->next = clear;
    file->materials = red;
    Lib3dsMesh* mesh = lib3ds_mesh_new("plate");
    lib3ds_mesh_new_point_list(mesh, 4);
    lib3ds_mesh_new_texel_list(mesh, 4);
    for (int i = 0; i < 4; ++i) {
        mesh->pointL[i].pos[0] = static_cast<float>(i % 2);
        mesh->pointL[i].pos[1] = static_cast<float>(i / 2);
        mesh->texelL[i][0] = static_cast<float>(i % 2);
        mesh->texelL[i][1] = static_cast<float>(i / 2);
    }
    lib3ds_mesh_new_face_list(mesh, 2);
    // Corners 0-1-3 and 0-3-2 split the square along its diagonal into the two triangles.
    const Lib3dsWord corners[2][3] = {{0, 1, 3}, {0, 3, 2}};
    for (int f = 0; f < 2; ++f) {
        std::memcpy(mesh->faceL[f].points, corners[f], sizeof corners[f]);
        std::strcpy(mesh->faceL[f].material, f ? "clear" : "red");
        mesh->faceL[f].smoothing = 1;
    }
    file->meshes = mesh;
    const QString path = scratch + QStringLiteral("/small.3ds");
    // The bytes are read back from the saved file, which is then removed from the seed folder. If
    // the save fails, the result is empty and the caller reports it.
    const bool saved = lib3ds_file_save(file, QFile::encodeName(path).constData());
    lib3ds_file_free(file);
    const QByteArray bytes = saved ? Read(path) : QByteArray();
    QFile::remove(path);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds <program folder> <seed folder>\n");
        return 1;
    }
    // Absolute, so that the file names in the profiles name the pictures from wherever a profile
    // is read (a relative logo path is taken from the profile's own folder).
    const QString program = QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath() + QStringLiteral("/");
    // Only the program folder is made absolute; the seed folder is used as given.
    const QString seeds = QFile::decodeName(argv[2]) + QStringLiteral("/");
    bool ok = true;
    // An empty seed or a failed write is reported and sets ok to false, but the remaining seeds
    // are still written; main then returns 1.
    auto write = [&](const QString& relative, const QByteArray& bytes) {
        if (bytes.isEmpty() || !Write(seeds + relative, bytes)) {
            std::fprintf(stderr, "fuzz_seeds: cannot make %s\n", qPrintable(relative));
            ok = false;
        }
    };

    // The generated settings files are copied unchanged from the program's settings folder.
    for (const char* name : {"fleet.ini", "KAV2.ini"})
        write(QStringLiteral("settings_files/") + QLatin1String(name),
              Read(program + QStringLiteral("settings/") + QLatin1String(name)));
    write(QStringLiteral("settings_files/member.kav"), MemberProfileText());
    write(QStringLiteral("settings_files/duty.kdu"), DesignerProfileText());

    write(QStringLiteral("remembered_pins/pins.dat"), PinsText());
    // The same pins converted to Latin-1, so the umlaut becomes a single byte.
    write(QStringLiteral("remembered_pins/latin1.dat"), QString::fromUtf8(PinsText()).toLatin1());

    // Record variants: the plain member, then NONE ship and wing with an empty callsign, then
    // positions 12 and 11, and an empty fchg.
    write(QStringLiteral("database_record/flight-member.xml"), RecordText({}));
    write(QStringLiteral("database_record/elite.xml"),
          RecordText({{"shipname", "NONE"}, {"wingname", "NONE"}, {"callsign", ""}}));
    write(QStringLiteral("database_record/reserve.xml"),
          RecordText({{"position", "12"}, {"rank", "12"}, {"ov", "25"}, {"MoI", "100"}}));
    write(QStringLiteral("database_record/staff.xml"), RecordText({{"position", "11"}, {"fchg", ""}}));

    // The smallest generated meshes: the larger ones only slow every run down.
    QFileInfoList meshes = QDir(program + QStringLiteral("data"))
                               .entryInfoList({QStringLiteral("*.3dt")}, QDir::Files, QDir::Size);
    // QDir::Size lists the largest first, so after reversing, mid(0, 2) takes at most the two
    // smallest.
    std::reverse(meshes.begin(), meshes.end());
    for (const QFileInfo& mesh : meshes.mid(0, 2))
        write(QStringLiteral("scrambled_mesh/") + mesh.fileName(), Read(mesh.filePath()));
    // Finding no meshes is an error even though the small mesh below is still made.
    if (meshes.isEmpty()) {
        std::fprintf(stderr, "fuzz_seeds: no meshes in %sdata\n", qPrintable(program));
        ok = false;
    }
    // The small mesh is passed through ScrambleMesh, presumably to give a seed in the same form as
    // the generated .3dt files.
    write(QStringLiteral("scrambled_mesh/small.3dt"), ScrambleMesh(SmallMesh(seeds)));

    // Names as the fleet file gives them (the first byte chooses UTF-8), and a picture's path.
    const IniFile fleet(program + QStringLiteral("settings/fleet.ini"));
    // Because the cap is checked before ++names, at most 40 name seeds are written, numbered
    // name-1 to name-40; every "count" key is skipped.
    int names = 0;
    for (const QString& section : fleet.sections())
        for (const QString& key : fleet.keys(section))
            if (key != QLatin1String("count") && names < 40)
                write(QStringLiteral("scene_string/name-%1").arg(++names),
                      QByteArray(1, '\0') + fleet.readString(section, key, QString()).toUtf8());
    // Like the names, the picture path gets a leading zero byte.
    write(QStringLiteral("scene_string/path"),
          QByteArray(1, '\0') + (program + QStringLiteral("data/squads/Omega.png")).toUtf8());
    if (names == 0) {
        std::fprintf(stderr, "fuzz_seeds: no names in %ssettings/fleet.ini\n", qPrintable(program));
        ok = false;
    }

    // Member profile names as clubs write them, and as they are made to break a command line.
    int memberNames = 0;
    // Ordinary names, then names carrying a newline, shell substitution and glob characters.
    for (const char* name :
         {"kell", "Kell O'Hara & co", "M\xc3\xbcller", "x\ntouch PWNED #", "$(id) `id`; *"})
        write(QStringLiteral("shell_command/name-%1").arg(++memberNames), QByteArray(name));

    // The generated squadron patches and logos, the smallest first (the first byte chooses PNG).
    QFileInfoList pictures;
    for (const char* folder : {"data/squads", "data/helmet", "data"})
        pictures += QDir(program + QLatin1String(folder))
                        .entryInfoList({QStringLiteral("*.png"), QStringLiteral("*.bmp")}, QDir::Files);
    // Sorted by size ascending, so mid(0, 8) takes at most the eight smallest pictures.
    std::sort(pictures.begin(), pictures.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.size() < b.size(); });
    for (const QFileInfo& picture : pictures.mid(0, 8)) {
        // The first byte is 1 for a .png suffix and 0 otherwise, matching LogoMask_fuzz, which
        // tests data[0] & 1.
        const bool png = picture.suffix() == QLatin1String("png");
        write(QStringLiteral("logo_mask/") + picture.fileName(),
              QByteArray(1, png ? '\1' : '\0') + Read(picture.filePath()));
    }
    if (pictures.isEmpty()) {
        std::fprintf(stderr, "fuzz_seeds: no pictures in %sdata\n", qPrintable(program));
        ok = false;
    }

    // Designer profiles (the first byte chooses the helmet): every logo mode with the generated
    // logos and a missing one, fonts, colours in each notation, a saber and the POV-Ray options.
    const QByteArray header = "[System]\r\nname=KAV2\r\nversion=2b3\r\n";
    const QByteArray common =
        "[Camera]\r\npositionx=120\r\npositiony=-900\r\nlookatz=40\r\n"
        "[Light source]\r\npositionz=800\r\n[POV-Ray]\r\nresolution=320\r\nquality=4\r\n"
        "anti-aliasing=0\r\nshadowless=1\r\nmosaicpreview=1\r\n";
    // "missing.png" stays at index 0 and up to three real pictures follow; the indices below wrap
    // by the list's size.
    QStringList logos{QStringLiteral("missing.png")};
    for (const QFileInfo& picture : pictures.mid(0, 3))
        logos << picture.filePath();
    // Modes -1 to 3 give files helmet-mode0 to helmet-mode4. With four logos, mode -1 takes file1
    // from logos[0] and file2 from logos[1], with mode2 = 4. Mode 3 takes logos[0] and logos[1]
    // again, with mode2 = 0. The leading byte 1 selects the helmet in DesignerProfiles_fuzz.
    for (int mode = -1; mode <= 3; ++mode)
        write(QStringLiteral("designer_profiles/helmet-mode%1").arg(mode + 1),
              "\1" + header +
                  "type=helmet\r\n[Colours]\r\nmain=$00202020\r\ndecoration=clYellow\r\n"
                  "background=0x00FF8000\r\nlight=16777215\r\n[Surface properties]\r\nambient=20\r\n"
                  "specular=80\r\nroughness=5\r\nreflection=30\r\n[Nametag]\r\ntext=ANVIL\r\n"
                  "font=DejaVu Sans\r\n[Decorations]\r\nmode1=" +
                  QByteArray::number(mode) + "\r\nfile1=" + logos[(mode + 1) % logos.size()].toUtf8() +
                  "\r\nmode2=" + QByteArray::number(3 - mode) +
                  "\r\nfile2=" + logos[(mode + 2) % logos.size()].toUtf8() + "\r\n" + common);
    // A leading zero byte selects the dress designer. The extra cloth key comes after common and
    // so falls in its POV-Ray section.
    write(QStringLiteral("designer_profiles/dress"),
          QByteArray(1, '\0') + header +
              "type=dress\r\n[Colours]\r\nspotlight=clWhite\r\nenvlight=$00C0C0C0\r\n"
              "background=0x00000020\r\n[Saber+Dagger]\r\nsaber=1\r\nstyle=2\r\n" +
              common + "cloth=3\r\n");
    // Returns 0 only when every seed was made and meshes, names and pictures were all found.
    return ok ? 0 : 1;
}
