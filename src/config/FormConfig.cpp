/*
 * Builds the frameless settings dialog at a fixed size, copies ConfigSettings into and out of its
 * controls, and works out the POV-Ray executable path from them. The constructor builds the two
 * groups and the buttons and fills the controls with the ConfigSettings defaults; FormCreate then
 * overlays the settings file and resolves the path. settingsFromControls and applySettings are
 * inverse conversions: the kEditFields table drives the six text edits, and the mode, root index
 * and direct path are handled by hand. Besides the controls, the only state is m_lookup and the
 * last resolved path, which changes only through ResolvePovRayPath. PaintConfigBackground draws
 * the background with any painter into any rectangle.
 */
#include "config/FormConfig.h"

#include "config/FileNameEdit.h"
#include "platform/CaptionBar.h"
#include "platform/IniFile.h"
#include "platform/PlatformError.h"
#include "platform/ProgramPaths.h"
#include "platform/UserMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <cmath>

// Starts null and is not set anywhere in this file.
TFormConfig* FormConfig = nullptr;

namespace {

// Shared tooltip of Radio_PathReg and Label_SearchPathNote; it restates the rule that
// PovRayOnSearchPath applies.
const QString kSearchPathNote = QStringLiteral(
    "This system has no registry: POV-Ray's home folder is that of the \"povray\" program on the "
    "search path (the folder above its bin/); a program found outside a bin/ folder is used as found. "
    "Root, path and key are kept for Windows.");

// These three helpers create a child owned by parent, give it an object name and a fixed geometry,
// and return it. The names are what the style sheet and searches by object name match.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& hint) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setToolTip(hint);
    return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

// The line edits that hold the text settings, with the field each one shows.
struct EditField {
    // A pair of pointers-to-member lets a single loop copy each text in either direction, between
    // the window's edit and the settings field.
    QLineEdit* TFormConfig::*edit;
    QString ConfigSettings::*field;
};

// The direct path is not listed, because it lives in FileEdit_DirectPath, which is a FileNameEdit
// and not a QLineEdit; both conversions handle it separately. A new text setting needs a row here
// and its edit built in a group.
const EditField kEditFields[] = {
    {&TFormConfig::Edit_RegPath, &ConfigSettings::regPath},
    {&TFormConfig::Edit_RegKey, &ConfigSettings::key},
    {&TFormConfig::Edit_RegPathAdd, &ConfigSettings::add},
    {&TFormConfig::Edit_XML, &ConfigSettings::xml},
    {&TFormConfig::Edit_roster, &ConfigSettings::roster},
    {&TFormConfig::Edit_search, &ConfigSettings::search},
};

// The window is laid out for a small dialog font, whatever the desktop's default.
// The window is wider than it was first laid out, so that the registry key path reads whole.
constexpr int kWiden = 44;

// Group boxes are translucent white over the painted background. The :disabled rules grey out the
// controls that RadioClick disables. The note label is matched by its object name, so renaming
// Label_SearchPathNote drops its italic colour.
const char* const kStyleSheet = R"(
QWidget { font-size: 11px; }
QGroupBox {
    background: rgba(255, 255, 255, 170);
    border: 1px solid rgba(40, 70, 120, 150);
    border-radius: 5px;
    margin-top: 8px;
    font-weight: bold;
    color: #14306a;
}
QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }
QLabel, QRadioButton { color: #101c30; }
QLabel:disabled, QRadioButton:disabled { color: #7d8899; }
QLabel#Label_SearchPathNote { color: #3a5585; font-style: italic; }
QLabel#Label_SearchPathNote:disabled { color: #8c97aa; }
)";

} // namespace

