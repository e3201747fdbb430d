/*
 * Builds every decoration mesh into one name-keyed map, then writes from that map the text of the
 * ray tracer's include files. Each include starts with Header and SharedTextures, then declares
 * textures for its meshes, the mesh2 objects named prefix plus index, and finally placed objects
 * or macros that use the transforms from DecorationModels. Every mesh an include needs is looked
 * up through Get, so its name must be one that BuildDecorationMeshes stores; a missing name
 * throws. The shared and per-material textures are wrapped in #ifndef, so several includes can be
 * read into one scene without declaring those names twice.
 */
#include "datagen/dress/DecorationScene.h"

#include "datagen/dress/DecorationModels.h"
#include "datagen/dress/DecorationRibbons.h"

#include <QStringList>

#include <algorithm>

#include <stdexcept>

namespace decoration {

using namespace geometry;

// These key strings are the names the includes below pass to Get. The sabers are stored as
// "saber1left", "saber1right", "saber2left" and "saber2right", and the hanging medals under their
// HangingMedals keys.
DecorationMeshes BuildDecorationMeshes() {
    DecorationMeshes m;
    m["ribbons"] = BuildRibbonRack();
    m["medal"] = BuildMedalRibbon();
    m["mab"] = BuildMedalDevices();
    for (int medal = 0; medal < 5; ++medal)
        m[HangingMedals[medal].key] = BuildHangingMedal(medal);
    m["one_neck"] = BuildOneNeck();
    m["icgoe_neck"] = BuildIcGoeNeck();
    m["ic"] = BuildNeckOrder(false);
    m["goe"] = BuildNeckOrder(true);
    m["moh"] = BuildBreastStar(false);
    m["oor"] = BuildBreastStar(true);
    for (int style = 1; style <= 2; ++style)
        for (bool left : {true, false})
            m["saber" + std::to_string(style) + (left ? "left" : "right")] = BuildSaber(style, left);
    m["dagger_left"] = BuildDagger(true);
    m["dagger_right"] = BuildDagger(false);
    return m;
}

namespace {

// Uses find instead of operator[], so a missing name throws instead of adding an empty model to
// the map.
const Model& Get(const DecorationMeshes& meshes, const std::string& name) {
    const auto it = meshes.find(name);
    if (it == meshes.end())
        throw std::invalid_argument("no decoration mesh " + name);
    return it->second;
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QString Header(const QString& what) {
    return QStringLiteral("// ") + what +
           QStringLiteral(
               "\n// Made from the same triangles as the designer's meshes and placed where the designer\n"
               "// shows them; the scene counts z up, the wearer facing -y.\n\n");
}

// The metals and finishes that every decoration shares; each file repeats them under guards so
// that any order of inclusion works.
QString SharedTextures() {
    // The three finishes declared here are the ones MaterialTextures chooses from, and
    // PictureTexture uses DecoWeave and DecoClothFinish. This block must therefore come before
    // either of them in the output.
    QString out = QStringLiteral(R"(#ifndef (DecoMetalFinish)
  #declare DecoMetalFinish = finish {
    ambient 0 diffuse 0.5 brilliance 3
    specular 0.85 roughness 0.006 metallic
    reflection { 0.3 0.6 metallic }
  }
#end
#ifndef (DecoEnamelFinish)
  #declare DecoEnamelFinish = finish {
    ambient 0.02 diffuse 0.6 specular 0.75 roughness 0.004
    reflection { 0.05 0.2 }
  }
#end
#ifndef (DecoClothFinish)
  #declare DecoClothFinish = finish {
    ambient 0.03 diffuse 0.8 specular 0.06 roughness 0.06
  }
#end
#ifndef (DecoWeave)
  #declare DecoWeave = normal { gradient z 0.12 triangle_wave scale 0.45 }
#end
)");
    // The four metals, brighter than the preview's colours: the ray tracer's metal takes its
    // shine from the reflected studio.
    const std::pair<const char*, const char*> metals[] = {{"gold", "0.93, 0.72, 0.32"},
                                                          {"silver", "0.86, 0.87, 0.9"},
                                                          {"bronze", "0.72, 0.46, 0.26"},
                                                          {"copper", "0.8, 0.48, 0.33"}};
    // Produces T_gold, T_silver, T_bronze and T_copper. Their names are the metals
    // MaterialTextures skips, and the hanging medals' ribbonMetal values are expected to select
    // among them.
    for (const auto& [name, colour] : metals)
        out +=
            QStringLiteral("#ifndef (T_%1)\n  #declare T_%1 = texture {\n    pigment { srgb <%2> } finish { "
                           "DecoMetalFinish }\n  }\n#end\n")
                .arg(QLatin1String(name), QLatin1String(colour));
    return out + u'\n';
}

