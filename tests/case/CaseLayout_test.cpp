#include "case/CaseGeometry.h"
#include "case/CaseLayout.h"
#include "case/CaseMembers.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

CaseMember Member(std::initializer_list<std::pair<const char*, int>> decorations, int rankIndex = -1,
                  int fchg = 0) {
    return CaseMemberWith(decorations, rankIndex, fchg);
}

int CountOf(const CaseLayout& layout, CaseItemKind kind) {
    int n = 0;
    for (const CaseItem& item : layout.items)
        n += item.kind == kind;
    return n;
}

} // namespace

// For one decoration, for a decorated Commodore, for everything: each decoration is there once,
// nothing overlaps, everything stays on the lining inside its margin, with and without the plate.
TEST(CaseLayout, EverythingPresentApartAndInside) {
    struct Case {
        const char* what;
        CaseMember member;
        int medals, neckOrders, stars, badges, ranks, racks, ribbons;
    };
    const Case cases[] = {
        {"one medal", Member({{"PC", 1}}), 1, 0, 0, 0, 0, 0, 0},
        {"one ribbon", Member({{"CoB", 1}}), 0, 0, 0, 0, 0, 1, 1},
        {"one star", Member({{"OoR", 1}}), 0, 0, 1, 0, 0, 0, 0},
        {"one neck order", Member({{"GOE", 1}}), 0, 1, 0, 0, 0, 0, 0},
        {"honor guard only", Member({}, -1, 7), 0, 0, 0, 1, 0, 0, 0},
        {"decorated Commodore", DecoratedCommodore(), 2, 1, 0, 1, 1, 1, 4},
        {"everything", EverythingMember(), 5, 2, 2, 1, 1, 1, 24},
    };
    const CaseBox usable = CaseUsableArea();
    for (const Case& c : cases)
        for (bool plate : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (plate ? " with plate" : " without plate"));
            const CaseLayout layout = LayOutCase(c.member, plate);
            EXPECT_EQ(CountOf(layout, CaseItemKind::HangingMedal), c.medals);
            EXPECT_EQ(CountOf(layout, CaseItemKind::NeckOrder), c.neckOrders);
            EXPECT_EQ(CountOf(layout, CaseItemKind::BreastStar), c.stars);
            EXPECT_EQ(CountOf(layout, CaseItemKind::HonorGuardBadge), c.badges);
            EXPECT_EQ(CountOf(layout, CaseItemKind::RankInsignia), c.ranks);
            EXPECT_EQ(CountOf(layout, CaseItemKind::RibbonRack), c.racks);
            EXPECT_EQ(CountOf(layout, CaseItemKind::NamePlate), plate ? 1 : 0);
            EXPECT_EQ(static_cast<int>(layout.rack.places.size()), c.ribbons);
            for (size_t i = 0; i < layout.items.size(); ++i) {
                const CaseItem& a = layout.items[i];
                EXPECT_TRUE(usable.contains(a.box)) << a.key.toStdString();
                for (size_t j = i + 1; j < layout.items.size(); ++j)
                    EXPECT_FALSE(a.box.overlaps(layout.items[j].box))
                        << a.key.toStdString() << " and " << layout.items[j].key.toStdString();
            }
        }
}

// A lone decoration stands in the middle across; a row of several is centred as a whole, and the
// rows leave the same room above, between and below them.
TEST(CaseLayout, GroupsCentredAndBalanced) {
    const CaseLayout one = LayOutCase(Member({{"PC", 1}}), false);
    ASSERT_EQ(one.items.size(), 1u);
    EXPECT_NEAR(one.items[0].box.left + one.items[0].box.right, 0, 1e-9);
    EXPECT_NEAR(one.items[0].box.top + one.items[0].box.bottom, 0, 1e-9);

    const CaseLayout all = LayOutCase(EverythingMember(), false);
    std::vector<const CaseItem*> medals;
    for (const CaseItem& item : all.items)
        if (item.kind == CaseItemKind::HangingMedal)
            medals.push_back(&item);
    ASSERT_EQ(medals.size(), 5u);
    EXPECT_NEAR(medals.front()->box.left + medals.back()->box.right, 0, 1e-9);
    for (size_t i = 1; i < medals.size(); ++i)
        EXPECT_LT(medals[i - 1]->x, medals[i]->x);
    // The stars stand either side of the medals, the neck orders at either end of the upper row.
    EXPECT_LT(all.find(CaseItemKind::BreastStar, QStringLiteral("moh"))->box.right, medals.front()->box.left);
    EXPECT_GT(all.find(CaseItemKind::BreastStar, QStringLiteral("oor"))->box.left, medals.back()->box.right);
    EXPECT_LT(all.find(CaseItemKind::NeckOrder, QStringLiteral("ic"))->box.right,
              all.find(CaseItemKind::HonorGuardBadge)->box.left);
    EXPECT_GT(all.find(CaseItemKind::NeckOrder, QStringLiteral("goe"))->box.left,
              all.find(CaseItemKind::RibbonRack)->box.right);

    // The rank insignia over the rack, both centred on one line.
    const CaseItem* rank = all.find(CaseItemKind::RankInsignia);
    const CaseItem* rack = all.find(CaseItemKind::RibbonRack);
    ASSERT_TRUE(rank && rack);
    EXPECT_GT(rank->box.bottom, rack->box.top);
    EXPECT_NEAR(rank->box.left + rank->box.right, rack->box.left + rack->box.right, 1e-9);
    EXPECT_EQ(all.rack.rackRows, 6);

    // Two rows: the room above the upper, between them and below the lower agree.
    double upperTop = -1e9, upperBottom = 1e9, lowerTop = -1e9, lowerBottom = 1e9;
    for (const CaseItem& item : all.items) {
        const bool upper = item.kind == CaseItemKind::NeckOrder ||
                           item.kind == CaseItemKind::HonorGuardBadge ||
                           item.kind == CaseItemKind::RankInsignia || item.kind == CaseItemKind::RibbonRack;
        double& top = upper ? upperTop : lowerTop;
        double& bottom = upper ? upperBottom : lowerBottom;
        top = std::max(top, item.box.top);
        bottom = std::min(bottom, item.box.bottom);
    }
    const double above = CaseUsableArea().top - upperTop;
    EXPECT_GT(above, 0);
    EXPECT_NEAR(upperBottom - lowerTop, above, 1e-6);
    EXPECT_NEAR(lowerBottom - CaseUsableArea().bottom, above, 1e-6);
}

