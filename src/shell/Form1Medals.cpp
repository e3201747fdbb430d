// The "Medals, Ribbons and FCHG" tab: one group box per decoration, chosen from a list, and the
// honor-guard rank. The controls are made from the vocabulary tables, one loop per table.

#include "shell/Form1.h"

#include "platform/ListBox.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using vocabulary::Decoration;
using vocabulary::DecorationKind;

namespace {

constexpr int kGroupTop = 26;     // first row inside a group box
constexpr int kCountRow = 52;     // a label over its spin edit
constexpr int kVariantStep = 24;  // variant buttons stacked under their check box
constexpr int kColumnWidth = 110; // the two columns of the Iron Star and Communication boxes
// The decoration boxes beside the list: wide enough for the longest caption in the default font.
constexpr int kBoxLeft = 288;
constexpr int kBoxWidth = 250;
constexpr int kRowWidth = kBoxWidth - 14; // a check box or a one-column label
// Variant radio buttons start at x 24, 12 pixels right of the check boxes at x 12.
constexpr int kVariantIndent = 24;

// Where the i-th control of a group box stands: column and row. The Iron Star box fills two
// columns row by row (wings left, ribbons right); the Communication box fills its left column of
// three first, then the right one.
std::pair<int, int> CellOf(const QString& groupBox, int i) {
    // For Group_IS, i 3 gives column 1, row 1. For Group_MoC, i 4 gives column 1, row 1 and i 2
    // gives column 0, row 2. Every other box keeps a single column with one row per index.
    if (groupBox == QLatin1String("Group_IS"))
        return {i % 2, i / 2};
    if (groupBox == QLatin1String("Group_MoC"))
        return {i / 3, i % 3};
    return {0, i};
}

// Sets a caption narrower only when, in an unusually wide font, it would not fit its control.
void FitCaption(QWidget* control) {
    // Compares the preferred width with the width already set by setGeometry, so it must be called
    // after the geometry. The narrower stretch is applied once, without measuring again.
    if (control->sizeHint().width() > control->width()) {
        QFont font = control->font();
        font.setStretch(QFont::SemiCondensed);
        control->setFont(font);
    }
}

// Uses pointer difference from the start of the Decorations table, so the reference must point
// into that table itself. The result indexes m_decorations, which is sized to the same table.
std::size_t IndexOf(const Decoration& decoration) {
    return static_cast<std::size_t>(&decoration - vocabulary::Decorations().data());
}

} // namespace

