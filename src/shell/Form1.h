#pragma once

#include "shell/MemberVocabulary.h"

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <utility>
#include <vector>

class DesignerLink;
class ImportPanel;
class ListBox;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpeedButton;
class SpinEdit;

// The main window: its own title bar, five tabs that edit the member record, and the button
// column that opens the designers, loads and saves member profiles and ends the program.
//
// The member record lives here: the indices, the chosen flags and the name are fields; every other
// value is held by the control that shows it and is read from that control when needed. Handlers
// keep the names of the window definition so that the import, the profiles and the tests run the
// very handlers a user's clicks run.
// The hint of the dress and duty buttons while no position and rank are chosen.
inline constexpr const char* DesignerNeedsPositionAndRankHint = "Choose a position and a rank first";
// What the medal case button says when it is pressed with nothing to show.
inline constexpr const char* CaseNothingToShowMessage =
    "Error: The member holds no decoration that a medal case could show.";
// The hint of the medal case button while the member holds no decoration.
inline constexpr const char* CaseNeedsDecorationHint =
    "Nothing to show yet: award the member a medal, order, star, ribbon or honor-guard rank first "
    "(\"Medals, Ribbons and FCHG\" tab)";

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate();

    // Wiring done at start-up by the program entry.
    void setDesigners(DesignerLink* dress, DesignerLink* duty, DesignerLink* helmet);
    std::array<DesignerLink*, 3> designers() const { return {m_dress, m_duty, m_helmet}; }
    void setCaseDesigner(DesignerLink* medalCase) { m_case = medalCase; }
    DesignerLink* caseDesigner() const { return m_case; }
    void setCallsignEdit(QLineEdit* edit) { m_callsignEdit = edit; }

    // ---- State -------------------------------------------------------------------------------
    QString ProgramVersion;
    QString ProgramDir;
    QString PovRayPath;
    QString MemberName;
    int PositionIndex = -1;
    int RankIndex = -1;
    bool ShipChosen = false;
    bool WingChosen = false;
    bool SquadChosen = false;
    // Set on every mouse release over a designer button: false when the right button was held.
    bool OpenDesignerOnClick = false;

    // ---- Member record, read from the controls ------------------------------------------------
    // Name of the selected ship, wing or squadron; valid only while its chosen flag is set.
    QString ShipName() const;
    QString WingName() const;
    QString SquadName() const;
    bool Elite() const;
    int FCHG() const;
    void setFCHG(int index);
    // The callsign is the helmet designer's nametag text.
    QString Callsign() const;
    void setCallsign(const QString& callsign);

    // Decorations: flags 0/1, counts 0..99, grades 0..n, the echelon 0 or 1..19 (see the vocabulary).
    int decorationValue(const vocabulary::Decoration& decoration) const;
    void setDecorationValue(const vocabulary::Decoration& decoration, int value);
    // The same by record field name ("GS", "MoT_BH", "OV"); an unknown name reads 0 and writes nothing.
    int decorationValue(const QString& field) const;
    void setDecorationValue(const QString& field, int value);
    // The controls of a decoration: its check box (flags, grades, echelon), its spin edit (counts,
    // echelon) and its variant buttons (grades). Asking for them makes the medals panel.
    QCheckBox* decorationCheckBox(const vocabulary::Decoration& decoration);
    SpinEdit* decorationSpinEdit(const vocabulary::Decoration& decoration);
    const std::vector<QRadioButton*>& decorationVariants(const vocabulary::Decoration& decoration);
    // Makes the medals panel's controls if they are not made yet (see the panel's members).
    void ensureMedalsPanel();
    bool medalsPanelMade() const { return m_medalsPanelMade; }

    // Position and rank buttons by their index (nullptr for a value no button stands for).
    QRadioButton* positionButton(int positionIndex) const;
    QRadioButton* rankButton(int rankIndex) const;
    // Unchecks every position button without running a handler.
    void uncheckPositionButtons();

    // ---- Title bar and frame -----------------------------------------------------------------
    QFrame* Mainbar;
    QToolButton* Mainbar_minimize;
    QToolButton* Mainbar_close;
    QLabel* Label_Version;

    // ---- Tabs and panels ---------------------------------------------------------------------
    SpeedButton* Tab_RankPos;
    SpeedButton* Tab_WingSquad;
    SpeedButton* Tab_Medals;
    SpeedButton* Tab_Import;
    SpeedButton* Tab_Info;
    QFrame* Group_RankPos;
    QFrame* Group_WingSquad;
    QFrame* Group_Medals;
    QFrame* Group_Import;
    QFrame* Group_Info;

    // ---- Button column -----------------------------------------------------------------------
    QFrame* Panel_Buttons;
    QPushButton* Button_Dress;
    QPushButton* Button_Duty;
    QPushButton* Button_Helm;
    QPushButton* Button_Case;
    QPushButton* Button_new;
    QPushButton* Button_open;
    QPushButton* Button_save;
    QPushButton* Button_config;
    QPushButton* Button_Exit;

    // ---- Position and rank -------------------------------------------------------------------
    QFrame* LMDSimplePanel1;
    QRadioButton *Pos00, *Pos01, *Pos02, *Pos03, *Pos04, *Pos05, *Pos06, *Pos07, *Pos08, *Pos09, *Pos10,
        *Pos11;
    QRadioButton *PosLine, *PosFlag;
    QRadioButton *Rank00, *Rank01, *Rank02, *Rank03, *Rank04, *Rank05, *Rank06, *Rank07;
    QRadioButton *Rank08, *Rank09, *Rank10, *Rank11, *Rank12, *Rank13, *Rank14, *Rank15;

    // ---- Wing and squadron -------------------------------------------------------------------
    ListBox* ListBox_Ship;
    ListBox* ListBox_Wing;
    ListBox* ListBox_Squad;
    QCheckBox* CheckBox_elite;

    // ---- Medals, ribbons and honor guard -----------------------------------------------------
    // The panel is made when its tab is first shown or when a decoration or the honor-guard rank is
    // first set to something else than nothing (ensureMedalsPanel); until then these are null and
    // the record holds no decoration.
    ListBox* ListBox_Medals = nullptr;
    QGroupBox *Group_MoH = nullptr, *Group_IC = nullptr, *Group_OoR = nullptr, *Group_GOE = nullptr,
              *Group_GS = nullptr, *Group_SS = nullptr, *Group_BS = nullptr, *Group_PC = nullptr;
    QGroupBox *Group_ISM = nullptr, *Group_MoI = nullptr, *Group_MoT = nullptr, *Group_IS = nullptr,
              *Group_LoC = nullptr, *Group_DFC = nullptr, *Group_MoC = nullptr, *Group_CoX = nullptr;
    QGroupBox* Group_OV = nullptr;
    QCheckBox *CheckBox_MoH = nullptr, *CheckBox_IC = nullptr, *CheckBox_OoR = nullptr,
              *CheckBox_GOE = nullptr, *CheckBox_MoI = nullptr, *CheckBox_LoC = nullptr;
    QCheckBox *CheckBox_DFC = nullptr, *CheckBox_CoB = nullptr, *CheckBox_OV = nullptr;
    SpinEdit *SpinEdit_GS = nullptr, *SpinEdit_SS = nullptr, *SpinEdit_BS = nullptr, *SpinEdit_PC = nullptr,
             *SpinEdit_ISM = nullptr;
    SpinEdit *SpinEdit_MoT_BH = nullptr, *SpinEdit_MoT_GH = nullptr, *SpinEdit_MoT_RH = nullptr;
    SpinEdit *SpinEdit_IS_BW = nullptr, *SpinEdit_IS_SW = nullptr, *SpinEdit_IS_GW = nullptr,
             *SpinEdit_IS_PW = nullptr;
    SpinEdit *SpinEdit_IS_BR = nullptr, *SpinEdit_IS_SR = nullptr, *SpinEdit_IS_GR = nullptr,
             *SpinEdit_IS_PR = nullptr;
    SpinEdit *SpinEdit_MoC_BOC = nullptr, *SpinEdit_MoC_SOC = nullptr, *SpinEdit_MoC_GOC = nullptr,
             *SpinEdit_MoC_POC = nullptr, *SpinEdit_MoC_DOC = nullptr;
    SpinEdit *SpinEdit_CoS = nullptr, *SpinEdit_CoE = nullptr, *SpinEdit_CoL = nullptr,
             *SpinEdit_OV = nullptr;
    QRadioButton *Radio_MoI1 = nullptr, *Radio_MoI2 = nullptr, *Radio_MoI3 = nullptr, *Radio_MoI4 = nullptr,
                 *Radio_MoI5 = nullptr, *Radio_MoI6 = nullptr;
    QRadioButton *Radio_LoC1 = nullptr, *Radio_LoC2 = nullptr, *Radio_LoC3 = nullptr, *Radio_LoC4 = nullptr,
                 *Radio_LoC5 = nullptr, *Radio_LoC6 = nullptr;
    QRadioButton *Radio_DFC1 = nullptr, *Radio_DFC2 = nullptr, *Radio_DFC3 = nullptr, *Radio_DFC4 = nullptr;
    QLabel* Label_Echelon = nullptr;
    QComboBox* ComboBox_FCHG = nullptr;

    // ---- Import (filled by buildImportPanel) -------------------------------------------------
    ImportPanel* importPanel = nullptr;

    // ---- Info --------------------------------------------------------------------------------
    QLabel *LMDStaticText_welcome, *Label_Intro, *Label_Created, *Label_Morvane, *Label_Version2, *Label_Date;
    QLabel* Label_FirstSteps = nullptr; // what the uniform designers wait for
    QLabel *Label_questions, *Label_readme, *Label_EMail, *Label_Info, *Label_Wiki, *Label_newversion;
    QLabel *Label_homepage, *Image_Morvane, *Image_POVlogo, *LMDStaticText_POV, *Label_POVSite;
    QLabel *Image_Qt, *Label_Qt, *Label_QtSite, *Image_lib3ds, *Label_lib3ds, *Label_lib3dsSite;
    QLabel *Image_giflib, *Label_giflib, *Label_giflibSite;
    QLabel* LMDStaticText_Morvane;

    // ---- Handlers ----------------------------------------------------------------------------
    void TabControlChange(QObject* sender);
    void Button_MouseUp(Qt::MouseButtons heldButtons);
    // The tooltip of a designer button: what it opens, or what is missing while it is disabled.
    void UpdateDesignerButtonHint(QPushButton* button);
    // What the dress button would refuse for the member as it stands (the message without its
    // "Error: "), or an empty text when it opens the designer.
    QString DressRefusal() const;
    void Button_DressClick();
    void Button_DutyClick();
    void Button_HelmClick();
    // The medal case: enabled while the member holds a decoration (a medal, order, star, ribbon or
    // honor-guard rank), which UpdateCaseButton follows.
    void Button_CaseClick();
    bool HoldsDecoration() const;
    void UpdateCaseButton();
    void Button_configClick();
    void Button_ExitClick();
    void Mainbar_minimizeClick();
    void FormMouseDown(Qt::MouseButton button, QPoint pos);
    void FormMouseMove(Qt::MouseButtons buttons, QPoint pos);
    void FormCloseQuery();

    void Label_readmeClick();
    void Label_EMailClick();
    void Label_WikiClick();
    void Label_homepageClick();
    void Image_POVlogoClick();
    void Image_QtClick();
    void Image_lib3dsClick();
    void Image_giflibClick();

    // Fleet lists.
    void LoadShipList();
    void ListBox_ShipClick();
    void ListBox_WingClick();
    void ListBox_SquadClick();
    void CheckBox_eliteClick();

    // Position and rank.
    void ResetRankChoice();
    void PosClick(QObject* sender);
    void RankClick(QObject* sender);

    // Medals panel.
    void ListBox_MedalsClick();
    void CheckBox_MoIChange();
    void CheckBox_LoCChange();
    void CheckBox_DFCChange();
    void CheckBox_OVChange();

    // Member profiles (Form1Profiles.cpp). New runs with a sender: the import button keeps the
    // import log and the PIN; the New button first asks before unsaved changes are discarded.
    void Button_newClick(QObject* sender = nullptr);
    void Button_openClick();
    void Button_saveClick();
    // Whether the record differs from what was last saved or opened (or from a new record).
    bool recordHasUnsavedChanges() const;
    // Takes the record as it stands as the saved one.
    void markRecordSaved();
    // Before work is discarded (New, Open, import, exit): true when nothing unsaved would be lost or the
    // user agrees to lose it. The question names what is unsaved: the record, and with
    // designersToo the designers' settings, then what happens next ("exit KAV 2").
    bool ConfirmDiscardingChanges(const QString& then, bool designersToo = false);

    // Import tab and remembered PINs (Form1Import.cpp).
    void buildImportPanel();
    void LoadRememberedPins();
    void SaveRememberedPins();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct DecorationControls {
        QCheckBox* check = nullptr;
        SpinEdit* spin = nullptr;
        std::vector<QRadioButton*> variants;
        QLabel* valueLabel = nullptr; // "Echelon:"
    };

    void buildFrame();
    void buildButtonColumn();
    void buildRankPosPanel();
    void buildWingSquadPanel();
    void buildMedalsPanel();
    void buildInfoPanel();
    void bindPositionAndRankButtons();
    void bindMedalControls();
    void markMainLook(const QWidget* root);
    void applyLook();
    void setVariantsVisible(const char* field, bool visible);
    void openDesigner(DesignerLink* designer, QObject* renderSender);
    bool fleetFileExists() const;
    QString fleetFileName() const;
    void appendFleetSection(ListBox* list, const QString& section);
    const DecorationControls& controlsOf(const vocabulary::Decoration& decoration) const;

    DesignerLink* m_dress = nullptr;
    DesignerLink* m_duty = nullptr;
    DesignerLink* m_helmet = nullptr;
    DesignerLink* m_case = nullptr;
    QLineEdit* m_callsignEdit = nullptr;
    QString m_callsignFallback = QStringLiteral("DV VK");
    QPoint m_dragOrigin;
    QPixmap m_background;
    QButtonGroup* m_tabs;
    QButtonGroup* m_positionGroup;
    QButtonGroup* m_rankGroup;
    QLabel* m_rankHint = nullptr;  // shown while no rank is offered
    QLabel* m_medalHint = nullptr; // shown while no decoration is chosen
    bool m_medalsPanelMade = false;
    std::array<QRadioButton*, vocabulary::RankCount> m_rankButtons{};
    std::vector<QRadioButton*> m_positionButtons;  // in the order of vocabulary::Positions()
    std::vector<QGroupBox*> m_medalGroups;         // in the order of vocabulary::MedalGroups()
    std::vector<DecorationControls> m_decorations; // in the order of vocabulary::Decorations()
    std::vector<std::pair<QObject*, void (TForm1::*)()>> m_linkHandlers; // Info tab links
    QStringList m_fleetCountsReported; // fleet file sections whose count was cut and reported
    QString m_savedRecord;             // the record as a profile file holds it, when last saved
};

extern TForm1* Form1;

// The longest nametag text for a callsign: upper case, at most NametagLength UTF-16 code units,
// cut only between whole characters.
inline constexpr int NametagLength = 12;
QString NametagText(const QString& callsign);
