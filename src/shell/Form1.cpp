/*
 * Builds and runs the main window: a frameless, fixed-size window that draws its own caption bar,
 * five tabs that each show one panel in the same place, and a column of buttons that open the
 * designers through DesignerLink or act on profiles. The constructor builds the frame, the button
 * column and all panels except the medals panel, which TabControlChange builds when its tab is
 * first pressed; FormCreate sets the starting record state apart from the constructor. The four
 * designer buttons are watched by eventFilter, which keeps their hints current and records whether
 * the right mouse button was held, so a click either opens the designer modally or renders at
 * once. Closing asks ConfirmDiscardingChanges first.
 */
#include "shell/Form1.h"

#include "config/FormConfig.h"
#include "platform/CaptionBar.h"
#include "platform/ColorText.h"
#include "platform/ListBox.h"
#include "platform/ProgramPaths.h"
#include "platform/SpeedButton.h"
#include "platform/UserMessages.h"
#include "shell/Artwork.h"
#include "shell/DesignerLink.h"
#include "shell/FormWait.h"

#include "platform/SpinEdit.h"
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QToolButton>

// The destructor resets this pointer to null only while it still points at the window being
// destroyed.
TForm1* Form1 = nullptr;

namespace {

// Tab colours: the pressed tab is silver, the others a darker grey.
const QString kIdleTabColour = QStringLiteral("0x00AAAAAA");
// Given as a Windows colour value and turned into a QColor by WinValueToColor, while the idle
// colour is text read by TextToColor.
constexpr quint32 kActiveTabColour = 12632256; // silver

// Only buttons carrying the property mainLook = true get this look; markMainLook sets it, so
// widgets made outside those calls keep the desktop style.
const QString kButtonStyle = QStringLiteral(
    "QPushButton[mainLook=\"true\"] { color: #f3ead0; font-weight: bold; border: 1px solid #8c7a48; "
    "border-radius: 5px;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3d5f96, stop:0.5 #26467a, stop:1 "
    "#18305a); }"
    "QPushButton[mainLook=\"true\"]:hover { border-color: #e2c77c;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4b70aa, stop:0.5 #2f548e, stop:1 "
    "#1d3a6a); }"
    "QPushButton[mainLook=\"true\"]:pressed { background: #142a50; padding-top: 2px; }"
    "QPushButton[mainLook=\"true\"]:focus { outline: none; border-color: #f0d890; }"
    "QPushButton[mainLook=\"true\"]:disabled { color: #7e8798; border-color: #3f4a5e;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2b3446, stop:1 #1f2636); }");

// The %1 is filled with each panel's object name, so the rule matches that one frame and not the
// QFrames nested inside it.
const QString kPanelStyle = QStringLiteral(
    "QFrame#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef1f6, stop:1 #d3d9e4);"
    "  border: 1px solid #0b1630; border-top: 2px solid #c0c0c0; border-radius: 0px; }");

// The red caption-box look; through the QToolButton rule it reaches the tool buttons marked with
// mainLook, which are the minimise and close boxes.
const QString kBoxStyle =
    QStringLiteral("QFrame#Mainbar_minimize, QToolButton[mainLook=\"true\"] { color: white; font-weight: "
                   "bold; border: 1px solid #3a0508;"
                   "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #c8363c, stop:1 #7d0d14); }"
                   "QToolButton[mainLook=\"true\"]:hover { background: qlineargradient(x1:0, y1:0, x2:0, "
                   "y2:1, stop:0 #e04a50, stop:1 "
                   "#9a161e); }"
                   "QToolButton[mainLook=\"true\"]:pressed { background: #5a070c; }");

} // namespace

