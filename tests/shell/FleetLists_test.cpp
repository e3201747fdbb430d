// Ship, wing and squadron lists read from the fleet structure file, and the elite box.

#include "MemberProfileWindowFixture.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

// Collects each row's text in list order, so comparisons also check the order in which the form
// filled the list.
QStringList Items(const ListBox* list) {
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

using FleetListsTest = ShellWindowTest;

// The fixture's fleet file lists Relentless, then Harbinger. At start only the ship list is
// filled, and the elite box is enabled but unchecked.
TEST_F(FleetListsTest, ShipListKeepsTheFileOrder) {
    EXPECT_EQ(Items(form->ListBox_Ship),
              (QStringList{QStringLiteral("Relentless"), QStringLiteral("Harbinger")}));
    EXPECT_EQ(form->ListBox_Wing->count(), 0);
    EXPECT_EQ(form->ListBox_Squad->count(), 0);
    EXPECT_TRUE(form->CheckBox_elite->isEnabled());
    EXPECT_FALSE(form->CheckBox_elite->isChecked());
}

TEST_F(FleetListsTest, ShipThenWingFillTheNextList) {
    // Choosing a ship fills the wing list but chooses no wing. Wing 1 then fills its three
    // squadrons, and squadron 2 sets SquadChosen and SquadName. Clicking a ship again, even the
    // same one, empties the squadron list.
    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick);
    EXPECT_TRUE(form->ShipChosen);
    EXPECT_FALSE(form->WingChosen);
    EXPECT_EQ(Items(form->ListBox_Wing), (QStringList{QStringLiteral("Wing I"), QStringLiteral("Wing II")}));

    click(form->ListBox_Wing, 1, &TForm1::ListBox_WingClick);
    EXPECT_TRUE(form->WingChosen);
    EXPECT_EQ(form->WingName(), QStringLiteral("Wing II"));
    EXPECT_EQ(Items(form->ListBox_Squad),
              (QStringList{QStringLiteral("Sabre"), QStringLiteral("Lance"), QStringLiteral("Talon")}));

    click(form->ListBox_Squad, 2, &TForm1::ListBox_SquadClick);
    EXPECT_TRUE(form->SquadChosen);
    EXPECT_EQ(form->SquadName(), QStringLiteral("Talon"));

    // Another ship empties the wing and squadron lists.
    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick);
    EXPECT_EQ(form->ListBox_Squad->count(), 0);
}

TEST_F(FleetListsTest, ShipWithOneWingChoosesItButNotItsSquadron) {
    // A ship whose section lists a single wing chooses that wing at once and lists its squadrons.
    // No squadron is chosen, however.
    click(form->ListBox_Ship, 1, &TForm1::ListBox_ShipClick);
    EXPECT_TRUE(form->WingChosen);
    EXPECT_EQ(form->WingName(), QStringLiteral("Wing III"));
    EXPECT_EQ(Items(form->ListBox_Squad), (QStringList{QStringLiteral("Comet"), QStringLiteral("Nova")}));
    EXPECT_FALSE(form->SquadChosen);
}

TEST_F(FleetListsTest, WingWithOneSquadronLeavesItUnchosen) {
    // A wing with one squadron lists it but neither selects the row nor sets SquadChosen, unlike
    // the single-wing case.
    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick);
    click(form->ListBox_Wing, 0, &TForm1::ListBox_WingClick);
    EXPECT_EQ(Items(form->ListBox_Squad), QStringList{QStringLiteral("Alpha")});
    EXPECT_FALSE(form->SquadChosen);
    EXPECT_TRUE(form->ListBox_Squad->selectedItems().isEmpty());
}

