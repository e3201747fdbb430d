/*
 * Writes the ray-tracer side of the duty uniform preview: a scene template whose markers are
 * filled in later, a textures include, and three includes that turn the generated uniform,
 * code-cylinder and rank-plate models into mesh2 declarations. Each include writer first declares
 * every object's mesh through ToPovMesh2 and only then writes the unions, groups or objects that
 * name them, so each name is declared before it is used. PositionTable drives the cylinder include
 * and RankTable the rank include. The template reads duty_tex.inc first, since the rank unions
 * name T_ textures declared there.
 */
#include "datagen/duty/DutyScene.h"

#include "datagen/duty/DutyModels.h"
#include "datagen/geometry/StudioScene.h"

#include <QStringList>

#include <stdexcept>

namespace duty {

using namespace geometry;

// Index s of cylinders becomes SLOT<s+1>; 0 leaves the slot empty, 1 or 2 picks CYL1 or CYL2. IA
// {0, 2, 1, 2} yields a union of CYL2 in SLOT2, CYL1 in SLOT3 and CYL2 in SLOT4, while FM has a
// single part. Every entry names at least one cylinder.
const std::array<PositionCylinders, 12> PositionTable = {{
    {"FM", {0, 0, 1, 0}},
    {"FL", {0, 0, 2, 0}},
    {"CMDR", {0, 2, 0, 0}},
    {"WC", {0, 1, 1, 0}},
    {"COM", {0, 1, 2, 0}},
    {"BGCOM", {0, 2, 2, 0}},
    {"IA", {0, 2, 1, 2}},
    {"CA", {2, 1, 2, 0}},
    {"SGCOM", {1, 1, 1, 1}},
    {"CS", {2, 1, 1, 2}},
    {"XO", {2, 1, 2, 2}},
    {"FC", {2, 2, 2, 2}},
}};

// Built once, on the first call. On each plate the ranks run from most to fewest blanked places,
// and the last blanks none: on plate 24 MAJ blanks objects 5, 6 and 7, LC 5 and 6, COL 5, and GN
// none. Plates 22 to 24 blank in blue, 25 and 26 in red.
const std::vector<RankInsignia>& RankTable() {
    static const std::vector<RankInsignia> table = {
        {"SL", 22, {3}, "blue"},        {"LT", 22, {}, "blue"},     {"LCM", 23, {4, 5}, "blue"},
        {"CM", 23, {4}, "blue"},        {"CPT", 23, {}, "blue"},    {"MAJ", 24, {5, 6, 7}, "blue"},
        {"LC", 24, {5, 6}, "blue"},     {"COL", 24, {5}, "blue"},   {"GN", 24, {}, "blue"},
        {"RA", 25, {8, 9}, "red"},      {"VA", 25, {8}, "red"},     {"AD", 25, {}, "red"},
        {"FA", 26, {9, 10, 11}, "red"}, {"HA", 26, {9, 10}, "red"}, {"SA", 26, {9}, "red"},
        {"GA", 26, {}, "red"},
    };
    return table;
}

const std::array<const char*, 12> DutyMarkers = {
    "&BGCOLOUR&",   "&SPOTLIGHTCOLOUR&", "&ENVLIGHTCOLOUR&", "&CAMERA&",        "&TARGET&", "&LIGHT&",
    "&SHADOWLESS&", "&CLOTH&",           "&RANKROTATE&",     "&RANKTRANSLATE&", "&RANK&",   "&POSITION&"};

// The template passes this same angle to PreviewCamera, so the traced picture frames the wearer as
// the preview does.
double PreviewHorizontalAngle() {
    return PreviewAngleOfView(400);
}

// clang-format off: the scene text keeps its own order and layout.
QString DutySceneTemplate() {
    // Pieces join in scene order: settings and marker colours, camera, main light, environment
    // lights, reflection sky, the four includes, then the objects. The plate is scaled by 0.05175
    // before it is rotated and moved, so &RANKROTATE& and &RANKTRANSLATE& act on a plate already
    // in millimetres.
    return QStringLiteral(R"(// Varn Corps duty uniform
// The numbers of the preview enter through the markers; the scene counts z up
// and one unit a millimetre, with the wearer facing -y.
#version 3.7;
global_settings {
  assumed_gamma 1.0
  max_trace_level 6
}

#declare ClothLevel = &CLOTH&;
#declare SpotColour = srgb <&SPOTLIGHTCOLOUR&>;
#declare EnvColour = srgb <&ENVLIGHTCOLOUR&>;
background { srgb <&BGCOLOUR&> }

// The preview's camera: same place, look-at point and angle of view. Its
// right vector points to -x because this ray tracer counts left-handed while
// the preview counts right-handed; so both show the same picture.
)") + PreviewCamera(PreviewHorizontalAngle()) +
           QStringLiteral(R"(
// The main light, soft-edged, where the preview's light stands.
)") + PreviewLight(QStringLiteral("SpotColour"), 220, 4) +
           QStringLiteral(R"(
// The six environment lights of the preview, without shadows.
#macro EnvLight(Place)
  light_source { Place color EnvColour * 1.3 shadowless }
#end
EnvLight(<-2600, 2271.51, 873.55>)
EnvLight(<-2600, -391.369, 873.55>)
EnvLight(<-1000, -2856.398, 874.013>)
EnvLight(<2600, -2856.398, 874.13>)
EnvLight(<2600, -214.673, 873.55>)
EnvLight(<2600, 2271.51, 873.55>)

// A studio wall seen only in reflections, so that metal and enamel shine.
)") + ReflectionSky({{0, 0.04}, {0.48, 0.2}, {0.515, 0.95}, {0.56, 0.4}, {1, 0.12}}) +
           QStringLiteral(R"(
#include "duty_tex.inc"
#include "duty_uniform.inc"
#include "duty_cylinders.inc"
#include "duty_rank.inc"

object { DutyUniform }

// The code cylinders of the member's position.
&POSITION&

// The rank insignia on the left breast.
object {
  RANK_&RANK&
  scale 0.05175
  rotate <&RANKROTATE&>
  translate <&RANKTRANSLATE&>
}
)");
}

// An undeclared ClothLevel, 0 or any value outside 1..4 is chosen from image_width: at least 560
// gives 1, at least 320 gives 2, narrower gives 3; a 400 wide picture gets level 2. Level 4 comes
// only when named. T_blue, T_red and T_plate are the names the rank include uses.
QString DutyTexturesInclude() {
    return QStringLiteral(R"(// Textures of the duty uniform. ClothLevel chooses the cloth's detail:
// 1 high (woven twill with fine fibre), 2 medium (twill), 3 low (fibre only),
// 4 lowest (plain); 0 chooses by the picture's width.
#ifndef (ClothLevel) #declare ClothLevel = 0; #end
#if (ClothLevel < 1 | ClothLevel > 4)
  #declare ClothLevel = (image_width >= 560 ? 1 : (image_width >= 320 ? 2 : 3));
#end

#declare ClothColour = srgb <0.205, 0.235, 0.2>;
#declare ClothFinish = finish {
  ambient 0.02 diffuse 0.78 brilliance 0.9
  specular 0.05 roughness 0.09
}
#declare ClothSheen = pigment {
  granite
  color_map { [0 ClothColour * 0.9] [1 ClothColour * 1.08] }
  scale 60
}
#declare TwillNormal = normal {
  average
  normal_map {
    [1 gradient <1, 0, 1> 0.45 triangle_wave scale 2.2]
    [1 gradient <-1, 0.3, 1> 0.18 triangle_wave scale 5.5]
  }
}
#declare FibreNormal = normal { granite 0.08 scale 1.6 }