// Frameless, so the window has no system caption: Mainbar stands in for it and eventFilter moves
// the window when Mainbar is dragged. The fixed 674 x 474 size matches the absolute geometry every
// child is placed with.
TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("KAV 2"));
    setFixedSize(674, 474);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, WinValueToColor(kActiveTabColour));
    setPalette(silver);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    setFont(font);
    // Centred on the primary screen's free area; with no primary screen the window keeps its
    // default position.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The frame comes first because it makes the tabs and the empty panels the next builders fill.
    // applyLook comes last because markMainLook marks only the buttons that already exist.
    buildFrame();
    buildButtonColumn();
    buildRankPosPanel();
    buildWingSquadPanel();
    // The medals panel is made when first needed (ensureMedalsPanel): it is most of the window.
    buildInfoPanel();
    buildImportPanel();
    applyLook();

    // Starts on the Info tab; passing the tab as sender shows its panel and hides the others.
    Tab_Info->setChecked(true);
    TabControlChange(Tab_Info);
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::buildFrame() {
    Mainbar = new QFrame(this);
    Mainbar->setObjectName(QStringLiteral("Mainbar"));
    Mainbar->setGeometry(2, 4, 617, 22);
    Mainbar->installEventFilter(this);
    Mainbar->setCursor(Qt::SizeAllCursor);
    auto* title = new QLabel(QStringLiteral("KAV 2  \u2014  Varn Corps Uniform Designer"), Mainbar);
    title->setObjectName(QStringLiteral("Mainbar_title"));
    title->setGeometry(10, 0, 500, 22);
    // Transparent to the mouse, so a press on the title text reaches Mainbar's event filter and
    // the window can be dragged by it.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);

    Mainbar_minimize = new QToolButton(this);
    Mainbar_minimize->setObjectName(QStringLiteral("Mainbar_minimize"));
    Mainbar_minimize->setGeometry(622, 4, 23, 22);
    Mainbar_minimize->setText(QStringLiteral("_"));
    Mainbar_minimize->setToolTip(QStringLiteral("Minimise"));
    Mainbar_close = new QToolButton(this);
    Mainbar_close->setObjectName(QStringLiteral("Mainbar_close"));
    Mainbar_close->setGeometry(648, 4, 23, 22);
    Mainbar_close->setText(QStringLiteral("x"));
    Mainbar_close->setToolTip(QStringLiteral("Exit"));
    // The caption boxes never take keyboard focus.
    for (QToolButton* box : {Mainbar_minimize, Mainbar_close})
        box->setFocusPolicy(Qt::NoFocus);
    connect(Mainbar_minimize, &QToolButton::clicked, this, &TForm1::Mainbar_minimizeClick);
    // The close box shares Button_ExitClick, so it also goes through closeEvent and the question
    // about unsaved changes.
    connect(Mainbar_close, &QToolButton::clicked, this, &TForm1::Button_ExitClick);

    Label_Version = new QLabel(QStringLiteral("beta3"), this);
    Label_Version->setObjectName(QStringLiteral("Label_Version"));
    Label_Version->setGeometry(621, 75, 48, 16);

    // One row per tab and its panel. The x and width values put the tabs edge to edge: 13 + 108 =
    // 121, 121 + 116 = 237, 237 + 152 = 389, 389 + 52 = 441.
    struct TabDef {
        SpeedButton** tab;
        QFrame** panel;
        const char* name;
        const char* panelName;
        const char* caption;
        int x, width;
    };
    const TabDef tabs[] = {
        {&Tab_RankPos, &Group_RankPos, "Tab_RankPos", "Group_RankPos", "Position and Rank", 13, 108},
        {&Tab_WingSquad, &Group_WingSquad, "Tab_WingSquad", "Group_WingSquad", "Wing and Squadron", 121, 116},
        {&Tab_Medals, &Group_Medals, "Tab_Medals", "Group_Medals", "Medals, Ribbons and FCHG", 237, 152},
        {&Tab_Import, &Group_Import, "Tab_Import", "Group_Import", "Import", 389, 52},
        {&Tab_Info, &Group_Info, "Tab_Info", "Group_Info", "Info", 441, 48},
    };
    // Exclusive, so checking one tab unchecks the one checked before.
    m_tabs = new QButtonGroup(this);
    m_tabs->setExclusive(true);
    for (const TabDef& def : tabs) {
        auto* tab = new SpeedButton(QString::fromLatin1(def.caption), this);
        tab->setObjectName(QString::fromLatin1(def.name));
        // At y 96 and 19 high a tab reaches down to 115, one pixel over the panels that start at
        // 114; the raise loop below keeps the tabs on top.
        tab->setGeometry(def.x, 96, def.width, 19);
        m_tabs->addButton(tab);
        // The tab itself is passed as sender, because TabControlChange finds its panel by
        // comparing against the tabs.
        connect(tab, &QToolButton::clicked, this, [this, tab] { TabControlChange(tab); });
        *def.tab = tab;

        auto* panel = new QFrame(this);
        panel->setObjectName(QString::fromLatin1(def.panelName));
        // Every panel takes the same rectangle; TabControlChange shows only one at a time.
        panel->setGeometry(11, 114, 545, 349);
        panel->setStyleSheet(kPanelStyle.arg(panel->objectName()));
        // Hidden until TabControlChange shows it.
        panel->hide();
        *def.panel = panel;
    }
    // The tabs lie over the panels' top edge, so the pressed tab joins its panel.
    for (const TabDef& def : tabs)
        (*def.tab)->raise();
}

