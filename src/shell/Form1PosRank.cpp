// The "Position and Rank" tab: the position decides the ranks offered, the usable unit lists and
// the elite box; the rank enables the uniform buttons.

#include "shell/Form1.h"

#include "platform/ListBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// How a position uses the unit lists: Pilot enables the ship, wing and squadron lists and the
// elite box; Wing enables the ship and wing lists; ShipOnly enables only the ship list; None
// enables no list.
enum class ListRule { Pilot, Wing, ShipOnly, None };

// firstRank..lastRank is an inclusive range of rank indices whose buttons PosClick shows.
struct PositionRule {
    int position;
    int firstRank;
    int lastRank;
    ListRule lists;
};

// One row per position button: the ranks it offers and which unit lists it uses.
constexpr PositionRule kPositionRules[] = {
    {0, 0, 8, ListRule::Pilot}, {1, 1, 8, ListRule::Pilot},     {2, 3, 8, ListRule::Pilot},
    {3, 5, 8, ListRule::Wing},  {4, 9, 13, ListRule::ShipOnly}, {5, 9, 13, ListRule::None},
    {6, 9, 13, ListRule::None}, {7, 9, 13, ListRule::None},     {8, 9, 15, ListRule::None},
    {9, 9, 15, ListRule::None}, {10, 9, 15, ListRule::None},    {11, 15, 15, ListRule::None},
    {21, 0, 8, ListRule::None}, {22, 9, 15, ListRule::None},
};

// Linear search over the table. A position with no row, such as 12 through 20, gives null, and
// PosClick then stops right after resetting the rank choice.
const PositionRule* RuleFor(int position) {
    for (const PositionRule& rule : kPositionRules)
        if (rule.position == position)
            return &rule;
    return nullptr;
}

// Unchecks every button of an exclusive group; an exclusive group would refuse the last one.
void UncheckAll(QButtonGroup* group) {
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

const QString kHeadingStyle = QStringLiteral("font-weight: bold; color: #11264a; font-size: 13px;");

} // namespace

// Position buttons go into m_positionButtons in the order of vocabulary::Positions, and PosClick
// and positionButton rely on that order to map a button to its position. Rank buttons go into
// m_rankButtons at their rank index.
void TForm1::buildRankPosPanel() {
    LMDSimplePanel1 = new QFrame(Group_RankPos);
    LMDSimplePanel1->setObjectName(QStringLiteral("LMDSimplePanel1"));
    LMDSimplePanel1->setGeometry(8, 8, 529, 333);

    auto* positionHeading = new QLabel(QStringLiteral("Position"), LMDSimplePanel1);
    positionHeading->setObjectName(QStringLiteral("Label_Position"));
    positionHeading->setGeometry(24, 8, 200, 20);
    positionHeading->setStyleSheet(kHeadingStyle);
    auto* rankHeading = new QLabel(QStringLiteral("Rank"), LMDSimplePanel1);
    rankHeading->setObjectName(QStringLiteral("Label_Rank"));
    rankHeading->setGeometry(300, 8, 200, 20);
    rankHeading->setStyleSheet(kHeadingStyle);
    auto* otherHeading = new QLabel(QStringLiteral("Other:"), LMDSimplePanel1);
    otherHeading->setObjectName(QStringLiteral("Label_Other"));
    otherHeading->setGeometry(24, 300, 50, 20);
    otherHeading->setStyleSheet(QStringLiteral("font-weight: bold; color: #11264a;"));

    m_positionGroup = new QButtonGroup(this);
    m_positionGroup->setExclusive(true);
    // slot counts only the buttons placed in the main column; the line-rank and flag-rank buttons
    // sit on the "Other:" row at y 300.
    int slot = 0;
    for (const vocabulary::Position& position : vocabulary::Positions()) {
        auto* button = new QRadioButton(vocabulary::Text(position.caption), LMDSimplePanel1);
        button->setObjectName(vocabulary::Text(position.button));
        if (position.index == vocabulary::PositionLineRank) {
            button->setGeometry(80, 300, 90, 20);
        } else if (position.index == vocabulary::PositionFlagRank) {
            button->setGeometry(170, 300, 90, 20);
        } else {
            // Slot 0 is at y 32 and each following slot is 22 pixels lower, so slot 5 is at y 142.
            button->setGeometry(24, 32 + slot * 22, 260, 20);
            ++slot;
        }
        // Every position from the line-rank index upward is shown in italics.
        if (position.index >= vocabulary::PositionLineRank) {
            QFont italic = button->font();
            italic.setItalic(true);
            button->setFont(italic);
        }
        m_positionGroup->addButton(button);
        m_positionButtons.push_back(button);
        // Checking a button, by the user or by the program, runs the handler; unchecking runs nothing.
        connect(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on)
                PosClick(button);
        });
    }

    auto* divider = new QFrame(LMDSimplePanel1);
    divider->setObjectName(QStringLiteral("Bevel_RankPos"));
    divider->setGeometry(286, 10, 2, 310);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    m_rankHint =
        new QLabel(QStringLiteral("Choose a position: the ranks it allows appear here."), LMDSimplePanel1);
    m_rankHint->setObjectName(QStringLiteral("Label_RankHint"));
    m_rankHint->setGeometry(300, 34, 210, 40);
    m_rankHint->setWordWrap(true);
    m_rankHint->setStyleSheet(QStringLiteral("color: #5a6478; font-style: italic;"));

    m_rankGroup = new QButtonGroup(this);
    m_rankGroup->setExclusive(true);
    for (const vocabulary::Rank& rank : vocabulary::Ranks()) {
        auto* button = new QRadioButton(vocabulary::Text(rank.caption), LMDSimplePanel1);
        button->setObjectName(vocabulary::Text(rank.button));
        // Line ranks fill slots 1..9, flag ranks slots 1..7 at the same places.
        const int rankSlot =
            rank.index < vocabulary::FirstFlagRank ? rank.index : rank.index - vocabulary::FirstFlagRank;
        // For example, the rank with index FirstFlagRank + 2 lands at y 32 + 2 × 22 = 76, the same
        // place as line rank 2.
        button->setGeometry(300, 32 + rankSlot * 22, 220, 20);
        // All rank buttons start hidden; PosClick shows the range for the chosen position.
        button->hide();
        m_rankGroup->addButton(button);
        // m_rankButtons is indexed by rank.index, so every rank index must be below
        // vocabulary::RankCount.
        m_rankButtons[rank.index] = button;
        connect(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on)
                RankClick(button);
        });
    }
    // Runs after every position and rank button exists.
    bindPositionAndRankButtons();
}

