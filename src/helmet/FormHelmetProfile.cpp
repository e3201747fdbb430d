/*
 * Lists the helmet profile's keys with their defaults and the controls they read and write, and
 * wraps loading and resetting in one change batch so the many control changes end in a single
 * refresh. Logo modes are set with their box's signals blocked; the second file's setter then runs
 * ComboBox_Logo_ModeChange once, so the order mode1, file1, mode2, file2 must keep file2 last.
 */
#include "helmet/FormHelmet.h"

#include "designer/DesignerProfile.h"
#include "platform/ColorEdit.h"
#include "platform/ColorText.h"
#include "shell/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

namespace {
// A logo path from a profile: a relative one (a hand-edited file, a profile passed on with its
// pictures) is relative to the profile's own folder, wherever the program was started from.
QString ProfileRelativePath(const QString& path) {
    // Example: "logos/a.png" read while a profile in folder P loads becomes P/logos/a.png; an
    // empty or absolute path, or no profile being loaded, is returned unchanged.
    const QString profile = ProfileBeingLoaded();
    if (path.isEmpty() || QDir::isAbsolutePath(path) || profile.isEmpty())
        return path;
    return QDir::cleanPath(QFileInfo(profile).absoluteDir().filePath(path));
}

// A mode box set from a profile: the modes are applied once, after the second file.
ProfileField LogoModeField(const char* key, int def, QComboBox* list) {
    return ProfileField::integer(
        "Decorations", key, def, [list] { return list->currentIndex(); },
        [list](int mode) {
            const QSignalBlocker block(list);
            // A stored mode outside the box's range leaves no entry chosen (-1), which
            // ApplyLogoModeSettings treats as no logo.
            list->setCurrentIndex(mode >= 0 && mode < list->count() ? mode : -1);
        });
}
} // namespace

// The helmet profile's keys in the order they are written and read.
std::vector<ProfileField> TFormHelmet::ProfileFields() {
    const QString defaultLogo = ProgramFolder() + QStringLiteral("data/implogo.gif");
    // The lambdas copy these control pointers, so they use the controls present when the list is
    // built.
    QLineEdit* nametag = Edit_Nametag;
    QLineEdit* file1 = Edit_Logo1_Filename;
    QLineEdit* file2 = Edit_Logo2_Filename;
    std::vector<ProfileField> fields{
        ProfileField::colourEdit("Colours", "main", TextToColor(QStringLiteral("0x000A0A0A")),
                                 ColorEdit_Main),
        ProfileField::colourEdit("Colours", "decoration", TextToColor(QStringLiteral("0x00202020")),
                                 ColorEdit_Deco),
        ProfileField::colourEdit("Colours", "background", TextToColor(QStringLiteral("0x00704F45")),
                                 ColorEdit_Bg),
        ProfileField::colourEdit("Colours", "light", TextToColor(QStringLiteral("clWhite")), ColorEdit_Light),
        ProfileField::trackBar("Surface properties", "ambient", AmbientReset, TrackBar_ambient),
        ProfileField::trackBar("Surface properties", "specular", SpecularReset, TrackBar_specular),
        ProfileField::trackBar("Surface properties", "roughness", RoughnessReset, TrackBar_roughness),
        ProfileField::trackBar("Surface properties", "reflection", ReflectionReset, TrackBar_reflection),
        // The nametag carries the member's callsign.
        ProfileField::text(
            "Nametag", "text", QLatin1String(NametagTextReset), [nametag] { return nametag->text(); },
            [nametag](const QString& text) { nametag->setText(text); })
            .followingMember(),
        ProfileField::text(
            "Nametag", "font", QLatin1String(NametagFontReset), [this] { return NametagFontName(); },
            [this](const QString& name) { SetNametagFont(name); }),
    };
    AppendProfileFields(fields, NavigationProfileFields(*this));
    fields.push_back(LogoModeField("mode1", LogoStencilMask, ComboBox_Logo1_Mode));
    fields.push_back(ProfileField::text(
        "Decorations", "file1", defaultLogo, [file1] { return file1->text(); },
        [this](const QString& path) { SetLogoFile(1, ProfileRelativePath(path)); }));
    fields.push_back(LogoModeField("mode2", LogoSquadronPatch, ComboBox_Logo2_Mode));
    fields.push_back(ProfileField::text(
        "Decorations", "file2", defaultLogo, [file2] { return file2->text(); },
        [this](const QString& path) {
            SetLogoFile(2, ProfileRelativePath(path));
            // Runs after file2, the last decoration key, so both modes and both files are in place
            // when the logos are rebuilt.
            ComboBox_Logo_ModeChange();
        }));
    AppendProfileFields(fields, RenderProfileFields());
    return fields;
}

void TFormHelmet::Button_LoadProfileClick() {
    // The base load sets every field; the handlers it fires leave their refresh to this batch.
    ChangeBatch batch(this);
    DesignerRenderOptions::Button_LoadProfileClick();
    batch.refreshIfOutermost();
}

void TFormHelmet::Button_ResetProfileClick() {
    // Each reset opens its own batch inside this one, so only this outer batch refreshes.
    ChangeBatch batch(this);
    Button_ResetColoursClick();
    Button_ResetSurfaceClick();
    Button_ResetNameClick();
    Button_ResetCamClick();
    Button_ResetLightClick();
    Button_ResetDecorationsClick();
    Button_ResetPOVClick();
    batch.refreshIfOutermost();
}
