// The "Wing and Squadron" tab: ship, wing and squadron lists read from the fleet structure file.

#include "shell/Form1.h"

#include "platform/IniFile.h"
#include "platform/ListBox.h"
#include "platform/UserMessages.h"
#include "shell/FleetStructure.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>

QString TForm1::fleetFileName() const {
    return ProgramDir + QStringLiteral("settings/fleet.ini");
}

bool TForm1::fleetFileExists() const {
    return QFileInfo(fleetFileName()).isFile();
}

// Appends the names "1".."count" of a section of the fleet file to a list, in file order. A count
// beyond what the section holds is cut and reported, once per section in a run.
void TForm1::appendFleetSection(ListBox* list, const QString& section) {
    const FleetSection read = ReadFleetSection(IniFile(fleetFileName()), section);
    list->addItems(read.names);
    if (read.countCut && !m_fleetCountsReported.contains(section, Qt::CaseInsensitive)) {
        m_fleetCountsReported << section;
        ShowMessage(FleetCountCutMessage(section, read));
    }
}

void TForm1::buildWingSquadPanel() {
    struct ListDef {
        ListBox** list;
        const char* name;
        const char* caption;
        int x;
    };
    const ListDef lists[] = {{&ListBox_Ship, "ListBox_Ship", "Ship", 40},
                             {&ListBox_Wing, "ListBox_Wing", "Wing", 207},
                             {&ListBox_Squad, "ListBox_Squad", "Squadron", 374}};
    for (const ListDef& def : lists) {
        auto* caption = new QLabel(QString::fromLatin1(def.caption), Group_WingSquad);
        caption->setObjectName(QStringLiteral("Label_") + QString::fromLatin1(def.caption));
        caption->setGeometry(def.x, 20, 130, 20);
        caption->setStyleSheet(QStringLiteral("font-weight: bold; color: #11264a;"));
        auto* list = new ListBox(Group_WingSquad);
        list->setObjectName(QString::fromLatin1(def.name));
        list->setGeometry(def.x, 42, 130, 220);
        *def.list = list;
    }
    ListBox_Squad->setItemHeight(20);
    connect(ListBox_Ship, &ListBox::Click, this, &TForm1::ListBox_ShipClick);
    connect(ListBox_Wing, &ListBox::Click, this, &TForm1::ListBox_WingClick);
    connect(ListBox_Squad, &ListBox::Click, this, &TForm1::ListBox_SquadClick);

    CheckBox_elite = new QCheckBox(QStringLiteral("Elite Squadron"), Group_WingSquad);
    CheckBox_elite->setObjectName(QStringLiteral("CheckBox_elite"));
    CheckBox_elite->move(208, 307);
    CheckBox_elite->adjustSize();
    // A user's click and a change by the program both arrive here once.
    connect(CheckBox_elite, &QCheckBox::toggled, this, &TForm1::CheckBox_eliteClick);
}

QString TForm1::ShipName() const {
    return ListBox_Ship->selectedText();
}
QString TForm1::WingName() const {
    return ListBox_Wing->selectedText();
}
QString TForm1::SquadName() const {
    return ListBox_Squad->selectedText();
}
bool TForm1::Elite() const {
    return CheckBox_elite->isChecked();
}

void TForm1::LoadShipList() {
    if (!fleetFileExists())
        return;
    appendFleetSection(ListBox_Ship, QStringLiteral("fleet"));
}

void TForm1::ListBox_ShipClick() {
    ShipChosen = true;
    // A chosen flag never outlives its list's items.
    ListBox_Wing->clear();
    ListBox_Squad->clear();
    WingChosen = SquadChosen = false;
    if (!ListBox_Wing->isEnabled() || !fleetFileExists())
        return;
    // A ship list without a selection (a profile made with another fleet file) lists nothing.
    if (ListBox_Ship->selectedItems().isEmpty())
        return;
    appendFleetSection(ListBox_Wing, ShipName());
    if (ListBox_Wing->count() == 1) {
        ListBox_Wing->selectRow(0);
        ListBox_WingClick();
    }
}

void TForm1::ListBox_WingClick() {
    WingChosen = true;
    if (ListBox_Wing->count() == 0 || !ListBox_Squad->isEnabled())
        return;
    ListBox_Squad->clear();
    SquadChosen = false;
    if (!fleetFileExists() || ListBox_Wing->selectedItems().isEmpty())
        return;
    appendFleetSection(ListBox_Squad, WingName());
}

void TForm1::ListBox_SquadClick() {
    SquadChosen = true;
}

void TForm1::CheckBox_eliteClick() {
    if (CheckBox_elite->isChecked()) {
        ShipChosen = WingChosen = SquadChosen = false;
        ListBox_Ship->setEnabled(false);
        ListBox_Ship->clear();
        ListBox_Wing->setEnabled(false);
        ListBox_Wing->clear();
        ListBox_Squad->clear();
        if (fleetFileExists())
            appendFleetSection(ListBox_Squad, QStringLiteral("elites"));
    } else {
        ListBox_Ship->clear();
        ListBox_Wing->clear();
        ListBox_Squad->clear();
        ListBox_Ship->setEnabled(true);
        ListBox_Wing->setEnabled(true);
        LoadShipList();
        ShipChosen = WingChosen = SquadChosen = false;
    }
}
