/*
 * Builds the ray-tracer texts for the dress uniform: a scene template with &…& markers, a textures
 * include that picks colours and pictures from the member's declared values, and includes that
 * turn the dress models into meshes. Each model object is split by material into mesh2
 * declarations named <prefix>_<material> (PartOf, WriteParts), and UseParts later refers to them
 * by the same names, so both calls must use the same prefix. Every mesh include starts by pulling
 * in dress_tex.inc behind the DR_TexturesDeclared guard, so it works on its own or after the scene
 * has included it. The uniform include needs DR_Plaque from the rank include. It applies the rank
 * angles in the same order as SceneRotation.
 */
#include "datagen/dress/DressScene.h"

#include "datagen/dress/DressModels.h"
#include "datagen/dress/DressPictures.h"
#include "datagen/duty/DutyScene.h"
#include "datagen/geometry/Placement.h"
#include "datagen/geometry/StudioScene.h"

#include <QStringList>

#include <map>
#include <set>
#include <stdexcept>

namespace dress {

using namespace geometry;

// The 34 placeholders, each wrapped in ampersands. Template text such as &CLOTH& or
// &MEDALSINCLUDE& carries them until the member's and the designer's values replace them.
const std::array<const char*, 34> DressMarkers = {
    "&BGCOLOUR&",   "&SPOTLIGHTCOLOUR&", "&ENVLIGHTCOLOUR&", "&CAMERA&",        "&TARGET&",
    "&LIGHT&",      "&SHADOWLESS&",      "&CLOTH&",          "&POSITION&",      "&RANK&",
    "&RANKROTATE&", "&RANKTRANSLATE&",   "&CATEGORY&",       "&SHIP&",          "&WING&",
    "&SQUAD&",      "&TRIMCOLOUR&",      "&MABGS&",          "&MABSS&",         "&MABBS&",
    "&MABPC&",      "&MABISM&",          "&PADINCLUDE&",     "&FCHGINCLUDE&",   "&SABERINCLUDE&",
    "&MOHINCLUDE&", "&OORINCLUDE&",      "&ICGOEINCLUDE&",   "&MEDALSINCLUDE&", "&FCHG&",
    "&SABER&",      "&GOEDAGGER&",       "&MEDALS&",         "&RIBBONS&"};

// The object names declared for badge ranks 1..20 in BadgeInclude, in the same order as
// BadgePictureNames. Rank r uses entry r - 1, so "gren" is rank 1 and "impr" is rank 20.
const std::array<const char*, 20> BadgeObjectNames = {"gren", "lanc", "huss", "fusl", "drag", "cavl", "gall",
                                                      "kngt", "pldn", "lgnr", "aqfr", "dcrn", "tsrs", "opti",
                                                      "cntr", "excr", "gldr", "arcn", "tmpr", "impr"};

// Composes three axis rotations into one transform, applied to points in the order x, then z, then
// y. The rank plaque in DressUniformInclude writes its rotates in that same order.
Affine SceneRotation(double minusPitch, double turn, double roll) {
    // Each rotate turns the points about a fixed axis (POV-Ray's matrices are the right-handed
    // ones); the later rotates act on the result of the earlier.
    const Affine rx = Affine::Rotation({1, 0, 0}, minusPitch);
    // The z rotation sits between x and y so the composed matrix matches the scene's "rotate x,
    // rotate z, rotate y" sequence. Swapping two factors would turn the plaque differently in the
    // preview and in the render.
    const Affine rz = Affine::Rotation({0, 0, 1}, roll);
    const Affine ry = Affine::Rotation({0, 1, 0}, turn);
    // a.after(b) applies b first, so rx acts first, then rz, then ry.
    return ry.after(rz.after(rx));
}

namespace {

// clang-format off: scene texts keep their own layout.

const char* const TemplateHead = R"(// Varn Corps dress uniform
// The member and the designer's settings arrive through the markers; names
// only ever inside strings. The scene counts z up and one unit a millimetre,
// the wearer facing -y.
#version 3.7;
global_settings {
  assumed_gamma 1.0
  max_trace_level 8
}

#declare MabGS = &MABGS&; #declare MabSS = &MABSS&; #declare MabBS = &MABBS&;
#declare MabPC = &MABPC&; #declare MabISM = &MABISM&;
#include "ribbons_g.inc"

// Who wears the uniform, read by the dress include files.
#declare ClothLevel = &CLOTH&;
#declare Position = "&POSITION&";
#declare RankName = "&RANK&";
#declare Category = "&CATEGORY&";
#declare Ship = "&SHIP&";
#declare Wing = "&WING&";
#declare Squad = "&SQUAD&";
#declare Trim = "&TRIMCOLOUR&";
#declare RankAngles = <&RANKROTATE&>;
#declare RankPlace = <&RANKTRANSLATE&>;
#include "dress_tex.inc"
&PADINCLUDE&
&FCHGINCLUDE&
&SABERINCLUDE&
&MOHINCLUDE&
&OORINCLUDE&
&ICGOEINCLUDE&
&MEDALSINCLUDE&
#include "dress_g.inc"

background { srgb <&BGCOLOUR&> }

// The preview's camera: same place, look-at point and angle of view; right
// points to -x because the ray tracer counts left-handed.
)";

// Placed between the camera text and the designer's spot light in DressSceneTemplate.
const char* const LightComment = R"(
// The designer's spot light, with a soft edge to its shadows.
)";

