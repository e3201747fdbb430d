/*
 * Builds the settings of the Open and Save profile dialogs and shows them, either through Qt's
 * file dialog or through a replacement chooser held in one process-wide slot. OpenProfileDialog
 * and SaveProfileDialog fill a ProfileFileDialog; ChooseProfileFile passes it to the replacement
 * when one is set, otherwise runs a modal QFileDialog and returns the chosen path or an empty
 * text.
 */
#include "shell/MemberProfileActions.h"

#include <QApplication>
#include <QFileDialog>

namespace {

ProfileFileChooser& chooser() {
    static ProfileFileChooser current;
    return current;
}

ProfileFileDialog profileDialog(ProfileFileDialog::Mode mode, const QString& title,
                                const QString& programDir) {
    ProfileFileDialog dialog;
    dialog.mode = mode;
    dialog.title = title;
    // programDir is joined as it stands, so it has to end with a separator: "/opt/kav/" gives
    // "/opt/kav/settings/".
    dialog.directory = programDir + QStringLiteral("settings/");
    dialog.filter = QStringLiteral("KAV uniform settings (*.kav)");
    dialog.defaultSuffix = QString::fromLatin1(MemberProfileExtension);
    return dialog;
}

} // namespace

ProfileFileDialog OpenProfileDialog(const QString& programDir) {
    return profileDialog(ProfileFileDialog::Mode::Open, QStringLiteral("Load uniform settings"), programDir);
}

ProfileFileDialog SaveProfileDialog(const QString& programDir) {
    ProfileFileDialog dialog =
        profileDialog(ProfileFileDialog::Mode::Save, QStringLiteral("Save uniform settings"), programDir);
    dialog.fileName = QStringLiteral("untitled.kav");
    return dialog;
}

QString ChooseProfileFile(const ProfileFileDialog& request) {
    // An empty std::function tests false, so clearing the chooser falls back to the real dialog.
    if (chooser())
        return chooser()(request);
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.directory, request.filter);
    const bool save = request.mode == ProfileFileDialog::Mode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false); // ask before replacing a profile
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Cancel, and an accepted dialog with no selection, both give an empty text, which callers
    // read as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

ProfileFileChooser SetProfileFileChooser(ProfileFileChooser replacement) {
    // Returns the previous chooser so that a test can put it back afterwards.
    return std::exchange(chooser(), std::move(replacement));
}
