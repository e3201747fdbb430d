/*
 * Keeps an INI file as ordered lists of lines, so comments, blank lines, unknown keys and their
 * order come back out on save. The constructor reads the file and hands its text to parse, which
 * fills the preamble and the sections. Reads and writes use the first section, then the first key,
 * that match without regard to case. toText rebuilds the text and save writes it, but save refuses
 * while a load error is held.
 */
#include "platform/IniFile.h"

#include "platform/FileWriting.h"
#include "platform/PlatformError.h"

#include <QFile>

IniFile::IniFile(const QString& fileName) : m_fileName(fileName) {
    const RegularFileRead read = ReadRegularFile(fileName, MaxSettingsFileBytes);
    if (read.status == RegularFileRead::Status::Read) {
        m_fileExisted = true;
        parse(DecodeTextFile(read.bytes));
    } else {
        // A non-empty message here makes save() throw instead of replacing the file.
        m_loadError = read.message;
    }
}

void IniFile::parse(const QString& text) {
    m_preamble.clear();
    m_sections.clear();
    QString normalised = text;
    // CR LF is replaced first, so the lone-CR replacement after it cannot turn one line end into
    // two.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(u'\r', u'\n');
    const QStringList lines = normalised.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString& raw = lines[i];
        // Splitting "a=1\n" gives "a=1" and an empty last item; dropping that item keeps the line
        // end from coming back as an extra blank line.
        if (i == lines.size() - 1 && raw.isEmpty())
            break; // the final line end
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // A repeated section name makes a second entry, which findSection never reaches.
            m_sections.push_back(Section{trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
            continue;
        }
        Line line;
        const int eq = raw.indexOf(u'=');
        // Only a non-blank name before the first '=' makes a key. A ';' comment, a line starting
        // with '=' and any other text are kept untrimmed with an empty key and written back
        // unchanged. Keys and values are trimmed, so "a = 1" comes back as "a=1".
        if (eq > 0 && !trimmed.startsWith(u';') && !raw.left(eq).trimmed().isEmpty()) {
            line.key = raw.left(eq).trimmed();
            line.value = raw.mid(eq + 1).trimmed();
        } else {
            line.value = raw;
        }
        if (m_sections.empty())
            m_preamble.push_back(line);
        else
            m_sections.back().lines.push_back(line);
    }
}

QString IniFile::toText() const {
    QString out;
    auto writeLines = [&out](const std::vector<Line>& lines) {
        for (const Line& line : lines) {
            if (line.key.isEmpty())
                out += line.value;
            else
                out += line.key + u'=' + line.value;
            out += QLatin1String("\r\n");
        }
    };
    writeLines(m_preamble);
    for (const Section& section : m_sections) {
        out += u'[' + section.name + QLatin1String("]\r\n");
        writeLines(section.lines);
    }
    return out;
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    for (const Section& section : m_sections)
        if (section.name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    return nullptr;
}

// A missing section is appended under the name as given; the const_cast only undoes the const that
// findSection adds to an element of this object's own m_sections.
IniFile::Section& IniFile::sectionForWrite(const QString& name) {
    if (const Section* found = findSection(name))
        return const_cast<Section&>(*found);
    m_sections.push_back(Section{name, {}});
    return m_sections.back();
}

bool IniFile::sectionExists(const QString& section) const {
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    const Section* s = findSection(section);
    if (!s)
        return false;
    for (const Line& line : s->lines)
        if (!line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Section& section : m_sections)
        names << section.name;
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList names;
    if (const Section* s = findSection(section))
        for (const Line& line : s->lines)
            if (!line.key.isEmpty())
                names << line.key;
    return names;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    if (const Section* s = findSection(section))
        for (const Line& line : s->lines)
            if (!line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0)
                return line.value;
    return def;
}

// A missing key reads as an empty string, which toInt refuses just as it refuses "yes" or "1.5",
// so def comes back.
int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const QString text = readString(section, key, QString());
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    Section& s = sectionForWrite(section);
    for (Line& line : s.lines)
        if (!line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0) {
            line.value = value;
            return;
        }
    // New keys go after the last key of the section, before trailing blank lines.
    auto insertAt = s.lines.end();
    // Only blank lines are passed over: for lines [a=1, ;note, "", ""] the key goes in at index 2,
    // after the comment.
    while (insertAt != s.lines.begin() && std::prev(insertAt)->key.isEmpty() &&
           std::prev(insertAt)->value.trimmed().isEmpty())
        --insertAt;
    s.lines.insert(insertAt, Line{key, value});
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    if (const Section* found = findSection(section)) {
        auto& lines = const_cast<Section*>(found)->lines;
        // Every line with the key goes, duplicates included; the section stays even if it is left
        // empty.
        std::erase_if(lines, [&key](const Line& line) {
            return !line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0;
        });
    }
}

void IniFile::eraseSection(const QString& section) {
    std::erase_if(m_sections,
                  [&section](const Section& s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
}

void IniFile::save() const {
    // What could not be read is not replaced: its keys would be lost with it.
    if (!m_loadError.isEmpty())
        throw PlatformError(m_loadError);
    WriteFileWhole(m_fileName, toText().toUtf8());
}

void IniFile::saveAs(const QString& fileName) {
    // Clearing the load error lets a document whose file could not be read be written to a new
    // place.
    m_fileName = fileName;
    m_loadError.clear();
    save();
}
