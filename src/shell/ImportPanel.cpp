#include "shell/ImportPanel.h"

#include "config/FormConfig.h"
#include "platform/FileWriting.h"
#include "platform/ListBox.h"
#include "platform/PlatformError.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "shell/DatabaseImport.h"
#include "shell/Form1.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextCursor>
#include <QUrl>

namespace {

const QString kRecordUnchanged = QStringLiteral("The member record was left as it was.");

// List items sort by name as people read names: without regard to case first.
class NameItem : public QListWidgetItem {
public:
    NameItem(const RememberedPin& entry) : QListWidgetItem(entry.name) { setData(Qt::UserRole, entry.pin); }
    bool operator<(const QListWidgetItem& other) const override {
        const int byName = text().compare(other.text(), Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : text() < other.text();
    }
};

QFrame* makePanel(QWidget* parent, const char* name, QRect geometry) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(geometry);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

// Runs a list's click handler for the first item whose text equals name, ignoring case. A name
// the list does not hold leaves it without a selection (also where the list had chosen its only
// item by itself), and returns false.
bool SelectByName(TForm1& form, ListBox* list, const QString& name, void (TForm1::*click)()) {
    const int row = list->findText(name);
    if (row < 0) {
        list->selectRow(-1);
        return false;
    }
    list->selectRow(row);
    (form.*click)();
    return true;
}

QString NotListedNote(const char* unit, const QString& name) {
    return QStringLiteral("The fleet structure file lists no %1 \"%2\"; no %1 is selected.")
        .arg(QLatin1String(unit), name);
}

} // namespace

ImportPanel::ImportPanel(TForm1* form, QWidget* parent) : QWidget(parent), m_form(form) {
    setObjectName(QStringLiteral("ImportPanel"));
    setGeometry(parent->rect());

    Label_Import = new QLabel(QStringLiteral("Import"), this);
    Label_Import->setObjectName(QStringLiteral("Label_Import"));
    Label_Import->move(16, 16);
    Label_Import->setStyleSheet(
        QStringLiteral("font-weight: bold; text-decoration: underline; color: #11264a;"));
    Label_Import->adjustSize();

    Panel_Links = makePanel(this, "Panel_Links", {18, 42, 169, 105});
    Button_roster = makeButton(this, "Button_roster", "browse fleet roster", {31, 65, 143, 20});
    Button_search = makeButton(this, "Button_search", "personnel search", {31, 105, 143, 20});

    PIN_field = makePanel(this, "PIN_field", {204, 42, 137, 105});
    Label_PIN = new QLabel(QStringLiteral("PIN:"), PIN_field);
    Label_PIN->setObjectName(QStringLiteral("Label_PIN"));
    Label_PIN->setGeometry(19, 24, 30, 22);
    SpinEdit_PIN = new SpinEdit(0, 99999, PIN_field);
    SpinEdit_PIN->setObjectName(QStringLiteral("SpinEdit_PIN"));
    SpinEdit_PIN->setGeometry(52, 22, 67, 24);
    SpinEdit_PIN->setValue(0);
    Button_import = makeButton(PIN_field, "Button_import", "import", {19, 64, 100, 25});

    ListBox_PINs = new ListBox(this);
    ListBox_PINs->setObjectName(QStringLiteral("ListBox_PINs"));
    ListBox_PINs->setGeometry(356, 42, 169, 105);
    ListBox_PINs->setSortingEnabled(true);
    ListBox_PINs->setToolTip(
        QStringLiteral("Remembered PINs: click a name to put its PIN into the PIN field."));
    PopupMenu_PINs = new QMenu(ListBox_PINs);
    PopupMenu_PINs->setObjectName(QStringLiteral("PopupMenu_PINs"));
    delete1 = PopupMenu_PINs->addAction(QStringLiteral("delete"));
    delete1->setObjectName(QStringLiteral("delete1"));
    delete1->setShortcut(QKeySequence::Delete);
    delete1->setShortcutContext(Qt::WidgetShortcut);
    ListBox_PINs->addAction(delete1);
    ListBox_PINs->setContextMenuPolicy(Qt::CustomContextMenu);

    Memo_importlog = new QPlainTextEdit(this);
    Memo_importlog->setObjectName(QStringLiteral("Memo_importlog"));
    Memo_importlog->setGeometry(17, 162, 508, 168);
    Memo_importlog->setReadOnly(true);
    Memo_importlog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_importlog->setLineWrapMode(QPlainTextEdit::NoWrap);

    // Over the log's upper right corner, so it is made after the log.
    Button_remember = makeButton(this, "Button_remember", "^ remember ^", {381, 168, 120, 20});
    Button_remember->hide();

    connect(Button_roster, &QPushButton::clicked, this, &ImportPanel::Button_rosterClick);
    connect(Button_search, &QPushButton::clicked, this, &ImportPanel::Button_searchClick);
    connect(Button_import, &QPushButton::clicked, this, &ImportPanel::Button_importPressed);
    connect(Button_remember, &QPushButton::clicked, this, &ImportPanel::Button_rememberClick);
    connect(ListBox_PINs, &ListBox::Click, this, &ImportPanel::ListBox_PINsClick);
    connect(delete1, &QAction::triggered, this, &ImportPanel::delete1Click);
    connect(ListBox_PINs, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu_PINs->popup(ListBox_PINs->viewport()->mapToGlobal(pos)); });
}