TEST_F(FleetListsTest, EliteBoxListsTheEliteSquadronsAndBackAgain) {
    click(form->ListBox_Ship, 1, &TForm1::ListBox_ShipClick);
    click(form->ListBox_Squad, 0, &TForm1::ListBox_SquadClick);

    // Checking the box, which runs the click handler, clears all three chosen flags. It also
    // disables and empties the ship and wing lists and fills the squadron list from the elite
    // entries. A second handler run still leaves two rows, so the list is refilled, not appended.
    // Unchecking restores the ship list, leaves the squadrons empty and leaves nothing chosen.
    form->CheckBox_elite->setChecked(true);
    EXPECT_TRUE(form->Elite());
    EXPECT_FALSE(form->ShipChosen || form->WingChosen || form->SquadChosen);
    EXPECT_FALSE(form->ListBox_Ship->isEnabled());
    EXPECT_FALSE(form->ListBox_Wing->isEnabled());
    EXPECT_EQ(form->ListBox_Ship->count(), 0);
    EXPECT_EQ(form->ListBox_Wing->count(), 0);
    EXPECT_EQ(Items(form->ListBox_Squad),
              (QStringList{QStringLiteral("Black Talon"), QStringLiteral("Red Guard")}));

    // Running the handler a second time, as a user's click does, changes nothing.
    form->CheckBox_eliteClick();
    EXPECT_EQ(form->ListBox_Squad->count(), 2);

    click(form->ListBox_Squad, 1, &TForm1::ListBox_SquadClick);
    EXPECT_EQ(form->SquadName(), QStringLiteral("Red Guard"));

    form->CheckBox_elite->setChecked(false);
    EXPECT_FALSE(form->ShipChosen || form->WingChosen || form->SquadChosen);
    EXPECT_TRUE(form->ListBox_Ship->isEnabled());
    EXPECT_TRUE(form->ListBox_Wing->isEnabled());
    EXPECT_EQ(Items(form->ListBox_Ship),
              (QStringList{QStringLiteral("Relentless"), QStringLiteral("Harbinger")}));
    EXPECT_EQ(form->ListBox_Squad->count(), 0);
}

TEST_F(FleetListsTest, MissingKeysReadAsNullAndAMissingFileAsNothing) {
    // Sections and keys match whatever their case: [Fleet] with COUNT serves the fleet list, and
    // [lonely] serves the ship "Lonely". Each number the count names without an entry reads
    // "null". A wing without a section of its own lists no squadrons. A missing file lists nothing
    // and shows no message.
    WriteAll(scratch.file("settings/fleet.ini"),
             "[Fleet]\nCOUNT=3\n1=Lonely\n2=Far Away\n[lonely]\ncount=1\n1=Wing I\n");
    form->ListBox_Ship->clear();
    form->LoadShipList();
    EXPECT_EQ(Items(form->ListBox_Ship),
              (QStringList{QStringLiteral("Lonely"), QStringLiteral("Far Away"), QStringLiteral("null")}));
    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick);
    EXPECT_EQ(Items(form->ListBox_Wing), QStringList{QStringLiteral("Wing I")});
    EXPECT_EQ(form->ListBox_Squad->count(), 0); // the wing has no section

    QFile::remove(scratch.file("settings/fleet.ini"));
    form->ListBox_Ship->clear();
    form->LoadShipList();
    EXPECT_EQ(form->ListBox_Ship->count(), 0);
    form->CheckBox_elite->setChecked(true);
    EXPECT_EQ(form->ListBox_Squad->count(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FleetListsTest, AbsurdCountsAreCutToTheSectionsEntriesAndReportedOnce) {
    // A count no section could fill once hung the start-up while memory grew without bound.
    WriteAll(scratch.file("settings/fleet.ini"),
             "[fleet]\ncount=2147483647\n1=Relentless\n2=Harbinger\n"
             "[Relentless]\ncount=1\n1=Wing I\n[Wing I]\ncount=99999999\n1=Alpha\n");
    form->ListBox_Ship->clear();
    form->LoadShipList();
    // The section holds three entries, "count" among them: the third name reads "null".
    EXPECT_EQ(Items(form->ListBox_Ship), (QStringList{QStringLiteral("Relentless"),
                                                      QStringLiteral("Harbinger"), QStringLiteral("null")}));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("[fleet]") && messages[0].contains("2147483647"))
        << messages[0].toStdString();

    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick); // its one wing lists its squadrons
    EXPECT_EQ(Items(form->ListBox_Squad), (QStringList{QStringLiteral("Alpha"), QStringLiteral("null")}));
    EXPECT_EQ(messages.size(), 2);

    // Listing the same sections again reports nothing more.
    form->ListBox_Ship->clear();
    form->LoadShipList();
    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(form->ListBox_Ship->count(), 3);
}