// Each MedalGroup adds one list item and one hidden group box at the same position, so
// ListBox_MedalsClick can show m_medalGroups[row] for list row row. Each decoration's controls go
// into m_decorations at the decoration's table index, where controlsOf and decorationValue find
// them.
void TForm1::buildMedalsPanel() {
    auto* heading = new QLabel(QStringLiteral("Medals"), Group_Medals);
    heading->setObjectName(QStringLiteral("Label_Medals"));
    heading->move(16, 16);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; color: #11264a; font-size: 13px;"));
    heading->adjustSize();

    ListBox_Medals = new ListBox(Group_Medals);
    ListBox_Medals->setObjectName(QStringLiteral("ListBox_Medals"));
    ListBox_Medals->setGeometry(18, 42, 263, 238);
    ListBox_Medals->setItemHeight(16);
    connect(ListBox_Medals, &ListBox::Click, this, &TForm1::ListBox_MedalsClick);

    m_medalHint = new QLabel(QStringLiteral("Choose a decoration in the list to set it here."), Group_Medals);
    m_medalHint->setObjectName(QStringLiteral("Label_MedalHint"));
    m_medalHint->setGeometry(306, 42, 210, 40);
    m_medalHint->setWordWrap(true);
    m_medalHint->setStyleSheet(QStringLiteral("color: #5a6478; font-style: italic;"));

    // Sized to the whole decoration table before any group fills its entries, so IndexOf can
    // address every decoration.
    m_decorations.resize(vocabulary::Decorations().size());
    for (const vocabulary::MedalGroup& group : vocabulary::MedalGroups()) {
        ListBox_Medals->addItem(vocabulary::Text(group.item));
        auto* box = new QGroupBox(vocabulary::Text(group.caption), Group_Medals);
        box->setObjectName(vocabulary::Text(group.groupBox));
        box->setGeometry(kBoxLeft, 19, kBoxWidth, 261);
        box->hide();
        m_medalGroups.push_back(box);

        // Asks CellOf whether the second or the fourth count falls in column 1. This is true for
        // Group_IS (i 1) and Group_MoC (i 3) and false for every other box, whose count labels
        // then take the full row width.
        const bool twoColumns =
            CellOf(box->objectName(), 1).first == 1 || CellOf(box->objectName(), 3).first == 1;
        // countIndex numbers only the Count decorations of this box, so cells follow the order of
        // the counts. nextRowTop is where the next check box goes.
        int countIndex = 0;
        int nextRowTop = kGroupTop;
        for (const char* field : group.fields) {
            // Precondition: every field of a group names a decoration in the table, because the
            // result is dereferenced directly.
            const Decoration& decoration = *vocabulary::DecorationByField(vocabulary::Text(field));
            DecorationControls& controls = m_decorations[IndexOf(decoration)];
            if (decoration.kind == DecorationKind::Count) {
                // For example, the third count in Group_IS (index 2) lands in column 0, row 1: x
                // 12, label top 26 + 52 = 78, spin top 97.
                const auto [column, row] = CellOf(box->objectName(), countIndex++);
                const int x = 12 + column * kColumnWidth;
                const int top = kGroupTop + row * kCountRow;
                auto* label = new QLabel(vocabulary::Text(decoration.caption), box);
                label->setObjectName(QStringLiteral("Label_") + vocabulary::Text(decoration.field));
                label->setGeometry(x, top, twoColumns ? kColumnWidth - 4 : kRowWidth, 18);
                FitCaption(label);
                controls.spin = new SpinEdit(0, 99, box);
                controls.spin->setGeometry(x, top + 19, 64, 24);
                controls.spin->setObjectName(vocabulary::Text(decoration.control));
                // Keeps later check boxes below the lowest count row placed so far.
                nextRowTop = std::max(nextRowTop, top + kCountRow);
                continue;
            }
            controls.check = new QCheckBox(vocabulary::Text(decoration.caption), box);
            controls.check->setObjectName(vocabulary::Text(decoration.control));
            controls.check->setGeometry(12, nextRowTop, kRowWidth, 22);
            FitCaption(controls.check);
            if (decoration.kind == DecorationKind::Grade) {
                // Variants start one step plus 4 pixels below the check box, at nextRowTop + 28,
                // and stack 24 pixels apart. They stay hidden until the grade's check box handler
                // shows them.
                int top = nextRowTop + kVariantStep + 4;
                for (const vocabulary::GradeVariant& variant : decoration.variants) {
                    auto* radio = new QRadioButton(vocabulary::Text(variant.caption), box);
                    radio->setObjectName(vocabulary::Text(variant.radio));
                    radio->setGeometry(kVariantIndent, top, kBoxWidth - kVariantIndent - 2, 22);
                    FitCaption(radio);
                    radio->hide();
                    controls.variants.push_back(radio);
                    top += kVariantStep;
                }
                // A Grade decoration needs at least one variant. The first one starts checked, so
                // a held grade reads at least 1 in decorationValue.
                controls.variants.front()->setChecked(true);
            } else if (decoration.kind == DecorationKind::Echelon) {
                // The echelon label and spin sit about 36 pixels below their check box and stay
                // hidden until CheckBox_OVChange shows them. The spin's range comes from the
                // decoration's minimum and maximum.
                controls.valueLabel = new QLabel(QStringLiteral("Echelon:"), box);
                controls.valueLabel->setObjectName(QStringLiteral("Label_Echelon"));
                controls.valueLabel->setGeometry(32, nextRowTop + 36, 60, 22);
                controls.valueLabel->hide();
                controls.spin = new SpinEdit(decoration.minimum, decoration.maximum, box);
                controls.spin->setObjectName(vocabulary::Text(decoration.valueControl));
                controls.spin->setGeometry(96, nextRowTop + 35, 64, 24);
                controls.spin->hide();
            }
            // Every non-count decoration advances exactly one 52-pixel row, whether or not it has
            // variants or an echelon spin.
            nextRowTop += kCountRow;
        }
    }

    auto* separator = new QFrame(Group_Medals);
    separator->setObjectName(QStringLiteral("Bevel_Medals"));
    separator->setGeometry(7, 293, 531, 5);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto* fchgHeading = new QLabel(QStringLiteral("FCHG Rank:"), Group_Medals);
    fchgHeading->setObjectName(QStringLiteral("Label_FCHG"));
    fchgHeading->move(16, 312);
    fchgHeading->setStyleSheet(QStringLiteral("font-weight: bold; color: #11264a;"));
    fchgHeading->adjustSize();
    ComboBox_FCHG = new QComboBox(Group_Medals);
    ComboBox_FCHG->setObjectName(QStringLiteral("ComboBox_FCHG"));
    ComboBox_FCHG->setGeometry(112, 309, 165, 24);
    for (const vocabulary::HonorGuardRank& rank : vocabulary::HonorGuardRanks())
        ComboBox_FCHG->addItem(vocabulary::Text(rank.item));
    // Index 0 is the first honor-guard rank, which FCHG and HoldsDecoration treat as holding none.
    ComboBox_FCHG->setCurrentIndex(0);

    // Runs after every control exists and before the connects below, which use the named members
    // CheckBox_MoI, CheckBox_LoC, CheckBox_DFC and CheckBox_OV.
    bindMedalControls();
    connect(CheckBox_MoI, &QCheckBox::toggled, this, &TForm1::CheckBox_MoIChange);
    connect(CheckBox_LoC, &QCheckBox::toggled, this, &TForm1::CheckBox_LoCChange);
    connect(CheckBox_DFC, &QCheckBox::toggled, this, &TForm1::CheckBox_DFCChange);
    connect(CheckBox_OV, &QCheckBox::toggled, this, &TForm1::CheckBox_OVChange);
    // Any change of a decoration or of the honor-guard rank may give the medal case something to
    // show, or take the last thing away.
    for (const DecorationControls& controls : m_decorations) {
        if (controls.check)
            connect(controls.check, &QCheckBox::toggled, this, &TForm1::UpdateCaseButton);
        if (controls.spin)
            connect(controls.spin, &SpinEdit::valueChanged, this, &TForm1::UpdateCaseButton);
    }
    connect(ComboBox_FCHG, &QComboBox::currentIndexChanged, this, &TForm1::UpdateCaseButton);
}

