// Member profiles: New, Open and Save.

#include "platform/IniFile.h"
#include "platform/ListBox.h"
#include "platform/PlatformError.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "shell/ImportPanel.h"
#include "shell/MemberProfileActions.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The row of the selected item, or -1.
int SelectedRow(const ListBox* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.constFirst());
}

// Selects a stored list position; false, with nothing selected, when the list no longer has it.
bool SelectStoredRow(ListBox* list, int row) {
    const bool inList = row >= 0 && row < list->count();
    list->selectRow(inList ? row : -1);
    return inList;
}

} // namespace

namespace {

// The record as Save writes it: two records are the same when their profiles are.
QString ProfileText(const TForm1& form) {
    IniFile ini;
    WriteMemberProfile(ini, MemberProfileFromForm(form), form.ProgramVersion);
    return ini.toText();
}

} // namespace

bool TForm1::recordHasUnsavedChanges() const {
    return ProfileText(*this) != m_savedRecord;
}

void TForm1::markRecordSaved() {
    m_savedRecord = ProfileText(*this);
}

// New: every field of the member record back to its initial value.
void TForm1::Button_newClick(QObject* sender) {
    if (sender == Button_new && !ConfirmDiscardingChanges(QStringLiteral("start a new profile")))
        return;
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
    // Unchecking a check box hides its variants or echelon through its change handler; the first
    // variant and echelon 1 are what a decoration shows when it is next checked. A medals panel not
    // made yet holds all this already.
    if (medalsPanelMade()) {
        for (const vocabulary::Decoration& decoration : vocabulary::Decorations()) {
            setDecorationValue(decoration, 0);
            if (!decorationVariants(decoration).empty())
                decorationVariants(decoration).front()->setChecked(true);
            if (decoration.kind == vocabulary::DecorationKind::Echelon)
                decorationSpinEdit(decoration)->setValue(decoration.minimum);
        }
        setFCHG(0);
    }
    if (importPanel && sender != importPanel->Button_import)
        importPanel->clearForNewProfile();
    markRecordSaved();
}

void TForm1::Button_openClick() {
    const QString fileName = ChooseProfileFile(OpenProfileDialog(ProgramDir));
    if (!fileName.isEmpty() &&
        ConfirmDiscardingChanges(QStringLiteral("open %1").arg(QFileInfo(fileName).fileName())))
        OpenMemberProfileFile(*this, fileName);
}

void TForm1::Button_saveClick() {
    const QString fileName = ChooseProfileFile(SaveProfileDialog(ProgramDir));
    if (!fileName.isEmpty())
        SaveMemberProfileFile(*this, fileName);
}

ProfileOpenResult OpenMemberProfileFile(TForm1& form, const QString& fileName) {
    const IniFile ini(fileName);
    if (!ini.loadError().isEmpty()) {
        ShowMessage(ini.loadError());
        return ProfileOpenResult::Unreadable;
    }
    if (!ini.fileExisted())
        return ProfileOpenResult::Missing;
    switch (CheckMemberProfile(ini, form.ProgramVersion)) {
    case MemberProfileCheck::NotAProfile:
        ShowMessage(QStringLiteral("The file you attempted to open is not a KAV2 profile. Process aborted."));
        return ProfileOpenResult::NotAProfile;
    case MemberProfileCheck::OtherVersion:
        if (!AskYesNo(
                QStringLiteral("The file you are attempting to open was created with another version of KAV "
                               "than that you are currently using. Reading this file may cause errors. Try "
                               "to open the file?")))
            return ProfileOpenResult::Declined;
        break;
    case MemberProfileCheck::Member:
        break;
    }
    const MemberProfile profile = ReadMemberProfile(ini);
    form.Button_newClick(form.Button_open);

    // Position and rank through their buttons, so their rules run; other values check nothing.
    form.PositionIndex = profile.position;
    if (QRadioButton* button = form.positionButton(profile.position))
        button->setChecked(true);
    form.RankIndex = profile.rank;
    if (QRadioButton* button = form.rankButton(profile.rank))
        button->setChecked(true);
    form.MemberName = profile.name;
    form.setCallsign(profile.callsign);

    // Ship, wing and squadron are list positions; a fleet file changed since the profile was saved
    // may no longer have them. Such a choice is left empty and reported once.
    QStringList lost;
    auto restoreChoice = [&lost, &form](bool wanted, bool& chosen, ListBox* list, int row,
                                        void (TForm1::*click)(), const char* what) {
        if (!wanted)
            return;
        chosen = true;
        if (SelectStoredRow(list, row)) {
            if (click)
                (form.*click)();
        } else {
            chosen = false;
            lost << QLatin1String(what);
        }
    };
    // Each choice is restored once the list above it is filled: a click on a list clears the
    // choices of the lists it empties.
    restoreChoice(profile.shipChosen, form.ShipChosen, form.ListBox_Ship, profile.ship,
                  &TForm1::ListBox_ShipClick, "ship");
    restoreChoice(profile.wingChosen, form.WingChosen, form.ListBox_Wing, profile.wing,
                  &TForm1::ListBox_WingClick, "wing");
    form.CheckBox_elite->setChecked(profile.elite);
    restoreChoice(profile.squadChosen, form.SquadChosen, form.ListBox_Squad, profile.squad, nullptr,
                  "squadron");

    const auto decorations = vocabulary::Decorations();
    for (size_t i = 0; i < decorations.size(); ++i)
        form.setDecorationValue(decorations[i], profile.decorations[i]);
    form.setFCHG(profile.fchg);

    if (!lost.isEmpty()) {
        const QString what = lost.size() == 1 ? lost.constFirst()
                                              : lost.mid(0, lost.size() - 1).join(QStringLiteral(", ")) +
                                                    QStringLiteral(" and ") + lost.constLast();
        ShowMessage(
            QStringLiteral("The profile chooses a %1 that the fleet structure file does not list (the file "
                           "has changed since the profile was saved). That choice was left empty; please "
                           "choose again on the \"Wing and Squadron\" tab.")
                .arg(what));
    }
    form.markRecordSaved();
    return ProfileOpenResult::Opened;
}

MemberProfile MemberProfileFromForm(const TForm1& form) {
    MemberProfile profile;
    profile.position = form.PositionIndex;
    profile.rank = form.RankIndex;
    profile.name = form.MemberName;
    profile.callsign = form.Callsign();
    profile.elite = form.Elite();
    profile.shipChosen = form.ShipChosen;
    profile.wingChosen = form.WingChosen;
    profile.squadChosen = form.SquadChosen;
    profile.ship = SelectedRow(form.ListBox_Ship);
    profile.wing = SelectedRow(form.ListBox_Wing);
    profile.squad = SelectedRow(form.ListBox_Squad);
    const auto decorations = vocabulary::Decorations();
    for (size_t i = 0; i < decorations.size(); ++i)
        profile.decorations[i] = form.decorationValue(decorations[i]);
    profile.fchg = form.FCHG();
    return profile;
}

bool SaveMemberProfileFile(TForm1& form, const QString& fileName) {
    IniFile ini(fileName); // keys of an existing file that a profile does not name stay in it
    WriteMemberProfile(ini, MemberProfileFromForm(form), form.ProgramVersion);
    try {
        // A file that could not be read is refused by save() with the reason.
        ini.save();
    } catch (const PlatformError& error) {
        ShowMessage(error.message());
        return false;
    }
    form.markRecordSaved();
    return true;
}
