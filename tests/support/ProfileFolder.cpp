/*
 * Keeps the designers' profile files in a temporary folder and makes their profile file dialogs
 * answer with paths into it through SetProfileFileChooser. offer() writes a file and then points
 * the chooser at it. The destructor hands the chooser an empty function, so later dialogs stop
 * answering with paths into this folder.
 */
#include "support/ProfileFolder.h"

#include "designer/DesignerProfile.h"
#include "support/TestSupport.h"

ProfileFolder::~ProfileFolder() {
    SetProfileFileChooser({});
}

void ProfileFolder::answerDialogsWith(const QString& name) {
    // An empty name gives an empty answer rather than the folder's own path, because path("")
    // would name the folder itself.
    const QString file = name.isEmpty() ? QString() : path(name);
    // The path is captured by value, so the chooser gives the same answer whatever kind and flag
    // the dialog passes.
    SetProfileFileChooser([file](const ProfileKind&, bool) { return file; });
}

void ProfileFolder::offer(const QString& name, const QByteArray& text) {
    WriteAll(path(name), text);
    answerDialogsWith(name);
}

QString ProfileFolder::text(const QString& name) const {
    return ReadAll(path(name));
}

QString ResetProfileText(const char* type, const char* ownSection) {
    // The expected text uses CR LF line ends throughout. ownSection is pasted in as it stands, so
    // it must bring its own section header and CR LF line ends.
    return QStringLiteral("[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=%1\r\n").arg(QLatin1String(type)) +
           QStringLiteral(
               "[Colours]\r\nspotlight=clWhite\r\nenvlight=$006C7680\r\nbackground=$00000020\r\n") +
           QLatin1String(ownSection) +
           QStringLiteral("[Camera]\r\npositionx=-2608\r\npositiony=-13311\r\npositionz=2090\r\n"
                          "lookatx=0\r\nlookaty=-128\r\nlookatz=28\r\n"
                          "[Light source]\r\npositionx=15185\r\npositiony=-6474\r\npositionz=17501\r\n"
                          "[POV-Ray]\r\nresolution=640\r\nquality=9\r\ncloth=0\r\nanti-aliasing=1\r\n"
                          "shadowless=0\r\nmosaicpreview=0\r\n");
}
