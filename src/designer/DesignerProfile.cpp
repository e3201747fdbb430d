/*
 * Keeps designer profiles: INI files whose "System" header (name, program version, kind type) is
 * followed by one key per ProfileField. Each field pairs a section and key with a default and with
 * getter and setter callbacks bound to a control, so one field list drives both saving and
 * loading. LoadProfileFields checks the header, asks about another version, then reads the fields
 * in list order; LoadProfile wraps it and records the file being loaded and the last result in
 * file-level state. The file dialogs can be replaced through a swappable chooser.
 */
#include "designer/DesignerProfile.h"

#include "designer/DesignerNavigation.h"
#include "platform/ColorEdit.h"
#include "platform/ColorText.h"
#include "platform/IniFile.h"
#include "platform/UserMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QSlider>

namespace {

// Only LoadProfile assigns this, and only when LoadProfileFields returns; if that call throws, the
// previous result stays.
ProfileLoadResult lastLoadResult = ProfileLoadResult::NotLoaded;
// Set only for the duration of LoadProfile; each call restores the value it found, so a
// LoadProfile started from inside a field's setter hands back the outer file name when it returns.
QString profileBeingLoaded;

// A function-local static is built on first use, so SetProfileFileChooser can run before any other
// file-level object exists; it starts empty, which means the real dialogs are used.
ProfileFileChooser& fileChooser() {
    static ProfileFileChooser chooser;
    return chooser;
}

const QString SystemSection = QStringLiteral("System");

// Upper-cases only the first character, so "duty uniform" becomes "Duty uniform"; an empty text is
// returned unchanged.
QString Capitalised(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// When a chooser is installed it alone decides, and programDir and parent are ignored. Otherwise a
// modal dialog opens in programDir + "settings/"; because no separator is inserted, programDir
// must already end with one.
QString RunProfileDialog(const ProfileKind& kind, const QString& programDir, QWidget* parent, bool saving) {
    if (fileChooser())
        return fileChooser()(kind, saving);
    QFileDialog dialog(parent, saving ? ProfileSaveTitle(kind) : ProfileLoadTitle(kind),
                       programDir + QStringLiteral("settings/"), ProfileFilter(kind));
    // QFileDialog appends the kind's extension when the typed name has none.
    dialog.setDefaultSuffix(QString::fromLatin1(kind.extension));
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile accepts names that do not exist yet, which saving needs; "untitled.<extension>"
        // is pre-filled.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(ProfileDefaultFileName(kind));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // For loading, only existing files can be picked.
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancel and an empty selection both give an empty text, which the callers treat as "do
    // nothing".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

// These texts insert the kind's noun and extension, read as Latin-1.
QString ProfileSaveTitle(const ProfileKind& kind) {
    return QStringLiteral("Save KAV %1 settings").arg(QString::fromLatin1(kind.noun));
}

QString ProfileLoadTitle(const ProfileKind& kind) {
    return QStringLiteral("Load KAV %1 settings").arg(QString::fromLatin1(kind.noun));
}

QString ProfileFilter(const ProfileKind& kind) {
    return QStringLiteral("KAV %1 settings (*.%2)")
        .arg(QString::fromLatin1(kind.noun), QString::fromLatin1(kind.extension));
}

QString ProfileDefaultFileName(const ProfileKind& kind) {
    return QStringLiteral("untitled.") + QString::fromLatin1(kind.extension);
}

QString ProfileGroupCaption(const ProfileKind& kind) {
    return Capitalised(QString::fromLatin1(kind.noun)) + QStringLiteral(" profile");
}

QString ProfileWrongKindMessage(const ProfileKind& kind) {
    return QStringLiteral("The file you attempted to open is not a KAV2 %1 profile. Process aborted.")
        .arg(QString::fromLatin1(kind.noun));
}

// ---- Fields ------------------------------------------------------------------------------------

ProfileField::ProfileField(Kind kind, const char* section, const char* key)
    : m_kind(kind), m_section(QString::fromLatin1(section)), m_key(QString::fromLatin1(key)) {}

// Only stores the callbacks; nothing is called until write or read.
ProfileField ProfileField::colour(const char* section, const char* key, QColor def,
                                  std::function<QColor()> get, std::function<void(const QColor&)> set) {
    ProfileField field(Kind::Colour, section, key);
    field.m_colourDefault = def;
    field.m_getColour = std::move(get);
    field.m_setColour = std::move(set);
    return field;
}

ProfileField ProfileField::integer(const char* section, const char* key, int def, std::function<int()> get,
                                   std::function<void(int)> set) {
    ProfileField field(Kind::Integer, section, key);
    field.m_integerDefault = def;
    field.m_getInteger = std::move(get);
    field.m_setInteger = std::move(set);
    return field;
}

// A flag reuses the integer callbacks as 0 or 1, so read and write need no separate bool slots;
// Kind::Flag is what makes them use readBool and writeBool.
ProfileField ProfileField::flag(const char* section, const char* key, bool def, std::function<bool()> get,
                                std::function<void(bool)> set) {
    ProfileField field(Kind::Flag, section, key);
    field.m_integerDefault = def ? 1 : 0;
    field.m_getInteger = [get = std::move(get)] { return get() ? 1 : 0; };
    field.m_setInteger = [set = std::move(set)](int value) { set(value != 0); };
    return field;
}

ProfileField ProfileField::text(const char* section, const char* key, const QString& def,
                                std::function<QString()> get, std::function<void(const QString&)> set) {
    ProfileField field(Kind::Text, section, key);
    field.m_textDefault = def;
    field.m_getText = std::move(get);
    field.m_setText = std::move(set);
    return field;
}

// The lambdas capture the raw control pointer, so the control must outlive the field.
ProfileField ProfileField::colourEdit(const char* section, const char* key, QColor def, ColorEdit* edit) {
    return colour(
        section, key, def, [edit] { return edit->selectedColor(); },
        [edit](const QColor& c) { edit->setSelectedColor(c); });
}

ProfileField ProfileField::trackBar(const char* section, const char* key, int def, QSlider* bar) {
    return integer(
        section, key, def, [bar] { return bar->value(); }, [bar](int value) { bar->setValue(value); });
}

ProfileField ProfileField::checkBox(const char* section, const char* key, bool def, QCheckBox* box) {
    return flag(
        section, key, def, [box] { return box->isChecked(); }, [box](bool on) { box->setChecked(on); });
}

// The range check uses the list's item count at the moment of reading, so the items must already
// be filled in before a profile is loaded.
ProfileField ProfileField::itemIndex(const char* section, const char* key, int def, QComboBox* list) {
    return integer(
        section, key, def, [list] { return list->currentIndex(); },
        [list](int index) { list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1); });
}

// Colours are stored as ColorToText strings and flags as bools; the values come from the getters
// at the time of the call.
void ProfileField::write(IniFile& file) const {
    switch (m_kind) {
    case Kind::Colour:
        file.writeString(m_section, m_key, ColorToText(m_getColour()));
        break;
    case Kind::Integer:
        file.writeInteger(m_section, m_key, m_getInteger());
        break;
    case Kind::Flag:
        file.writeBool(m_section, m_key, m_getInteger() != 0);
        break;
    case Kind::Text:
        file.writeString(m_section, m_key, m_getText());
        break;
    }
}

// Text, integer and flag keys cannot fail: a missing key gives the default. Only a colour whose
// text TextToColor rejects fails: the setter is not called and error names the text, key and
// section, e.g. key "spotlight" in section "Colours".
bool ProfileField::read(const IniFile& file, QString* error) const {
    if (m_kind == Kind::Text) {
        m_setText(file.readString(m_section, m_key, m_textDefault));
        return true;
    }
    // Past the Text case, anything other than Colour is Integer or Flag.
    if (m_kind != Kind::Colour) {
        const int value = m_kind == Kind::Flag
                              ? (file.readBool(m_section, m_key, m_integerDefault != 0) ? 1 : 0)
                              : file.readInteger(m_section, m_key, m_integerDefault);
        m_setInteger(value);
        return true;
    }
    // Checked first so that a missing colour key takes m_colourDefault instead of having an empty
    // text parsed.
    if (!file.valueExists(m_section, m_key)) {
        m_setColour(m_colourDefault);
        return true;
    }
    const QString text = file.readString(m_section, m_key, QString());
    bool ok = false;
    const QColor colour = TextToColor(text, &ok);
    if (!ok) {
        if (error)
            *error = QStringLiteral("'%1' is not a valid colour value (key \"%2\" in section \"%3\").")
                         .arg(text, m_key, m_section);
        return false;
    }
    m_setColour(colour);
    return true;
}

// Indexes 0 to 2 of each track-bar list are taken as x, y and z, so every list must hold at least
// three bars.
std::vector<ProfileField> NavigationProfileFields(DesignerNavigation& navigation) {
    const NavigationConstants& constants = navigation.navigationConstants();
    const auto cam = navigation.cameraTrackBars();
    const auto target = navigation.targetTrackBars();
    const auto light = navigation.lightTrackBars();
    return {
        ProfileField::trackBar("Camera", "positionx", constants.cameraDefault.x, cam[0]),
        ProfileField::trackBar("Camera", "positiony", constants.cameraDefault.y, cam[1]),
        ProfileField::trackBar("Camera", "positionz", constants.cameraDefault.z, cam[2]),
        ProfileField::trackBar("Camera", "lookatx", constants.targetDefault.x, target[0]),
        ProfileField::trackBar("Camera", "lookaty", constants.targetDefault.y, target[1]),
        ProfileField::trackBar("Camera", "lookatz", constants.targetDefault.z, target[2]),
        ProfileField::trackBar("Light source", "positionx", constants.lightDefault.x, light[0]),
        ProfileField::trackBar("Light source", "positiony", constants.lightDefault.y, light[1]),
        ProfileField::trackBar("Light source", "positionz", constants.lightDefault.z, light[2]),
    };
}

// The envlight and background defaults are parsed from text with TextToColor.
std::vector<ProfileField> LightColourProfileFields(DesignerNavigation& navigation) {
    return {
        ProfileField::colourEdit("Colours", "spotlight", Qt::white, navigation.ColorEdit_SpotLight),
        ProfileField::colourEdit("Colours", "envlight", TextToColor(QStringLiteral("0x006C7680")),
                                 navigation.ColorEdit_EnvLight),
        ProfileField::colourEdit("Colours", "background", TextToColor(QStringLiteral("0x00000020")),
                                 navigation.ColorEdit_Bg),
    };
}

// more is taken by value, and its fields are moved out of it.
void AppendProfileFields(std::vector<ProfileField>& fields, std::vector<ProfileField> more) {
    for (ProfileField& field : more)
        fields.push_back(std::move(field));
}

// ---- Files -------------------------------------------------------------------------------------

void SaveProfile(const QString& fileName, const ProfileKind& kind, const QString& programVersion,
                 const std::vector<ProfileField>& fields) {
    // The header keys are written before the fields, in the fields' list order.
    IniFile file(fileName);
    file.writeString(SystemSection, QStringLiteral("name"), QStringLiteral("KAV2"));
    file.writeString(SystemSection, QStringLiteral("version"), programVersion);
    file.writeString(SystemSection, QStringLiteral("type"), QString::fromLatin1(kind.type));
    for (const ProfileField& field : fields)
        field.write(file);
    file.save();
}

namespace {
// The checks run in a fixed order. A missing file returns quietly, a wrong name or type shows a
// message, and another version asks the user. Fields are then read until the first one fails, and
// fields read before it keep their new values.
ProfileLoadResult LoadProfileFields(const QString& fileName, const ProfileKind& kind,
                                    const QString& programVersion, const std::vector<ProfileField>& fields) {
    // The empty name is tested first, so QFileInfo::exists is never asked about "".
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return ProfileLoadResult::Missing;
    const IniFile file(fileName);
    if (file.readString(SystemSection, QStringLiteral("name"), QString()) != QStringLiteral("KAV2") ||
        file.readString(SystemSection, QStringLiteral("type"), QString()) != QString::fromLatin1(kind.type)) {
        ShowMessage(ProfileWrongKindMessage(kind));
        return ProfileLoadResult::WrongKind;
    }
    // The version must match exactly; when it differs and the user answers no, nothing is read and
    // no message is shown.
    if (file.readString(SystemSection, QStringLiteral("version"), QString()) != programVersion &&
        !AskYesNo(QString::fromLatin1(ProfileOtherVersionQuestion)))
        return ProfileLoadResult::Declined;
    for (const ProfileField& field : fields) {
        QString error;
        if (!field.read(file, &error)) {
            ShowMessage(error);
            return ProfileLoadResult::BadValue;
        }
    }
    return ProfileLoadResult::Loaded;
}
} // namespace

// The catch restores the outer file name before rethrowing, so an exception from a setter cannot
// leave a stale name behind; lastLoadResult is not updated in that case.
ProfileLoadResult LoadProfile(const QString& fileName, const ProfileKind& kind, const QString& programVersion,
                              const std::vector<ProfileField>& fields) {
    const QString outer = profileBeingLoaded;
    profileBeingLoaded = fileName;
    try {
        lastLoadResult = LoadProfileFields(fileName, kind, programVersion, fields);
    } catch (...) {
        profileBeingLoaded = outer;
        throw;
    }
    profileBeingLoaded = outer;
    return lastLoadResult;
}

QString ProfileBeingLoaded() {
    return profileBeingLoaded;
}

ProfileLoadResult LastProfileLoadResult() {
    return lastLoadResult;
}

QString ChooseProfileToSave(const ProfileKind& kind, const QString& programDir, QWidget* parent) {
    return RunProfileDialog(kind, programDir, parent, true);
}

QString ChooseProfileToLoad(const ProfileKind& kind, const QString& programDir, QWidget* parent) {
    return RunProfileDialog(kind, programDir, parent, false);
}

// std::exchange returns the previous chooser so that a test can put it back; installing an empty
// function brings back the real dialogs.
ProfileFileChooser SetProfileFileChooser(ProfileFileChooser chooser) {
    return std::exchange(fileChooser(), std::move(chooser));
}