QString Colour(const Rgb& c) {
    return QStringLiteral("srgb <%1, %2, %3>").arg(PovNumber(c.r, 3), PovNumber(c.g, 3), PovNumber(c.b, 3));
}

// The texture T_<name> of each of a mesh's own materials (the shared metals are declared above).
QString MaterialTextures(const Model& model) {
    QString out;
    for (const Material& m : model.materials) {
        // These four are always declared by the shared block. A mesh's own material of that name
        // therefore takes the shared colour, and its diffuse value is ignored.
        if (m.name == "gold" || m.name == "silver" || m.name == "bronze" || m.name == "copper")
            continue;
        // The finish is chosen by shininess: 0.8 and above gives enamel, 0.5 up to 0.8 gives
        // metal, and anything lower gives cloth. A shininess of 0.6 gets DecoMetalFinish.
        const QString finish = m.shininess >= 0.8   ? QStringLiteral("DecoEnamelFinish")
                               : m.shininess >= 0.5 ? QStringLiteral("DecoMetalFinish")
                                                    : QStringLiteral("DecoClothFinish");
        const QString name = QStringLiteral("T_") + Q(m.name);
        out += QStringLiteral(
                   "#ifndef (%1)\n  #declare %1 = texture {\n    pigment { %2 } finish { %3 }\n  }\n#end\n")
                   .arg(name, Colour(m.diffuse), finish);
    }
    return out;
}

// A picture laid on a mesh's picture coordinates.
QString PictureTexture(const QString& name, const QString& picture) {
    // Not guarded, so each call declares the name again. The picture is mapped through the mesh's
    // uv coordinates, and its path is relative to the scene.
    return QStringLiteral(
               "#declare %1 = texture {\n  uv_mapping pigment { image_map { gif \"%2\" interpolate 2 } }\n"
               "  normal { DecoWeave }\n  finish { DecoClothFinish }\n}\n")
        .arg(name, picture);
}

// Every object of a mesh as a mesh2 named <prefix><index>; `textured` gives each face its
// material's texture.
QString Meshes(const Model& model, const QString& prefix, bool textured) {
    // With textured set, ToPovMesh2 gets the "T_" prefix, so faces refer to the T_<material> names
    // that MaterialTextures declares. Untextured objects get their texture where they are used, as
    // in the HangingMedal macro or the neck objects.
    QString out;
    for (size_t i = 0; i < model.objects.size(); ++i)
        out += ToPovMesh2(model.objects[i], model.materials, prefix + QString::number(i),
                          textured ? QStringLiteral("T_") : QString()) +
               u'\n';
    return out;
}

// The names Meshes gives a mesh's objects.
QStringList MeshNames(const Model& model, const QString& prefix) {
    // Must produce exactly the names Meshes gives, from the same index loop; if one naming
    // changes, the other must change with it.
    QStringList names;
    for (size_t i = 0; i < model.objects.size(); ++i)
        names << prefix + QString::number(i);
    return names;
}

QString Transform(const Affine& a) {
    return QStringLiteral("transform { ") + PovMatrix(a) + QStringLiteral(" }");
}

// Declares one texture for each of the 55 keys, with underscores in the texture name but the
// original key in the picture's file name: "moi-gc" uses ribbons/moi-gc.gif. The rack bars become
// P_r0 .. P_r26 without a texture, so the scene chooses which ribbon each place shows.
QString RibbonsInclude(const DecorationMeshes& meshes) {
    QString out =
        Header(QStringLiteral("The ribbon rack: places P_r0 .. P_r26 and a texture for every ribbon."));
    out += SharedTextures();
    for (const std::string& key : RibbonKeys())
        out += PictureTexture(Q(RibbonTextureName(key)),
                              QStringLiteral("ribbons/") + Q(key) + QStringLiteral(".gif"));
    out += u'\n';
    const Model& rack = Get(meshes, "ribbons");
    for (size_t i = 0; i < rack.objects.size(); ++i)
        out += ToPovMesh2(rack.objects[i], rack.materials, QStringLiteral("P_r") + QString::number(i),
                          QString()) +
               u'\n';
    return out;
}

