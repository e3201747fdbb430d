#pragma once

// A render writes its scene, its picture and the pictures the scene refers to into the program's
// data folder under fixed names (designer/PieceRenderFiles.h). Two renders at once in one program
// folder would overwrite each other's files and save one member's picture under another's name. A
// batch render that saves its picture elsewhere therefore works in a private program folder:
// settings/ is the program's own, data/ holds the same folders with a link to each of the
// program's files except the ones renders write, and every file a render writes is made there,
// beside the links. The folder is removed when the object goes, and when the process ends however
// it ends (a signal, even KILL): a cleaner of its own waits for the end of a pipe only this process
// holds open.

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace roster {

class PrivateProgramFolder {
public:
    explicit PrivateProgramFolder(const QString& programDir);
    ~PrivateProgramFolder();
    PrivateProgramFolder(const PrivateProgramFolder&) = delete;
    PrivateProgramFolder& operator=(const PrivateProgramFolder&) = delete;

    // Empty when the folder could not be made; error() then says why.
    QString path() const; // with a trailing '/'
    QString error() const { return m_error; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_error;
    int m_cleanerPipe = -1; // the write end the cleaner waits on
};

} // namespace roster