// Ends the scene. It uses DressUniform and DressPads, which the included files must declare, and
// the remaining markers expand to the optional items or to nothing.
const char* const TemplateTail = R"(
// The six lights round the preview, without shadows.
#declare Surround = srgb <&ENVLIGHTCOLOUR&> * 1.25;
light_source { <-2600, 2271.51, 873.55> color Surround shadowless }
light_source { <-2600, -391.369, 873.55> color Surround shadowless }
light_source { <-1000, -2856.398, 874.013> color Surround shadowless }
light_source { <2600, -2856.398, 874.13> color Surround shadowless }
light_source { <2600, -214.673, 873.55> color Surround shadowless }
light_source { <2600, 2271.51, 873.55> color Surround shadowless }

// A soft studio sky, seen only in the metal's reflections.
sphere {
  0, 30000 hollow no_image no_shadow
  pigment {
    gradient z
    color_map {
      [0 srgb 0.05] [0.47 srgb 0.22] [0.52 srgb 1]
      [0.6 srgb 0.45] [1 srgb 0.15]
    }
    scale 60000 translate -30000 * z
  }
  finish { emission 1 diffuse 0 }
}

object { DressUniform }
object { DressPads }
&FCHG&
&SABER&
&GOEDAGGER&
&MEDALS&
&RIBBONS&
)";

const char* const Textures = R"(// Textures of the dress uniform, chosen by the member's values that the
// scene declares first: ClothLevel, Position, RankName, Category, Ship, Wing,
// Squad, Trim.
#ifndef (DR_TexturesDeclared)
#declare DR_TexturesDeclared = 1;
#ifndef (ClothLevel) #declare ClothLevel = 0; #end
#ifndef (Position) #declare Position = "NUL"; #end
#ifndef (RankName) #declare RankName = "SL"; #end
#ifndef (Category) #declare Category = "reserve"; #end
#ifndef (Ship) #declare Ship = ""; #end
#ifndef (Wing) #declare Wing = ""; #end
#ifndef (Squad) #declare Squad = ""; #end
#ifndef (Trim) #declare Trim = "black"; #end
// Cloth detail: 1 high .. 4 lowest; 0 chooses by the picture's width.
#if (ClothLevel < 1 | ClothLevel > 4)
  #declare ClothLevel = (image_width >= 560 ? 1 : (image_width >= 320 ? 2 : 3));
#end

// The cloth: dark, light grey for a Grand Admiral.
#declare DR_ClothColour = srgb <0.11, 0.11, 0.115>;
#if (strcmp(RankName, "GA") = 0)
  #declare DR_ClothColour = srgb <0.565, 0.565, 0.57>;
#end
#declare DR_ClothFinish = finish {
  ambient 0.01 diffuse 0.8 brilliance 0.85
  specular 0.09 roughness 0.07
}
#declare DR_Twill = normal {
  average
  normal_map {
    [1 gradient <1, 0, 1> 0.1 triangle_wave scale 1.1]
    [1 gradient <-1, 0.2, 1> 0.05 triangle_wave scale 3.2]
  }
}
#declare DR_Fibre = normal { granite 0.06 scale 1.3 }
#declare DR_Sheen = pigment {
  granite
  color_map { [0 DR_ClothColour * 0.92] [1 DR_ClothColour * 1.06] }
  scale 70
}
#switch (ClothLevel)
  #case (1)
    #declare DR_cloth = texture {
      pigment { DR_Sheen }
      normal {
        average
        normal_map { [2 DR_Twill] [1 DR_Fibre] [1 bumps 0.06 scale 30] }
      }
      finish { DR_ClothFinish }
    }
  #break
  #case (2)
    #declare DR_cloth = texture {
      pigment { DR_Sheen }
      normal { gradient <1, 0, 1> 0.14 triangle_wave scale 1.8 }
      finish { DR_ClothFinish }
    }
  #break
  #case (3)
    #declare DR_cloth = texture {
      pigment { DR_ClothColour }
      normal { granite 0.08 scale 2.5 }
      finish { DR_ClothFinish }
    }
  #break
  #else
    #declare DR_cloth = texture {
      pigment { DR_ClothColour }
      finish { DR_ClothFinish }
    }
#end

// The ship's colour, for pilots' piping and collar pieces.
#declare DR_ShipColour = srgb <0.184, 0.22, 0.184>;
#if (strcmp(Ship, "DSC Sovereign") = 0)
  #declare DR_ShipColour = srgb <0.376, 0, 0>;
#end
#if (strcmp(Ship, "HC Challenge") = 0)
  #declare DR_ShipColour = srgb <0.22, 0.22, 0.4>;