QString MedalInclude(const DecorationMeshes& meshes) {
    QString out = Header(
        QStringLiteral("What the hanging medals share: the ribbon with its bar and the award devices."));
    out += SharedTextures();
    // Each award count defaults to 0, so a medal shows no devices unless the scene declares its
    // Mab value before including this file.
    out +=
        QStringLiteral("#ifndef (MabGS) #declare MabGS = 0; #end\n#ifndef (MabSS) #declare MabSS = 0; #end\n"
                       "#ifndef (MabBS) #declare MabBS = 0; #end\n#ifndef (MabPC) #declare MabPC = 0; #end\n"
                       "#ifndef (MabISM) #declare MabISM = 0; #end\n\n");
    // Object 0 is the cloth and object 1 the bar and ring. Both are left untextured because the
    // HangingMedal macro gives them the Cloth and Metal arguments.
    out += Meshes(Get(meshes, "medal"), QStringLiteral("MEDAL_RIBBON_"), false);
    out += Meshes(Get(meshes, "mab"), QStringLiteral("MEDAL_DEVICE_"), false);
    // The bronze loop indexes the four-device array. The branches for 5 and above use only device
    // 0, so no count ever reads past MEDAL_DEVICE_3.
    out += QStringLiteral(R"(#declare MedalDevice = array[4] {
  MEDAL_DEVICE_0, MEDAL_DEVICE_1, MEDAL_DEVICE_2, MEDAL_DEVICE_3
}

// The devices of a medal whose award count less one is Extra: one to four
// bronze stars, one silver star from five, one gold star from ten.
#macro MedalDevices(Extra)
  #if (Extra >= 10)
    object { MedalDevice[0] texture { T_gold } }
  #elseif (Extra >= 5)
    object { MedalDevice[0] texture { T_silver } }
  #else
    #local I = 0;
    #while (I < Extra)
      object { MedalDevice[I] texture { T_bronze } }
      #local I = I + 1;
    #end
  #end
#end

// A hanging medal: its ribbon (cloth, metal bar, devices) and its body, each
// placed by its own transform.
#macro HangingMedal(Cloth, Metal, Extra, RibbonPlace, Body, BodyPlace)
  union {
    union {
      object { MEDAL_RIBBON_0 texture { Cloth } }
      object { MEDAL_RIBBON_1 texture { Metal } }
      MedalDevices(Extra)
      transform { RibbonPlace }
    }
    object { Body transform { BodyPlace } }
  }
#end
)");
    return out;
}

// The calls below use the HangingMedal macro, the MEDAL_ objects and the Mab counts, so
// medal_g.inc must be read before this file.
QString HangingMedalInclude(const DecorationMeshes& meshes, int medal) {
    const HangingMedal& h = HangingMedals[medal];
    const QString key = QLatin1String(h.key), upper = key.toUpper();
    QString out = Header(QStringLiteral("The hanging medal \"%1\" in every place it can take.").arg(key));
    out += SharedTextures();
    const Model& body = Get(meshes, h.key);
    out += MaterialTextures(body);
    out += PictureTexture(QStringLiteral("T_medal_") + key,
                          QStringLiteral("medals/") + key + QStringLiteral(".gif"));
    out += u'\n' + Meshes(body, upper + QStringLiteral("_BODY_"), true);
    // Declares the whole body as a single object named <UPPER>_BODY, which each P_ declaration
    // places.
    out += QStringLiteral("#declare %1_BODY = ").arg(upper) +
           PovGroup(MeshNames(body, upper + QStringLiteral("_BODY_"))) + QStringLiteral("\n\n");
    // A medal in slot s of m worn: s is at most its place in the order.
    for (int worn = 1; worn <= 5; ++worn)
        for (int slot = 1; slot <= std::min(worn, medal + 1); ++slot) {
            // Only the medals after this one in the order can follow it, so worn - slot may not
            // exceed 4 - medal. For the second medal (medal 1) with five worn, slot must be at
            // most 2 and at least 2, which leaves only slot 2. The last medal (medal 4) always
            // sits in slot == worn.
            if (worn - slot > 4 - medal)
                continue; // fewer medals follow it in the order
            // Declares P_<key>_<worn>_<slot>. The cloth is the medal's picture texture, the metal
            // is T_ plus the ribbon's metal, and Mab<UPPER> supplies the award count.
            out += QStringLiteral("#declare P_%1_%2_%3 = HangingMedal(\n  T_medal_%1, T_%4, Mab%5,\n  %6,\n  "
                                  "%7_BODY,\n  %8)\n")
                       .arg(key)
                       .arg(worn)
                       .arg(slot)
                       .arg(QLatin1String(h.ribbonMetal), upper, Transform(MedalRibbonPlacement(worn, slot)),
                            upper, Transform(MedalBodyPlacement(medal, worn, slot)));
        }
    return out;
}

