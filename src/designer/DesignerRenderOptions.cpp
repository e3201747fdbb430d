/*
 * Builds and runs a designer window's POV-Ray options group, Raytrace button, profile buttons and
 * Close button, and ties them to profiles and render requests. SetUpRenderOptions must run first,
 * since it creates every widget the other methods use; the cloth list and the
 * homogeneous-background box exist only when the constants ask for them, and later code tests
 * their pointers. Width changes flow through SpinEdit_WidthChange into the derived height. Unsaved
 * changes are found by comparing an INI text snapshot of the design keys with the one taken at the
 * last save or load.
 */
#include "designer/DesignerRenderOptions.h"

#include "platform/IniFile.h"

#include "designer/DesignerWindow.h"
#include "platform/PlatformError.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

DesignerRenderOptions::DesignerRenderOptions(const RenderOptionsConstants& constants)
    : m_constants(constants) {}

DesignerRenderOptions::~DesignerRenderOptions() = default;

// m_window is kept as the parent of the profile file dialogs.
void DesignerRenderOptions::SetUpRenderOptions(DesignerWindow* window) {
    m_window = window;
    buildPovGroup(window);
    buildProfileGroup(window);
}

void DesignerRenderOptions::buildPovGroup(DesignerWindow* window) {
    GroupBox_POV = new QGroupBox(QStringLiteral("POV-Ray Options"), window);
    GroupBox_POV->setObjectName(QStringLiteral("GroupBox_POV"));

    // Width runs from 1 to MaxRenderWidth in steps of 160.
    SpinEdit_Width = new SpinEdit(1, MaxRenderWidth, GroupBox_POV);
    SpinEdit_Width->setObjectName(QStringLiteral("SpinEdit_Width"));
    SpinEdit_Width->setSingleStep(160);
    SpinEdit_Width->setValue(DefaultRenderWidth);
    // The value counts once typed in full (Enter, leaving the field, or a step), not per digit.
    SpinEdit_Width->setKeyboardTracking(false);
    SpinEdit_Width->setToolTip(QStringLiteral("image output width"));

    // Height is read-only, has no buttons and takes no focus, because only RenderHeightFromWidth
    // sets it.
    SpinEdit_Height = new SpinEdit(1, m_constants.heightMaximum, GroupBox_POV);
    SpinEdit_Height->setObjectName(QStringLiteral("SpinEdit_Height"));
    SpinEdit_Height->setReadOnly(true);
    SpinEdit_Height->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Computed from the default width here, since no change signal has fired yet to set it.
    SpinEdit_Height->setValue(RenderHeightFromWidth(m_constants.target, DefaultRenderWidth));
    SpinEdit_Height->setToolTip(QStringLiteral("image output height"));
    SpinEdit_Height->setFocusPolicy(Qt::NoFocus);

    // Quality runs from 0 to 9, as the tool tip explains.
    SpinEdit_Quality = new SpinEdit(0, 9, GroupBox_POV);
    SpinEdit_Quality->setObjectName(QStringLiteral("SpinEdit_Quality"));
    SpinEdit_Quality->setValue(DefaultRenderQuality);
    SpinEdit_Quality->setToolTip(
        QStringLiteral("0 = lowest quality, fast rendering\r\n9 = highest quality, slow rendering"));

    for (SpinEdit* edit : {SpinEdit_Width, SpinEdit_Height, SpinEdit_Quality})
        edit->setAlignment(Qt::AlignRight);

    if (m_constants.clothDetail) {
        ComboBox_Cloth = new QComboBox(GroupBox_POV);
        ComboBox_Cloth->setObjectName(QStringLiteral("ComboBox_Cloth"));
        ComboBox_Cloth->addItems({QStringLiteral("automatic"), QStringLiteral("high"),
                                  QStringLiteral("medium"), QStringLiteral("low"), QStringLiteral("lowest")});
        // Index 0, "automatic", is also what reset and the profile default choose.
        ComboBox_Cloth->setCurrentIndex(0);
    }

    CheckBox_AA = new QCheckBox(QStringLiteral("anti-aliasing"), GroupBox_POV);
    CheckBox_AA->setObjectName(QStringLiteral("CheckBox_AA"));
    // Checked by default, matching Button_ResetPOVClick and the profile default of true.
    CheckBox_AA->setChecked(true);
    CheckBox_AA->setToolTip(QStringLiteral("+ smooth borders\r\n- slower rendering"));
    CheckBox_Shadowless = new QCheckBox(QStringLiteral("shadowless"), GroupBox_POV);
    CheckBox_Shadowless->setObjectName(QStringLiteral("CheckBox_Shadowless"));
    CheckBox_Shadowless->setToolTip(
        QStringLiteral("+ increases rendering speed dramatically\r\n- suppresses shadows and higlights"));
    if (m_constants.homogeneousBg) {
        CheckBox_Homo = new QCheckBox(QStringLiteral("homogenous background"), GroupBox_POV);
        CheckBox_Homo->setObjectName(QStringLiteral("CheckBox_Homo"));
    }
    CheckBox_Mosaic = new QCheckBox(QStringLiteral("mosaic preview mode"), GroupBox_POV);
    CheckBox_Mosaic->setObjectName(QStringLiteral("CheckBox_Mosaic"));
    CheckBox_Mosaic->setToolTip(QStringLiteral(
        "+ fast preview of the rendering output\r\n- needs longer until final rendering is done"));

    Button_ResetPOV = new QPushButton(QStringLiteral("reset to defaults"), GroupBox_POV);
    Button_ResetPOV->setObjectName(QStringLiteral("Button_ResetPOV"));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(4);
    form->addRow(QStringLiteral("Width:"), SpinEdit_Width);
    form->addRow(QStringLiteral("Height:"), SpinEdit_Height);
    form->addRow(QStringLiteral("Quality:"), SpinEdit_Quality);
    if (ComboBox_Cloth)
        form->addRow(QStringLiteral("Cloth detail:"), ComboBox_Cloth);
    auto* box = new QVBoxLayout(GroupBox_POV);
    box->setContentsMargins(8, 6, 8, 8);
    box->setSpacing(4);
    box->addLayout(form);
    box->addSpacing(4);
    box->addWidget(CheckBox_AA);
    box->addWidget(CheckBox_Shadowless);
    if (CheckBox_Homo)
        box->addWidget(CheckBox_Homo);
    box->addWidget(CheckBox_Mosaic);
    box->addSpacing(4);
    box->addWidget(Button_ResetPOV, 0, Qt::AlignRight);

    // With window as the context object, these connections end when the window is destroyed; the
    // lambdas capture this, so this object must live at least as long as the window.
    QObject::connect(SpinEdit_Width, &QSpinBox::valueChanged, window, [this] { SpinEdit_WidthChange(); });
    QObject::connect(Button_ResetPOV, &QPushButton::clicked, window, [this] { Button_ResetPOVClick(); });

    // The Raytrace button is a child of the window, outside the group's layout.
    Button_Raytrace = new QPushButton(QStringLiteral("Raytrace"), window);
    Button_Raytrace->setObjectName(QStringLiteral("Button_Raytrace"));
    Button_Raytrace->setToolTip(QLatin1String(m_constants.raytraceHint));
    Button_Raytrace->setMinimumHeight(40);
    QFont bold = Button_Raytrace->font();
    bold.setBold(true);
    // The font is enlarged by 1.2, so a 10-point font becomes 12-point.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    Button_Raytrace->setFont(bold);
    // The button is passed along so that the window's handler receives the control that was
    // clicked.
    QObject::connect(Button_Raytrace, &QPushButton::clicked, window,
                     [window, this] { window->Button_RaytraceClick(Button_Raytrace); });
}