TEST_F(FleetListsTest, ChosenFlagsAreClearedWithTheirLists) {
    // Each list change clears the chosen flags below it. With a ship chosen but no wing, the dress
    // click with Pos00 and Rank00 must be refused with one message.
    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick);
    click(form->ListBox_Wing, 1, &TForm1::ListBox_WingClick);
    click(form->ListBox_Squad, 0, &TForm1::ListBox_SquadClick);
    ASSERT_TRUE(form->ShipChosen && form->WingChosen && form->SquadChosen);

    // Another wing empties the squadron list, so no squadron is chosen any more.
    click(form->ListBox_Wing, 0, &TForm1::ListBox_WingClick);
    EXPECT_TRUE(form->WingChosen);
    EXPECT_FALSE(form->SquadChosen);

    // Another ship empties both lists: the pilot's dress check must not pass without a wing.
    click(form->ListBox_Squad, 0, &TForm1::ListBox_SquadClick);
    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick);
    EXPECT_TRUE(form->ShipChosen);
    EXPECT_FALSE(form->WingChosen);
    EXPECT_FALSE(form->SquadChosen);
    form->Pos00->setChecked(true);
    form->Rank00->setChecked(true);
    form->Button_DressClick();
    EXPECT_EQ(messages.size(), 1);

    // A ship with one wing chooses that wing again at once.
    click(form->ListBox_Ship, 1, &TForm1::ListBox_ShipClick);
    EXPECT_TRUE(form->WingChosen);
    EXPECT_FALSE(form->SquadChosen);
}

TEST_F(FleetListsTest, ShipClickWithoutSelectionListsNoWings) {
    // A ship click with no row selected still sets ShipChosen but lists no wings.
    form->ListBox_Ship->selectRow(-1);
    form->ListBox_ShipClick();
    EXPECT_TRUE(form->ShipChosen);
    EXPECT_EQ(form->ListBox_Wing->count(), 0);
}

TEST(ShippedFleet, HoldsTheShipsAndElitesTheDesignersKnow) {
    // Checks the settings/fleet.ini shipped beside the built program. The named ships and at least
    // three elites must be present. removeDuplicates returning 0 means no wing name repeats across
    // ships. Each wing's name starts with "Wing ", and its own section counts at least one
    // squadron.
    IniFile fleet(BuiltProgramDir() + QStringLiteral("settings/fleet.ini"));
    ASSERT_TRUE(fleet.fileExisted());
    QStringList ships;
    for (int i = 1; i <= fleet.readInteger(QStringLiteral("fleet"), QStringLiteral("count"), 0); ++i)
        ships << fleet.readString(QStringLiteral("fleet"), QString::number(i), QString());
    for (const char* ship : {"DSC Sovereign", "HC Challenge", "HC Subjugator", "RC80B Redemption"})
        EXPECT_TRUE(ships.contains(QString::fromLatin1(ship))) << ship;
    QStringList elites;
    for (int i = 1; i <= fleet.readInteger(QStringLiteral("elites"), QStringLiteral("count"), 0); ++i)
        elites << fleet.readString(QStringLiteral("elites"), QString::number(i), QString());
    EXPECT_TRUE(elites.contains(QStringLiteral("Omega")));
    EXPECT_TRUE(elites.contains(QStringLiteral("Praetorian")));
    EXPECT_GE(elites.size(), 3);
    // Every wing is a section of its own, named in Roman numerals, and has squadrons.
    QStringList wings;
    for (const QString& ship : ships)
        for (int i = 1; i <= fleet.readInteger(ship, QStringLiteral("count"), 0); ++i)
            wings << fleet.readString(ship, QString::number(i), QString());
    EXPECT_EQ(wings.removeDuplicates(), 0);
    for (const QString& wing : wings) {
        EXPECT_TRUE(wing.startsWith(QLatin1String("Wing "))) << wing.toStdString();
        EXPECT_GT(fleet.readInteger(wing, QStringLiteral("count"), 0), 0) << wing.toStdString();
    }
}

} // namespace