#end
#if (strcmp(Ship, "HC Subjugator") = 0)
  #declare DR_ShipColour = srgb <0.251, 0, 0.251>;
#end
#if (strcmp(Ship, "RC80B Redemption") = 0)
  #declare DR_ShipColour = srgb <0.125, 0.302, 0.125>;
#end
// An elite squadron's colour, for its pilots' collar tabs.
#declare DR_EliteColour = srgb <0.439, 0, 0>;
#if (strcmp(Squad, "Omega") = 0)
  #declare DR_EliteColour = srgb <0.376, 0, 0>;
#end
#if (strcmp(Squad, "Praetorian") = 0)
  #declare DR_EliteColour = srgb <0.251, 0, 0.251>;
#end

// The trim: the piping's colour.
#declare DR_TrimColour = srgb <0.063, 0.063, 0.063>;
#if (strcmp(Trim, "black") = 0 & strcmp(Category, "line") = 0)
  #declare DR_TrimColour = DR_ShipColour;
#end
#if (strcmp(Trim, "gold") = 0)
  #declare DR_TrimColour = srgb <0.631, 0.451, 0.047>;
#end
#if (strcmp(Trim, "red") = 0)
  #declare DR_TrimColour = srgb <0.376, 0, 0>;
#end
#if (strcmp(Trim, "blue") = 0)
  #declare DR_TrimColour = srgb <0.22, 0.22, 0.4>;
#end
#if (strcmp(Trim, "purple") = 0)
  #declare DR_TrimColour = srgb <0.251, 0, 0.251>;
#end
#if (strcmp(Trim, "green") = 0)
  #declare DR_TrimColour = srgb <0.125, 0.302, 0.125>;
#end
#if (strcmp(Trim, "white") = 0)
  #declare DR_TrimColour = srgb <0.565, 0.565, 0.565>;
#end
#declare DR_piping = texture {
  pigment { DR_TrimColour }
  normal { gradient <1, 1, 1> 0.25 triangle_wave scale 0.9 }
  finish { ambient 0.02 diffuse 0.75 specular 0.25 roughness 0.03 }
}

// Metals and enamels.
#declare DR_MetalFinish = finish {
  ambient 0 diffuse 0.5 brilliance 3
  specular 0.9 roughness 0.005 metallic
  reflection { 0.3 0.65 metallic }
}
#declare DR_EnamelFinish = finish {
  ambient 0.02 diffuse 0.7
  specular 0.85 roughness 0.003
  reflection { 0.05 0.22 }
}
#declare DR_gold = texture {
  pigment { srgb <0.8, 0.58, 0.2> } finish { DR_MetalFinish }
}
#declare DR_gilt = texture {
  pigment { srgb <0.86, 0.64, 0.26> } finish { DR_MetalFinish }
}
#declare DR_silver = texture {
  pigment { srgb <0.8, 0.81, 0.84> } finish { DR_MetalFinish }
}
#declare DR_bronze = texture {
  pigment { srgb <0.62, 0.38, 0.16> } finish { DR_MetalFinish }
}
#declare DR_metal = texture { DR_gilt }
#declare DR_surround = texture { DR_gilt }
#declare DR_insignia = texture { DR_gold }
#declare DR_dark = texture {
  pigment { srgb <0.012, 0.012, 0.014> }
  finish {
    ambient 0 diffuse 0.4
    specular 0.8 roughness 0.004
    reflection { 0.06 0.14 }
  }
}
#declare DR_facing = texture {
  pigment { srgb <0.3, 0.3, 0.31> }
  normal { granite 0.05 scale 1.2 }
  finish { ambient 0.02 diffuse 0.7 }
}
#declare DR_shade = texture {
  pigment { rgbt <0, 0, 0, 0.3> }
  finish { ambient 0 diffuse 0 }
}
#declare DR_braid = texture {
  pigment { srgb <0.57, 0.39, 0.11> }
  normal { gradient <1, 1, 0> 0.5 triangle_wave scale 1.1 }
  finish {
    ambient 0 diffuse 0.55 brilliance 2
    specular 0.6 roughness 0.02 metallic
  }
}
#declare DR_wing_enamel = texture {
  pigment { srgb <0.05, 0.05, 0.08> } finish { DR_EnamelFinish }
}
#declare DR_piece_pilot = texture {
  pigment { DR_ShipColour }
  finish { ambient 0.02 diffuse 0.75 specular 0.15 roughness 0.04 }
}
#declare DR_piece_commodore = texture { DR_piece_pilot }
#declare DR_elite_tab = texture {
  pigment { DR_EliteColour }
  finish { ambient 0.02 diffuse 0.75 specular 0.15 roughness 0.04 }
}
// The rank plaque: a gilt plate, polished studs for the filled places, deep
// enamel for the empty ones.
#declare DR_blue_place = texture {
  pigment { srgb <0.75, 0.76, 0.8> } finish { DR_MetalFinish }
}
#declare DR_red_place = texture {
  pigment { srgb <0.86, 0.5, 0.22> } finish { DR_MetalFinish }
}
#declare DR_rankblue = texture {
  pigment { srgb <0.05, 0.17, 0.45> } finish { DR_EnamelFinish }
}
#declare DR_rankred = texture {
  pigment { srgb <0.41, 0.07, 0.04> } finish { DR_EnamelFinish }
}

