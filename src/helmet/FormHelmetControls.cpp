// The helmet designer's "Colours", "Surface properties", "Nametag" and "Decorations" groups.

#include "helmet/FormHelmet.h"

#include "helmet/NametagFontList.h"
#include "platform/ColorEdit.h"
#include "platform/PictureReading.h"
#include "platform/SpeedButton.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {
// Indices into GLMaterialLibrary as material() reaches them; the colour and surface code below
// leaves the materials alone until the library holds all MaterialCount of them.
constexpr int Logo1Material = 2;
constexpr int Logo2Material = 4;
constexpr int NametagMaterial = 6;
constexpr int StripesMaterial = 7;
constexpr int MaterialCount = 8;
// The materials the specular colour and the shininess reach (the lining and the dark glossy
// parts keep the mesh's own).
constexpr int HighlightMaterials[] = {0, 2, 4, 7, 3, 6};

// The message shown when a logo or patch file does not exist, e.g. "Texture file x.png not
// found!".
QString MissingTextureMessage(const QString& file) {
    return QStringLiteral("Texture file ") + file + QStringLiteral(" not found!");
}

// Title and filter of the logo file dialog; the filter's first entry offers every listed picture
// type at once.
const char* const LogoDialogTitle = "Load texture for helmet logo";
const char* const LogoDialogFilter = "All (*.gif *.jpg *.jpeg *.png *.bmp);;GIF Image (*.gif);;"
                                     "JPEG Image (*.jpg *.jpeg);;PNG Image (*.png);;Bitmap (*.bmp)";
} // namespace

// ---- Colours -----------------------------------------------------------------------------------

void TFormHelmet::ColorEdit_MainChange() {
    // The shell colour only marks the texture out of date; the repaint itself is left to the
    // refresh, so with auto-refresh off several colour changes cost one repaint.
    MainColourDirty = true;
    RefreshIfAutomatic();
}

// Stripes and nametag always take the decoration colour; a logo takes it only in stencil mode,
// where its picture is shades of grey, and white otherwise, so the picture shows in its own
// colours.
void TFormHelmet::ApplyDecorationColour() {
    const scene3d::Color4 deco = scene3d::ColorFromQColor(ColorEdit_Deco->selectedColor());
    const scene3d::Color4 white(1, 1, 1, 1);
    if (GLMaterialLibrary.count() < MaterialCount)
        return;
    material(StripesMaterial)->diffuse = deco;
    material(NametagMaterial)->diffuse = deco;
    material(Logo1Material)->diffuse = ComboBox_Logo1_Mode->currentIndex() == LogoStencilMask ? deco : white;
    material(Logo2Material)->diffuse = ComboBox_Logo2_Mode->currentIndex() == LogoStencilMask ? deco : white;
    GLMaterialLibrary.notifyChange();
}

void TFormHelmet::ColorEdit_DecoChange() {
    ApplyDecorationColour();
    RefreshIfAutomatic();
}

void TFormHelmet::ColorEdit_BgChange() {
    // The navigation's own handling runs first; the floor plane then takes the background colour
    // in its diffuse, ambient and specular parts, so it shows as one flat colour, and no refresh
    // is asked for.
    DesignerNavigation::ColorEdit_BgChange();
    const scene3d::Color4 background = scene3d::ColorFromQColor(ColorEdit_Bg->selectedColor());
    GLPlane->material.diffuse = background;
    GLPlane->material.ambient = background;
    GLPlane->material.specular = background;
    GLMaterialLibrary.notifyChange();
}

void TFormHelmet::ColorEdit_LightChange() {
    const scene3d::Color4 light = scene3d::ColorFromQColor(ColorEdit_Light->selectedColor());
    GLLightSource->setDiffuse(light);
    GLLightSource->setSpecular(light);
}