// A neck order placed where the designer shows it.
QString NeckOrderObject(const DecorationMeshes& meshes, bool grandOrder, bool both) {
    // The order's mesh2 objects are textured by their materials and placed as one group. The
    // placement depends on whether the other order is worn too.
    const std::string name = grandOrder ? "goe" : "ic";
    const QString upper = Q(name).toUpper();
    QString out = Meshes(Get(meshes, name), upper + QStringLiteral("_ORDER_"), true);
    out += QStringLiteral("object {\n  ") +
           PovGroup(MeshNames(Get(meshes, name), upper + QStringLiteral("_ORDER_"))) +
           QStringLiteral("\n  ") + Transform(NeckOrderPlacement(grandOrder, both)) + QStringLiteral("\n}\n");
    return out;
}

QString Daggers(const DecorationMeshes& meshes) {
    // The whole block is skipped once dagger_left exists, so goe_g.inc and ic_goe_g.inc can both
    // be read without declaring the daggers twice.
    QString out = QStringLiteral("#ifndef (dagger_left)\n");
    for (const char* side : {"left", "right"}) {
        const Model& m = Get(meshes, std::string("dagger_") + side);
        out += MaterialTextures(m);
        out += Meshes(m, QStringLiteral("DAGGER_%1_").arg(QString::fromLatin1(side).toUpper()), true);
        out += QStringLiteral("#declare dagger_%1 = ").arg(QLatin1String(side)) +
               PovGroup(MeshNames(m, QStringLiteral("DAGGER_%1_").arg(QString::fromLatin1(side).toUpper()))) +
               u'\n';
    }
    return out + QStringLiteral("#end\n");
}

// Builds a neck include for one order or for both. Both orders share one textured neck mesh, whose
// objects are placed as they are. A single order uses the one_neck mesh: its cloth (object 0) gets
// the order's picture, and object 1 is gold for the Imperial Cross or silver for the Grand Order.
QString NeckInclude(const DecorationMeshes& meshes, bool ic, bool goe) {
    QString out =
        Header(ic && goe ? QStringLiteral("Both neck orders on their shared neck ribbon, and the daggers.")
                         : (ic ? QStringLiteral("The Imperial Cross on its neck ribbon.")
                               : QStringLiteral("The Grand Order on its neck ribbon, and the daggers.")));
    out += SharedTextures();
    if (ic && goe) {
        const Model& neck = Get(meshes, "icgoe_neck");
        out += MaterialTextures(neck);
        out += Meshes(neck, QStringLiteral("ICGOE_NECK_"), true);
        for (size_t i = 0; i < neck.objects.size(); ++i)
            out += QStringLiteral("object { ICGOE_NECK_%1 }\n").arg(i);
    } else {
        const Model& neck = Get(meshes, "one_neck");
        const QString key = ic ? QStringLiteral("ic") : QStringLiteral("goe");
        out += PictureTexture(QStringLiteral("T_neck_") + key,
                              QStringLiteral("medals/") + key + QStringLiteral(".gif"));
        out += Meshes(neck, QStringLiteral("NECK_"), false);
        out += QStringLiteral("object { NECK_0 texture { T_neck_%1 } }\nobject { NECK_1 texture { T_%2 } }\n")
                   .arg(key, ic ? QStringLiteral("gold") : QStringLiteral("silver"));
    }
    // Writes the Imperial Cross first, then the Grand Order. Passing ic && goe makes each order
    // take its place beside the other when both are present.
    for (bool grand : {false, true})
        if (grand ? goe : ic) {
            out += MaterialTextures(Get(meshes, grand ? "goe" : "ic"));
            out += NeckOrderObject(meshes, grand, ic && goe);
        }
    // The daggers come only with the Grand Order, so ic_g.inc has none.
    if (goe)
        out += Daggers(meshes);
    return out;
}

