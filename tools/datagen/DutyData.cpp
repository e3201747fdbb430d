// The duty uniform's data: its meshes (scrambled 3DS), its scene template and the POV-Ray include
// files made from the same meshes.
#include "datagen/DataGenerator.h"
#include "datagen/duty/DutyModels.h"
#include "datagen/duty/DutyScene.h"
#include "designer/MeshScrambler.h"

#include <vector>

// The step builds every mesh once and uses the same Model both for the scrambled .3dt files and
// for the POV-Ray includes. The designer's meshes and the rendered picture therefore share their
// triangles.
DATAGEN_STEP("duty") {
    const QString data = programDir.filePath(QStringLiteral("data")) + u'/';
    // Each mesh is written as data/<name>.3dt: converted to 3DS first, then scrambled.
    auto writeMesh = [&](const char* name, const geometry::Model& model) {
        WriteBinaryFile(data + QLatin1String(name) + QStringLiteral(".3dt"),
                        ScrambleMesh(geometry::To3ds(model)));
    };
    const geometry::Model uniform = duty::BuildDutyUniform();
    const geometry::Model cylinder1 = duty::BuildCodeCylinder(1), cylinder2 = duty::BuildCodeCylinder(2);
    // The plates are stored in order, so plate number minus 22 is the index: plate 22 is plates[0]
    // and plate 26 is plates[4]. The write loop below relies on the same range and offset, so both
    // loops must change together.
    std::vector<geometry::Model> plates;
    for (int plate = 22; plate <= 26; ++plate)
        plates.push_back(duty::BuildRankPlate(plate));

    writeMesh("duty", uniform);
    writeMesh("cyl1", cylinder1);
    writeMesh("cyl2", cylinder2);
    for (int plate = 22; plate <= 26; ++plate)
        writeMesh(("rank" + std::to_string(plate)).c_str(), plates[plate - 22]);

    WriteTextFile(data + QStringLiteral("duty.tpt"), duty::DutySceneTemplate());
    WriteTextFile(data + QStringLiteral("duty_tex.inc"), duty::DutyTexturesInclude());
    WriteTextFile(data + QStringLiteral("duty_uniform.inc"), duty::DutyUniformInclude(uniform));
    WriteTextFile(data + QStringLiteral("duty_cylinders.inc"),
                  duty::DutyCylindersInclude(cylinder1, cylinder2));
    WriteTextFile(data + QStringLiteral("duty_rank.inc"), duty::DutyRankInclude(plates));
}