// The three buttons share one row, and their tool tips name the kind's noun.
void DesignerRenderOptions::buildProfileGroup(DesignerWindow* window) {
    const QString noun = QLatin1String(m_constants.profileKind.noun);
    GroupBox_Profiles = new QGroupBox(ProfileGroupCaption(m_constants.profileKind), window);
    GroupBox_Profiles->setObjectName(QStringLiteral("GroupBox_Profiles"));
    Button_LoadProfile = new QPushButton(QStringLiteral("load"), GroupBox_Profiles);
    Button_LoadProfile->setObjectName(QStringLiteral("Button_LoadProfile"));
    Button_LoadProfile->setToolTip(QStringLiteral("load %1 settings from a file").arg(noun));
    Button_SaveProfile = new QPushButton(QStringLiteral("save"), GroupBox_Profiles);
    Button_SaveProfile->setObjectName(QStringLiteral("Button_SaveProfile"));
    Button_SaveProfile->setToolTip(QStringLiteral("save the %1 settings to a file").arg(noun));
    Button_ResetProfile = new QPushButton(QStringLiteral("reset"), GroupBox_Profiles);
    Button_ResetProfile->setObjectName(QStringLiteral("Button_ResetProfile"));
    Button_ResetProfile->setToolTip(QStringLiteral("all %1 settings to their defaults").arg(noun));
    auto* row = new QHBoxLayout(GroupBox_Profiles);
    row->setContentsMargins(8, 6, 8, 8);
    for (QPushButton* button : {Button_LoadProfile, Button_SaveProfile, Button_ResetProfile})
        row->addWidget(button);
    QObject::connect(Button_LoadProfile, &QPushButton::clicked, window,
                     [this] { Button_LoadProfileClick(); });
    QObject::connect(Button_SaveProfile, &QPushButton::clicked, window,
                     [this] { Button_SaveProfileClick(); });
    QObject::connect(Button_ResetProfile, &QPushButton::clicked, window,
                     [this] { Button_ResetProfileClick(); });

    // The Close button is connected straight to the window's slot and does not pass through this
    // object.
    Button_Close = new QPushButton(QStringLiteral("Close"), window);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    QObject::connect(Button_Close, &QPushButton::clicked, window, &DesignerWindow::Button_CloseClick);
}

