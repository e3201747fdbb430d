/*
 * Produces the two POV-Ray texts that render the helmet preview: a scene template with &...&
 * markers for the helmet designer to fill in, and an include file holding the helmet mesh. The
 * template declares the colours, finish, camera, lights, studio, floor and T_Helm_ textures, then
 * includes "helmet_g.inc" and places the object Helmet. HelmetGeometryInclude writes that include
 * from a built model, and it must declare Helmet. Its mesh2 objects are written with the "T_Helm_"
 * texture prefix, so they rely on the template declaring those textures before the #include line.
 */
#include "datagen/helmet/HelmetScene.h"

#include "datagen/geometry/StudioScene.h"

namespace helmet {

using namespace geometry;

// All 18 markers the template may carry. Some of them, such as &SHADOWLESS& and &LIGHT&, are not
// in the literal text below, so they can only come in through the PreviewLight text spliced into
// it.
const std::array<const char*, 18> HelmetMarkers = {
    "&POSRANKFILE&",  "&HELMCOLOUR&",   "&DECOCOLOUR&",   "&BGCOLOUR&",     "&LIGHTCOLOUR&", "&AMBIENT&",
    "&SPECULAR&",     "&ROUGHNESS&",    "&REFLECTION&",   "&CAMERA&",       "&TARGET&",      "&LIGHT&",
    "&LOGO1STENCIL&", "&LOGO1PIGMENT&", "&LOGO2STENCIL&", "&LOGO2PIGMENT&", "&SHADOWLESS&",  "&HOMOGENOUS&"};

// The horizontal angle of view the POV-Ray camera uses, so that the render frames the helmet as
// the 399-pixel-wide preview does.
double PreviewHorizontalAngle() {
    // The helmet's view is 399 pixels wide.
    return PreviewAngleOfView(399);
}

// clang-format off: the scene text keeps its own order and layout.
QString HelmetSceneTemplate() {
    // The angle is the only computed number in the camera block. It is turned into text once with
    // PovNumber, given 3, and spliced between two raw strings.
    const QString angle = PovNumber(PreviewHorizontalAngle(), 3);
    // The template is three raw strings joined around the camera angle and the PreviewLight block,
    // so their order in the text is fixed. Inside the camera block, look_at must stay after right
    // and sky so that it turns them.
    return QStringLiteral(R"(// Varn Corps pilot helmet
// The helmet designer fills in the markers with its colours, surface, logos
// and the preview's camera and light. Scene units: z up, about a centimetre
// each; the helmet's front faces -y.
#version 3.7;
global_settings { assumed_gamma 1.0 max_trace_level 10 }

#declare HelmColour = srgb <&HELMCOLOUR&>;
#declare DecoColour = srgb <&DECOCOLOUR&>;
#declare BgColour = srgb <&BGCOLOUR&>;
// The paint of the shell; decals and stripes are painted on with it.
#declare HelmFinish = finish {
  ambient &AMBIENT&
  diffuse 0.75
  specular &SPECULAR&
  roughness max(&ROUGHNESS&, 0.0005)
  reflection { &REFLECTION& }
}

background { BgColour }

// Seen as the preview sees it: its camera, look-at point and angle of view,
// with right = -x since the preview's frame is right-handed and this one is
// left-handed (otherwise the picture would come out mirrored).
camera {
  perspective sky z
  location <&CAMERA&>
  right -x*image_width/image_height angle )") +
           angle + QStringLiteral(R"(
  look_at <&TARGET&> // last, so that it turns the vectors above
}

// The preview's light, with a soft shadow.
)") + PreviewLight(QStringLiteral("srgb <&LIGHTCOLOUR&>"), 6, 5) +
           QStringLiteral(R"(// A faint fill from the other side and a light behind for the outline.
light_source {
  <-60, -30, 25>
  color srgb <&LIGHTCOLOUR&> * 0.22
  shadowless
}
light_source {
  <-20, 80, 60>
  color srgb <&LIGHTCOLOUR&> * 0.3
  shadowless
}

// A studio seen only in reflections: dark walls round a bright softbox band
// just above the horizon, so that the paint and the visor shine.
#declare StudioWalls = pigment {
  gradient z
  color_map {
    [0 srgb 0.03] [0.49 srgb 0.1] [0.515 srgb 0.8] [0.56 srgb 0.3]
    [0.65 srgb 0.06] [1 srgb 0.15]
  }
  scale 40000 translate -20000 * z
}
sphere {
  0, 20000 hollow no_image no_shadow
  pigment { StudioWalls }
  finish { emission 1 diffuse 0 }
}

// The floor under the helmet, and the even backdrop that takes its place.
#declare P_plane = plane {
  z, -0.1
  texture {
    pigment { BgColour }
    finish { ambient 0.15 diffuse 0.8 specular 0.15 roughness 0.05 }
  }
}
#declare P_backdrop = sphere {
  0, 5000 hollow no_shadow no_reflection
  texture {
    pigment { BgColour }
    finish { emission 1 diffuse 0 }
  }
}
object { &HOMOGENOUS& }

// ---- The helmet's textures, by the names of its materials ----

