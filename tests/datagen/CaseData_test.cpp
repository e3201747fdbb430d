// The medal case's measures, which the program's layout uses, against the meshes the data
// generator builds from the dress decorations: every piece lies inside its footprint, a medal's
// eye meets its ribbon's ring, a neck order's eye the ring of its ribbon.
#include "case/CaseGeometry.h"
#include "datagen/case/CaseModels.h"
#include "datagen/dress/DecorationModels.h"

#include <gtest/gtest.h>

using namespace geometry;
namespace cg = casegeometry;

namespace {

void Bounds(const Model& model, Vec3& lo, Vec3& hi, const Affine& map = {}) {
    lo = {1e9, 1e9, 1e9};
    hi = {-1e9, -1e9, -1e9};
    for (const MeshObject& object : model.objects)
        for (const Vec3& p : object.mesh.points) {
            const Vec3 q = map.point(p);
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
        }
}

void ExpectInside(const Vec3& lo, const Vec3& hi, const cg::Footprint& f, const char* what) {
    EXPECT_GE(lo.x, f.left) << what;
    EXPECT_LE(hi.x, f.right) << what;
    EXPECT_GE(lo.z, f.bottom) << what;
    EXPECT_LE(hi.z, f.top) << what;
}

// A face-up drawing (x across, y up, z out of its face) stood upright on the lining.
const Affine Upright = Affine::Frame({1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {});

} // namespace

TEST(CaseData, HangingMedalsHangFromTheirRingsInsideTheirFootprint) {
    const Model ribbon = decoration::BuildMedalRibbon();
    Vec3 lo, hi;
    Bounds(ribbon, lo, hi);
    ExpectInside(lo, hi, cg::HangingMedalFootprint, "ribbon");
    // The ring is the ribbon's lowest part.
    Vec3 ringLo, ringHi;
    Model metal{ribbon.materials, {ribbon.objects[1]}};
    Bounds(metal, ringLo, ringHi);
    for (int medal = 0; medal < 5; ++medal) {
        const Model body = decoration::BuildHangingMedal(medal);
        const Affine place = Affine::Translation({0, -cg::MedalBodyForward, -cg::MedalBodyDrop[medal]});
        Bounds(body, lo, hi, place);
        ExpectInside(lo, hi, cg::HangingMedalFootprint, decoration::HangingMedals[medal].key);
        // The medal's top (its eye) reaches up into the ring: above the ring's lowest point, below
        // its middle.
        EXPECT_GT(hi.z, ringLo.z + 0.4) << medal;
        EXPECT_LT(hi.z, ringLo.z + 2.2) << medal;
    }
}

TEST(CaseData, NeckOrdersStarsAndTheBadgeInsideTheirFootprints) {
    for (bool grand : {false, true}) {
        const Vec3 eye = decoration::NeckOrderEye(grand);
        const double* measured = cg::NeckOrderEye[grand ? 1 : 0];
        EXPECT_NEAR(measured[0], eye.x, 0.01);
        EXPECT_NEAR(measured[1], eye.y, 0.01);
        EXPECT_NEAR(measured[2], eye.z, 0.01);
        Vec3 lo, hi;
        Bounds(decoration::BuildNeckOrder(grand), lo, hi,
               Upright.after(Affine::Translation({-eye.x, -eye.y, 0})));
        ExpectInside(lo, hi, cg::NeckOrderFootprint, grand ? "goe" : "ic");
    }
    Vec3 lo, hi;
    Bounds(medalcase::BuildFlatNeckRibbon(), lo, hi);
    ExpectInside(lo, hi, cg::NeckOrderFootprint, "neck ribbon");
    for (bool renegade : {false, true}) {
        Bounds(decoration::BuildBreastStar(renegade), lo, hi, Upright);
        ExpectInside(lo, hi, cg::BreastStarFootprint, renegade ? "oor" : "moh");
    }
}
