#pragma once

// A render writes its scene, its picture and the pictures the scene refers to into the program's
// data folder under fixed names (data/duty.pov, data/duty.bmp, data/helmet/nametag.gif). Two
// renders at once in one program folder would overwrite each other's files and save one member's
// picture under another's name. A batch render that saves its picture elsewhere therefore works in
// a private program folder: settings/ is the program's own, data/ holds the same folders with a
// link to each of the program's files, and every file a render writes is made there, beside the
// links. The folder is removed when the object goes.

#include <QString>
#include <QTemporaryDir>

namespace roster {

// True for the files renders write into the data folder (relative to it): scenes, rendered
// pictures, continue states, the helmet's texture and nametag, and logo masks.
bool IsRenderOutput(const QString& relativePath);

class PrivateProgramFolder {
public:
    explicit PrivateProgramFolder(const QString& programDir);
    PrivateProgramFolder(const PrivateProgramFolder&) = delete;
    PrivateProgramFolder& operator=(const PrivateProgramFolder&) = delete;

    // Empty when the folder could not be made (then the render works in the program folder).
    QString path() const; // with a trailing '/'
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QString m_error;
};

} // namespace roster
