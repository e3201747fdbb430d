#pragma once

// The main window's "Import" tab: the record import by PIN, the links to the corps' roster and
// personnel search pages, the import log and the remembered PINs.

#include "shell/RememberedPins.h"

#include <QStringList>
#include <QWidget>

class ListBox;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class SpinEdit;
class TForm1;
struct RecordImportPlan;

class ImportPanel : public QWidget {
    Q_OBJECT
public:
    // Fills parent (the tab's panel); the import works on form's record through its handlers.
    ImportPanel(TForm1* form, QWidget* parent);

    QLabel* Label_Import;
    QFrame* Panel_Links;
    QPushButton* Button_roster;
    QPushButton* Button_search;
    QFrame* PIN_field;
    QLabel* Label_PIN;
    SpinEdit* SpinEdit_PIN;
    QPushButton* Button_import;
    ListBox* ListBox_PINs;
    QMenu* PopupMenu_PINs;
    QAction* delete1;
    QPushButton* Button_remember;
    QPlainTextEdit* Memo_importlog;

    // The PIN of the last import that finished; "^ remember ^" stores it.
    int LastImportedPin = 0;
    // The remembered members in the order they were added; the list shows them sorted by name.
    const RememberedPins& rememberedPins() const { return m_pins; }

    // The import button: asks before unsaved changes to the record are replaced, then imports.
    void Button_importPressed();
    // The import itself; the batch and roster runs call it directly and are asked nothing.
    void Button_importClick();
    void Button_rosterClick();
    void Button_searchClick();
    void Button_rememberClick();
    void ListBox_PINsClick();
    void delete1Click();

    // Reads settings/pins.dat into the table and the list. A line that cannot be read ends the
    // reading and is reported by a PlatformError once the lines before it are listed.
    void LoadRememberedPins();
    // Writes settings/pins.dat; when it cannot be written the file stays as it was and the user
    // is told "Unable to write to ...".
    void SaveRememberedPins() const;

    // New's part of the tab: the log cleared, the PIN 0, the remember button hidden.
    void clearForNewProfile();
    // The lines of the import log.
    const QStringList& importLog() const { return m_log; }

private:
    void log(const QString& line);
    void clearLog();
    // Applies a finished import to the record; returns the log's notes on names the lists lack.
    QStringList applyImport(const RecordImportPlan& plan);
    void addListItem(const RememberedPin& entry);
    QString pinsFileName() const;

    TForm1* m_form;
    RememberedPins m_pins;
    QStringList m_log;
};
