// Scrambled mesh files: any bytes either load into a consistent mesh or are refused with the
// platform's error, and the loader's own checks refuse everything the 3DS library would refuse
// part way (such refusals used to accumulate inside the library until the program aborted).

#include "FuzzCheck.h"

#include "designer/MeshScrambler.h"
#include "designer/ScrambledMesh.h"
#include "platform/PlatformError.h"

#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Texture pictures are looked up in an empty folder: nothing outside it is read.
    static QTemporaryDir pictures;
    scene3d::MaterialLibrary library;
    library.setTexturePath(pictures.path() + QStringLiteral("/"));
    scene3d::FreeForm mesh;
    mesh.setMaterialLibrary(&library);
    try {
        LoadMesh3dsBytes(mesh, UnscrambleMesh(InputBytes(data, size)), QStringLiteral("fuzz.3dt"));
    } catch (const PlatformError& error) {
        FUZZ_CHECK(!error.message().contains(QStringLiteral("the mesh reader refused it")));
        FUZZ_CHECK(mesh.meshObjectCount() == 0);
        return 0;
    }
    for (int i = 0; i < mesh.meshObjectCount(); ++i) {
        const scene3d::MeshObject& object = *mesh.meshObject(i);
        FUZZ_CHECK(object.normals.size() == object.vertices.size());
        FUZZ_CHECK(object.texCoords.empty() || object.texCoords.size() == object.vertices.size());
        for (const scene3d::FaceGroup& group : object.faceGroups) {
            FUZZ_CHECK(group.indices.size() % 3 == 0);
            for (std::uint32_t index : group.indices)
                FUZZ_CHECK(index < object.vertices.size());
        }
    }
    return 0;
}
