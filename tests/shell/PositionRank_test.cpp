// Position and rank rules: ranks offered per position, unit lists and elite box per position,
// and the uniform buttons enabled by a rank.

#include "MemberProfileWindowFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

class PositionRankTest : public ShellWindowTest {
protected:
    // The ranks whose buttons are shown, as indices.
    std::vector<int> visibleRanks() const {
        std::vector<int> shown;
        // There are 16 rank buttons, indices 0 to 15.
        for (int rank = 0; rank < 16; ++rank)
            if (form->rankButton(rank)->isVisibleTo(form->LMDSimplePanel1))
                shown.push_back(rank);
        return shown;
    }
    // Both ends are included: range(5, 8) is {5, 6, 7, 8}.
    static std::vector<int> range(int first, int last) {
        std::vector<int> r;
        for (int i = first; i <= last; ++i)
            r.push_back(i);
        return r;
    }
    bool anyRankChecked() const {
        for (int rank = 0; rank < 16; ++rank)
            if (form->rankButton(rank)->isChecked())
                return true;
        return false;
    }
};

TEST_F(PositionRankTest, NothingIsChosenAtStart) {
    EXPECT_TRUE(visibleRanks().empty());
    EXPECT_EQ(form->PositionIndex, -1);
    EXPECT_EQ(form->RankIndex, -1);
    // The 14 position indices: 0 to 11 plus 21 (line) and 22 (flag).
    for (int position : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 22})
        EXPECT_FALSE(form->positionButton(position)->isChecked());
}

TEST_F(PositionRankTest, EachPositionOffersItsRanks) {
    struct Row {
        QRadioButton* button;
        int position;
        std::vector<int> ranks;
    };
    // Junior positions lose their lowest ranks as the position rises (0, 1, 3, 5 upward, to 8).
    // Positions 4 to 7 offer 9..13, positions 8 to 10 and flag offer 9..15, and position 11 offers
    // only 15.
    const Row rows[] = {
        {form->Pos00, 0, range(0, 8)},    {form->Pos01, 1, range(1, 8)},     {form->Pos02, 2, range(3, 8)},
        {form->Pos03, 3, range(5, 8)},    {form->Pos04, 4, range(9, 13)},    {form->Pos05, 5, range(9, 13)},
        {form->Pos06, 6, range(9, 13)},   {form->Pos07, 7, range(9, 13)},    {form->Pos08, 8, range(9, 15)},
        {form->Pos09, 9, range(9, 15)},   {form->Pos10, 10, range(9, 15)},   {form->Pos11, 11, {15}},
        {form->PosLine, 21, range(0, 8)}, {form->PosFlag, 22, range(9, 15)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button->objectName().toStdString());
        row.button->setChecked(true);
        EXPECT_EQ(form->PositionIndex, row.position);
        EXPECT_EQ(visibleRanks(), row.ranks);
        // positionButton maps the index back to the same radio button.
        EXPECT_EQ(form->positionButton(row.position), row.button);
    }
}

TEST_F(PositionRankTest, ChangingPositionDropsTheRank) {
    form->Pos00->setChecked(true);
    form->Rank01->setChecked(true);
    EXPECT_EQ(form->RankIndex, 1);
    EXPECT_TRUE(form->Button_Dress->isEnabled());
    EXPECT_TRUE(form->Button_Duty->isEnabled());

    // The rank is cleared even though rank 1 is not offered for position 3, and the uniform
    // buttons that need a rank are disabled. The helmet button stays enabled.
    form->Pos03->setChecked(true);
    EXPECT_EQ(visibleRanks(), range(5, 8));
    EXPECT_FALSE(anyRankChecked());
    EXPECT_EQ(form->RankIndex, -1);
    EXPECT_FALSE(form->Button_Dress->isEnabled());
    EXPECT_FALSE(form->Button_Duty->isEnabled());
    EXPECT_TRUE(form->Button_Helm->isEnabled());
}

TEST_F(PositionRankTest, CheckingTheCheckedPositionAgainChangesNothing) {
    form->Pos01->setChecked(true);
    form->Rank04->setChecked(true);
    // Checking an already checked radio button changes no state, so no position change runs and
    // rank 4 stays.
    form->Pos01->setChecked(true);
    EXPECT_EQ(form->RankIndex, 4);
    EXPECT_TRUE(form->Rank04->isChecked());
}

TEST_F(PositionRankTest, FleetCommanderGetsGrandAdmiralAtOnce) {
    // With one rank offered, that rank is checked at once, so the dress and duty buttons enable
    // without a rank click.
    form->Pos11->setChecked(true);
    EXPECT_TRUE(form->Rank15->isChecked());
    EXPECT_EQ(form->RankIndex, 15);
    EXPECT_TRUE(form->Button_Dress->isEnabled());
    EXPECT_TRUE(form->Button_Duty->isEnabled());
    EXPECT_FALSE(form->ListBox_Ship->isEnabled());
}