// ---- Import --------------------------------------------------------------------------------------

// Each entry is one paragraph of the log, an empty one too (the editor's own append would merge a
// leading empty line into the next one).
void ImportPanel::log(const QString& line) {
    QTextCursor cursor(Memo_importlog->document());
    cursor.movePosition(QTextCursor::End);
    if (!m_log.isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    m_log << line;
    Memo_importlog->verticalScrollBar()->setValue(Memo_importlog->verticalScrollBar()->maximum());
}

void ImportPanel::clearLog() {
    Memo_importlog->clear();
    m_log.clear();
}

void ImportPanel::clearForNewProfile() {
    clearLog();
    SpinEdit_PIN->setValue(0);
    Button_remember->hide();
}

// A finished import replaces the whole record, so the user first keeps or lets go of what has not
// been saved to a profile, as New and Open ask; "No" leaves the record, the log and the PIN alone.
void ImportPanel::Button_importPressed() {
    const int pin = SpinEdit_PIN->readValue();
    if (pin != 0 && !m_form->ConfirmDiscardingChanges(QStringLiteral("import PIN %1").arg(pin)))
        return;
    Button_importClick();
}

// The record changes only when the whole import succeeds: a missing PIN, a record that cannot be
// loaded, or an import that stops part way leave it as it was.
void ImportPanel::Button_importClick() {
    clearLog();
    SpinEdit_PIN->setEnabled(false);
    Button_import->setEnabled(false);
    Button_remember->hide();
    // However the import ends, the user can start the next one.
    const auto enableAgain = qScopeGuard([this] {
        SpinEdit_PIN->setEnabled(true);
        Button_import->setEnabled(true);
    });

    const int pin = SpinEdit_PIN->readValue();
    if (pin == 0) {
        log(QStringLiteral("Try entering a PIN first..."));
        return;
    }

    const QString service = FormConfig ? FormConfig->Edit_XML->text() : QString();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const RecordFetch fetch = FetchRecordDocument(RecordAddress(service, pin));
    QGuiApplication::restoreOverrideCursor();
    const std::optional<RecordDocument> document =
        fetch.ok ? RecordDocument::parse(fetch.body) : std::optional<RecordDocument>();
    if (!document) {
        for (const QString& line : RecordLoadFailureLines(pin))
            log(line);
        log(QString());
        log(kRecordUnchanged);
        return;
    }

    const RecordImportPlan plan = PlanRecordImport(*document);
    QStringList lines = plan.log;
    if (plan.outcome == RecordImportPlan::Outcome::Finished) {
        m_form->Button_newClick(Button_import);
        const QStringList notes = applyImport(plan);
        for (qsizetype i = 0; i < notes.size(); ++i)
            lines.insert(plan.afterPositionLine + i, notes[i]);
    } else {
        lines << kRecordUnchanged;
    }
    for (const QString& line : lines)
        log(line);
    if (plan.outcome != RecordImportPlan::Outcome::Finished)
        return;
    LastImportedPin = pin;
    Button_remember->setVisible(ListBox_PINs->count() < RememberedPins::Capacity && !m_pins.containsPin(pin));
    Memo_importlog->moveCursor(QTextCursor::Start);
    Memo_importlog->verticalScrollBar()->setValue(0);
}

// Sets the record as a finished plan says, through the controls and handlers a user's clicks run,
// in the order the rules need: the position's rule decides which lists are open before units are
// looked up.
QStringList ImportPanel::applyImport(const RecordImportPlan& plan) {
    TForm1& form = *m_form;
    QStringList notes;
    form.MemberName = plan.memberName;
    form.setCallsign(plan.callsign);
    form.PositionIndex = plan.positionIndex;
    if (QRadioButton* button = form.positionButton(plan.positionIndex))
        button->setChecked(true);
    // A name the list lacks is noted, unless the list plays no part for this position (disabled)
    // or the record is an elite pilot's, whose ship and wing are "NONE".
    auto lookUp = [&](ListBox* list, const QString& name, void (TForm1::*click)(), const char* unit,
                      bool expected) {
        const bool found = SelectByName(form, list, name, click);
        if (!found && expected && list->isEnabled())
            notes << NotListedNote(unit, name);
        return found;
    };
    if (plan.lookUpShipAndWing) {
        lookUp(form.ListBox_Ship, plan.shipName, &TForm1::ListBox_ShipClick, "ship", !plan.elite);
        if (!lookUp(form.ListBox_Wing, plan.wingName, &TForm1::ListBox_WingClick, "wing", !plan.elite) &&
            form.WingChosen) {
            // A ship with one wing chose it by itself and listed its squadrons; that choice goes.
            form.WingChosen = form.SquadChosen = false;
            form.ListBox_Squad->clear();
        }
    }
    if (plan.lookUpSquad)
        lookUp(form.ListBox_Squad, plan.squadName, &TForm1::ListBox_SquadClick, "squadron", !plan.elite);
    if (plan.elite) {
        if (form.CheckBox_elite->isChecked())
            form.CheckBox_eliteClick();
        else
            form.CheckBox_elite->setChecked(true); // its handler lists the elite squadrons
        lookUp(form.ListBox_Squad, plan.eliteSquadName, &TForm1::ListBox_SquadClick, "elite squadron", true);
    }

    form.RankIndex = plan.rankIndexFromCode;
    if (plan.reservePosition) {
        form.PositionIndex = plan.reservePosition;
        form.positionButton(plan.reservePosition)->setChecked(true);
    }
    form.RankIndex = plan.rankIndex;
    if (plan.checkRankButton)
        form.rankButton(plan.rankIndex)->setChecked(true);

    if (plan.honorGuardIndex)
        form.setFCHG(*plan.honorGuardIndex);
    for (const DecorationImport& value : plan.decorations)
        form.setDecorationValue(*value.decoration, value.value);
    return notes;
}

void ImportPanel::Button_rosterClick() {
    if (FormConfig)
        OpenDocument(QUrl::fromUserInput(FormConfig->Edit_roster->text()));
}

void ImportPanel::Button_searchClick() {
    if (FormConfig)
        OpenDocument(QUrl::fromUserInput(FormConfig->Edit_search->text()));
}

// ---- Remembered PINs -----------------------------------------------------------------------------

QString ImportPanel::pinsFileName() const {
    return m_form->ProgramDir + QStringLiteral("settings/pins.dat");
}

void ImportPanel::addListItem(const RememberedPin& entry) {
    ListBox_PINs->addItem(new NameItem(entry));
}

void ImportPanel::LoadRememberedPins() {
    RememberedPins::Loaded loaded = RememberedPins::load(pinsFileName());
    m_pins = std::move(loaded.pins);
    ListBox_PINs->clear();
    for (const RememberedPin& entry : m_pins.entries())
        addListItem(entry);
    if (!loaded.error.isEmpty())
        throw PlatformError(loaded.error);
}

void ImportPanel::SaveRememberedPins() const {
    if (!m_pins.save(pinsFileName()))
        ShowMessage(UnableToWriteMessage(pinsFileName()));
}

void ImportPanel::Button_rememberClick() {
    Button_remember->hide();
    const RememberedPin entry{m_form->MemberName, LastImportedPin};
    if (m_pins.add(entry.name, entry.pin))
        addListItem(entry);
}

// Each list item carries its member's PIN, so two members of the same name each give their own.
void ImportPanel::ListBox_PINsClick() {
    const QList<QListWidgetItem*> selected = ListBox_PINs->selectedItems();
    if (!selected.isEmpty())
        SpinEdit_PIN->setValue(selected.constFirst()->data(Qt::UserRole).toInt());
}

void ImportPanel::delete1Click() {
    const QList<QListWidgetItem*> selected = ListBox_PINs->selectedItems();
    if (selected.isEmpty())
        return; // nothing chosen, nothing removed
    QListWidgetItem* item = selected.constFirst();
    m_pins.remove(item->text(), item->data(Qt::UserRole).toInt());
    delete item;
}
