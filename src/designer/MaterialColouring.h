#pragma once

#include "platform/scene3d/Material.h"

#include <QString>

#include <optional>
#include <vector>

// The colours a designer gives the entries of its material library that its meshes bring,
// addressed by their index in the library. Colours are colour texts (00BBGGRR numbers or names);
// what a row leaves empty keeps the mesh file's setting.
struct MaterialColouring {
    int index;
    std::optional<QString> ambient;
    std::optional<QString> diffuse;
    std::optional<QString> specular;
    std::optional<int> shininess;
    std::optional<float> diffuseAlpha;
    bool transparency = false; // blended with what lies behind
    bool bothFaces = false;    // face culling off
};

// Applies the colourings to a library in their order; indices the library does not hold are
// passed over.
void ApplyMaterialColourings(scene3d::MaterialLibrary& library, const std::vector<MaterialColouring>& table);

// A colour text ("0x00BBGGRR" or a colour name) as a material colour.
scene3d::Color4 MaterialColour(const QString& text);
