#pragma once

// New, Open and Save of member profiles as the main window runs them, apart from their file
// dialogs, so that the batch mode runs the very same steps with a file named on the command line.

#include "shell/MemberProfile.h"

#include <QString>
#include <functional>

class TForm1;

enum class ProfileOpenResult {
    Opened,
    Missing,     // no such file: nothing happens
    NotAProfile, // refused with a message; the record is unchanged
    Unreadable,  // not a regular file, too large or unreadable: refused with a message, unchanged
    Declined,    // another program version and the user said No; the record is unchanged
};

// Open with fileName chosen: checks, New, then every value through the window's controls and
// handlers. A ship, wing or squadron position outside its list selects nothing and is reported once.
ProfileOpenResult OpenMemberProfileFile(TForm1& form, const QString& fileName);
// Save to fileName: writes every value into the file (keeping keys it does not know). False, after a
// message naming the file, when the file cannot be written, or when what stands there cannot be
// read as a profile first (not a regular file, too large): then nothing is written.
bool SaveMemberProfileFile(TForm1& form, const QString& fileName);
// The record as a member profile holds it, read from the window at this moment.
MemberProfile MemberProfileFromForm(const TForm1& form);

// ---- File dialogs ------------------------------------------------------------------------------

struct ProfileFileDialog {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    QString directory;
    QString fileName;      // initial name in the save dialog
    QString filter;        // "KAV uniform settings (*.kav)"
    QString defaultSuffix; // added to a name typed without one
};

// The dialogs of "Open Profile" and "Save Profile" for a program folder.
ProfileFileDialog OpenProfileDialog(const QString& programDir);
ProfileFileDialog SaveProfileDialog(const QString& programDir);

// Shows the dialog; the chosen file, or an empty text when the user cancels.
QString ChooseProfileFile(const ProfileFileDialog& dialog);

// Replaces the dialogs (tests, the batch mode); returns the chooser replaced. An empty function
// restores the file dialogs.
using ProfileFileChooser = std::function<QString(const ProfileFileDialog&)>;
ProfileFileChooser SetProfileFileChooser(ProfileFileChooser chooser);