// Builds the panel at most once, on first need. The flag is set before building, so a nested call
// made during building returns at once; markMainLook runs only after the build.
void TForm1::ensureMedalsPanel() {
    if (m_medalsPanelMade)
        return;
    m_medalsPanelMade = true;
    buildMedalsPanel();
    markMainLook(Group_Medals);
}

// While the panel is unmade, FCHG and decorationValue both read 0, so this returns false without
// building the panel.
bool TForm1::HoldsDecoration() const {
    if (FCHG() > 0)
        return true;
    for (const Decoration& decoration : vocabulary::Decorations())
        if (decorationValue(decoration) > 0)
            return true;
    return false;
}

void TForm1::UpdateCaseButton() {
    Button_Case->setEnabled(HoldsDecoration());
    UpdateDesignerButtonHint(Button_Case);
}

// Hides every box, then shows the box for the current row only if that row is also selected. With
// no selection, or a row past the last box, only the hint shows.
void TForm1::ListBox_MedalsClick() {
    for (QGroupBox* box : m_medalGroups)
        box->hide();
    const int row = ListBox_Medals->currentRow();
    const bool chosen =
        row >= 0 && row < static_cast<int>(m_medalGroups.size()) && ListBox_Medals->item(row)->isSelected();
    if (chosen)
        m_medalGroups[row]->show();
    m_medalHint->setVisible(!chosen);
}

// field must name a Grade decoration. The panel must already exist, since controlsOf is read here
// without ensureMedalsPanel.
void TForm1::setVariantsVisible(const char* field, bool visible) {
    const DecorationControls& controls = controlsOf(*vocabulary::DecorationByField(vocabulary::Text(field)));
    for (QRadioButton* radio : controls.variants)
        radio->setVisible(visible);
}

void TForm1::CheckBox_MoIChange() {
    setVariantsVisible("MoI", CheckBox_MoI->isChecked());
}
void TForm1::CheckBox_LoCChange() {
    setVariantsVisible("LoC", CheckBox_LoC->isChecked());
}
void TForm1::CheckBox_DFCChange() {
    setVariantsVisible("DFC", CheckBox_DFC->isChecked());
}

void TForm1::CheckBox_OVChange() {
    // The echelon label and spin follow the check box's state together.
    Label_Echelon->setVisible(CheckBox_OV->isChecked());
    SpinEdit_OV->setVisible(CheckBox_OV->isChecked());
}

// ---- Decoration values -----------------------------------------------------------------------------