#switch (ClothLevel)
  #case (1)
    #declare T_cloth = texture {
      pigment { ClothSheen }
      normal {
        average
        normal_map { [2 TwillNormal] [1 FibreNormal] [1 bumps 0.12 scale 24] }
      }
      finish { ClothFinish }
    }
  #break
  #case (2)
    #declare T_cloth = texture {
      pigment { ClothSheen }
      normal { TwillNormal }
      finish { ClothFinish }
    }
  #break
  #case (3)
    #declare T_cloth = texture {
      pigment { color ClothColour }
      normal { FibreNormal }
      finish { ClothFinish }
    }
  #break
  #else
    #declare T_cloth = texture {
      pigment { color ClothColour }
      finish { ClothFinish }
    }
#end

#declare T_tan = texture {
  pigment { srgb <0.56, 0.44, 0.32> }
  normal { granite 0.06 scale 1.5 }
  finish { ambient 0.02 diffuse 0.7 }
}
#declare T_shade = texture {
  pigment { rgbt <0, 0, 0, 0.35> }
  finish { ambient 0 diffuse 0 }
}
#declare T_leather = texture {
  pigment { srgb <0.02, 0.02, 0.022> }
  normal { granite 0.05 scale 2 }
  finish {
    ambient 0 diffuse 0.5
    specular 0.55 roughness 0.012
    reflection { 0.03 0.08 }
  }
}
#declare MetalFinish = finish {
  ambient 0 diffuse 0.28 brilliance 3
  specular 0.9 roughness 0.006 metallic
  reflection { 0.35 0.6 metallic }
}
#declare EnamelFinish = finish {
  ambient 0.02 diffuse 0.65
  specular 0.8 roughness 0.004
  reflection { 0.06 0.25 }
}
#macro Shiny(Colour, Finish)
  texture { pigment { srgb Colour } finish { Finish } }