void TFormHelmet::Button_ResetColoursClick() {
    // The batch makes each colour edit's handler leave its refresh to this batch, so the four
    // changes end in a single refresh here.
    ChangeBatch batch(this);
    ColorEdit_Main->setSelectedColor(HelmetMainReset);
    ColorEdit_Deco->setSelectedColor(HelmetDecorationReset);
    ColorEdit_Bg->setSelectedColor(HelmetBackgroundReset);
    ColorEdit_Light->setSelectedColor(HelmetLightReset);
    batch.refreshIfOutermost();
}

// ---- Surface -----------------------------------------------------------------------------------

void TFormHelmet::ApplySurface() {
    // The fixed indices below assume a library with at least MaterialCount materials.
    if (GLMaterialLibrary.count() < MaterialCount)
        return;
    const scene3d::Color4 ambient = scene3d::ColorFromQColor(SurfaceGrey(TrackBar_ambient->value()));
    const scene3d::Color4 specular = scene3d::ColorFromQColor(SurfaceGrey(TrackBar_specular->value()));
    // Ambient and specular levels become greys; roughness falls to shininess linearly, level 50
    // giving 64. Ambient then goes to every material, specular and shininess only to
    // HighlightMaterials.
    const int shininess = RoughnessShininess(TrackBar_roughness->value());
    for (int i = 0; i < MaterialCount; ++i)
        material(i)->ambient = ambient;
    for (int i : HighlightMaterials) {
        material(i)->specular = specular;
        material(i)->shininess = shininess;
    }
    GLMaterialLibrary.notifyChange();
}

void TFormHelmet::TrackBar_ambientChange() {
    // Changes made while the window is hidden, such as a profile load before the first showing,
    // return here, so they reach neither the label nor the materials through this handler.
    if (!isVisible())
        return;
    Label_ambient->setText(QStringLiteral("ambient: ") + SurfaceValueText(TrackBar_ambient->value()));
    ApplySurface();
    RefreshIfAutomatic();
}

void TFormHelmet::TrackBar_specularChange() {
    if (!isVisible())
        return;
    Label_specular->setText(QStringLiteral("specular: ") + SurfaceValueText(TrackBar_specular->value()));
    ApplySurface();
    RefreshIfAutomatic();
}

void TFormHelmet::TrackBar_roughnessChange() {
    if (!isVisible())
        return;
    Label_roughness->setText(QStringLiteral("roughness: ") + SurfaceValueText(TrackBar_roughness->value()));
    ApplySurface();
    RefreshIfAutomatic();
}

void TFormHelmet::TrackBar_reflectionChange() {
    if (!isVisible())
        return;
    // Reflection shows only in the rendered picture.
    Label_reflection->setText(QStringLiteral("reflection: ") +
                              SurfaceValueText(TrackBar_reflection->value()));
}

void TFormHelmet::Button_ResetSurfaceClick() {
    // As with the colours, one refresh for the four slider changes.
    ChangeBatch batch(this);
    TrackBar_ambient->setValue(AmbientReset);
    TrackBar_specular->setValue(SpecularReset);
    TrackBar_roughness->setValue(RoughnessReset);
    TrackBar_reflection->setValue(ReflectionReset);
    batch.refreshIfOutermost();
}

// ---- Nametag -----------------------------------------------------------------------------------

void TFormHelmet::Edit_NametagChange() {
    // The callsign also changes while the window is hidden (the main window's New, Open and
    // Import): the nametag is then repainted at the next showing.
    NametagDirty = true;
    // The flag is set before this check so a change made while hidden is not lost.
    if (!isVisible())
        return;
    RefreshIfAutomatic();
}

void TFormHelmet::Button_ResetNameClick() {
    // Text and font are reset with one refresh at the end.
    ChangeBatch batch(this);
    Edit_Nametag->setText(QLatin1String(NametagTextReset));
    SetNametagFont(QLatin1String(NametagFontReset));
    batch.refreshIfOutermost();
}

void TFormHelmet::SetNametagFont(const QString& name) {
    SelectNametagFont(FontComboBox, name);
}

QString TFormHelmet::NametagFontName() const {
    return FontComboBox->currentText();
}

void TFormHelmet::CheckBox_HomoChange() {
    GLPlane->setVisible(!CheckBox_Homo->isChecked());
}

