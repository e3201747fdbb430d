#pragma once

#include "designer/DesignerNavigation.h"
#include "designer/DesignerRenderOptions.h"
#include "designer/DesignerWindow.h"
#include "helmet/HelmetDesign.h"
#include "platform/scene3d/Scene3d.h"

#include <QImage>

class ColorEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class SpeedButton;

// The pilot helmet designer: a live preview of the member's helmet (shell colour with its
// shading, rank stripes by position and rank, the callsign nametag, two logo decals) with the
// shared preview navigation, the POV-Ray options and the helmet profile buttons. Its nametag field
// carries the member's callsign.
class TFormHelmet : public DesignerWindow, public DesignerNavigation, public DesignerRenderOptions {
    Q_OBJECT
public:
    explicit TFormHelmet(QWidget* parent = nullptr);
    ~TFormHelmet() override;

    // Once, before first use: reads the working pictures, loads the helmet mesh, sets up its
    // materials and applies the colours. A missing or damaged picture or mesh raises PlatformError.
    void FormCreate() override;
    // Each time the window is shown: the stripe picture for the member's position and rank, the
    // logos, and a refresh. A missing stripe picture raises PlatformError.
    void FormShow() override;

    // The refresh: repaints the pictures that are out of date and redraws the helmet.
    void Button_RefreshClick();
    void CheckBox_AutorefreshChange();
    // Before every frame: the specular colour is added after texturing.
    void GLSceneViewerBeforeRender();

    // Colours, surface and nametag (FormHelmetControls.cpp).
    void ColorEdit_MainChange();
    void ColorEdit_DecoChange();
    void ColorEdit_BgChange();
    void ColorEdit_LightChange();
    void Button_ResetColoursClick();
    void TrackBar_ambientChange();
    void TrackBar_specularChange();
    void TrackBar_roughnessChange();
    void TrackBar_reflectionChange();
    void Button_ResetSurfaceClick();
    void Edit_NametagChange();
    void Button_ResetNameClick();
    void CheckBox_HomoChange();
    // The nametag's font by name; a name that is not installed is kept (and drawn with the
    // stand-in face).
    void SetNametagFont(const QString& name);
    QString NametagFontName() const;

    // Logo decals (FormHelmetControls.cpp).
    void Tab_LogoClick(SpeedButton* tab);
    void ComboBox_Logo_ModeChange();
    void Button_Logo_LoadPicClick();
    void Edit_Logo_FilenameChange();
    void Button_ResetDecorationsClick();
    // Puts a chosen picture into the visible logo's file field; a path the scene cannot name is
    // refused with a message. Returns false when refused.
    bool SetLogoFile(int logo, const QString& path);

    // Render (FormHelmetRender.cpp).
    void Button_RaytraceClick(QObject* sender) override;
    void WriteHelmetScene();
    // Profile (FormHelmetProfile.cpp).
    void Button_LoadProfileClick() override;
    void Button_ResetProfileClick() override;

    // The design as the controls hold it.
    HelmetDesign Design() const;
    // The painting routines over the working pictures.
    void PaintHelmetTexture();
    void PaintNametag();

    // The navigation's constants for the helmet.
    static NavigationConstants HelmetNavigationConstants();
    // The helmet stands on its floor away from the scene origin: an orbit turns around its middle.
    NavVector OrbitCentrePoint() const override;

    // Scene.
    scene3d::MaterialLibrary GLMaterialLibrary;
    scene3d::FreeForm* GLFreeForm_Helmet = nullptr;
    scene3d::Plane* GLPlane = nullptr;

    // Working pictures.
    QImage ShadingMap;
    QImage HelmetTexture;
    QImage MainColourPixel;
    QImage NametagPicture;
    QString PosRankFile = QStringLiteral("FM_SL");
    bool MainColourDirty = false;
    bool NametagDirty = false;
    // How many times each picture has been repainted (for tests and benchmarks).
    int helmetTexturePaints() const { return m_texturePaints; }
    int nametagPaints() const { return m_nametagPaints; }

    // Colours.
    QGroupBox* GroupBox_HelmetColours = nullptr;
    ColorEdit* ColorEdit_Main = nullptr;
    ColorEdit* ColorEdit_Deco = nullptr;
    ColorEdit* ColorEdit_Light = nullptr; // the background edit is the navigation's ColorEdit_Bg
    // Surface.
    QGroupBox* GroupBox_Surface = nullptr;
    QSlider* TrackBar_ambient = nullptr;
    QSlider* TrackBar_specular = nullptr;
    QSlider* TrackBar_roughness = nullptr;
    QSlider* TrackBar_reflection = nullptr;
    QLabel* Label_ambient = nullptr;
    QLabel* Label_specular = nullptr;
    QLabel* Label_roughness = nullptr;
    QLabel* Label_reflection = nullptr;
    QPushButton* Button_ResetSurface = nullptr;
    // Nametag.
    QGroupBox* GroupBox_Nametag = nullptr;
    QLineEdit* Edit_Nametag = nullptr;
    QComboBox* FontComboBox = nullptr;
    QPushButton* Button_ResetName = nullptr;
    // Decorations.
    QGroupBox* GroupBox_Decorations = nullptr;
    SpeedButton* Tab_Logo1 = nullptr;
    SpeedButton* Tab_Logo2 = nullptr;
    QGroupBox* GroupBox_Logo1_Mode = nullptr;
    QGroupBox* GroupBox_Logo2_Mode = nullptr;
    QComboBox* ComboBox_Logo1_Mode = nullptr;
    QComboBox* ComboBox_Logo2_Mode = nullptr;
    QLineEdit* Edit_Logo1_Filename = nullptr;
    QLineEdit* Edit_Logo2_Filename = nullptr;
    QPushButton* Button_Logo1_LoadPic = nullptr;
    QPushButton* Button_Logo2_LoadPic = nullptr;
    QPushButton* Button_ResetDecorations = nullptr;
    // Refresh.
    QCheckBox* CheckBox_Autorefresh = nullptr;
    QPushButton* Button_Refresh = nullptr;

protected:
    std::vector<ProfileField> ProfileFields() override;

private:
    // Resets and profile loads set several controls; their handlers then leave the refresh to
    // the outermost of them, which refreshes once at its end.
    class ChangeBatch {
    public:
        explicit ChangeBatch(TFormHelmet* window) : m_window(window) { ++m_window->m_batchDepth; }
        ~ChangeBatch() { --m_window->m_batchDepth; }
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;
        // Refreshes at the end of the outermost batch when auto-refresh is on.
        void refreshIfOutermost();

    private:
        TFormHelmet* m_window;
    };

    void buildScene();
    void buildColours();
    void buildSurface();
    void buildNametag();
    void buildDecorations();
    void buildLayout();
    void connectHandlers();
    void setUpMaterials();
    // The refresh rule of a handler whose own control changed.
    void RefreshIfAutomatic();
    void ApplyDecorationColour();
    void ApplySurface();
    void ApplyLogoPicture(int logo, const QImage& picture);
    void ApplyLogoModeSettings(int logo, int mode);
    void LoadLogoFilePictures();
    scene3d::Material* material(int index) const;
    // The program folder of the main window (the process's own before it has one).
    static QString ProgramFolder();

    int m_batchDepth = 0;
    int m_texturePaints = 0;
    int m_nametagPaints = 0;
};

extern TFormHelmet* FormHelmet;
