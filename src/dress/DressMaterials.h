#pragma once

#include "designer/MaterialColouring.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The dress designer's material library: the colours given to the entries the creation meshes
// bring (0..22, addressed by index), and the entries the designer adds after them (23..96).

// Colours of entries 1..19 set when the window is made (the pictures of 6, 7 and 16 aside);
// applied with ApplyMaterialColourings.
const std::vector<MaterialColouring>& DressCreationColourings();

// The entries the designer adds, in order: plain colours 23..35, then picture materials 36..95
// (the five hanging medal ribbons, then every ribbon key), then one unnamed entry (96).
struct DressLibraryEntry {
    QString name;
    QString diffuse; // colour text
    std::optional<QString> specular;
    QString picture; // relative to the program folder
    bool bothFaces = false;
    bool textured = false; // a picture material (modulated by the diffuse colour)
};
const std::vector<DressLibraryEntry>& DressLibraryEntries();
inline constexpr int FirstDressLibraryEntry = 23;