void TForm1::buildButtonColumn() {
    Panel_Buttons = new QFrame(this);
    Panel_Buttons->setObjectName(QStringLiteral("Panel_Buttons"));
    Panel_Buttons->setGeometry(562, 105, 105, 364);

    struct ButtonDef {
        QPushButton** button;
        const char* name;
        const char* caption;
        int top;
        bool enabled;
        void (TForm1::*handler)();
    };
    // Dress, Duty and Case start disabled while Helm is enabled. Button_new has no handler here,
    // because its handler takes a sender and is connected separately after the loop.
    const ButtonDef buttons[] = {
        {&Button_Dress, "Button_Dress", "Dress Uniform", 9, false, &TForm1::Button_DressClick},
        {&Button_Duty, "Button_Duty", "Duty Uniform", 43, false, &TForm1::Button_DutyClick},
        {&Button_Helm, "Button_Helm", "Pilot's Helmet", 77, true, &TForm1::Button_HelmClick},
        {&Button_Case, "Button_Case", "Medalcase", 111, false, &TForm1::Button_CaseClick},
        {&Button_new, "Button_new", "New Profile", 160, true, nullptr},
        {&Button_open, "Button_open", "Open Profile", 194, true, &TForm1::Button_openClick},
        {&Button_save, "Button_save", "Save Profile", 228, true, &TForm1::Button_saveClick},
        {&Button_config, "Button_config", "Configuration", 277, true, &TForm1::Button_configClick},
        {&Button_Exit, "Button_Exit", "Exit", 326, true, &TForm1::Button_ExitClick},
    };
    for (const ButtonDef& def : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(def.caption), Panel_Buttons);
        button->setObjectName(QString::fromLatin1(def.name));
        button->setGeometry(4, def.top, 96, 31);
        button->setEnabled(def.enabled);
        button->setCursor(Qt::PointingHandCursor);
        QFont face = button->font();
        face.setStretch(QFont::SemiCondensed);
        button->setFont(face);
        if (def.handler)
            connect(button, &QPushButton::clicked, this, def.handler);
        *def.button = button;
    }
    connect(Button_new, &QPushButton::clicked, this, [this] { Button_newClick(Button_new); });
    // The event filter on the four designer buttons keeps their hints current and records the
    // mouse buttons held; each hint is also set once here.
    for (QPushButton* designer : {Button_Dress, Button_Duty, Button_Helm, Button_Case}) {
        designer->installEventFilter(this);
        UpdateDesignerButtonHint(designer);
    }
}