TEST_F(PositionRankTest, WingCommanderHasNoSquadron) {
    // Ship 0, wing 1, squadron 0: a full unit choice before the position change.
    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick);
    click(form->ListBox_Wing, 1, &TForm1::ListBox_WingClick);
    click(form->ListBox_Squad, 0, &TForm1::ListBox_SquadClick);
    ASSERT_TRUE(form->SquadChosen);

    // Position 3 clears and empties the squadron list and disables it and the elite box, while
    // ship and wing stay selectable.
    form->Pos03->setChecked(true);
    EXPECT_FALSE(form->SquadChosen);
    EXPECT_EQ(form->ListBox_Squad->count(), 0);
    EXPECT_FALSE(form->ListBox_Squad->isEnabled());
    EXPECT_FALSE(form->CheckBox_elite->isEnabled());
    EXPECT_TRUE(form->ListBox_Ship->isEnabled());
    EXPECT_TRUE(form->ListBox_Wing->isEnabled());

    // A wing click fills nothing while the squadron list is disabled.
    click(form->ListBox_Wing, 0, &TForm1::ListBox_WingClick);
    EXPECT_TRUE(form->WingChosen);
    EXPECT_EQ(form->ListBox_Squad->count(), 0);
    EXPECT_FALSE(form->SquadChosen);
}

TEST_F(PositionRankTest, FlightLeaderAfterWingCommanderRefillsTheSquadrons) {
    form->Pos03->setChecked(true);
    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick);
    click(form->ListBox_Wing, 1, &TForm1::ListBox_WingClick);
    ASSERT_EQ(form->ListBox_Squad->count(), 0);

    // Returning to a position with squadrons refills them from the chosen wing (three, starting
    // with Sabre), but no squadron is chosen again.
    form->Pos01->setChecked(true);
    EXPECT_TRUE(form->ListBox_Squad->isEnabled());
    EXPECT_TRUE(form->CheckBox_elite->isEnabled());
    ASSERT_EQ(form->ListBox_Squad->count(), 3);
    EXPECT_EQ(form->ListBox_Squad->item(0)->text(), QStringLiteral("Sabre"));
    EXPECT_FALSE(form->SquadChosen);
}

TEST_F(PositionRankTest, CommodoreClearsEliteAndKeepsOnlyTheShipList) {
    form->Pos00->setChecked(true);
    form->CheckBox_elite->setChecked(true);
    // Position 0 has not filled the ship list at this point.
    ASSERT_EQ(form->ListBox_Ship->count(), 0);

    // Position 4 clears and disables elite and fills only the two-entry ship list; the wing and
    // squadron lists stay empty or disabled.
    form->Pos04->setChecked(true);
    EXPECT_FALSE(form->CheckBox_elite->isChecked());
    EXPECT_FALSE(form->CheckBox_elite->isEnabled());
    EXPECT_TRUE(form->ListBox_Ship->isEnabled());
    EXPECT_EQ(form->ListBox_Ship->count(), 2);
    EXPECT_FALSE(form->ListBox_Wing->isEnabled());
    EXPECT_EQ(form->ListBox_Wing->count(), 0);
    EXPECT_FALSE(form->ListBox_Squad->isEnabled());

    // The commodore's ship click leaves the wing list empty.
    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick);
    EXPECT_TRUE(form->ShipChosen);
    EXPECT_EQ(form->ListBox_Wing->count(), 0);
    EXPECT_EQ(form->ShipName(), QStringLiteral("Relentless"));
}

TEST_F(PositionRankTest, StaffPositionsKeepTheShipButNoWingOrSquadron) {
    form->Pos00->setChecked(true);
    click(form->ListBox_Ship, 1, &TForm1::ListBox_ShipClick); // one wing: chosen at once
    ASSERT_TRUE(form->WingChosen);

    // Position 5 keeps the chosen ship but drops wing and squadron and disables all three lists.
    form->Pos05->setChecked(true);
    EXPECT_TRUE(form->ShipChosen);
    EXPECT_EQ(form->ShipName(), QStringLiteral("Harbinger"));
    EXPECT_FALSE(form->WingChosen);
    EXPECT_FALSE(form->SquadChosen);
    for (ListBox* list : {form->ListBox_Ship, form->ListBox_Wing, form->ListBox_Squad})
        EXPECT_FALSE(list->isEnabled());
}

TEST_F(PositionRankTest, HelmetButtonAndRankButtonsForLineAndFlagRank) {
    form->Button_Helm->setEnabled(false); // no operation does this; it shows the line rank rule
    // Choosing the line position enables the helmet button again.
    form->PosLine->setChecked(true);
    EXPECT_TRUE(form->Button_Helm->isEnabled());
    EXPECT_EQ(visibleRanks(), range(0, 8));
    form->Rank08->setChecked(true);
    EXPECT_EQ(form->RankIndex, 8);

    // Moving from line to flag rank drops rank 8, which flag does not offer.
    form->PosFlag->setChecked(true);
    EXPECT_EQ(visibleRanks(), range(9, 15));
    EXPECT_EQ(form->RankIndex, -1);
}

TEST_F(PositionRankTest, RankButtonsShareTheirPlaces) {
    // Ranks 9..15 sit on the places of ranks 0..6. This works because no position in the table
    // above offers ranks from both groups.
    for (int rank = 9; rank < 16; ++rank)
        EXPECT_EQ(form->rankButton(rank)->geometry(), form->rankButton(rank - 9)->geometry());
}

} // namespace