// Frameless, so the title and the minimise and close buttons come from CaptionBar. The default
// lookup ignores the settings it is given and searches the search path.
TFormConfig::TFormConfig(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint),
      m_lookup([](const ConfigSettings&) { return PovRayOnSearchPath(); }) {
    setObjectName(QStringLiteral("FormConfig"));
    setWindowTitle(QStringLiteral("KAV2 Configuration"));
    // 532 + 44 = 576 wide. The coordinates below assume this size: controls on the right move by
    // kWiden, and the centred buttons move by kWiden / 2.
    setFixedSize(532 + kWiden, 351);
    setStyleSheet(QString::fromLatin1(kStyleSheet));

    StaticText_Caption = new CaptionBar(QStringLiteral(" KAV2 Configuration"), this);
    StaticText_Caption->setObjectName(QStringLiteral("StaticText_Caption"));
    // 3 + (526 + 44) + 3 = 576, so the bar leaves a 3-pixel margin on each side.
    StaticText_Caption->setGeometry(3, 3, 526 + kWiden, 21);
    LMDButton_Minimize = StaticText_Caption->minimizeButton();
    LMDButton_Minimize->setObjectName(QStringLiteral("LMDButton_Minimize"));
    Button_Close2 = StaticText_Caption->closeButton();
    Button_Close2->setObjectName(QStringLiteral("Button_Close2"));
    // The caption bar's close goes to the same handler as the Close button, so "x" and Close
    // behave alike.
    connect(StaticText_Caption, &CaptionBar::minimizeClicked, this, &TFormConfig::Button_MinimizeClick);
    connect(StaticText_Caption, &CaptionBar::closeClicked, this, &TFormConfig::Button_CloseClick);

    buildPovGroup();
    buildDatabaseGroup();

    // OK spans x 175–275 and Close spans 303–403. The pair runs from 175 to 403 around the
    // window's middle, 288.
    Button_OK = AddButton(this, "Button_OK", QStringLiteral("OK"), QRect(153 + kWiden / 2, 317, 100, 21));
    Button_Close =
        AddButton(this, "Button_Close", QStringLiteral("Close"), QRect(281 + kWiden / 2, 317, 100, 21));
    // Enter triggers OK.
    Button_OK->setDefault(true);
    connect(Button_OK, &QPushButton::clicked, this, &TFormConfig::Button_OKClick);
    connect(Button_Close, &QPushButton::clicked, this, &TFormConfig::Button_CloseClick);

    // Tab runs through the lookup controls, then the direct path, the three addresses, OK and
    // Close. FileEdit_DirectPath passes focus on to its line edit through its focus proxy.
    setTabOrder(Radio_PathReg, ComboBox_RegSection);
    setTabOrder(ComboBox_RegSection, Edit_RegPath);
    setTabOrder(Edit_RegPath, Edit_RegKey);
    setTabOrder(Edit_RegKey, Edit_RegPathAdd);
    setTabOrder(Edit_RegPathAdd, Radio_PathDirect);
    setTabOrder(Radio_PathDirect, FileEdit_DirectPath);
    setTabOrder(FileEdit_DirectPath, Edit_XML);
    setTabOrder(Edit_XML, Edit_roster);
    setTabOrder(Edit_roster, Edit_search);
    setTabOrder(Edit_search, Button_OK);
    setTabOrder(Button_OK, Button_Close);

    // The controls start with the settings file's defaults: a missing file gives the same result.
    applySettings(ConfigSettings());

    // primaryScreen can be null, for example with no display. The window then keeps its default
    // position. Otherwise the dialog's centre is placed on the centre of the available area.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Coordinates are relative to the group box, which is 552 wide. The registry controls are kept
// editable so their values are written back, and RadioClick enables them only in lookup mode.
void TFormConfig::buildPovGroup() {
    GroupBox_POV = new QGroupBox(QStringLiteral("Persistence of Vision Raytracer"), this);
    GroupBox_POV->setObjectName(QStringLiteral("GroupBox_POV"));
    GroupBox_POV->setGeometry(12, 30, 508 + kWiden, 160);
    QWidget* box = GroupBox_POV;

    Radio_PathReg = new QRadioButton(
        QStringLiteral("Try to retrieve POV-Ray's location from the Windows Registry:"), box);
    Radio_PathReg->setObjectName(QStringLiteral("Radio_PathReg"));
    Radio_PathReg->setGeometry(10, 16, 488 + kWiden, 18);
    Radio_PathReg->setToolTip(kSearchPathNote);

    Label_RegPath = AddLabel(box, "Label_RegPath", QStringLiteral("Registry path:"), QRect(28, 38, 84, 21));
    ComboBox_RegSection = new QComboBox(box);
    ComboBox_RegSection->setObjectName(QStringLiteral("ComboBox_RegSection"));
    // The combo's index is stored as "section", so the items must stay in RegistrySectionNames
    // order.
    ComboBox_RegSection->addItems(RegistrySectionNames());
    ComboBox_RegSection->setGeometry(112, 38, 160, 21);
    ComboBox_RegSection->setToolTip(
        QStringLiteral("Registry root (kept for Windows; not used on this system)"));
    Edit_RegPath = AddEdit(box, "Edit_RegPath", QRect(278, 38, 220 + kWiden, 21),
                           QStringLiteral("Registry key path (kept for Windows; not used on this system)"));

    Label_RegKey = AddLabel(box, "Label_RegKey", QStringLiteral("Key:"), QRect(28, 64, 84, 21));
    Edit_RegKey = AddEdit(box, "Edit_RegKey", QRect(112, 64, 160, 21),
                          QStringLiteral("Registry value name (kept for Windows; not used on this system)"));
    // The label sits at 326. The edit runs from 452 to 542, ending at the same right edge as
    // Edit_RegPath (278 + 264 = 542), which leaves a 10-pixel margin.
    Label_RegPathAdd = AddLabel(box, "Label_RegPathAdd", QStringLiteral("Add to extracted path:"),
                                QRect(282 + kWiden, 64, 124, 21));
    Edit_RegPathAdd = AddEdit(box, "Edit_RegPathAdd", QRect(408 + kWiden, 64, 90, 21),
                              QStringLiteral("Appended to POV-Ray's home folder as it stands"));

    Label_SearchPathNote =
        AddLabel(box, "Label_SearchPathNote",
                 QStringLiteral(
                     "On this system the home folder is that of the \"povray\" program on the search path."),
                 QRect(28, 87, 470 + kWiden, 16));
    Label_SearchPathNote->setToolTip(kSearchPathNote);

    Radio_PathDirect = new QRadioButton(QStringLiteral("Specify POV-Ray's location directly:"), box);
    Radio_PathDirect->setObjectName(QStringLiteral("Radio_PathDirect"));
    Radio_PathDirect->setGeometry(10, 108, 488 + kWiden, 18);

    FileEdit_DirectPath = new FileNameEdit(box);
    FileEdit_DirectPath->setObjectName(QStringLiteral("FileEdit_DirectPath"));
    FileEdit_DirectPath->setGeometry(28, 130, 470 + kWiden, 21);
    FileEdit_DirectPath->setDialogTitle(QStringLiteral("POV-Ray executable"));
    FileEdit_DirectPath->lineEdit()->setToolTip(QStringLiteral("Full path of the POV-Ray program"));

    // Switching modes fires toggled on both radios, one unchecking and one checking, so RadioClick
    // runs twice. It only reads the current check state, so both runs give the same result.
    connect(Radio_PathReg, &QRadioButton::toggled, this, &TFormConfig::RadioClick);
    connect(Radio_PathDirect, &QRadioButton::toggled, this, &TFormConfig::RadioClick);
}

// The labels are owned by the box and are not kept as members. Each edit is 430 wide from x 112,
// so it also ends at 542.
void TFormConfig::buildDatabaseGroup() {
    GroupBox_DB = new QGroupBox(QStringLiteral("Varn Corps database"), this);
    GroupBox_DB->setObjectName(QStringLiteral("GroupBox_DB"));
    GroupBox_DB->setGeometry(12, 196, 508 + kWiden, 110);
    QWidget* box = GroupBox_DB;
    AddLabel(box, "Label_XML", QStringLiteral("XML backend:"), QRect(10, 20, 100, 21));
    Edit_XML = AddEdit(box, "Edit_XML", QRect(112, 20, 386 + kWiden, 21),
                       QStringLiteral("Address of the record service; the member's PIN is appended to it"));
    AddLabel(box, "Label_roster", QStringLiteral("Fleet roster:"), QRect(10, 48, 100, 21));
    Edit_roster = AddEdit(box, "Edit_roster", QRect(112, 48, 386 + kWiden, 21),
                          QStringLiteral("Address of the fleet roster page"));
    AddLabel(box, "Label_search", QStringLiteral("Personnel search:"), QRect(10, 76, 100, 21));
    Edit_search = AddEdit(box, "Edit_search", QRect(112, 76, 386 + kWiden, 21),
                          QStringLiteral("Address of the personnel search page"));
}

// When the file is missing, the controls keep the defaults the constructor applied. The resolve
// step emits povRayPathResolved, so listeners connected after this call miss the first path.
void TFormConfig::FormCreate() {
    const IniFile ini(ConfigSettingsFileName());
    if (ini.fileExisted())
        applySettings(ReadConfigSettings(ini));
    ResolvePovRayPath();
}

// The mode comes from Radio_PathReg alone: anything but its checked state counts as direct mode.
ConfigSettings TFormConfig::settingsFromControls() const {
    ConfigSettings settings;
    settings.fromRegistry = Radio_PathReg->isChecked();
    settings.section = ComboBox_RegSection->currentIndex();
    settings.path = FileEdit_DirectPath->text();
    for (const EditField& entry : kEditFields)
        settings.*entry.field = (this->*entry.edit)->text();
    return settings;
}

void TFormConfig::applySettings(const ConfigSettings& settings) {
    (settings.fromRegistry ? Radio_PathReg : Radio_PathDirect)->setChecked(true);
    // toggled is emitted only when a check state changes. Calling this directly keeps the enabled
    // states right even when the chosen radio was already checked.
    RadioClick();
    ComboBox_RegSection->setCurrentIndex(settings.section);
    FileEdit_DirectPath->setText(settings.path);
    // Moving the cursor to 0 shows the start of a long path rather than its end.
    FileEdit_DirectPath->lineEdit()->setCursorPosition(0);
    for (const EditField& entry : kEditFields) {
        QLineEdit* edit = this->*entry.edit;
        edit->setText(settings.*entry.field);
        edit->setCursorPosition(0); // show the start of a long address
    }
}

// Exactly one side is enabled at a time: the eight lookup controls in lookup mode, or the direct
// path in direct mode. The style sheet greys out whichever side is disabled.
void TFormConfig::RadioClick() {
    const bool lookup = Radio_PathReg->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{Label_RegPath, ComboBox_RegSection, Edit_RegPath,
                                                            Label_RegKey, Edit_RegKey, Label_RegPathAdd,
                                                            Edit_RegPathAdd, Label_SearchPathNote})
        control->setEnabled(lookup);
    FileEdit_DirectPath->setEnabled(!lookup);
}

