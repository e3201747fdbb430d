/*
 * Unit tests for RememberedPins. fromText and load return the pins together with an error text.
 * Lines are "name#pin", blank lines are skipped and file order is kept. The first bad line stops
 * reading. Any name survives save and load, a missing file gives the default entry, and the table
 * is limited to Capacity entries. Lookup and removal take the last match, old Windows-encoded
 * names are read, and a failed save on a full disk leaves the old file in place.
 */
#include "shell/RememberedPins.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RememberedPins, ReadsLinesSkipsBlanksAndKeepsFileOrder) {
    // CRLF and LF line ends are both accepted.
    const auto loaded = RememberedPins::fromText("Zed#123\r\n\r\nAnna#4567\nBo#89\n");
    EXPECT_TRUE(loaded.error.isEmpty());
    const std::vector<RememberedPin> expected = {{"Zed", 123}, {"Anna", 4567}, {"Bo", 89}};
    EXPECT_EQ(loaded.pins.entries(), expected);
}

TEST(RememberedPins, BadPinStopsReadingAndKeepsThatName) {
    const auto loaded = RememberedPins::fromText("Zed#1\nAnna#12x\nBo#3\n");
    EXPECT_FALSE(loaded.error.isEmpty());
    // Anna is kept with PIN 0 and Bo is never read.
    const std::vector<RememberedPin> expected = {{"Zed", 1}, {"Anna", 0}};
    EXPECT_EQ(loaded.pins.entries(), expected);

    // Without "#" the name is empty and the whole line is the PIN.
    const auto noHash = RememberedPins::fromText("4711\nAnna\n");
    ASSERT_EQ(noHash.pins.count(), 2);
    // The line without "#" and without digits still adds a second entry, but it sets the error.
    EXPECT_EQ(noHash.pins.entries()[0], (RememberedPin{"", 4711}));
    EXPECT_FALSE(noHash.error.isEmpty());
}

TEST(RememberedPins, AnyNameSurvivesSaveAndLoad) {
    QTemporaryDir dir;
    const QString file = dir.filePath("pins.dat");
    RememberedPins pins;
    // The names include "#", a line break, control characters, edge spaces, backslash sequences, a
    // 60-character name, non-ASCII text and an empty name. Saving must encode each one so it stays
    // on one line.
    const QStringList names = {"Anna #2",
                               "Line\nBreak",
                               "Tab\tand\x01 control",
                               "  spaced  ",
                               "back\\slash\\x41",
                               QString(60, u'L'),
                               "Ünïcødé ✈",
                               ""};
    for (int i = 0; i < names.size(); ++i)
        ASSERT_TRUE(pins.add(names[i], 100 + i));
    ASSERT_TRUE(pins.save(file));
    const auto loaded = RememberedPins::load(file);
    EXPECT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.pins.entries(), pins.entries());

    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll().count("\r\n"), names.size()); // one line per entry, nothing else
}

TEST(RememberedPins, MissingFileGivesTheDefaultEntryAndTableIsBounded) {
    const auto missing = RememberedPins::load("/nonexistent/pins.dat");
    EXPECT_TRUE(missing.error.isEmpty());
    EXPECT_EQ(missing.pins.entries(), std::vector<RememberedPin>{RememberedPins::DefaultEntry()});

    QString text;
    // Five lines beyond Capacity: reading stops at Capacity and reports it, and add on a full
    // table returns false.
    for (int i = 0; i < RememberedPins::Capacity + 5; ++i)
        text += QStringLiteral("M%1#%1\n").arg(i);
    const auto loaded = RememberedPins::fromText(text);
    EXPECT_EQ(loaded.pins.count(), RememberedPins::Capacity);
    EXPECT_FALSE(loaded.error.isEmpty());
    RememberedPins full = loaded.pins;
    EXPECT_FALSE(full.add("one more", 1));
}

TEST(RememberedPins, LookupAndRemovalTakeTheLastMatch) {
    RememberedPins pins;
    pins.add("Anna", 1);
    pins.add("Bo", 2);
    pins.add("Anna", 3);
    // Both "Anna" entries match, and the later one (3) wins; the name must match in case.
    EXPECT_EQ(pins.pinForName("Anna"), 3);
    EXPECT_EQ(pins.pinForName("anna"), -1);
    EXPECT_TRUE(pins.containsPin(2));
    // Removal needs both name and PIN to match.
    EXPECT_FALSE(pins.remove("Anna", 2));
    EXPECT_TRUE(pins.remove("Anna", 1));
    const std::vector<RememberedPin> expected = {{"Bo", 2}, {"Anna", 3}};
    EXPECT_EQ(pins.entries(), expected);
}

TEST(RememberedPins, WindowsEncodedNamesAndAFullDisk) {
    SmallDisk disk;
    if (!disk.ready())
        GTEST_SKIP() << disk.skipReason().toStdString();
    const QString file = disk.file("pins.dat");
    // Bytes 0xFC and 0x80 are not valid UTF-8; the loader reads them as Windows-1252 ü and €.
    WriteAll(file, "J\xfcrgen \x80#12\r\n");
    const auto loaded = RememberedPins::load(file);
    const std::vector<RememberedPin> expected = {{QStringLiteral("J\u00fcrgen \u20ac"), 12}};
    EXPECT_EQ(loaded.pins.entries(), expected);

    disk.fill();
    RememberedPins more = loaded.pins;
    more.add(QStringLiteral("Anna"), 4567);
    // Once the disk is filled, the save fails.
    EXPECT_FALSE(more.save(file));
    EXPECT_EQ(RememberedPins::load(file).pins.entries(), expected); // the old list is kept
}
