/*
 * Keeps a list of name and PIN pairs, in the order they were added and at most Capacity long, and
 * turns it into the text of its settings file and back. load reads and decodes the file's bytes
 * and passes the text to fromText, which fills the table and stores the lines it did not parse in
 * m_unread. toText writes the entries and then those lines, and save writes that text unless load
 * marked the file as unreadable. Lookups and removal search from the end, so of two entries with
 * the same name the later one is used.
 */
#include "shell/RememberedPins.h"

#include "platform/FileWriting.h"
#include "shell/MemberProfile.h"

bool RememberedPins::add(const QString& name, int pin) {
    if (isFull())
        return false;
    m_entries.push_back({name, pin});
    return true;
}

bool RememberedPins::containsPin(int pin) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [pin](const RememberedPin& e) { return e.pin == pin; });
}

int RememberedPins::pinForName(const QString& name) const {
    // Searching backwards gives the newest match: with ("A",1) then ("A",2), the result is 2.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (it->name == name)
            return it->pin;
    return -1;
}

bool RememberedPins::remove(const QString& name, int pin) {
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (it->name == name && it->pin == pin) {
            // std::next(it).base() is the forward iterator to the same element; it.base() alone
            // would point one past it.
            m_entries.erase(std::next(it).base());
            return true;
        }
    return false;
}

QString RememberedPins::toText() const {
    QString text;
    for (const RememberedPin& entry : m_entries)
        text += EncodeProfileText(entry.name) + u'#' + QString::number(entry.pin) + QLatin1String("\r\n");
    // Lines held back by fromText follow the entries, so saving keeps them in the file.
    for (const QString& line : m_unread)
        if (!line.isEmpty())
            text += line + QLatin1String("\r\n");
    return text;
}

RememberedPins::Loaded RememberedPins::fromText(const QString& text) {
    Loaded result;
    QString normalised = text;
    // CR LF must become one break before lone CRs are turned into breaks, or each pair would add
    // an empty line and shift the line numbers reported below.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(u'\r', u'\n');
    const QStringList lines = normalised.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty())
            continue;
        // Tested before parsing, so the whole line at i and every line after it stay in m_unread.
        if (result.pins.isFull()) {
            result.pins.m_unread = lines.mid(i);
            result.error =
                QStringLiteral("settings/pins.dat lists more than %1 members; the list keeps the first %1.")
                    .arg(Capacity);
            break;
        }
        // The last '#' splits name from PIN: "Ann#Lee#42" gives "Ann#Lee" and 42. With no '#',
        // hash is -1, the name is empty and the whole line is read as the PIN.
        const int hash = line.lastIndexOf(u'#');
        const QString pinText = line.mid(hash + 1);
        bool ok = false;
        const int pin = pinText.trimmed().toInt(&ok, 10);
        result.pins.add(DecodeProfileText(line.left(qMax(hash, 0))), ok ? pin : 0);
        if (!ok) {
            // The bad line's name is already listed, so only the lines after it are kept back.
            result.pins.m_unread = lines.mid(i + 1);
            result.error = QStringLiteral("'%1' is not a valid PIN (settings/pins.dat, line %2).")
                               .arg(pinText.left(40))
                               .arg(i + 1);
            break;
        }
    }
    return result;
}

RememberedPins::Loaded RememberedPins::load(const QString& fileName) {
    const RegularFileRead read = ReadRegularFile(fileName, MaxSettingsFileBytes);
    if (read.status != RegularFileRead::Status::Read) {
        Loaded result;
        // Any failed read still leaves the default entry, so the list is not empty.
        result.pins.add(DefaultEntry().name, DefaultEntry().pin);
        if (read.status != RegularFileRead::Status::Missing) {
            // Its members would be lost if the short list were saved over it at exit.
            result.pins.m_keepUnreadFile = true;
            result.error = read.message +
                           QStringLiteral(". The file is left as it is; PINs remembered until the program "
                                          "ends are not saved.");
        }
        return result;
    }
    // Files written by older versions may hold names in the Windows single-byte encoding.
    return fromText(DecodeTextFile(read.bytes));
}

bool RememberedPins::save(const QString& fileName) const {
    // Returns true without writing, which leaves the unreadable file as it was.
    if (m_keepUnreadFile)
        return true;
    return TryWriteFileWhole(fileName, toText().toUtf8());
}
