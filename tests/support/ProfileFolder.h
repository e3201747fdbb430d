#pragma once

// The designers' profile files in a temporary folder, and the file dialogs of their profile buttons
// answered with them.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class ProfileFolder {
public:
    ~ProfileFolder(); // the dialogs ask the member again
    QString path(const QString& name) const { return m_folder.filePath(name); }
    // The profile dialogs answer with the file `name` of the folder; an empty name cancels them.
    void answerDialogsWith(const QString& name);
    // Writes `text` into the file `name` of the folder, and the dialogs answer with it.
    void offer(const QString& name, const QByteArray& text);
    // The text of the file `name` of the folder (empty when it cannot be read).
    QString text(const QString& name) const;

    // Saves the designer's profile through "Save Profile" as the file `name`; returns its text.
    template <class Designer> QString save(Designer& designer, const QString& name) {
        answerDialogsWith(name);
        designer.Button_SaveProfileClick();
        return text(name);
    }
    // Writes `text` into the file `name` and loads it through the designer's "Load Profile".
    template <class Designer> void load(Designer& designer, const QString& name, const QByteArray& text) {
        offer(name, text);
        designer.Button_LoadProfileClick();
    }

private:
    QTemporaryDir m_folder;
};

// The profile a duty or dress designer of `type` saves after Reset; the designer's own section,
// if it has one, stands between the colours and the camera.
QString ResetProfileText(const char* type, const char* ownSection = "");