// ---- Decorations -------------------------------------------------------------------------------

void TFormHelmet::Tab_LogoClick(SpeedButton* tab) {
    tab->setChecked(true);
    // Only the mode boxes are switched; Button_Logo_LoadPicClick reads which tab is checked to
    // decide which logo a chosen file goes to.
    const bool first = tab == Tab_Logo1;
    GroupBox_Logo1_Mode->setVisible(first);
    GroupBox_Logo2_Mode->setVisible(!first);
}

void TFormHelmet::ApplyLogoPicture(int logo, const QImage& picture) {
    if (scene3d::Material* m = material(logo == 1 ? Logo1Material : Logo2Material))
        m->texture.setImage(picture);
}

void TFormHelmet::ApplyLogoModeSettings(int logo, int mode) {
    scene3d::Material* m = material(logo == 1 ? Logo1Material : Logo2Material);
    if (!m)
        return;
    // A mode outside the table, such as the -1 left by a profile holding an unknown mode, means no
    // logo.
    if (mode < 0 || mode >= static_cast<int>(LogoModes().size())) {
        // No logo: a black picture that is transparent throughout.
        QImage clear(1, 1, QImage::Format_RGB32);
        clear.fill(Qt::black);
        m->texture.setImage(clear);
        m->texture.imageAlpha = scene3d::ImageAlpha::SuperBlackTransparent;
        return;
    }
    const LogoModeSettings& settings = LogoModes()[static_cast<size_t>(mode)];
    // Transparency rule and magnification filter come from the mode's row; only a row with
    // decorationDiffuse tints the logo with the decoration colour, the others use white.
    m->texture.imageAlpha = settings.imageAlpha;
    m->texture.magFilter = settings.magFilter;
    m->diffuse = settings.decorationDiffuse ? scene3d::ColorFromQColor(ColorEdit_Deco->selectedColor())
                                            : scene3d::Color4(1, 1, 1, 1);
}

void TFormHelmet::ComboBox_Logo_ModeChange() {
    // Rebuilds both logos from their mode boxes whichever one changed: own-picture modes enable
    // the file field and button and reload the file, the squadron patch mode disables them and
    // shows the patch, and each logo then gets its mode's material settings.
    ChangeBatch batch(this);
    ApplyDecorationColour();
    const QString dir = ProgramFolder();
    const PatchPicture patch =
        SquadronPatchPicture(dir, Form1 && Form1->SquadChosen, Form1 ? Form1->SquadName() : QString());
    struct Logo {
        int number;
        QComboBox* mode;
        QLineEdit* file;
        QPushButton* load;
    };
    for (const Logo& logo : {Logo{1, ComboBox_Logo1_Mode, Edit_Logo1_Filename, Button_Logo1_LoadPic},
                             Logo{2, ComboBox_Logo2_Mode, Edit_Logo2_Filename, Button_Logo2_LoadPic}}) {
        const int mode = logo.mode->currentIndex();
        const bool ownPicture = mode != LogoSquadronPatch;
        logo.file->setEnabled(ownPicture);
        logo.load->setEnabled(ownPicture);
        if (ownPicture) {
            const QFileInfo file(logo.file->text());
            if (!file.isFile()) {
                // A folder, a FIFO or a device is never read: it could hang the preview.
                ShowMessage(file.exists() ? NotAFileMessage(logo.file->text())
                                          : MissingTextureMessage(logo.file->text()));
                // After the message the field falls back to the fallback patch file, which
                // Edit_Logo_FilenameChange then loads.
                logo.file->setText(FallbackPatchPath(dir));
            }
            // Loads both own-picture logos, and only while the window is visible.
            Edit_Logo_FilenameChange();
        } else if (QFileInfo::exists(patch.path)) {
            QString error;
            // A patch with an alpha channel is flattened onto the shell colour, so its clear parts
            // show the helmet colour.
            const QImage picture = ReadLogoPicture(patch.path, true, ColorEdit_Main->selectedColor(), &error);
            if (picture.isNull())
                ShowMessage(error);
            else
                ApplyLogoPicture(logo.number, picture);
        } else {
            ShowMessage(MissingTextureMessage(patch.path));
        }
        // Runs after the picture is set, so an out-of-range mode can still replace it with the
        // clear one.
        ApplyLogoModeSettings(logo.number, mode);
    }
    GLMaterialLibrary.notifyChange();
    // A user's choice in a mode box refreshes; the program sets the boxes inside its own batch.
    batch.refreshIfOutermost();
}