#end
#declare T_metal = Shiny(<0.74, 0.75, 0.77>, MetalFinish)
#declare T_steel = Shiny(<0.62, 0.63, 0.66>, MetalFinish)
#declare T_silver = Shiny(<0.8, 0.81, 0.83>, MetalFinish)
#declare T_tile_blue = Shiny(<0.06, 0.2, 0.62>, EnamelFinish)
#declare T_tile_red = Shiny(<0.55, 0.06, 0.04>, EnamelFinish)
#declare T_trim = Shiny(<0.6, 0.36, 0.12>, EnamelFinish)
#declare T_plate = texture {
  pigment { srgb <0.66, 0.67, 0.7> }
  normal { gradient x 0.04 scale 6 }
  finish {
    ambient 0 diffuse 0.35 brilliance 2
    specular 0.7 roughness 0.01 metallic
    reflection { 0.25 0.45 metallic }
  }
}
#declare T_rim = texture {
  pigment { srgb <0.25, 0.25, 0.27> }
  finish { ambient 0 diffuse 0.5 specular 0.4 roughness 0.02 metallic }
}
// The plain colours of the positions a rank leaves empty: dull, without
// the enamel's gloss.
#declare T_blue = texture {
  pigment { srgb <0.04, 0.06, 0.24> }
  finish { ambient 0 diffuse 0.55 specular 0.1 roughness 0.05 }
}
#declare T_red = texture {
  pigment { srgb <0.3, 0.07, 0.03> }
  finish { ambient 0 diffuse 0.55 specular 0.1 roughness 0.05 }
}
// The plate's own materials: enamel grounds as dark as an empty place, filled
// places in bright enamel.
#declare T_rankblue = texture { T_blue }
#declare T_rankred = texture { T_red }
#declare T_blue_place = texture { T_tile_blue }
#declare T_red_place = texture { T_tile_red }
)");
}

// clang-format on

namespace {

// The name is upper-cased after the prefix, so names must stay distinct after upper-casing or two
// meshes share one identifier.
QString ObjectIdentifier(const QString& prefix, const MeshObject& object) {
    return prefix + QString::fromStdString(object.name).toUpper();
}

// The texture of a plate object of one material: the plate is of the uniform's metal, but in the
// scene it gets its own brushed finish.
QString PlateTexture(const std::string& material) {
    // Only metal is redirected, to T_plate once the caller adds T_; rankblue passes through and
    // becomes T_rankblue.
    return material == "metal" ? QStringLiteral("plate") : QString::fromStdString(material);
}

QString Header(const QString& what) {
    return QStringLiteral("// ") + what +
           QStringLiteral(
               "\n// Made from the same triangles as the preview's meshes, in the scene's units.\n\n");
}

} // namespace

// Mesh declarations collect in out and union lines in body, joined at the end, so every DUTY_
// identifier stands above the DutyUniform union that lists them in object order.
QString DutyUniformInclude(const Model& uniform) {
    QString out = Header(QStringLiteral("The duty uniform."));
    QString body = QStringLiteral("#declare DutyUniform = union {\n");
    for (const MeshObject& o : uniform.objects) {
        const QString id = ObjectIdentifier(QStringLiteral("DUTY_"), o);
        out += ToPovMesh2(o, uniform.materials, id, QStringLiteral("T_")) + u'\n';
        body += QStringLiteral("  object { ") + id + QStringLiteral(" }\n");
    }
    return out + body + QStringLiteral("}\n");
}

