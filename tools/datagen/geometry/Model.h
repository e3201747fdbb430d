#pragma once

#include "datagen/geometry/Mesh.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace geometry {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// From a Windows colour number 00BBGGRR.
inline Rgb WindowsColour(unsigned value) {
    return {(value & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, ((value >> 16) & 0xFF) / 255.0};
}

// A material as the mesh file carries it; the preview reads the colours, the ray tracer gets its own
// texture of the same name.
struct Material {
    std::string name;
    Rgb ambient, diffuse, specular;
    double shininess = 0;    // 0..1
    double transparency = 0; // 0 opaque .. 1 invisible
    bool twoSided = false;
};

// A material from Windows colour numbers; shininess 0..1.
inline Material MakeMaterial(const char* name, unsigned ambient, unsigned diffuse, unsigned specular,
                             double shininess, double transparency = 0, bool twoSided = false) {
    return {name,
            WindowsColour(ambient),
            WindowsColour(diffuse),
            WindowsColour(specular),
            shininess,
            transparency,
            twoSided};
}

// One named part of a mesh file.
struct MeshObject {
    std::string name;
    Mesh mesh; // triangle materials index Model::materials
};

// A mesh file: its materials in the order the file defines them and its objects in file order.
// The 3DS library keeps both lists sorted by name, so names must already sort in that order.
struct Model {
    std::vector<Material> materials;
    std::vector<MeshObject> objects;

    int materialIndex(const std::string& name) const; // -1 when absent
    int triangleCount() const;
    // Throws std::logic_error when the names would not keep their order in a 3DS file, when a
    // name is too long for it, or when an object has more points than a 3DS object can hold.
    void check() const;
};

// The name of an object numbered within its file: the prefix and two digits ("c05", "c12"), so
// that the names sort in the objects' order.
std::string NumberedName(const std::string& prefix, size_t number);

// The bytes of a 3DS file holding the model.
QByteArray To3ds(const Model& model);

// What a 3DS file holds, as the 3DS library reads it back: materials and objects in file order,
// each object with its point and face counts and the materials of its faces in face order.
struct Summary3ds {
    struct Object {
        std::string name;
        int points = 0;
        int faces = 0;
        int texels = 0;                         // texture coordinates (0 for an untextured object)
        std::vector<std::string> faceMaterials; // distinct, in the order the faces first use them
    };
    std::vector<std::string> materials;
    std::vector<Object> objects;
};
// Throws std::runtime_error when the bytes are no 3DS file.
Summary3ds Read3ds(const QByteArray& bytes);

// A POV-Ray `mesh2` declared as `identifier`, with one texture per material the object uses;
// texture i of the list is written as `texture { <texturePrefix><material name> }`.
QString ToPovMesh2(const MeshObject& object, const std::vector<Material>& materials,
                   const QString& identifier, const QString& texturePrefix);

// A POV-Ray number: '.' as decimal point, at most `decimals` decimals, no trailing zeros.
QString PovNumber(double value, int decimals = 4);
QString PovVector(const Vec3& v, int decimals = 4);
// A POV-Ray `matrix` that maps a point as `map` does (POV-Ray's rows are the images of the axes
// and of the origin).
QString PovMatrix(const Affine& map);
// The declared objects `identifiers` as one POV-Ray object, `modifiers` (a transform, a texture)
// applied to the whole: a union of them, or the object itself when there is only one, since a
// union of one object makes POV-Ray warn.
QString PovGroup(const QStringList& identifiers, const QString& modifiers = QString());

} // namespace geometry