// Changing the value with setValue emits valueChanged again through the connection, so this method
// runs a second time with the adjusted width and sets the height there.
void DesignerRenderOptions::SpinEdit_WidthChange() {
    const int adjusted = AdjustedRenderWidth(SpinEdit_Width->value());
    if (adjusted != SpinEdit_Width->value()) {
        // A step up from the minimum 1 lands on 160, not 161.
        SpinEdit_Width->setValue(adjusted);
        return; // the change above has set the height
    }
    SpinEdit_Width->update();
    // Height follows the width through RenderHeightFromWidth with the constants' target.
    SpinEdit_Height->setValue(RenderHeightFromWidth(m_constants.target, SpinEdit_Width->value()));
}

// Height is not set here: changing the width fires SpinEdit_WidthChange, which sets it; if the
// width already equals the default, no signal fires and the height already matches.
void DesignerRenderOptions::Button_ResetPOVClick() {
    SpinEdit_Width->setValue(DefaultRenderWidth);
    SpinEdit_Quality->setValue(DefaultRenderQuality);
    CheckBox_AA->setChecked(true);
    CheckBox_Shadowless->setChecked(false);
    CheckBox_Mosaic->setChecked(false);
    if (ComboBox_Cloth)
        ComboBox_Cloth->setCurrentIndex(0);
    if (CheckBox_Homo)
        CheckBox_Homo->setChecked(false);
}

// Reads the live widget values at the moment of the call.
PovRayOptions DesignerRenderOptions::CurrentPovRayOptions() const {
    PovRayOptions options;
    options.width = SpinEdit_Width->value();
    options.height = SpinEdit_Height->value();
    options.quality = SpinEdit_Quality->value();
    options.antiAliasing = CheckBox_AA->isChecked();
    options.mosaic = CheckBox_Mosaic->isChecked();
    return options;
}

