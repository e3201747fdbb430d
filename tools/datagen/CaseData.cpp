// The medal case's data: its own meshes (scrambled 3DS), its scene template and the include file
// made from the same meshes; the decorations are the dress uniform's.
#include "datagen/DataGenerator.h"
#include "datagen/case/CaseModels.h"
#include "datagen/case/CaseScene.h"
#include "designer/MeshScrambler.h"

DATAGEN_STEP("medal_case") {
    const QString data = programDir.filePath(QStringLiteral("data")) + u'/';
    auto writeMesh = [&](const char* name, const geometry::Model& model) {
        WriteBinaryFile(data + QLatin1String(name) + QStringLiteral(".3dt"),
                        ScrambleMesh(geometry::To3ds(model)));
    };
    writeMesh("case_lining", medalcase::BuildLining());
    writeMesh("case_frame", medalcase::BuildFrame());
    writeMesh("case_glass", medalcase::BuildGlass());
    writeMesh("case_plate", medalcase::BuildNamePlate());
    writeMesh("case_ribbons", medalcase::BuildFlatRack());
    writeMesh("case_neck", medalcase::BuildFlatNeckRibbon());
    WriteTextFile(data + QStringLiteral("case.tpt"), medalcase::CaseSceneTemplate());
    WriteTextFile(data + QStringLiteral("case_g.inc"),
                  medalcase::CaseInclude(decoration::BuildDecorationMeshes()));
}
