/*
 * Turns colour texts into material colours and writes a designer's colouring rows into its
 * material library, row by row, then tells the library once that its materials changed.
 */
#include "designer/MaterialColouring.h"

#include "platform/ColorText.h"

scene3d::Color4 MaterialColour(const QString& text) {
    return scene3d::ColorFromQColor(TextToColor(text));
}

void ApplyMaterialColourings(scene3d::MaterialLibrary& library, const std::vector<MaterialColouring>& table) {
    for (const MaterialColouring& entry : table) {
        scene3d::LibMaterial* libMaterial = library.material(entry.index);
        if (!libMaterial)
            continue;
        scene3d::Material& m = libMaterial->material;
        if (entry.ambient)
            m.ambient = MaterialColour(*entry.ambient);
        if (entry.diffuse)
            m.diffuse = MaterialColour(*entry.diffuse);
        if (entry.specular)
            m.specular = MaterialColour(*entry.specular);
        if (entry.shininess)
            m.shininess = *entry.shininess;
        // Set after the diffuse colour, so the alpha survives a diffuse text given in the same
        // row.
        if (entry.diffuseAlpha)
            m.diffuse.setW(*entry.diffuseAlpha);
        if (entry.transparency)
            m.blendingMode = scene3d::BlendingMode::Transparency;
        if (entry.bothFaces)
            m.faceCulling = scene3d::FaceCulling::None;
    }
    // Notified once, even when the table is empty or every index was passed over.
    library.notifyChange();
}
