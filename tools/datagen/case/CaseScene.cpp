/*
 * Produces the medal case's POV-Ray text: a scene template with markers and an include that
 * defines the case's meshes, textures and macros. CaseSceneTemplate joins fixed scene text with
 * the camera, key light and reflection sky generated to match the preview, then includes the dress
 * uniform's files and calls CaseBox(). CaseInclude builds the lining, frame, glass, flat rack and
 * neck ribbon models and writes each as numbered mesh2 objects. It wraps them in the CaseBox and
 * CaseNeckOrder macros, declares the four orders standing upright, and adds the name plate macros.
 */
#include "datagen/case/CaseScene.h"

#include "case/CaseGeometry.h"
#include "datagen/case/CaseModels.h"
#include "datagen/dress/DecorationModels.h"
#include "datagen/geometry/StudioScene.h"

#include <QStringList>

#include <stdexcept>

namespace medalcase {

using namespace geometry;
namespace cg = casegeometry;

// The array type fixes the list at 13 markers. The order of entries is the order callers see.
const std::array<const char*, 13> CaseMarkers = {
    "&BGCOLOUR&", "&SPOTLIGHTCOLOUR&", "&ENVLIGHTCOLOUR&", "&CAMERA&", "&TARGET&",
    "&LIGHT&",    "&SHADOWLESS&",      "&LINING&",         "&FRAME&",  "&GLASS&",
    "&RANK&",     "&DECORATIONS&",     "&PLATE&"};

// Both the preview and the rendered camera take their horizontal angle from this one function, so
// the two pictures frame the same view.
double CasePreviewHorizontalAngle() {
    // The preview is 560 pixels across.
    return PreviewAngleOfView(560);
}

// clang-format off: the scene text keeps its own order and layout.
QString CaseSceneTemplate() {
    // The #declare lines come before the generated light because PreviewLight names SpotColour.
    // They also come before the includes, so the include's #ifndef defaults for LiningColour,
    // FrameChoice and GlassShown only apply when the template leaves them out.
    return QStringLiteral(R"(// Varn Corps medal case
// The numbers of the preview enter through the markers; the scene counts z up
// and one unit a millimetre; the lining's face is the plane y = 0.
#version 3.7;
global_settings {
  assumed_gamma 1.0
  max_trace_level 8
  charset utf8
}

#declare SpotColour = srgb <&SPOTLIGHTCOLOUR&>;
#declare EnvColour = srgb <&ENVLIGHTCOLOUR&>;
#declare LiningColour = srgb <&LINING&>;
#declare FrameChoice = &FRAME&;
#declare GlassShown = &GLASS&;
#declare RankName = "&RANK&";
background { srgb <&BGCOLOUR&> }

// The preview's camera: same place, look-at point and angle of view; its
// right vector points to -x so that both show the same picture.
)") + PreviewCamera(CasePreviewHorizontalAngle()) +
           QStringLiteral(R"(
// The key light, large and soft, where the preview's light stands.
)") + PreviewLight(QStringLiteral("SpotColour"), 160, 5) +
           QStringLiteral(R"(// Fill lights of the preview, without shadows.
light_source { <-900, -1400, 200> color EnvColour * 0.7 shadowless }
light_source { <1100, -1200, -300> color EnvColour * 0.5 shadowless }

// A room seen only in reflections: metal shines, the glass shows a window.
// Its lower half is a lit floor, not a dark one: the plate and the medals
// stand below the camera and face up into what they reflect of it.
)") + ReflectionSky({{0, 0.3}, {0.47, 0.42}, {0.51, 0.9}, {0.56, 0.45}, {1, 0.18}}) +
           QStringLiteral(R"(
#include "ribbons_g.inc"
#include "medal_g.inc"
#include "gs_g.inc"
#include "ss_g.inc"
#include "bs_g.inc"
#include "pc_g.inc"
#include "ism_g.inc"
#include "dress_tex.inc"
#include "dress_rank.inc"
#include "fchg_g.inc"
#include "case_g.inc"

CaseBox()

// The name plate's engraving, from the top line.
&PLATE&

// The decorations, each where the preview shows it.
&DECORATIONS&
)");
}

// clang-format on

namespace {

// Every vector written into the include goes through this one formatting call, so all of them
// share the same precision argument.
QString Vector(const Vec3& v) {
    return PovVector(v, 4);
}

// Each object becomes one mesh2 named prefix plus its index, for example CASE_LINING_0 and
// CASE_LINING_1. CaseBox refers to the meshes by these indices.
QString Mesh2s(const Model& model, const QString& prefix) {
    QString out;
    for (size_t i = 0; i < model.objects.size(); ++i)
        out += ToPovMesh2(model.objects[i], model.materials, prefix + QString::number(i), QString()) + u'\n';
    return out;
}

} // namespace

// Throws std::invalid_argument when any of the keys "ic", "goe", "moh" or "oor" is missing from
// decorations.
QString CaseInclude(const decoration::DecorationMeshes& decorations) {
    QString out = QStringLiteral(R"(// The medal case: its lining, frame, glass and name plate, and the
// decorations as the case lays them out (the dress uniform's meshes).
// Made from the same triangles as the designer's meshes.

#ifndef (LiningColour) #declare LiningColour = srgb <0.09, 0.11, 0.26>; #end
#ifndef (FrameChoice) #declare FrameChoice = 0; #end
#ifndef (GlassShown) #declare GlassShown = 1; #end

// Velvet: a matte pile that catches light at grazing angles.
#declare T_case_lining = texture {
  pigment {
    granite
    color_map { [0 LiningColour * 0.86] [1 LiningColour * 1.08] }
    scale 9
  }
  normal { bumps 0.22 scale 0.35 }
  finish {
    ambient 0 diffuse 0.8 brilliance 0.6
    specular 0.06 roughness 0.25
  }
}

// The frame's finishes: woods and a black lacquer; the grain runs along
// each side of the frame.
#macro CaseWood(Light, Dark, Gloss)
  texture {
    pigment {
      wood turbulence 0.08 octaves 4
      color_map {
        [0 srgb Light] [0.35 srgb Light * 0.85]
        [0.6 srgb Dark] [1 srgb Light]
      }
      scale <3.5, 3.5, 1> rotate <0, 90, 0> rotate <6, 2, 0>
    }
    normal { wood 0.08 scale <3.5, 3.5, 1> rotate <0, 90, 0> }
    finish {
      ambient 0 diffuse 0.72
      specular Gloss roughness 0.012
      reflection { 0.02 0.08 }
    }
  }
#end
#switch (FrameChoice)
  #case (1) #declare T_case_frame = CaseWood(<0.4, 0.27, 0.17>, <0.2, 0.12, 0.07>, 0.5) #break
  #case (2) #declare T_case_frame = CaseWood(<0.72, 0.55, 0.34>, <0.52, 0.36, 0.2>, 0.4) #break
  #case (3) #declare T_case_frame = CaseWood(<0.55, 0.24, 0.13>, <0.34, 0.12, 0.06>, 0.55) #break
  #case (4)
    #declare T_case_frame = texture {
      pigment { srgb <0.015, 0.015, 0.017> }
      finish {
        ambient 0 diffuse 0.4
        specular 0.9 roughness 0.003
        reflection { 0.06 0.3 fresnel }
      }
    }
    #break
  #else #declare T_case_frame = CaseWood(<0.42, 0.16, 0.09>, <0.23, 0.07, 0.04>, 0.6)
#end

// Thin glass: almost all light through, a faint reflection of the room.
#declare T_case_glass = texture {
  pigment { rgbf <0.97, 0.99, 0.98, 0.96> }
  finish {
    ambient 0 diffuse 0
    specular 0.4 roughness 0.002
    reflection { 0.025 0.1 }
  }
}
// Brushed brass: lit mostly by the lights, so that the plate reads bright
// down to its last line whatever of the room it reflects.
#declare T_case_brass = texture {
  pigment { srgb <0.86, 0.69, 0.36> }
  normal { gradient x 0.03 scale 0.6 }
  finish {
    ambient 0 diffuse 0.6 brilliance 1.4
    specular 0.55 roughness 0.025 metallic
    reflection { 0.12 0.3 metallic }
  }
}
#declare T_case_engraving = texture {
  pigment { srgb <0.015, 0.012, 0.01> }
  finish { ambient 0 diffuse 0.3 specular 0.15 roughness 0.05 }
}

)");
    // The models are built fresh on each call, from the same functions the case's designer meshes
    // come from.
    const Model lining = BuildLining(), frame = BuildFrame(), glass = BuildGlass(), rack = BuildFlatRack(),
                neck = BuildFlatNeckRibbon();
    out += Mesh2s(lining, QStringLiteral("CASE_LINING_"));
    out += Mesh2s(frame, QStringLiteral("CASE_FRAME_"));
    out += Mesh2s(glass, QStringLiteral("CASE_GLASS_"));
    // Each side of the frame turns the wood so its grain runs along the side.
    out += QStringLiteral("#macro CaseBox()\n  union {\n");
    // The lining loop follows the model's own object count. The frame loop below assumes
    // BuildFrame's four sides in the order top, right, bottom, left.
    for (int i = 0; i < static_cast<int>(lining.objects.size()); ++i)
        out += QStringLiteral("    object { CASE_LINING_%1 texture { T_case_lining } }\n").arg(i);
    // i % 2 selects sides 1 and 3, the right and left sides, which run along z. Their texture gets
    // " rotate y * 90", while the top and bottom keep the texture unrotated.
    for (int i = 0; i < 4; ++i)
        out += QStringLiteral("    object { CASE_FRAME_%1 texture { T_case_frame%2 } }\n")
                   .arg(i)
                   .arg(i % 2 ? QStringLiteral(" rotate y * 90") : QString());
    // This closes the union and the macro. The glass sits outside the union, and the #if leaves it
    // out whenever GlassShown is 0.
    out += QStringLiteral("  }\n  #if (GlassShown)\n    object { CASE_GLASS_0 texture { T_case_glass } }\n"
                          "  #end\n#end\n\n");

    // The flat ribbon rack: the bars P_cr0 .. P_cr26, textured by the writer.
    for (size_t i = 0; i < rack.objects.size(); ++i)
        out += ToPovMesh2(rack.objects[i], rack.materials, QStringLiteral("P_cr") + QString::number(i),
                          QString()) +
               u'\n';

    // A neck order on its ribbon: the cloth's picture, the ring's and the order.
    out += Mesh2s(neck, QStringLiteral("CASE_NECK_"));
    // The macro moves the whole assembly within the lining's plane only: y stays 0, so the ribbon
    // keeps lying on the velvet.
    out += QStringLiteral(R"(#macro CaseNeckOrder(Cloth, Metal, Order, X, Z)
  union {
    object { CASE_NECK_0 texture { Cloth } }
    object { CASE_NECK_1 texture { Metal } }
    object { Order }
    translate <X, 0, Z>
  }
#end
)");
    // The neck cloth textures are declared only when the scene has not declared them already. For
    // "goe", for example, the picture is medals/goe.gif.
    for (const char* key : {"ic", "goe"})
        out += QStringLiteral("#ifndef (T_neck_%1)\n  #declare T_neck_%1 = texture {\n    uv_mapping pigment "
                              "{ image_map { gif "
                              "\"medals/%1.gif\" interpolate 2 } }\n    normal { DecoWeave }\n    finish { "
                              "DecoClothFinish }\n"
                              "  }\n#end\n")
                   .arg(QLatin1String(key));

    // The orders and stars, drawn face up in their meshes, stood upright on the lining: their
    // own y runs up the case, their z out towards the viewer.
    const QString upright = QStringLiteral("matrix <1, 0, 0,  0, 0, 1,  0, -1, 0,  0, 0, 0>");
    // Each order writes its textures first, then its mesh object under the prefix
    // CASE_<KEY>_MESH_, then a placed CASE_<KEY> object. For example, "moh" gives CASE_MOH.
    for (const char* key : {"ic", "goe", "moh", "oor"}) {
        const auto found = decorations.find(key);
        if (found == decorations.end())
            throw std::invalid_argument(std::string("no decoration mesh ") + key);
        const QString upper = QString::fromLatin1(key).toUpper();
        out += decoration::DecorationTextures(found->second);
        out += decoration::DecorationObject(found->second, QStringLiteral("CASE_%1_MESH_").arg(upper));
        QString place = upright;
        // Only the two neck orders are shifted. The translation is applied before the upright
        // matrix and moves the eye's x and y in the face-up mesh to the origin, where the neck
        // ribbon model has its origin at the order's eye. NeckOrderEye index 0 belongs to "ic" and
        // index 1 to "goe".
        if (QLatin1String(key) == QLatin1String("ic") || QLatin1String(key) == QLatin1String("goe")) {
            // The order's eye meets the ring of its neck ribbon.
            const double* e = cg::NeckOrderEye[QLatin1String(key) == QLatin1String("goe") ? 1 : 0];
            const Vec3 eye{e[0], e[1], e[2]};
            place = QStringLiteral("translate ") + Vector({-eye.x, -eye.y, 0}) + u' ' + upright;
        }
        out += QStringLiteral("#declare CASE_%1 = object { CASE_%1_MESH %2 }\n\n").arg(upper, place);
    }

    // The name plate: brass with the lines cut into it.
    const double pw = cg::NamePlateWidth / 2, ph = cg::NamePlateHeight / 2, pt = cg::NamePlateThickness;
    out += QStringLiteral(R"(#declare CasePlateFont = "timrom.ttf";
#macro CasePlateBody()
  superellipsoid {
    <0.08, 0.08>
    scale <%1, %2, %3> translate <0, -%2, 0>
    texture { T_case_brass }
  }
#end
// One engraved line: centred, its baseline at height Z, Size the em height;
// made narrower where it would not fit the plate.
#macro CasePlateLine(Text, Size, Z)
  #local Line = text { ttf CasePlateFont Text 1, 0 }
  #local Width = max_extent(Line).x - min_extent(Line).x;
  #local Across = min(Size, %4 / max(Width, 0.001));
  object {
    Line
    translate <-(min_extent(Line).x + Width / 2), 0, 0>
    scale <Across, Size, 1>
    rotate x * 90
    translate <0, -%5, Z>
    texture { T_case_engraving }
  }
#end
)")
               .arg(PovNumber(pw, 2), PovNumber(pt / 2, 2), PovNumber(ph, 2), PovNumber(2 * pw - 14, 2),
                    PovNumber(pt - 0.6, 2));
    // The returned text holds declarations and macros only. Nothing appears in a render until the
    // scene calls CaseBox, CaseNeckOrder or the plate macros.
    return out;
}

} // namespace medalcase
