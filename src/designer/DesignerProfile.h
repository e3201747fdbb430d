#pragma once

#include "designer/Pieces.h"

#include <QColor>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class ColorEdit;
class DesignerNavigation;
class IniFile;
class QCheckBox;
class QComboBox;
class QSlider;
class QWidget;

// Designer profiles: small INI files that keep a designer window's whole state (colours, camera,
// look-at point, light, POV-Ray options and the designer's own settings). Every kind shares the
// header section "System" (name "KAV2", the program version, the kind's type), the checks made on
// loading and the way each key is tied to a control.

QString ProfileSaveTitle(const ProfileKind& kind);       // "Save KAV duty uniform settings"
QString ProfileLoadTitle(const ProfileKind& kind);       // "Load KAV duty uniform settings"
QString ProfileFilter(const ProfileKind& kind);          // "KAV duty uniform settings (*.kdu)"
QString ProfileDefaultFileName(const ProfileKind& kind); // "untitled.kdu"
QString ProfileGroupCaption(const ProfileKind& kind);    // "Duty uniform profile"
// "The file you attempted to open is not a KAV2 duty uniform profile. Process aborted."
QString ProfileWrongKindMessage(const ProfileKind& kind);
inline constexpr const char* ProfileOtherVersionQuestion =
    "The file you are attempting to open was created with another version of KAV2 than that you are "
    "currently "
    "using. Reading this file may cause errors. Try to open the file?";

// One key of a profile tied to the control that holds its value. Loading sets the control, which
// runs the control's own handler.
class ProfileField {
public:
    static ProfileField colour(const char* section, const char* key, QColor def, std::function<QColor()> get,
                               std::function<void(const QColor&)> set);
    static ProfileField integer(const char* section, const char* key, int def, std::function<int()> get,
                                std::function<void(int)> set);
    static ProfileField flag(const char* section, const char* key, bool def, std::function<bool()> get,
                             std::function<void(bool)> set);
    static ProfileField text(const char* section, const char* key, const QString& def,
                             std::function<QString()> get, std::function<void(const QString&)> set);

    // The usual controls.
    static ProfileField colourEdit(const char* section, const char* key, QColor def, ColorEdit* edit);
    static ProfileField trackBar(const char* section, const char* key, int def, QSlider* bar);
    static ProfileField checkBox(const char* section, const char* key, bool def, QCheckBox* box);
    // The item index of a drop-down list; an index outside its items leaves it without a selection.
    static ProfileField itemIndex(const char* section, const char* key, int def, QComboBox* list);

    const QString& section() const { return m_section; }
    const QString& key() const { return m_key; }

    // Marks a key whose control follows the member record (the helmet's nametag carries the
    // callsign): it is saved and loaded with the profile, but its changes are the member's, not
    // the design's.
    ProfileField followingMember() && {
        m_followsMember = true;
        return std::move(*this);
    }
    bool followsMember() const { return m_followsMember; }

    void write(IniFile& file) const;
    // Reads the key (its default when missing or not a number) into the control. Returns false,
    // changing nothing, when a colour text is neither a colour name nor a number.
    bool read(const IniFile& file, QString* error) const;

private:
    enum class Kind { Colour, Integer, Flag, Text };
    ProfileField(Kind kind, const char* section, const char* key);

    Kind m_kind;
    bool m_followsMember = false;
    QString m_section;
    QString m_key;
    QColor m_colourDefault;
    int m_integerDefault = 0;
    std::function<QColor()> m_getColour;
    std::function<void(const QColor&)> m_setColour;
    std::function<int()> m_getInteger;
    std::function<void(int)> m_setInteger;
    QString m_textDefault;
    std::function<QString()> m_getText;
    std::function<void(const QString&)> m_setText;
};

// The camera, look-at and light keys of every kind, in this order: "Camera" positionx .. lookatz,
// "Light source" positionx .. positionz; their defaults are the navigation's reset values.
std::vector<ProfileField> NavigationProfileFields(DesignerNavigation& navigation);
// The "Colours" keys of a designer with the navigation's light and background colour edits:
// spotlight, envlight, background.
std::vector<ProfileField> LightColourProfileFields(DesignerNavigation& navigation);
// Adds fields at the end of a list, keeping their order.
void AppendProfileFields(std::vector<ProfileField>& fields, std::vector<ProfileField> more);

// Writes the header keys and then the fields in their order into the file (other lines of an
// existing file are kept). Throws PlatformError when the file cannot be written.
void SaveProfile(const QString& fileName, const ProfileKind& kind, const QString& programVersion,
                 const std::vector<ProfileField>& fields);

enum class ProfileLoadResult { NotLoaded, Loaded, Missing, Unreadable, WrongKind, Declined, BadValue };
// A file that is there but not a regular file, or too large, is refused with a message. Then checks
// the header (name "KAV2" and the kind's type, compared exactly; another version is loaded
// only when the user agrees), then reads the fields in their order into the controls. A colour
// text that cannot be read ends the load at that key with a message; controls already set keep
// their new values.
ProfileLoadResult LoadProfile(const QString& fileName, const ProfileKind& kind, const QString& programVersion,
                              const std::vector<ProfileField>& fields);
// The file LoadProfile is reading while its fields are set (empty otherwise), so that a field can
// resolve a relative path against the profile's own folder.
QString ProfileBeingLoaded();
// The result of the last LoadProfile of this process (NotLoaded before the first).
ProfileLoadResult LastProfileLoadResult();

// The file dialogs of the profile buttons, opening in ProgramDir + "settings/". Each returns the
// chosen file, or an empty text when cancelled.
QString ChooseProfileToSave(const ProfileKind& kind, const QString& programDir, QWidget* parent);
QString ChooseProfileToLoad(const ProfileKind& kind, const QString& programDir, QWidget* parent);

// Replaces the file dialogs (tests, the batch mode): the chooser is given the kind and whether a
// file is saved, and returns the file or an empty text. Returns the chooser it replaced.
using ProfileFileChooser = std::function<QString(const ProfileKind& kind, bool saving)>;
ProfileFileChooser SetProfileFileChooser(ProfileFileChooser chooser);
