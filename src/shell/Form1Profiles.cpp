// Member profiles: New, Open and Save.

#include "shell/Form1.h"

#include "platform/ListBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

// New: every field of the member record back to its initial value.
void TForm1::Button_newClick(QObject*) {
    MemberName = QStringLiteral("Unknown");
    setCallsign(QStringLiteral("DV VK"));
    Button_Dress->setEnabled(false);
    Button_Duty->setEnabled(false);
    ResetRankChoice();
    uncheckPositionButtons();
    PositionIndex = -1;
    RankIndex = -1;
    CheckBox_elite->setChecked(false);
    CheckBox_elite->setEnabled(true);
    for (ListBox* list : {ListBox_Ship, ListBox_Wing, ListBox_Squad}) {
        list->setEnabled(true);
        list->clear();
    }
    LoadShipList();
    ShipChosen = WingChosen = SquadChosen = false;
    for (const vocabulary::Decoration& decoration : vocabulary::Decorations()) {
        setDecorationValue(decoration, 0);
        if (!decorationVariants(decoration).empty())
            decorationVariants(decoration).front()->setChecked(true);
    }
    setDecorationValue(QStringLiteral("OV"), 1);
    setDecorationValue(QStringLiteral("OV"), 0);
    setFCHG(0);
}

void TForm1::Button_openClick() {}

void TForm1::Button_saveClick() {}