// A picture tinted in metal: its black is clear, its light parts gilt.
#macro DR_Tinted(File, Metal)
  texture {
    uv_mapping
    image_pattern { gif File interpolate 2 }
    texture_map {
      [0.0 pigment { rgbt 1 }]
      [0.12 pigment { rgbt 1 }]
      [0.3 Metal]
      [1 Metal]
    }
  }
#end
#declare DR_tex_emblem = DR_Tinted("misc/dvvk.gif", DR_gold)
// Cuff stripes of the position.
#declare DR_StripeFile = "cuff stripes/posFM2.gif";
#declare DR_Positions = array[12] {
  "FM", "FL", "CMDR", "WC", "COM", "BGCOM", "IA", "CA", "SGCOM", "CS", "XO",
  "FC"
}
#for (I, 0, 11)
  #if (strcmp(Position, DR_Positions[I]) = 0)
    #declare DR_StripeFile = concat("cuff stripes/pos", Position, "2.gif");
  #end
#end
#declare DR_Embroidery = texture {
  pigment { srgb <0.96, 0.7, 0.33> }
  normal { gradient x 0.35 triangle_wave scale 0.7 }
  finish { DR_MetalFinish }
}
#declare DR_tex_stripes = DR_Tinted(DR_StripeFile, DR_Embroidery)
// The collar insignia of a command position.
#declare DR_CollarFile = "collars/CA_IA_SGCOM.gif";
#if (strcmp(Position, "COM") = 0)
  #declare DR_CollarFile = "collars/COM.gif";
#end
#if (strcmp(Position, "BGCOM") = 0)
  #declare DR_CollarFile = "collars/BGCOM.gif";
#end
#if (strcmp(Position, "CS") = 0 | strcmp(Position, "XO") = 0)
  #declare DR_CollarFile = "collars/CS.gif";
#end
#if (strcmp(Position, "FC") = 0)
  #declare DR_CollarFile = "collars/FC.gif";
#end
#declare DR_collar_tab = DR_Tinted(DR_CollarFile, DR_gold)
// The squadron patch: the squadron's picture inside its mask, where both are
// there (a squadron without a picture shows no patch).
#declare DR_SquadBase = concat("squads/", Squad);
#declare DR_HasPatch = 0;
#if (strlen(Squad) > 0 & file_exists(concat(DR_SquadBase, "_mask.gif")))
  #if (file_exists(concat(DR_SquadBase, ".png")))
    #declare DR_HasPatch = 1;
    #declare DR_Patch = pigment {
      uv_mapping
      image_map { png concat(DR_SquadBase, ".png") interpolate 2 }
    }
  #else
    #if (file_exists(concat(DR_SquadBase, ".bmp")))
      #declare DR_HasPatch = 1;
      #declare DR_Patch = pigment {
        uv_mapping
        image_map { sys concat(DR_SquadBase, ".bmp") interpolate 2 }
      }
    #end
  #end
#end
#if (DR_HasPatch)
  #declare DR_tex_patch = texture {
    uv_mapping
    image_pattern { gif concat(DR_SquadBase, "_mask.gif") }
    texture_map {
      [0.5 pigment { rgbt 1 }]
      [0.5 pigment { DR_Patch } normal { granite 0.12 scale 0.8 }
           finish { ambient 0.02 diffuse 0.8 specular 0.1 roughness 0.05 }]
    }
  }
#end
#end
)";

// clang-format on

QString Id(const QString& prefix, const std::string& material) {
    // Builds the identifier that both WriteParts and UseParts use for one material's mesh. For
    // example, prefix "DR_D3" with material "gold" gives DR_D3_gold.
    return prefix + u'_' + QString::fromStdString(material);
}

// The triangles of one material as a mesh of their own (with their points and coordinates).
Mesh PartOf(const Mesh& mesh, int material) {
    // Only the points that this material's triangles use are copied, so the part's indices are
    // renumbered.
    Mesh part;
    // Maps an index in the source mesh to its index in the part. A point shared by several
    // triangles is copied once.
    std::map<int, int> index;
    auto take = [&](int i) {
        // emplace leaves an existing entry alone and reports whether it inserted. On a new index,
        // the value set by part.add becomes the part's index for that point. For triangles (5,7,9)
        // then (9,7,2), the points become 5→0, 7→1, 9→2, 2→3.
        auto [it, added] = index.emplace(i, 0);
        if (added)
            it->second = mesh.textured() ? part.add(mesh.points[i], mesh.uvs[i]) : part.add(mesh.points[i]);
        return it->second;
    };
    // Triangles keep their source order and their material number.
    for (const Triangle& t : mesh.triangles)
        if (t.material == material)
            part.triangles.push_back({take(t.a), take(t.b), take(t.c), material});
    return part;
}