// Case gets its own pair of hints. For the other three, a disabled button says position and rank
// are needed, and an enabled one says what it opens.
void TForm1::UpdateDesignerButtonHint(QPushButton* button) {
    // A disabled designer button says what is missing; an enabled one what it opens.
    if (button == Button_Case) {
        button->setToolTip(
            button->isEnabled()
                ? QStringLiteral("Show the member's decorations in a medal case (hold the right "
                                 "mouse button while clicking to render it at once)")
                : QLatin1String(CaseNeedsDecorationHint));
        return;
    }
    // Label_FirstSteps may not exist yet and is then skipped. It stays visible while Dress or Duty
    // is disabled; calls for Helm leave it as it is.
    if (Label_FirstSteps && button != Button_Helm)
        Label_FirstSteps->setVisible(!Button_Dress->isEnabled() || !Button_Duty->isEnabled());
    if (!button->isEnabled()) {
        button->setToolTip(QLatin1String(DesignerNeedsPositionAndRankHint));
        return;
    }
    // An enabled dress button can still refuse, so its hint then gives the reason from
    // DressRefusal and points to the tab where it is put right.
    const QString dressRefusal = button == Button_Dress ? DressRefusal() : QString();
    if (!dressRefusal.isEmpty())
        button->setToolTip(dressRefusal + QStringLiteral(" (\"Wing and Squadron\" tab)"));
    else if (button == Button_Dress)
        button->setToolTip(QStringLiteral("Design the dress uniform (hold the right mouse button while "
                                          "clicking to render it at once)"));
    else if (button == Button_Duty)
        button->setToolTip(QStringLiteral("Design the duty uniform (hold the right mouse button while "
                                          "clicking to render it at once)"));
    else
        button->setToolTip(QStringLiteral("Design the pilot's helmet (hold the right mouse button while "
                                          "clicking to render it at once)"));
}

void TForm1::applyLook() {
    // The look is the main window's own: it is tied to the buttons that exist now (and to those of
    // the medals panel when it is made), so the dialogs and windows opened from here later keep the
    // desktop's look.
    markMainLook(this);
    setStyleSheet(
        kBoxStyle + kButtonStyle +
        QStringLiteral("QFrame#Mainbar { border: 1px solid #3a0508; border-radius: 2px;"
                       "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #c02a31,"
                       "  stop:0.5 #9b121a, stop:1 #6e0910); }"
                       "QLabel#Mainbar_title { color: #fff2da; font-weight: bold; letter-spacing: 1px; }"
                       "QLabel#Label_Version { color: red; font-weight: bold; }"
                       "QFrame#Panel_Buttons { border: 1px solid rgba(212,182,106,120);"
                       "  border-radius: 6px; background: rgba(6,14,30,150); }"));
    // The background is built once at the window's size, which never changes, and paintEvent draws
    // it.
    m_background = artwork::MainBackground(size());
}

// Every QAbstractButton below root is marked, radio and check buttons too, but the style rules
// name only QPushButton and QToolButton.
void TForm1::markMainLook(const QWidget* root) {
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        button->setProperty("mainLook", true);
}

// The whole background pixmap fills the window; child widgets paint over it.
void TForm1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background);
}

// A PositionIndex or RankIndex of -1 means nothing has been chosen yet; Button_DutyClick refuses
// while either is negative.
void TForm1::FormCreate() {
    ProgramVersion = QStringLiteral("2b3");
    MemberName = QStringLiteral("Unknown");
    ShipChosen = WingChosen = SquadChosen = false;
    PositionIndex = -1;
    RankIndex = -1;
    setFCHG(0);
    ProgramDir = ProgramDirectory();
    LoadShipList();
    markRecordSaved();
    LoadRememberedPins();
}

// Any of the designers may be null; openDesigner then does nothing for that button.
void TForm1::setDesigners(DesignerLink* dress, DesignerLink* duty, DesignerLink* helmet) {
    m_dress = dress;
    m_duty = duty;
    m_helmet = helmet;
}

