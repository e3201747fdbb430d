#pragma once

#include "datagen/geometry/Model.h"

#include <QString>

#include <map>
#include <string>

namespace decoration {

// The decorations' meshes by file name ("ribbons", "medal", "mab", "gs" .. "ism", "one_neck",
// "icgoe_neck", "ic", "goe", "moh", "oor", "saber1left" .. "saber2right", "dagger_left",
// "dagger_right"), each built once.
using DecorationMeshes = std::map<std::string, geometry::Model>;
DecorationMeshes BuildDecorationMeshes();

// The POV-Ray include files by name ("ribbons_g.inc", "medal_g.inc", "gs_g.inc", ...), made from
// the same meshes and placed as the designer's preview places them.
std::map<std::string, QString> DecorationIncludes(const DecorationMeshes& meshes);

// The metals the decorations share and the textures T_<name> of a mesh's own materials, each
// declared once whatever else was included.
QString DecorationTextures(const geometry::Model& model);
// A mesh's objects as mesh2 named <prefix>0, <prefix>1 ... with their materials' textures, and
// the whole declared as <prefix> without its last character ("MOH_STAR_" declares MOH_STAR).
QString DecorationObject(const geometry::Model& model, const QString& prefix);

} // namespace decoration