// Each material of an object as its own untextured mesh2 `<prefix>_<material>`; returns the
// materials in order.
std::vector<std::string> WriteParts(QString& out, const MeshObject& object,
                                    const std::vector<Material>& materials, const QString& prefix) {
    std::vector<std::string> used;
    // The material index m is the number that triangles store, so materials[m] names the part.
    for (size_t m = 0; m < materials.size(); ++m) {
        const Mesh part = PartOf(object.mesh, static_cast<int>(m));
        // A material that this object does not use produces no declaration and no name. UseParts
        // therefore never refers to a mesh that was not written.
        if (part.triangles.empty())
            continue;
        // The declaration is appended to out, so callers must emit it before any text that
        // references the name.
        out += ToPovMesh2({object.name, part}, materials, Id(prefix, materials[m].name), QString()) + u'\n';
        used.push_back(materials[m].name);
    }
    return used;
}

// object lines for the parts, each with its texture (DR_<material>, or `override` when set).
QString UseParts(const QString& prefix, const std::vector<std::string>& used, const QString& indent,
                 const QString& override = {}) {
    QString out;
    // Each object line needs the mesh name Id(prefix, m) that WriteParts declared with the same
    // prefix. Without an override, the texture is DR_ followed by the material's name, so each
    // such name must exist in the textures include.
    for (const std::string& m : used)
        out += indent + QStringLiteral("object { ") + Id(prefix, m) + QStringLiteral(" texture { ") +
               (override.isEmpty() ? QStringLiteral("DR_") + QString::fromStdString(m) : override) +
               QStringLiteral(" } }\n");
    return out;
}

// Placed at the top of each mesh include so the DR_ textures exist even when the include is read
// without the scene. Inside the scene the guard skips a second copy.
const char* const UseTextures = "#ifndef (DR_TexturesDeclared) #include \"dress_tex.inc\" #end\n\n";

} // namespace

// The result still contains the markers (&BGCOLOUR&, &SPOTLIGHTCOLOUR& and the rest), which must
// be replaced before rendering.
QString DressSceneTemplate() {
    // The camera and the spot light come from the same helpers the preview uses, so the render
    // matches the preview's view. The spot light's colour is left as the &SPOTLIGHTCOLOUR& marker.
    return QLatin1String(TemplateHead) + PreviewCamera(duty::PreviewHorizontalAngle()) +
           QLatin1String(LightComment) + PreviewLight(QStringLiteral("srgb <&SPOTLIGHTCOLOUR&>"), 200, 4) +
           QLatin1String(TemplateTail);
}

// Returns the fixed textures text unchanged. The member's values reach it only through the
// declarations the scene makes before including it.
QString DressTexturesInclude() {
    return QLatin1String(Textures);
}

