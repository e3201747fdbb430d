// Each rank shows its insignia: the generated plate meshes and the blanking of the preview
// together give the right filled places, left to right as seen from the front.
#include "designer/ScrambledMesh.h"
#include "duty/DutyPreview.h"
#include "platform/ProgramPaths.h"
#include "platform/scene3d/FreeForm.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// The rows of the plate as seen from the front: "#" a filled place, "." an empty one; the blue row
// first, then after a "/" the red row.
QString SeenPattern(const RankPlateChoice& choice) {
    scene3d::MaterialLibrary library;
    scene3d::FreeForm plate;
    plate.setMaterialLibrary(&library);
    LoadScrambledMesh(plate, BuiltProgramDir() + choice.mesh + QStringLiteral(".3dt"));
    // Objects 0 and 1 are the plate and the enamel grounds; the rest are places.
    std::map<double, std::map<double, QChar>, std::greater<>> rows; // by height, then across
    for (int i = 2; i < plate.meshObjectCount(); ++i) {
        const scene3d::MeshObject* o = plate.meshObject(i);
        QVector3D centre;
        for (const QVector3D& v : o->vertices)
            centre += v / static_cast<float>(o->vertices.size());
        const bool blank =
            std::find(choice.blankObjects.begin(), choice.blankObjects.end(), i) != choice.blankObjects.end();
        rows[std::round(centre.z())][centre.x()] = blank ? u'.' : u'#';
    }
    QStringList out;
    for (const auto& [z, row] : rows) {
        QString text;
        for (const auto& [x, mark] : row)
            text += mark;
        out << text;
    }
    return out.join(u'/');
}

} // namespace

TEST(DutyRankPlate, EveryRankShowsItsFilledPlacesFirst) {
    const char* expected[16] = {"#.",          "##",          "##..",        "###.",
                                "####",        "###...",      "####..",      "#####.",
                                "######",      "######/..",   "######/#.",   "######/##",
                                "######/#...", "######/##..", "######/###.", "######/####"};
    for (int rank = 0; rank < 16; ++rank)
        EXPECT_EQ(SeenPattern(RankPlateFor(rank)), QLatin1String(expected[rank])) << "rank " << rank;
}