// Before the callsign edit exists the text lives in m_callsignFallback; setCallsign writes to
// whichever is there, always through NametagText.
QString TForm1::Callsign() const {
    return m_callsignEdit ? m_callsignEdit->text() : m_callsignFallback;
}

// The nametag holds at most NametagLength UTF-16 code units (the helmet's field counts them). A
// longer callsign is cut between whole characters, so that an emoji or an accented letter at the
// cut is dropped whole and never split into half a character.
QString NametagText(const QString& callsign) {
    // The limit is checked on the upper-cased text, the text that is actually stored.
    const QString upper = callsign.toUpper();
    if (upper.size() <= NametagLength)
        return upper;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, upper);
    qsizetype cut = 0;
    // toNextBoundary returns -1 past the end, which stops the loop, and cut keeps the last
    // boundary within the limit. With a limit of 8, seven letters followed by a two-unit emoji
    // give boundaries 1 to 7 and then 9, so cut is 7 and the emoji is dropped whole.
    for (qsizetype at = characters.toNextBoundary(); at >= 0 && at <= NametagLength;
         at = characters.toNextBoundary())
        cut = at;
    return upper.left(cut);
}

void TForm1::setCallsign(const QString& callsign) {
    if (m_callsignEdit)
        m_callsignEdit->setText(NametagText(callsign));
    else
        m_callsignFallback = NametagText(callsign);
}

// ---- Tabs -----------------------------------------------------------------------------------------

void TForm1::TabControlChange(QObject* sender) {
    const std::pair<SpeedButton*, QFrame*> pages[] = {{Tab_RankPos, Group_RankPos},
                                                      {Tab_WingSquad, Group_WingSquad},
                                                      {Tab_Medals, Group_Medals},
                                                      {Tab_Import, Group_Import},
                                                      {Tab_Info, Group_Info}};
    const QColor idle = TextToColor(kIdleTabColour);
    for (const auto& [tab, panel] : pages) {
        panel->hide();
        tab->setColor(idle);
    }
    for (const auto& [tab, panel] : pages) {
        if (tab == sender) {
            if (tab == Tab_Medals)
                ensureMedalsPanel();
            panel->show();
            tab->setColor(WinValueToColor(kActiveTabColour));
        }
    }
}

// ---- Designer buttons -----------------------------------------------------------------------------

void TForm1::Button_MouseUp(Qt::MouseButtons heldButtons) {
    // Called from the release event, whose buttons() are those still held after the released one.
    // A left click made while the right button is held therefore asks for a render. The event
    // filter sees the release before the button emits clicked, so the flag is set before the click
    // handler runs.
    OpenDesignerOnClick = !(heldButtons & Qt::RightButton);
}

// EnsureCreated runs first, so the meshes and pictures are loaded whether the designer is then
// shown or renders without being shown.
void TForm1::openDesigner(DesignerLink* designer, QObject* renderSender) {
    if (!designer)
        return;
    designer->EnsureCreated();
    if (OpenDesignerOnClick)
        designer->showDesignerModal();
    else
        designer->Button_RaytraceClick(renderSender);
}

// An empty result allows the dress uniform. Any position above 4 passes, as do a COM (4) with a
// ship, anyone with a wing, and an elite member with a squad. For example, PositionIndex 2 with
// only a ship chosen and no elite flag gets the pilot message.
QString TForm1::DressRefusal() const {
    const int p = PositionIndex;
    if (p > 4 || (p == 4 && ShipChosen) || WingChosen || (Elite() && SquadChosen))
        return QString();
    if (p == 4)
        return QStringLiteral("As a COM you need to specify a ship before a dress uniform can be created.");
    return Elite() ? QStringLiteral("As an elite pilot you need to specify a squadron before a dress uniform "
                                    "can be created.")
                   : QStringLiteral("As a pilot you need to specify at least a ship and a wing before a "
                                    "dress uniform can be created.");
}

