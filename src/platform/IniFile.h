#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// An INI text file as the program's settings, profiles and fleet structure use it:
// sections and keys are matched without regard to case, the order of sections, keys and
// comment lines is kept, keys this program does not know survive a load and save, every
// read has a default, integers are decimal and flags are "1"/"0" (any non-zero number reads
// as true). Reading accepts CR LF and LF, and UTF-8 or (for files written by a Windows editor)
// Windows-1252; writing uses UTF-8 and CR LF and replaces the file as a whole.
class IniFile {
public:
    IniFile() = default;
    // Loads the file if it exists; a missing or unreadable file gives an empty document. Only a
    // regular file of at most MaxSettingsFileBytes is read (platform/FileWriting.h).
    explicit IniFile(const QString& fileName);

    const QString& fileName() const { return m_fileName; }
    bool fileExisted() const { return m_fileExisted; }
    // Why a file that is there was not read ("... is not a file", "... is too large", a read
    // error); empty when it was read or is missing. Such a file is never replaced by save().
    const QString& loadError() const { return m_loadError; }

    // Parses INI text (used by the file constructor and by tests).
    void parse(const QString& text);
    // The document as written: CR LF line ends.
    QString toText() const;

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    QString readString(const QString& section, const QString& key, const QString& def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    // Writes the document to fileName() through a temporary file: a failed save (a full disk
    // included) leaves the old file as it was. Throws PlatformError("Unable to write to <file>"),
    // or with loadError() when the file there could not be read.
    void save() const;
    void saveAs(const QString& fileName);

private:
    struct Line {
        QString key;   // empty for comments and blank lines
        QString value; // the value, or the raw text of a comment line
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
    };

    const Section* findSection(const QString& name) const;
    Section& sectionForWrite(const QString& name);

    QString m_fileName;
    bool m_fileExisted = false;
    QString m_loadError;
    std::vector<Line> m_preamble; // lines before the first section
    std::vector<Section> m_sections;
};