QString DutyCylindersInclude(const Model& cylinder1, const Model& cylinder2) {
    QString out = Header(QStringLiteral("The code cylinders and the positions' sets of them."));
    const Model* models[2] = {&cylinder1, &cylinder2};
    // Kind k + 1's objects get the prefix CYL1_ or CYL2_ and PovGroup gathers them as CYL1 or
    // CYL2; the slot transforms and P_ objects below refer back to these.
    for (int k = 0; k < 2; ++k) {
        QStringList parts;
        for (const MeshObject& o : models[k]->objects) {
            const QString id = ObjectIdentifier(QStringLiteral("CYL%1_").arg(k + 1), o);
            out += ToPovMesh2(o, models[k]->materials, id, QStringLiteral("T_")) + u'\n';
            parts << id;
        }
        out += QStringLiteral("#declare CYL%1 = ").arg(k + 1) + PovGroup(parts) + QStringLiteral("\n\n");
    }
    // Each slot as the preview places it.
    for (size_t s = 0; s < CylinderSlots.size(); ++s)
        out += QStringLiteral("#declare SLOT%1 = transform {\n  %2\n}\n")
                   .arg(s + 1)
                   .arg(PovMatrix(Placement(CylinderSlots[s])));
    out += u'\n';
    for (const PositionCylinders& p : PositionTable) {
        QStringList parts;
        for (size_t s = 0; s < 4; ++s)
            if (p.cylinders[s] != 0)
                parts
                    << QStringLiteral("object { CYL%1 transform { SLOT%2 } }").arg(p.cylinders[s]).arg(s + 1);
        // One cylinder becomes the object itself, several a union; parts is never empty, since
        // every PositionTable entry names a cylinder.
        out += QStringLiteral("#declare P_") + QLatin1String(p.abbreviation) +
               (parts.size() == 1 ? QStringLiteral(" = ") + parts[0] + u'\n'
                                  : QStringLiteral(" = union {\n  ") + parts.join(QStringLiteral("\n  ")) +
                                        QStringLiteral("\n}\n"));
    }
    return out;
}

// plates[p] must hold plate 22 + p; any other count than five throws std::invalid_argument before
// anything is written. Objects are declared as PLATE<plate>_<index>, and each rank's union names
// every object of its plate, so a blanked index refers to these declarations.
QString DutyRankInclude(const std::vector<Model>& plates) {
    if (plates.size() != 5)
        throw std::invalid_argument("the rank include needs the plates 22 to 26");
    QString out = Header(QStringLiteral("The rank plates (in plate units) and the insignia of each rank."));
    for (size_t p = 0; p < plates.size(); ++p) {
        const Model& plate = plates[p];
        for (size_t i = 0; i < plate.objects.size(); ++i) {
            const MeshObject& o = plate.objects[i];
            const QString id = QStringLiteral("PLATE%1_%2").arg(22 + p).arg(i);
            // Objects of one material take their texture where they are used, so that a rank can
            // show a position in the plain colour.
            const bool single = [&] {
                // An object counts as single when each triangle has the first triangle's material;
                // such objects are declared with no texture prefix and are coloured by each rank's
                // union instead.
                for (const Triangle& t : o.mesh.triangles)
                    if (t.material != o.mesh.triangles.front().material)
                        return false;
                return true;
            }();
            out += ToPovMesh2(o, plate.materials, id, single ? QString() : QStringLiteral("T_")) + u'\n';
        }
    }
    for (const RankInsignia& r : RankTable()) {
        const Model& plate = plates[r.plate - 22];
        out +=
            QStringLiteral("#declare RANK_") + QLatin1String(r.abbreviation) + QStringLiteral(" = union {\n");
        for (size_t i = 0; i < plate.objects.size(); ++i) {
            const MeshObject& o = plate.objects[i];
            // The same test as in the declarations, so exactly the objects declared without T_ get
            // a texture here.
            const int material = o.mesh.triangles.front().material;
            bool uniformMaterial = true;
            for (const Triangle& t : o.mesh.triangles)
                uniformMaterial = uniformMaterial && t.material == material;
            QString texture;
            if (uniformMaterial) {
                // A blanked index takes the rank's blank colour, any other its material's texture:
                // MAJ's object 5 gets T_blue. Multi-material objects get no texture here, blanked
                // or not.
                const bool blank =
                    std::find(r.blanked.begin(), r.blanked.end(), static_cast<int>(i)) != r.blanked.end();
                texture =
                    QStringLiteral(" texture { T_") +
                    (blank ? QLatin1String(r.blankMaterial) : PlateTexture(plate.materials[material].name)) +
                    QStringLiteral(" }");
            }
            // For a multi-material object texture is empty, giving a bare object {
            // PLATE<plate>_<index> }.
            out += QStringLiteral("  object { PLATE%1_%2%3 }\n").arg(r.plate).arg(i).arg(texture);
        }
        out += QStringLiteral("}\n");
    }
    return out;
}

} // namespace duty