// Relies on Positions and m_positionButtons sharing one order. An index with no button gives null.
QRadioButton* TForm1::positionButton(int positionIndex) const {
    const auto positions = vocabulary::Positions();
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (positions[i].index == positionIndex)
            return m_positionButtons[i];
    return nullptr;
}

QRadioButton* TForm1::rankButton(int rankIndex) const {
    // An index outside 0..RankCount-1 gives null instead of reading past the array.
    return rankIndex >= 0 && rankIndex < vocabulary::RankCount ? m_rankButtons[rankIndex] : nullptr;
}

void TForm1::uncheckPositionButtons() {
    UncheckAll(m_positionGroup);
}

// PosClick calls this first, so each position choice starts with all rank buttons hidden and
// unchecked, the duty and dress buttons disabled, and RankIndex -1.
void TForm1::ResetRankChoice() {
    for (QRadioButton* button : m_rankButtons)
        button->hide();
    m_rankHint->show();
    UncheckAll(m_rankGroup);
    Button_Duty->setEnabled(false);
    Button_Dress->setEnabled(false);
    RankIndex = -1;
}

// sender is matched against the position buttons. A sender that matches none leaves position -1,
// for which RuleFor gives null.
void TForm1::PosClick(QObject* sender) {
    ResetRankChoice();
    int position = -1;
    for (std::size_t i = 0; i < m_positionButtons.size(); ++i)
        if (m_positionButtons[i] == sender)
            position = vocabulary::Positions()[i].index;
    const PositionRule* rule = RuleFor(position);
    if (!rule)
        return;
    // A position with no rule leaves PositionIndex as it was.
    PositionIndex = position;

    // The helm button is enabled here for the line-rank position and by RankClick for pilot
    // positions; this method never disables it.
    if (position == vocabulary::PositionLineRank)
        Button_Helm->setEnabled(true);
    for (int rank = rule->firstRank; rank <= rule->lastRank; ++rank)
        m_rankButtons[rank]->show();
    m_rankHint->hide();
    // Checking Rank15 emits toggled, which already runs RankClick through the button's handler;
    // the direct call then sets the same RankIndex and enables the same buttons again.
    if (position == vocabulary::PositionFleetCommander) {
        // The Fleet Commander's only rank is chosen at once.
        Rank15->setChecked(true);
        RankClick(Rank15);
    }

    // For Pilot, the lists are refilled where an upper choice was made but the lower one was not:
    // for example, a chosen ship without a chosen wing reloads the wing list through
    // ListBox_ShipClick.
    switch (rule->lists) {
    case ListRule::Pilot:
        CheckBox_elite->setEnabled(true);
        ListBox_Ship->setEnabled(true);
        ListBox_Wing->setEnabled(true);
        ListBox_Squad->setEnabled(true);
        if (ShipChosen && !WingChosen)
            ListBox_ShipClick();
        if (WingChosen && !SquadChosen)
            ListBox_WingClick();
        break;
    case ListRule::Wing:
        ListBox_Squad->clear();
        // If the elite box was checked, unchecking it runs CheckBox_eliteClick, which clears all
        // lists, reloads the ship list and resets every chosen flag. ShipChosen is then false, so
        // the refill below does nothing.
        CheckBox_elite->setChecked(false);
        CheckBox_elite->setEnabled(false);
        ListBox_Ship->setEnabled(true);
        ListBox_Wing->setEnabled(true);
        ListBox_Squad->setEnabled(false);
        SquadChosen = false;
        if (ShipChosen && !WingChosen)
            ListBox_ShipClick();
        break;
    case ListRule::ShipOnly:
    case ListRule::None:
        ListBox_Wing->clear();
        ListBox_Squad->clear();
        CheckBox_elite->setChecked(false);
        CheckBox_elite->setEnabled(false);
        // Only ShipOnly keeps the ship list usable. ShipChosen is left as it was, while the wing
        // and squadron flags are reset.
        ListBox_Ship->setEnabled(rule->lists == ListRule::ShipOnly);
        ListBox_Wing->setEnabled(false);
        ListBox_Squad->setEnabled(false);
        WingChosen = false;
        SquadChosen = false;
        break;
    }
}

void TForm1::RankClick(QObject* sender) {
    // A sender that matches no rank button leaves RankIndex unchanged; the dress and duty buttons
    // are enabled either way.
    for (int rank = 0; rank < vocabulary::RankCount; ++rank)
        if (m_rankButtons[rank] == sender)
            RankIndex = rank;
    Button_Dress->setEnabled(true);
    Button_Duty->setEnabled(true);
    // Positions with an index up to LastPilotPosition also enable the helm button once a rank is
    // chosen.
    if (PositionIndex <= vocabulary::LastPilotPosition)
        Button_Helm->setEnabled(true);
}