void TForm1::Button_DressClick() {
    const QString refusal = DressRefusal();
    if (!refusal.isEmpty()) {
        ShowMessage(QStringLiteral("Error: ") + refusal);
        return;
    }
    openDesigner(m_dress, Button_Dress);
}

// Unlike the dress button, which passes the button, this passes the designer object itself as the
// render sender.
void TForm1::Button_DutyClick() {
    if (PositionIndex < 0 || RankIndex < 0) {
        ShowMessage(
            QStringLiteral("Error: You must enter position and rank before a duty uniform can be created."));
        return;
    }
    openDesigner(m_duty, dynamic_cast<QObject*>(m_duty));
}

void TForm1::Button_HelmClick() {
    openDesigner(m_helmet, dynamic_cast<QObject*>(m_helmet));
}

// With no decoration held there is nothing to show, so the case is not opened.
void TForm1::Button_CaseClick() {
    if (!HoldsDecoration()) {
        ShowMessage(QLatin1String(CaseNothingToShowMessage));
        return;
    }
    openDesigner(m_case, dynamic_cast<QObject*>(m_case));
}

// ---- Other buttons and the frame -------------------------------------------------------------------

void TForm1::Button_configClick() {
    if (FormConfig)
        FormConfig->exec();
}

void TForm1::Button_ExitClick() {
    close();
}

void TForm1::Mainbar_minimizeClick() {
    showMinimized();
}

// The press point is kept in Mainbar's coordinates; FormMouseMove works out the window's new place
// from it while the left button stays down.
void TForm1::FormMouseDown(Qt::MouseButton, QPoint pos) {
    m_dragOrigin = pos;
}

void TForm1::FormMouseMove(Qt::MouseButtons buttons, QPoint pos) {
    if (!(buttons & Qt::LeftButton))
        return;
    move(DraggedWindowPosition(this->pos(), pos, m_dragOrigin));
}

// Runs only after closeEvent has accepted the close: it stores the remembered PINs and closes the
// wait window if it exists.
void TForm1::FormCloseQuery() {
    SaveRememberedPins();
    if (FormWait)
        FormWait->close();
}

// Ignoring the event keeps the window open. The designers' unsaved settings are asked about too,
// not only the record.
void TForm1::closeEvent(QCloseEvent* event) {
    // Work not saved to a profile is not lost unasked: the user may keep the program open.
    if (!ConfirmDiscardingChanges(QStringLiteral("exit KAV 2"), true)) {
        event->ignore();
        return;
    }
    event->accept();
    FormCloseQuery();
}

// Collects what is unsaved and joins the names into one sentence. With the record and the helmet
// designer it asks "The member record and the helmet designer have changes that have not been
// saved to a profile. Discard them and exit KAV 2?". The first letter is upper-cased because a
// designer's name may start in lower case, such as "the helmet designer".
bool TForm1::ConfirmDiscardingChanges(const QString& then, bool designersToo) {
    QStringList unsaved;
    if (recordHasUnsavedChanges())
        unsaved << QStringLiteral("The member record");
    if (designersToo) {
        for (DesignerLink* designer : {m_dress, m_duty, m_helmet, m_case})
            if (designer && designer->hasUnsavedChanges())
                unsaved << designer->unsavedChangesName();
    }
    if (unsaved.isEmpty())
        return true;
    const QString what = unsaved.size() == 1 ? unsaved.constFirst()
                                             : unsaved.mid(0, unsaved.size() - 1).join(QStringLiteral(", ")) +
                                                   QStringLiteral(" and ") + unsaved.constLast();
    QString question =
        QStringLiteral("%1 %2 changes that have not been saved to a profile. Discard them and %3?")
            .arg(what, unsaved.size() == 1 ? QStringLiteral("has") : QStringLiteral("have"), then);
    question[0] = question[0].toUpper();
    return AskYesNo(question);
}