void TFormConfig::ResolvePovRayPath() {
    // The :: prefix is needed because this member hides the free function of the same name;
    // without it the call would recurse here.
    m_povRayPath = ::ResolvePovRayPath(settingsFromControls(), ProgramDirectory(), m_lookup);
    emit povRayPathResolved(m_povRayPath);
}

// Checks the path that the controls would give, not the saved one. For example, if the lookup
// finds /usr/bin/povray, home is "/usr/" and add is "bin/povray", which gives /usr/bin/povray, an
// executable file, so no question is asked. An empty result is never a file, so the question names
// "the path given". The order is: ask, then write, then resolve, then close, so the stored path
// changes only after a successful write.
void TFormConfig::Button_OKClick() {
    const ConfigSettings settings = settingsFromControls();
    const QString povRay = ::ResolvePovRayPath(settings, ProgramDirectory(), m_lookup);
    const QFileInfo program(povRay);
    if ((!program.isFile() || !program.isExecutable()) &&
        !AskYesNo(QStringLiteral("No POV-Ray program was found at %1, so nothing can be rendered with these "
                                 "settings. Save them anyway?")
                      .arg(povRay.isEmpty() ? QStringLiteral("the path given") : povRay)))
        return;
    // Only PlatformError is caught here; other exceptions propagate. After one is shown, returning
    // keeps the window open.
    try {
        SaveConfigSettings(ConfigSettingsFileName(), settings);
    } catch (const PlatformError& error) {
        ShowMessage(error.message());
        return;
    }
    ResolvePovRayPath();
    accept();
}