// Parts in the plain main colour: visor housing, ear cups.
#declare T_Helm_a_base = texture {
  pigment { HelmColour }
  finish { HelmFinish }
}
// The lining: a dark padded cloth.
#declare T_Helm_b_lining = texture {
  pigment { srgb <0.1, 0.095, 0.09> }
  normal { bumps 0.4 scale 0.15 }
  finish { ambient 0.05 diffuse 0.6 }
}
// The shell: the painted helmet texture with its shading.
#declare T_Helm_d_shell = texture {
  pigment {
    uv_mapping
    image_map { bmp "helmet/helmtex.bmp" interpolate 2 }
  }
  finish { HelmFinish }
}
// Where a decal is clear it neither shines nor reflects: only the paint under
// it does.
#declare Clear = texture { pigment { rgbt 1 } finish { ambient 0 diffuse 0 } }
// The logo decals: the picture where the stencil is not black, the paint
// below it where it is. The edge is cut sharp: a blend would fringe it with
// the clear colour. A stencil logo's own shades come with its pigment.
#declare T_Helm_c_logo1 = texture {
  pigment_pattern {
    uv_mapping image_map { &LOGO1STENCIL& interpolate 2 }
  }
  texture_map {
    [0.001 Clear]
    [0.001 pigment { uv_mapping &LOGO1PIGMENT& } finish { HelmFinish }]
  }
}
#declare T_Helm_e_logo2 = texture {
  pigment_pattern {
    uv_mapping image_map { &LOGO2STENCIL& interpolate 2 }
  }
  texture_map {
    [0.001 Clear]
    [0.001 pigment { uv_mapping &LOGO2PIGMENT& } finish { HelmFinish }]
  }
}
// Dark glossy parts: edge roll, visor rails and knobs.
#declare T_Helm_f_gloss = texture {
  pigment { srgb 0.094 }
  finish {
    ambient 0.1 diffuse 0.5 specular 0.7 roughness 0.004
    reflection { 0.06 }
  }
}
// The visor: a smoked, glossy shell that mirrors the studio, brightest
// towards its rim where the view grazes it; the light leaves a broad sheen
// round its sharp highlight.
#declare T_Helm_i_visor = texture {
  pigment { srgbf <0.09, 0.085, 0.08, 0.35> }
  finish {
    ambient 0 diffuse 0.05 specular 1.2 roughness 0.0008 phong 0.5 phong_size 6
    reflection { 0.2, 0.95 falloff 3 }
  }
}
// The callsign and the rank stripes: white on black pictures; the white
// takes the decoration colour, the black lets the paint show.
#declare T_Helm_g_nametag = texture {
  pigment_pattern {
    uv_mapping image_map { gif "helmet/nametag.gif" interpolate 2 }
  }
  texture_map {
    [0.25 Clear]
    [0.25 pigment { DecoColour } finish { HelmFinish }]
  }
}
#declare T_Helm_h_stripes = texture {
  pigment_pattern {
    uv_mapping
    image_map { gif "helmet stripes/&POSRANKFILE&.gif" interpolate 2 }
  }
  texture_map {
    [0.25 Clear]
    [0.25 pigment { DecoColour } finish { HelmFinish }]
  }
}

#include "helmet_g.inc"

object { Helmet }
)");
}
// clang-format on

QString HelmetGeometryInclude(const geometry::Model& helmet) {
    // Pairs a mesh object of the model with the POV-Ray identifier it is declared under.
    struct Part {
        HelmetObject object;
        const char* identifier;
    };
    // This order sets the order of the mesh2 declarations and of the union's members.
    // helmet.objects.at throws std::out_of_range if the model has fewer objects than an enum value
    // here.
    const Part parts[] = {
        {DecalsObject, "Helmet_Decals"}, {FittingsObject, "Helmet_Fittings"}, {LiningObject, "Helmet_Lining"},
        {ShellObject, "Helmet_Shell"},   {VisorObject, "Helmet_Visor"},
    };
    // out gathers the mesh2 declarations and body the union that names them. The body is appended
    // last because POV-Ray needs each identifier declared before the union uses it.
    QString out = QStringLiteral("// The pilot helmet, from the same geometry as the preview's mesh.\n\n");
    QString body = QStringLiteral("#declare Helmet = union {\n");
    for (const Part& part : parts) {
        // Each mesh gets the model's material list and the "T_Helm_" prefix, so its textures are
        // the T_Helm_ ones the template declares before it includes this file.
        out += geometry::ToPovMesh2(helmet.objects.at(part.object), helmet.materials,
                                    QLatin1String(part.identifier), QStringLiteral("T_Helm_")) +
               u'\n';
        // The decals lie on the shell a hair above it: a shadow of theirs would fall on the shell
        // they cover and only cost tracing time.
        body += QStringLiteral("  object { ") + QLatin1String(part.identifier) +
                (part.object == DecalsObject ? QStringLiteral(" no_shadow }\n") : QStringLiteral(" }\n"));
    }
    // Closes the union after every part's object line has been added.
    return out + body + QStringLiteral("}\n");
}

} // namespace helmet