// Reads uniform objects 0 to 8 and collar objects 0 to 30. The collar objects hold the command tab
// (0), the ship's tabs (1 and 4), the Commodore's pieces (2 and 3), and one numeral per wing at 4
// + wing.
QString DressUniformInclude(const Model& uniform, const Model& collar) {
    QString out =
        QStringLiteral("// The dress uniform with its collar insignia, cuff stripes, squadron patch\n"
                       "// and rank plaque, from the same triangles as the preview's meshes.\n") +
        QLatin1String(UseTextures) + QStringLiteral("#include \"dress_rank.inc\"\n\n");
    // One list of material names per uniform object, indexed like uniform.objects, so that later
    // UseParts calls find the names WriteParts declared.
    std::vector<std::vector<std::string>> uniformParts;
    for (size_t i = 0; i < uniform.objects.size(); ++i)
        uniformParts.push_back(
            WriteParts(out, uniform.objects[i], uniform.materials, QStringLiteral("DR_D%1").arg(i)));
    // The collar's meshes carry the prefix DR_C<i>, which collarObject rebuilds to refer to them.
    std::vector<std::vector<std::string>> collarParts;
    for (size_t i = 0; i < collar.objects.size(); ++i)
        collarParts.push_back(
            WriteParts(out, collar.objects[i], collar.materials, QStringLiteral("DR_C%1").arg(i)));
    // Refers to collar object i's meshes. The prefix must match the DR_C%1 used when they were
    // written.
    auto collarObject = [&](int i, const QString& indent, const QString& override = {}) {
        return UseParts(QStringLiteral("DR_C%1").arg(i), collarParts[i], indent, override);
    };

    // The wing's number from its name; any other name counts as the first wing.
    out += QStringLiteral("#declare DR_Numerals = array[26] {\n");
    // Roman numerals for wings 1 to 26, each quoted, to fill a POV array with string entries.
    QStringList numerals;
    for (int w = 1; w <= 26; ++w)
        numerals << u'"' + QString::fromStdString(RomanNumeral(w)) + u'"';
    // Writes seven numerals per line. With k = 0, 7, 14, 21 the lines hold 7, 7, 7 and 5 names,
    // and only the last line has no trailing comma, because 21 + 7 is not below 26.
    for (int k = 0; k < 26; k += 7)
        out += QStringLiteral("  ") + numerals.mid(k, 7).join(QStringLiteral(", ")) +
               (k + 7 < 26 ? QStringLiteral(",") : QString()) + u'\n';
    // The scene compares Wing with "Wing " followed by each numeral. A match sets DR_WingNumber to
    // that 1-based position, and no match leaves 1.
    out += QStringLiteral("}\n#declare DR_WingNumber = 1;\n#for (I, 1, 26)\n"
                          "  #if (strcmp(Wing, concat(\"Wing \", DR_Numerals[I - 1])) = 0)\n"
                          "    #declare DR_WingNumber = I;\n  #end\n#end\n");
    out += QStringLiteral("#declare DR_Wings = array[26] {\n");
    // Wing w takes collar object 4 + w, so wing 1 is object 5 and wing 26 is object 30. The array
    // index DR_WingNumber - 1 then picks the wing's union.
    for (int w = 1; w <= 26; ++w) {
        out += QStringLiteral("  union {\n") + collarObject(4 + w, QStringLiteral("    ")) +
               QStringLiteral("  }") + (w < 26 ? QStringLiteral(",") : QString()) + u'\n';
    }
    out += QStringLiteral("}\n\n");

    // An elite squadron's tab is plain in the squadron's colour, in the same gilt frame.
    QString eliteTab;
    // Copies collar object 0, the command tab, but gives its collar_tab material the plain
    // squadron colour DR_elite_tab. Its other materials, such as the frame, keep their own DR_
    // textures.
    for (const std::string& m : collarParts[0])
        eliteTab += QStringLiteral("      object { ") + Id(QStringLiteral("DR_C0"), m) +
                    QStringLiteral(" texture { ") +
                    (m == "collar_tab" ? QStringLiteral("DR_elite_tab")
                                       : QStringLiteral("DR_") + QString::fromStdString(m)) +
                    QStringLiteral(" } }\n");
    // Objects 0 to 6 are always worn. Objects 7 and 8 are added below under scene conditions.
    out += QStringLiteral("#declare DressUniform = union {\n");
    // The size check stops at a shorter model, but objects 7 and 8 are indexed below regardless.
    for (size_t i = 0; i <= 6 && i < uniform.objects.size(); ++i)
        out += UseParts(QStringLiteral("DR_D%1").arg(i), uniformParts[i], QStringLiteral("  "));
    // Object 8 holds the cuff stripes and object 7 the sleeve patch. A line pilot whose Trim is
    // "white" gets eliteTab; any other line pilot gets the ship's tabs (collar objects 1 and 4)
    // and the wing's numeral union.
    out +=
        QStringLiteral("  // Cuff stripes for every position; none for line and flag ranks.\n"
                       "  #if (strcmp(Position, \"NUL\") != 0)\n") +
        UseParts(QStringLiteral("DR_D8"), uniformParts[8], QStringLiteral("    ")) +
        QStringLiteral("  #end\n  #if (strcmp(Category, \"line\") = 0)\n"
                       "    // A pilot: the squadron's patch on the left sleeve,\n"
                       "    #if (DR_HasPatch)\n") +
        UseParts(QStringLiteral("DR_D7"), uniformParts[7], QStringLiteral("      ")) +
        QStringLiteral("    #end\n    // and the collar: an elite squadron's plain tabs, or the ship's tabs\n"
                       "    // with the wing's numeral.\n    #if (strcmp(Trim, \"white\") = 0)\n") +
        eliteTab + QStringLiteral("    #else\n") + collarObject(1, QStringLiteral("      ")) +
        collarObject(4, QStringLiteral("      ")) +
        QStringLiteral("      object { DR_Wings[DR_WingNumber - 1] }\n    #end\n  #end\n"
                       "  // A command position: the position's collar insignia; the Commodore's\n"
                       "  // tabs are edged in the ship's colour.\n"
                       "  #if (strcmp(Category, \"flag\") = 0)\n");
    // The command tab: its picture tinted gold where it is light, in a gilt frame.
    out += collarObject(0, QStringLiteral("    "));
    // Only a "COM" position adds collar objects 2 and 3 around the command tab.
    out += QStringLiteral("    #if (strcmp(Position, \"COM\") = 0)\n") +
           collarObject(2, QStringLiteral("      ")) + collarObject(3, QStringLiteral("      ")) +
           QStringLiteral("    #end\n  #end\n");
    // The plaque is scaled from plate units and turned x, z, y like SceneRotation, then moved to
    // RankPlace. The angles and the place arrive through the &RANKROTATE& and &RANKTRANSLATE&
    // markers.
    out += QStringLiteral("  // The rank plaque, placed and turned as in the preview.\n"
                          "  object {\n    DR_Plaque\n    scale ") +
           PovNumber(PlaqueScale, 5) +
           QStringLiteral("\n    rotate x * RankAngles.x\n    rotate z * RankAngles.z\n"
                          "    rotate y * RankAngles.y\n    translate RankPlace\n  }\n}\n");
    return out;
}