TEST(CaseLayout, RackKeepsTheDressOrderAndRows) {
    const CaseLayout layout = LayOutCase(Member({{"MoI", 1}, {"MoT_GH", 1}, {"MoT_RH", 2}}), false);
    ASSERT_EQ(layout.rack.places.size(), 3u);
    EXPECT_EQ(layout.rack.places[0], (RibbonPlace{24, QStringLiteral("moi")}));
    EXPECT_EQ(layout.rack.places[2], (RibbonPlace{26, QStringLiteral("mot-gh")}));
    // A short row of three is narrower than a full row.
    EXPECT_NEAR(layout.find(CaseItemKind::RibbonRack)->box.width(), (3 * 15.75 - 0.35) * layout.scale, 1e-9);
}

// A few decorations are shown larger, so that they fill the case about as a full set does; a full
// set stands at its own size. Whatever the scale, the rows stay inside and clear of the plate.
TEST(CaseLayout, FewDecorationsAreScaledUpToFillTheCase) {
    const CaseBox usable = CaseUsableArea();
    auto extent = [](const CaseLayout& layout) {
        CaseBox all{1e9, 1e9, -1e9, -1e9};
        for (const CaseItem& item : layout.items)
            if (item.kind != CaseItemKind::NamePlate)
                all = {std::min(all.left, item.box.left), std::min(all.bottom, item.box.bottom),
                       std::max(all.right, item.box.right), std::max(all.top, item.box.top)};
        return all;
    };
    for (bool plate : {true, false}) {
        SCOPED_TRACE(plate ? "with plate" : "without plate");
        for (const CaseMember& few : {Member({{"PC", 1}}), Member({{"GS", 1}, {"BS", 2}})}) {
            const CaseLayout layout = LayOutCase(few, plate);
            EXPECT_GT(layout.scale, 2);
            EXPECT_LE(layout.scale, MaxDecorationScale);
            // The medal keeps its shape: its box is its footprint at the layout's scale.
            const CaseItem& medal = layout.items.front();
            EXPECT_NEAR(medal.box.height(), 48.9 * layout.scale, 1e-9);
            const CaseBox all = extent(layout);
            const double bottom = plate ? layout.find(CaseItemKind::NamePlate)->box.top : usable.bottom;
            EXPECT_GT(all.height(), 0.5 * (usable.top - bottom));
            EXPECT_NEAR(all.left + all.right, 0, 1e-9);
        }
        EXPECT_EQ(LayOutCase(EverythingMember(), plate).scale, 1);
        EXPECT_LT(LayOutCase(DecoratedCommodore(), plate).scale, 1.25);
    }
}

TEST(CaseLayout, NamePlateNamesRankCallsignAndPosition) {
    CaseMember member = Member({{"GS", 1}}, 15);
    member.positionIndex = 11;
    EXPECT_EQ(NamePlateLines(member),
              (QStringList{QStringLiteral("Grand Admiral Morvane"), QStringLiteral("\u201CHAWK\u201D"),
                           QStringLiteral("Fleet Commander (FC)")}));
    // Without rank, callsign and position only the name remains.
    member.rankIndex = -1;
    member.positionIndex = -1;
    member.callsign.clear();
    EXPECT_EQ(NamePlateLines(member), QStringList{QStringLiteral("Morvane")});
    EXPECT_EQ(LayOutCase(member, true).plateLines, QStringList{QStringLiteral("Morvane")});
    EXPECT_TRUE(LayOutCase(member, false).plateLines.isEmpty());
    // The lines stand as a block in the plate's middle, the name on top and largest.
    const std::vector<PlateLine> lines = NamePlateLineLayout(
        {QStringLiteral("Grand Admiral Morvane"), QStringLiteral("\u201CHAWK\u201D"), QStringLiteral("FC")});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_GT(lines[0].size, lines[1].size);
    EXPECT_GT(lines[0].baseline, lines[1].baseline);
    EXPECT_GT(lines[1].baseline, lines[2].baseline);
    EXPECT_LT(lines[0].baseline + lines[0].size, casegeometry::NamePlateHeight / 2);
    EXPECT_GT(lines[2].baseline - 0.3 * lines[2].size, -casegeometry::NamePlateHeight / 2);
}