// For Mainbar and the designer buttons the filter returns false, so the widget still handles the
// event and the buttons still click. Only a left release on a link label is consumed.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Mainbar) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            FormMouseDown(mouse->button(), mouse->position().toPoint());
        } else if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            FormMouseMove(mouse->buttons(), mouse->position().toPoint());
        }
        return false;
    }
    if (watched == Button_Dress || watched == Button_Duty || watched == Button_Helm ||
        watched == Button_Case) {
        // The hint is brought up to date as it is about to show: what the dress button would
        // refuse depends on the position, the unit choices and the elite flag.
        if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ToolTip) {
            // EnabledChange and ToolTip both refresh the hint, so it is never older than the state
            // it describes.
            UpdateDesignerButtonHint(static_cast<QPushButton*>(watched));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            Button_MouseUp(static_cast<QMouseEvent*>(event)->buttons());
        } else if (event->type() == QEvent::KeyPress) {
            // A button pressed from the keyboard opens its designer; only the mouse can ask for a render.
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Keyboard activation clears a render request left over from an earlier right-held
            // click.
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
                key == Qt::Key_Select)
                OpenDesignerOnClick = true;
        }
        return false;
    }
    // m_linkHandlers pairs labels with member functions; a left-button release on a label calls
    // its handler.
    for (const auto& [label, handler] : m_linkHandlers) {
        if (watched == label && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            (this->*handler)();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Named controls ----------------------------------------------------------------------------------

namespace {
// findChild searches every level below root by object name. The assertion acts only in debug
// builds; elsewhere a missing name leaves the member null.
template <typename T> void Bind(const QObject* root, T*& member, const char* name) {
    member = root->findChild<T*>(QLatin1String(name));
    Q_ASSERT_X(member, "TForm1", name);
}
} // namespace

// The controls are made by loops over the vocabulary; their named members are bound here by name.
void TForm1::bindPositionAndRankButtons() {
    // Relies on m_positionButtons holding 14 buttons and m_rankButtons 16, in this order: index 12
    // becomes PosLine and 13 PosFlag.
    QRadioButton** positions[] = {&Pos00, &Pos01, &Pos02, &Pos03, &Pos04, &Pos05,   &Pos06,
                                  &Pos07, &Pos08, &Pos09, &Pos10, &Pos11, &PosLine, &PosFlag};
    for (std::size_t i = 0; i < std::size(positions); ++i)
        *positions[i] = m_positionButtons[i];
    QRadioButton** ranks[] = {&Rank00, &Rank01, &Rank02, &Rank03, &Rank04, &Rank05, &Rank06, &Rank07,
                              &Rank08, &Rank09, &Rank10, &Rank11, &Rank12, &Rank13, &Rank14, &Rank15};
    for (std::size_t i = 0; i < std::size(ranks); ++i)
        *ranks[i] = m_rankButtons[i];
}

// Searches only below Group_Medals, so it can run only once the medals panel has been built.
void TForm1::bindMedalControls() {
    const QObject* root = Group_Medals;
    Bind(root, Group_MoH, "Group_MoH");
    Bind(root, Group_IC, "Group_IC");
    Bind(root, Group_OoR, "Group_OoR");
    Bind(root, Group_GOE, "Group_GOE");
    Bind(root, Group_GS, "Group_GS");
    Bind(root, Group_SS, "Group_SS");
    Bind(root, Group_BS, "Group_BS");
    Bind(root, Group_PC, "Group_PC");
    Bind(root, Group_ISM, "Group_ISM");
    Bind(root, Group_MoI, "Group_MoI");
    Bind(root, Group_MoT, "Group_MoT");
    Bind(root, Group_IS, "Group_IS");
    Bind(root, Group_LoC, "Group_LoC");
    Bind(root, Group_DFC, "Group_DFC");
    Bind(root, Group_MoC, "Group_MoC");
    Bind(root, Group_CoX, "Group_CoX");
    Bind(root, Group_OV, "Group_OV");
    Bind(root, CheckBox_MoH, "CheckBox_MoH");
    Bind(root, CheckBox_IC, "CheckBox_IC");
    Bind(root, CheckBox_OoR, "CheckBox_OoR");
    Bind(root, CheckBox_GOE, "CheckBox_GOE");
    Bind(root, CheckBox_MoI, "CheckBox_MoI");
    Bind(root, CheckBox_LoC, "CheckBox_LoC");
    Bind(root, CheckBox_DFC, "CheckBox_DFC");
    Bind(root, CheckBox_CoB, "CheckBox_CoB");
    Bind(root, CheckBox_OV, "CheckBox_OV");
    Bind(root, SpinEdit_GS, "SpinEdit_GS");
    Bind(root, SpinEdit_SS, "SpinEdit_SS");
    Bind(root, SpinEdit_BS, "SpinEdit_BS");
    Bind(root, SpinEdit_PC, "SpinEdit_PC");
    Bind(root, SpinEdit_ISM, "SpinEdit_ISM");
    Bind(root, SpinEdit_MoT_BH, "SpinEdit_MoT_BH");
    Bind(root, SpinEdit_MoT_GH, "SpinEdit_MoT_GH");
    Bind(root, SpinEdit_MoT_RH, "SpinEdit_MoT_RH");
    Bind(root, SpinEdit_IS_BW, "SpinEdit_IS_BW");
    Bind(root, SpinEdit_IS_SW, "SpinEdit_IS_SW");
    Bind(root, SpinEdit_IS_GW, "SpinEdit_IS_GW");
    Bind(root, SpinEdit_IS_PW, "SpinEdit_IS_PW");
    Bind(root, SpinEdit_IS_BR, "SpinEdit_IS_BR");
    Bind(root, SpinEdit_IS_SR, "SpinEdit_IS_SR");
    Bind(root, SpinEdit_IS_GR, "SpinEdit_IS_GR");
    Bind(root, SpinEdit_IS_PR, "SpinEdit_IS_PR");
    Bind(root, SpinEdit_MoC_BOC, "SpinEdit_MoC_BOC");
    Bind(root, SpinEdit_MoC_SOC, "SpinEdit_MoC_SOC");
    Bind(root, SpinEdit_MoC_GOC, "SpinEdit_MoC_GOC");
    Bind(root, SpinEdit_MoC_POC, "SpinEdit_MoC_POC");
    Bind(root, SpinEdit_MoC_DOC, "SpinEdit_MoC_DOC");
    Bind(root, SpinEdit_CoS, "SpinEdit_CoS");
    Bind(root, SpinEdit_CoE, "SpinEdit_CoE");
    Bind(root, SpinEdit_CoL, "SpinEdit_CoL");
    Bind(root, SpinEdit_OV, "SpinEdit_OV");
    Bind(root, Radio_MoI1, "Radio_MoI1");
    Bind(root, Radio_MoI2, "Radio_MoI2");
    Bind(root, Radio_MoI3, "Radio_MoI3");
    Bind(root, Radio_MoI4, "Radio_MoI4");
    Bind(root, Radio_MoI5, "Radio_MoI5");
    Bind(root, Radio_MoI6, "Radio_MoI6");
    Bind(root, Radio_LoC1, "Radio_LoC1");
    Bind(root, Radio_LoC2, "Radio_LoC2");
    Bind(root, Radio_LoC3, "Radio_LoC3");
    Bind(root, Radio_LoC4, "Radio_LoC4");
    Bind(root, Radio_LoC5, "Radio_LoC5");
    Bind(root, Radio_LoC6, "Radio_LoC6");
    Bind(root, Radio_DFC1, "Radio_DFC1");
    Bind(root, Radio_DFC2, "Radio_DFC2");
    Bind(root, Radio_DFC3, "Radio_DFC3");
    Bind(root, Radio_DFC4, "Radio_DFC4");
    Bind(root, Label_Echelon, "Label_Echelon");
}