void TFormHelmet::LoadLogoFilePictures() {
    // Reads the file of each logo in an own-picture mode; squadron patch and out-of-range modes
    // and paths that are not regular files are skipped, and a picture that fails to read leaves
    // the old one in place without a message.
    const QColor main = ColorEdit_Main->selectedColor();
    const std::pair<int, QPair<QComboBox*, QLineEdit*>> logos[] = {
        {1, {ComboBox_Logo1_Mode, Edit_Logo1_Filename}},
        {2, {ComboBox_Logo2_Mode, Edit_Logo2_Filename}},
    };
    for (const auto& [number, controls] : logos) {
        const int mode = controls.first->currentIndex();
        const QString file = controls.second->text();
        if (mode < LogoTransparentBackground || mode > LogoStencilMask || !QFileInfo(file).isFile())
            continue;
        // Only the transparent-background mode flattens an alpha picture onto the shell colour.
        const QImage picture = ReadLogoPicture(file, mode == LogoTransparentBackground, main);
        if (picture.isNull())
            continue;
        // A stencil shades the decoration colour by the picture's light and dark, as the render does.
        ApplyLogoPicture(number, mode == LogoStencilMask ? StencilShades(picture) : picture);
    }
    GLMaterialLibrary.notifyChange();
}

void TFormHelmet::Edit_Logo_FilenameChange() {
    // Edits while hidden load no picture here.
    if (!isVisible())
        return;
    LoadLogoFilePictures();
    RefreshIfAutomatic();
}

bool TFormHelmet::SetLogoFile(int logo, const QString& path) {
    // An empty refusal text means the path is accepted; a refused path leaves the field as it was.
    if (const QString refusal = LogoPictureRefusal(path); !refusal.isEmpty()) {
        ShowMessage(refusal);
        return false;
    }
    (logo == 1 ? Edit_Logo1_Filename : Edit_Logo2_Filename)->setText(path);
    return true;
}

void TFormHelmet::Button_Logo_LoadPicClick() {
    // The dialog opens in the folder of the logo's present picture.
    const QLineEdit* field = Tab_Logo1->isChecked() ? Edit_Logo1_Filename : Edit_Logo2_Filename;
    const QString file = QFileDialog::getOpenFileName(this, QLatin1String(LogoDialogTitle),
                                                      QFileInfo(field->text()).absolutePath(),
                                                      QLatin1String(LogoDialogFilter));
    // Cancelling returns an empty name and nothing changes.
    if (file.isEmpty())
        return;
    SetLogoFile(Tab_Logo1->isChecked() ? 1 : 2, file);
}

void TFormHelmet::Button_ResetDecorationsClick() {
    ChangeBatch batch(this);
    const QString logo = ProgramFolder() + QLatin1String(DefaultLogoFile);
    Edit_Logo1_Filename->setText(logo);
    Edit_Logo2_Filename->setText(logo);
    {
        // Signals are blocked so setting the two modes does not run ComboBox_Logo_ModeChange twice
        // with half-set boxes; it runs once below with both in place, and as its batch is nested,
        // only this reset's batch refreshes.
        const QSignalBlocker block1(ComboBox_Logo1_Mode);
        const QSignalBlocker block2(ComboBox_Logo2_Mode);
        ComboBox_Logo1_Mode->setCurrentIndex(LogoStencilMask);
        ComboBox_Logo2_Mode->setCurrentIndex(LogoSquadronPatch);
    }
    ComboBox_Logo_ModeChange();
    batch.refreshIfOutermost();
}
