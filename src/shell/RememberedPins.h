#pragma once

// The members whose database PIN the user has imported before, by name, as the Import tab lists
// them. Kept in "settings/pins.dat": one line per member in the order they were added, the name
// (written as EncodeProfileText writes it), "#", and the PIN in decimal. The name ends at the last
// "#" of the line, so names holding "#" read back whole; files of older versions read unchanged.

#include <QString>
#include <QStringList>
#include <vector>

struct RememberedPin {
    QString name;
    int pin = 0;
    friend bool operator==(const RememberedPin&, const RememberedPin&) = default;
};

class RememberedPins {
public:
    static constexpr int Capacity = 101;
    // The entry a missing file gives, so the list is never empty on a first start.
    static RememberedPin DefaultEntry() { return {QStringLiteral("Morvane"), 1024}; }

    const std::vector<RememberedPin>& entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }
    bool isFull() const { return count() >= Capacity; }

    // Appends an entry; false (and nothing added) when the table is full.
    bool add(const QString& name, int pin);
    // True when an entry carries this PIN.
    bool containsPin(int pin) const;
    // The PIN of the last entry with exactly this name, or -1.
    int pinForName(const QString& name) const;
    // Removes the last entry with this name and PIN; false when there is none.
    bool remove(const QString& name, int pin);

    // The file's content: one CR LF ended line per entry, in table order, followed by the lines a
    // load did not read, so that saving never drops members the file held.
    QString toText() const;

    struct Loaded;
    // Reads the file's text. Empty lines are skipped. A line whose PIN is not a whole number ends
    // the reading: its name stays listed with PIN 0 and error says why. Lines beyond the table's
    // capacity are not listed and reported in error. Lines not read are kept for toText().
    static Loaded fromText(const QString& text);
    // Reads the file; a missing file gives the default entry and no error, one that is not a
    // regular file, too large or unreadable the default entry and the reason in error. Such a file
    // holds members the table does not know: the table then leaves it as it is (see save()).
    static Loaded load(const QString& fileName);
    // Replaces the file's content at once (never half-written); false when it cannot be written.
    // A table loaded from a file it could not read writes nothing and returns true: that file
    // keeps what the user had in it.
    bool save(const QString& fileName) const;

private:
    std::vector<RememberedPin> m_entries;
    QStringList m_unread;
    bool m_keepUnreadFile = false;
};

struct RememberedPins::Loaded {
    RememberedPins pins;
    QString error; // empty when the whole file was read
};
