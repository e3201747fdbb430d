#pragma once

#include "config/Settings.h"

#include <QDialog>

class CaptionBar;
class FileNameEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The settings window: where the POV-Ray executable is, and the three addresses of the corps
// database. It is created once at start (FormCreate loads settings/KAV2.ini and works out the
// POV-Ray path), shown modally by the main window's "Configuration" button, and only hidden when
// closed, so its fields keep what was typed. Other windows read the addresses straight from
// Edit_XML, Edit_roster and Edit_search at the moment they need them.
class TFormConfig : public QDialog {
    Q_OBJECT
public:
    explicit TFormConfig(QWidget* parent = nullptr);

    // Creation at start: loads the settings file when it exists, then ResolvePovRayPath.
    void FormCreate();

    // Enables the controls of the chosen mode (lookup or direct path).
    void RadioClick();
    // Writes the settings file, works out the POV-Ray path again and closes. When no POV-Ray is
    // found where the settings point, the user is asked first and "No" leaves the window open
    // with nothing written. When the file cannot be written the message is shown and the window
    // stays open with the path unchanged.
    void Button_OKClick();
    // Closes without writing ("Close" and "x").
    void Button_CloseClick();
    // Minimises the program ("_").
    void Button_MinimizeClick();
    // Works out PovRayPath from the controls and reports it with povRayPathResolved.
    void ResolvePovRayPath();

    // The settings as the controls hold them, and the reverse (which runs RadioClick).
    ConfigSettings settingsFromControls() const;
    void applySettings(const ConfigSettings& settings);

    // The last path worked out by ResolvePovRayPath.
    const QString& povRayPath() const { return m_povRayPath; }
    // Where the lookup mode finds POV-Ray's home folder (the search path; tests replace it).
    void setPovRayLookup(PovRayLookup lookup) { m_lookup = std::move(lookup); }

    CaptionBar* StaticText_Caption;
    QToolButton* LMDButton_Minimize;
    QToolButton* Button_Close2;

    QGroupBox* GroupBox_POV;
    QRadioButton* Radio_PathReg;
    QLabel* Label_RegPath;
    QComboBox* ComboBox_RegSection;
    QLineEdit* Edit_RegPath;
    QLabel* Label_RegKey;
    QLineEdit* Edit_RegKey;
    QLabel* Label_RegPathAdd;
    QLineEdit* Edit_RegPathAdd;
    QLabel* Label_SearchPathNote;
    QRadioButton* Radio_PathDirect;
    FileNameEdit* FileEdit_DirectPath;

    QGroupBox* GroupBox_DB;
    QLineEdit* Edit_XML;
    QLineEdit* Edit_roster;
    QLineEdit* Edit_search;

    QPushButton* Button_OK;
    QPushButton* Button_Close;

signals:
    // Raised whenever the POV-Ray executable path is worked out (at start and after OK).
    void povRayPathResolved(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    void buildPovGroup();
    void buildDatabaseGroup();

    PovRayLookup m_lookup;
    QString m_povRayPath;
};

// Paints the settings window's background picture into rect.
void PaintConfigBackground(QPainter& painter, const QRect& rect);

extern TFormConfig* FormConfig;