// Focus moves to Close before closing. The base reject is called directly because this class's
// reject override calls this method, so a plain reject() would loop.
void TFormConfig::Button_CloseClick() {
    Button_Close->setFocus();
    QDialog::reject();
}

// Escape and any other reject route through Button_CloseClick, so every close behaves like the
// Close button.
void TFormConfig::reject() {
    Button_CloseClick();
}

// Minimises every visible top-level window of the application, not only this dialog.
void TFormConfig::Button_MinimizeClick() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isWindow())
            window->showMinimized();
    Button_Close->setFocus();
}

void TFormConfig::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintConfigBackground(painter, rect());
}

// save and restore return the caller's pen, brush and render hints. The layers are drawn in order
// (gradient, hatching, emblem, frame), each painted over the ones before.
void PaintConfigBackground(QPainter& painter, const QRect& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // Steel-blue sky, lighter at the top.
    QLinearGradient sky(rect.topLeft(), rect.bottomLeft());
    sky.setColorAt(0.0, QColor(226, 233, 243));
    sky.setColorAt(0.55, QColor(190, 204, 224));
    sky.setColorAt(1.0, QColor(150, 168, 196));
    painter.fillRect(rect, sky);

    // Fine diagonal hatching, like brushed metal.
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    // Each line rises at 45°, covering as much width as the rect is tall. Starting one height to
    // the left lets lines begin outside the rect so they still cross its lower-left part. With a
    // 576×351 window, x runs from −351 up to 575 in steps of 6, which is 155 lines.
    for (int x = rect.left() - rect.height(); x < rect.right(); x += 6)
        painter.drawLine(x, rect.bottom(), x + rect.height(), rect.top());

    // The corps' wing emblem, faint, to the right.
    const QPointF centre(rect.left() + rect.width() * 0.78, rect.top() + rect.height() * 0.58);
    const qreal radius = rect.height() * 0.42;
    painter.setPen(QPen(QColor(20, 48, 106, 45), 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(20, 48, 106, 30), 2));
    painter.drawEllipse(centre, radius * 0.82, radius * 0.82);
    QPainterPath wings;
    // On each side, three triangles run from the centre outward. Moving down, they start lower
    // (−0.18r, +0.02r, +0.22r) and reach less far (1.25r, 1.03r, 0.81r). Each tip is raised 0.28r,
    // with a return point at 0.82 of the reach.
    for (int side : {-1, 1}) {
        for (int feather = 0; feather < 3; ++feather) {
            const qreal y = centre.y() - radius * 0.18 + feather * radius * 0.2;
            const qreal reach = radius * (1.25 - feather * 0.22);
            wings.moveTo(centre.x(), y);
            wings.lineTo(centre.x() + side * reach, y - radius * 0.28);
            wings.lineTo(centre.x() + side * reach * 0.82, y - radius * 0.08);
            wings.closeSubpath();
        }
    }
    QPainterPath star;
    // Ten points, 36° apart and starting straight up, alternate between radius 0.3r and 0.12r.
    // They form a five-pointed star centred 0.45r above the emblem's centre.
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2 == 0) ? radius * 0.3 : radius * 0.12;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF p(centre.x() + r * std::cos(angle), centre.y() - radius * 0.45 + r * std::sin(angle));
        if (i == 0)
            star.moveTo(p);
        else
            star.lineTo(p);
    }
    star.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 48, 106, 40));
    painter.drawPath(wings);
    painter.drawPath(star);

    // A thin frame, as the borderless windows have.
    painter.setPen(QPen(QColor(20, 48, 106), 1));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen around the full rect would draw one pixel past its right and bottom edges;
    // shrinking the rect by 1 keeps the frame inside.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}