// The POV-Ray path and program folder are taken from Form1 at the time of the call.
RenderRequest DesignerRenderOptions::MakeRenderRequest() const {
    RenderRequest request;
    request.povRayPath = Form1->PovRayPath;
    request.programDir = Form1->ProgramDir;
    request.target = m_constants.target;
    request.options = CurrentPovRayOptions();
    return request;
}

// The width is saved as "resolution" and the height is not saved, since setting the width on
// loading recomputes it. Optional keys are listed only when their controls exist, and the list
// order is the order in which keys are written and read.
std::vector<ProfileField> DesignerRenderOptions::RenderProfileFields() {
    SpinEdit* width = SpinEdit_Width;
    SpinEdit* quality = SpinEdit_Quality;
    std::vector<ProfileField> fields;
    fields.push_back(ProfileField::integer(
        "POV-Ray", "resolution", DefaultRenderWidth, [width] { return width->value(); },
        [width](int value) { width->setValue(value); }));
    fields.push_back(ProfileField::integer(
        "POV-Ray", "quality", DefaultRenderQuality, [quality] { return quality->value(); },
        [quality](int value) { quality->setValue(value); }));
    if (ComboBox_Cloth)
        fields.push_back(ProfileField::itemIndex("POV-Ray", "cloth", 0, ComboBox_Cloth));
    fields.push_back(ProfileField::checkBox("POV-Ray", "anti-aliasing", true, CheckBox_AA));
    fields.push_back(ProfileField::checkBox("POV-Ray", "shadowless", false, CheckBox_Shadowless));
    if (CheckBox_Homo)
        fields.push_back(ProfileField::checkBox("POV-Ray", "homogenousbg", false, CheckBox_Homo));
    fields.push_back(ProfileField::checkBox("POV-Ray", "mosaicpreview", false, CheckBox_Mosaic));
    return fields;
}

// Only a complete load becomes the new saved baseline; after a load that stopped at a bad colour,
// the changes made so far count as unsaved.
void DesignerRenderOptions::Button_LoadProfileClick() {
    const QString file = ChooseProfileToLoad(m_constants.profileKind, Form1->ProgramDir, m_window);
    if (file.isEmpty())
        return;
    if (LoadProfile(file, m_constants.profileKind, Form1->ProgramVersion, ProfileFields()) ==
        ProfileLoadResult::Loaded)
        markSettingsSaved();
}

// Writes the fields into an IniFile built with no file name and compares its text. Fields marked
// followingMember are left out, so changing a member's callsign does not count as a design change.
QString DesignerRenderOptions::designText() {
    IniFile profile;
    for (const ProfileField& field : ProfileFields())
        if (!field.followsMember())
            field.write(profile);
    return profile.toText();
}

// An empty snapshot means no baseline has been taken yet, and then nothing is reported as unsaved.
bool DesignerRenderOptions::settingsHaveUnsavedChanges() {
    return !m_savedDesign.isEmpty() && designText() != m_savedDesign;
}

void DesignerRenderOptions::markSettingsSaved() {
    m_savedDesign = designText();
}

// Takes the baseline only the first time; later calls keep the existing one.
void DesignerRenderOptions::markSettingsSavedOnce() {
    if (m_savedDesign.isEmpty())
        markSettingsSaved();
}

// markSettingsSaved runs only when SaveProfile returns, so a PlatformError keeps the old baseline
// and only shows the message; other exception types pass through.
void DesignerRenderOptions::Button_SaveProfileClick() {
    const QString file = ChooseProfileToSave(m_constants.profileKind, Form1->ProgramDir, m_window);
    if (file.isEmpty())
        return;
    try {
        SaveProfile(file, m_constants.profileKind, Form1->ProgramVersion, ProfileFields());
        markSettingsSaved();
    } catch (const PlatformError& error) {
        ShowMessage(error.message());
    }
}