QString DressRankInclude(const std::vector<Model>& plates) {
    // The five plates are numbered 22 to 26, and plates[p] is plate 22 + p.
    if (plates.size() != 5)
        throw std::invalid_argument("the rank include needs the plates 22 to 26");
    QString out =
        QStringLiteral("// The rank plates in plate units and the insignia of each rank: its plate\n"
                       "// with the places it leaves empty in the enamel's colour.\n") +
        QLatin1String(UseTextures);
    // Indexed by plate, then object, then the object's material names. The meshes are named
    // DR_P<plate>_<object>_<material>.
    std::vector<std::vector<std::vector<std::string>>> parts(5);
    for (size_t p = 0; p < 5; ++p)
        for (size_t i = 0; i < plates[p].objects.size(); ++i)
            parts[p].push_back(WriteParts(out, plates[p].objects[i], plates[p].materials,
                                          QStringLiteral("DR_P%1_%2").arg(22 + p).arg(i)));
    // The plate and the blanked places of each rank, from the lowest.
    struct Insignia {
        // The rank's short name, compared with RankName in the scene.
        const char* name;
        // The plate number, 22 to 26. It picks parts[plate - 22].
        int plate;
        // The index of the plate's first object that may show empty.
        int firstBlank;
        // How many objects from firstBlank on show as empty, in enamel. A value of 0 fills the
        // whole plate.
        int blanks;
    };
    // Ordered from the lowest rank. Within one plate, each step up blanks one fewer place: SL
    // blanks object 3 of plate 22, while LT blanks none.
    const Insignia ranks[] = {{"SL", 22, 3, 1},  {"LT", 22, 3, 0},  {"LCM", 23, 4, 2}, {"CM", 23, 4, 1},
                              {"CPT", 23, 4, 0}, {"MAJ", 24, 5, 3}, {"LC", 24, 5, 2},  {"COL", 24, 5, 1},
                              {"GN", 24, 5, 0},  {"RA", 25, 8, 2},  {"VA", 25, 8, 1},  {"AD", 25, 8, 0},
                              {"FA", 26, 9, 3},  {"HA", 26, 9, 2},  {"SA", 26, 9, 1},  {"GA", 26, 9, 0}};
    // For example, MAJ on plate 24 with firstBlank 5 and blanks 3 declares DR_RANK_MAJ with
    // objects 5, 6 and 7 in enamel and every other object in its own materials.
    for (const Insignia& r : ranks) {
        out += QStringLiteral("#declare DR_RANK_") + QLatin1String(r.name) + QStringLiteral(" = union {\n");
        const auto& plate = parts[r.plate - 22];
        for (size_t i = 0; i < plate.size(); ++i) {
            // The blank range is half-open: firstBlank up to but not including firstBlank +
            // blanks.
            const bool blank =
                static_cast<int>(i) >= r.firstBlank && static_cast<int>(i) < r.firstBlank + r.blanks;
            // A blank object's override replaces the texture of every material it has. Plates 22
            // to 24 use blue enamel; plates 25 and 26 use red.
            out +=
                UseParts(QStringLiteral("DR_P%1_%2").arg(r.plate).arg(i), plate[i], QStringLiteral("  "),
                         blank ? (r.plate < 25 ? QStringLiteral("DR_rankblue") : QStringLiteral("DR_rankred"))
                               : QString());
        }
        out += QStringLiteral("}\n");
    }
    // The member's insignia; no rank is shown as the lowest.
    out += QStringLiteral("#declare DR_Plaque = DR_RANK_SL;\n");
    // Each rank has its own #if, so an unknown or empty RankName keeps the SL default.
    for (const Insignia& r : ranks)
        out += QStringLiteral("#if (strcmp(RankName, \"%1\") = 0) #declare DR_Plaque = DR_RANK_%1; #end\n")
                   .arg(QLatin1String(r.name));
    return out;
}

// Declares DressPads from every pad object, with each material in its DR_ texture.
QString PadInclude(const Model& pad) {
    QString out = QStringLiteral("// The shoulder boards, from the same triangles as the preview's mesh.\n") +
                  QLatin1String(UseTextures);
    // The object lines are collected apart from out because WriteParts appends the mesh
    // declarations to out. The union must come after them.
    QString uses;
    for (size_t i = 0; i < pad.objects.size(); ++i)
        uses += UseParts(QStringLiteral("DR_PAD%1").arg(i),
                         WriteParts(out, pad.objects[i], pad.materials, QStringLiteral("DR_PAD%1").arg(i)),
                         QStringLiteral("  "));
    // The union follows every mesh it names.
    return out + QStringLiteral("#declare DressPads = union {\n") + uses + QStringLiteral("}\n");
}