QString StarInclude(const DecorationMeshes& meshes, bool renegade) {
    const std::string name = renegade ? "oor" : "moh";
    const QString upper = Q(name).toUpper();
    QString out = Header(renegade ? QStringLiteral("The breast star of the Order of the Renegade.")
                                  : QStringLiteral("The breast star of the Medal of Honor."));
    out += SharedTextures();
    const Model& star = Get(meshes, name);
    // The star's textures are written before its mesh2 objects, which refer to them.
    out += MaterialTextures(star);
    out += Meshes(star, upper + QStringLiteral("_STAR_"), true);
    out += QStringLiteral("object {\n  ") + PovGroup(MeshNames(star, upper + QStringLiteral("_STAR_"))) +
           QStringLiteral("\n  ") + Transform(BreastStarPlacement(renegade)) + QStringLiteral("\n}\n");
    return out;
}

QString SaberInclude(const DecorationMeshes& meshes, int style) {
    QString out = Header(QStringLiteral("The lightsaber of style %1 on either side.").arg(style));
    out += SharedTextures();
    for (const char* side : {"left", "right"}) {
        const Model& m = Get(meshes, "saber" + std::to_string(style) + side);
        // Only the left saber's materials become textures. The right saber's faces use the same T_
        // names, so both sides must share their material names.
        if (QLatin1String(side) == QLatin1String("left"))
            out += MaterialTextures(m);
        const QString prefix =
            QStringLiteral("SABER%1_%2_").arg(style).arg(QString::fromLatin1(side).toUpper());
        out += Meshes(m, prefix, true);
        out += QStringLiteral("#declare saber%1_%2 = ").arg(style).arg(QLatin1String(side)) +
               PovGroup(MeshNames(m, prefix)) + u'\n';
    }
    return out;
}

} // namespace

// Gives other callers the same texture block the includes start with: the shared declarations
// first, then the model's own.
QString DecorationTextures(const Model& model) {
    return SharedTextures() + MaterialTextures(model);
}

QString DecorationObject(const Model& model, const QString& prefix) {
    // chopped(1) drops the prefix's last character to name the group, so the prefix "FOO_" gives
    // objects FOO_0, FOO_1 … and the group FOO. The prefix must not be empty.
    return Meshes(model, prefix, true) + QStringLiteral("#declare ") + prefix.chopped(1) +
           QStringLiteral(" = ") + PovGroup(MeshNames(model, prefix)) + u'\n';
}

// Maps each file name to its text. The Grand Order's daggers appear in goe_g.inc and ic_goe_g.inc,
// and the medal files are named <key>_g.inc after the HangingMedals keys.
std::map<std::string, QString> DecorationIncludes(const DecorationMeshes& meshes) {
    std::map<std::string, QString> files;
    files["ribbons_g.inc"] = RibbonsInclude(meshes);
    files["medal_g.inc"] = MedalInclude(meshes);
    for (int medal = 0; medal < 5; ++medal)
        files[std::string(HangingMedals[medal].key) + "_g.inc"] = HangingMedalInclude(meshes, medal);
    files["ic_g.inc"] = NeckInclude(meshes, true, false);
    files["goe_g.inc"] = NeckInclude(meshes, false, true);
    files["ic_goe_g.inc"] = NeckInclude(meshes, true, true);
    files["moh_g.inc"] = StarInclude(meshes, false);
    files["oor_g.inc"] = StarInclude(meshes, true);
    files["saber1_g.inc"] = SaberInclude(meshes, 1);
    files["saber2_g.inc"] = SaberInclude(meshes, 2);
    return files;
}

} // namespace decoration