const TForm1::DecorationControls& TForm1::controlsOf(const Decoration& decoration) const {
    // There is no bounds check, so decoration must be an entry of the vocabulary table.
    return m_decorations[IndexOf(decoration)];
}

// These three accessors build the panel first, so they never return controls of an unmade panel.
// decorationValue instead answers 0 without building.
QCheckBox* TForm1::decorationCheckBox(const Decoration& decoration) {
    ensureMedalsPanel();
    return controlsOf(decoration).check;
}
SpinEdit* TForm1::decorationSpinEdit(const Decoration& decoration) {
    ensureMedalsPanel();
    return controlsOf(decoration).spin;
}
const std::vector<QRadioButton*>& TForm1::decorationVariants(const Decoration& decoration) {
    ensureMedalsPanel();
    return controlsOf(decoration).variants;
}

// A panel not made yet holds every control as it is made: no decoration and no honor-guard rank.
// Setting nothing there changes nothing, so only another value makes the panel.

int TForm1::decorationValue(const Decoration& decoration) const {
    // An unmade panel reads 0 for every decoration, as a freshly made one would, so reading never
    // forces the panel to be built.
    if (!m_medalsPanelMade)
        return 0;
    const DecorationControls& controls = controlsOf(decoration);
    switch (decoration.kind) {
    case DecorationKind::Flag:
        return controls.check->isChecked() ? 1 : 0;
    case DecorationKind::Count:
        return controls.spin->readValue();
    case DecorationKind::Grade:
        if (!controls.check->isChecked())
            return 0;
        // The value is the 1-based position of the checked variant: the second variant gives 2,
        // and no checked variant gives 0.
        for (std::size_t k = 0; k < controls.variants.size(); ++k)
            if (controls.variants[k]->isChecked())
                return static_cast<int>(k) + 1;
        return 0;
    case DecorationKind::Echelon:
        return controls.check->isChecked() ? controls.spin->readValue() : 0;
    }
    return 0;
}

void TForm1::setDecorationValue(const Decoration& decoration, int value) {
    // Setting 0 on an unmade panel is skipped because a new panel would read 0 anyway; any other
    // value builds the panel first.
    if (value == 0 && !m_medalsPanelMade)
        return;
    ensureMedalsPanel();
    const DecorationControls& controls = controlsOf(decoration);
    switch (decoration.kind) {
    case DecorationKind::Flag:
        controls.check->setChecked(value != 0);
        break;
    case DecorationKind::Count:
        controls.spin->setValue(value); // held within 0..99
        break;
    case DecorationKind::Grade:
        // A grade outside the range marks the decoration held and leaves the chosen variant.
        controls.check->setChecked(value != 0);
        // For example, with three variants value 2 checks the second radio button. Any nonzero
        // value, negative ones included, checks the box.
        if (value >= 1 && value <= static_cast<int>(controls.variants.size()))
            controls.variants[value - 1]->setChecked(true);
        break;
    case DecorationKind::Echelon:
        controls.check->setChecked(value != 0);
        // Value 0 unchecks the box and leaves the spin as it was; decorationValue still reads 0
        // because it looks at the check box first.
        if (value != 0)
            controls.spin->setValue(value); // held within 1..19
        break;
    }
}

// A field name that matches no decoration reads as 0.
int TForm1::decorationValue(const QString& field) const {
    const Decoration* decoration = vocabulary::DecorationByField(field);
    return decoration ? decorationValue(*decoration) : 0;
}

// A field name that matches no decoration is ignored.
void TForm1::setDecorationValue(const QString& field, int value) {
    if (const Decoration* decoration = vocabulary::DecorationByField(field))
        setDecorationValue(*decoration, value);
}

int TForm1::FCHG() const {
    // currentIndex is -1 for an empty or unset combo box; max turns that into 0.
    return m_medalsPanelMade ? std::max(ComboBox_FCHG->currentIndex(), 0) : 0;
}

void TForm1::setFCHG(int index) {
    // On an unmade panel, index 0 or an out-of-range index does nothing. Otherwise the panel is
    // built, and an out-of-range index selects rank 0.
    const bool known = index >= 0 && index < static_cast<int>(vocabulary::HonorGuardRanks().size());
    if (!m_medalsPanelMade && (!known || index == 0))
        return; // an unknown rank sets none
    ensureMedalsPanel();
    ComboBox_FCHG->setCurrentIndex(known ? index : 0);
}