QString BadgeInclude(const Model& badge) {
    // Object 0 is the badge body, whose tex_badge material carries the rank picture. Objects 1 to
    // 17 are rank places or tier layers, 18 and 19 are the frame and the bar, and 20 is the top
    // ranks' extra layer.
    if (badge.objects.size() != 21)
        throw std::invalid_argument("the badge has 21 objects");
    QString out = QStringLiteral("// The honor guard's badges, each placed on the right breast as the\n"
                                 "// preview places it, with the picture of its rank.\n") +
                  QLatin1String(UseTextures);
    std::vector<std::vector<std::string>> parts;
    for (size_t i = 0; i < badge.objects.size(); ++i)
        parts.push_back(WriteParts(out, badge.objects[i], badge.materials, QStringLiteral("DR_F%1").arg(i)));
    // Textures a surface with a GIF picture, uv-mapped, under the enamel finish. The picture file
    // is the rank's, from fchg/.
    out += QStringLiteral("#macro DR_BadgePicture(File)\n  texture {\n    uv_mapping\n"
                          "    pigment { image_map { gif File interpolate 2 } }\n"
                          "    finish { DR_EnamelFinish }\n  }\n#end\n");
    // One transform shared by every badge, built with the preview's own placement so the render
    // puts the badge where the designer shows it.
    out +=
        QStringLiteral("#declare DR_BadgePlace = transform {\n  ") +
        PovMatrix(PreviewPlacement(BadgePlace.position, BadgePlace.pitch, BadgePlace.roll, BadgePlace.turn)) +
        QStringLiteral("\n}\n");
    // Writes the object lines of one badge object. A given texture replaces every material's own,
    // and tex_badge is always left out so that the picture can be added separately.
    auto use = [&](int object, const QString& texture = {}) {
        QString text;
        for (const std::string& m : parts[object]) {
            QString t = texture.isEmpty() ? QStringLiteral("DR_") + QString::fromStdString(m) : texture;
            // Only object 0's tex_badge part is written again, with the rank's picture. Any other
            // object's tex_badge part is dropped.
            if (m == "tex_badge")
                continue;
            text += QStringLiteral("  object { ") + Id(QStringLiteral("DR_F%1").arg(object), m) +
                    QStringLiteral(" texture { ") + t + QStringLiteral(" } }\n");
        }
        return text;
    };
    // Each rank declares its union under its name from BadgeObjectNames, such as gren for rank 1.
    for (int rank = 1; rank <= 20; ++rank) {
        // Ranks 1 to 5 are tier 0, 6 to 11 tier 1, and 12 to 20 tier 2. Rank 9, for example, gets
        // the silver frame set back by 0.8.
        const int tier = rank <= 5 ? 0 : (rank <= 11 ? 1 : 2);
        const QString metal = tier == 0
                                  ? QStringLiteral("DR_bronze")
                                  : (tier == 1 ? QStringLiteral("DR_silver") : QStringLiteral("DR_gold"));
        // The frame and the bar stand back by the layers a lower tier lacks.
        const double back = tier == 0 ? 1.6 : (tier == 1 ? 0.8 : 0);
        // Object 0's parts come first. The rank's picture follows as DR_F0_tex_badge, which exists
        // only when object 0 has triangles in tex_badge.
        out += QStringLiteral("#declare ") + QLatin1String(BadgeObjectNames[rank - 1]) +
               QStringLiteral(" = union {\n") + use(0);
        // The picture file is fchg/ followed by the rank's entry in BadgePictureNames and .gif, so
        // rank 1 reads fchg/01_gren.gif.
        out += QStringLiteral("  object { DR_F0_tex_badge DR_BadgePicture(\"fchg/") +
               QLatin1String(BadgePictureNames[rank - 1]) + QStringLiteral(".gif\") }\n");
        // Object 18 keeps its own materials, while object 19 takes the tier's metal. Both move by
        // back along y, away from the front, since the wearer faces -y.
        out += QStringLiteral("  union {\n  ") + use(18) + QStringLiteral("  ") + use(19, metal) +
               QStringLiteral("    translate <0, ") + PovNumber(back) + QStringLiteral(", 0>\n  }\n");
        // The tier layers and the rank's own place, as the designer shows them.
        std::set<int> shown;
        // std::set removes duplicates and sorts the objects. Rank 9 shows {5, 9}, rank 12 shows
        // {5, 11, 12}, and rank 19 shows {5, 11, 17, 20}.
        if (rank >= 6)
            shown.insert(5);
        if (rank >= 12)
            shown.insert(11);
        if (rank >= 18)
            shown.insert({17, 20});
        if (rank <= 17)
            shown.insert(rank);
        // Object 20 appears only for ranks 18 to 20 and takes bronze, silver or gold respectively.
        // Other objects keep their own DR_ textures.
        for (int object : shown)
            out += object == 20
                       ? use(20, rank == 18
                                     ? QStringLiteral("DR_bronze")
                                     : (rank == 19 ? QStringLiteral("DR_silver") : QStringLiteral("DR_gold")))
                       : use(object);
        out += QStringLiteral("  transform { DR_BadgePlace }\n}\n");
    }
    return out;
}

} // namespace dress
