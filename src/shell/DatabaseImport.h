#pragma once

// The database import as plain logic: fetching the member's record document from the record
// service, reading it without expanding any entity it declares, and mapping its elements onto the
// member record and the lines of the import log. The Import tab applies the mapping through the
// main window's controls and handlers.

#include "shell/MemberVocabulary.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// ---- Fetching ----------------------------------------------------------------------------------

struct RecordFetchOptions {
    // The whole fetch ends after this time, whatever the server does.
    int timeoutMs = 15000;
    // No record comes near this size; a larger answer is refused rather than read.
    qint64 maxBytes = 1024 * 1024;
};

// The options every import uses (tests shorten the time-out).
RecordFetchOptions& RecordFetchSettings();

struct RecordFetch {
    bool ok = false;
    QByteArray body;
    QString error; // why the fetch failed, for diagnostics
};

// The record service address followed directly by the PIN in decimal.
QString RecordAddress(const QString& serviceAddress, int pin);

// Loads the document at an http or https address (a plain GET), or a file: address or local path
// from disk. Waits for the answer while the application goes on painting and running its timers,
// but takes no user input. Never waits longer than the time-out and never reads more than the cap.
RecordFetch FetchRecordDocument(const QString& address,
                                const RecordFetchOptions& options = RecordFetchSettings());

// Ends the fetch under way at once, failed with the reason given, and fails every fetch started
// after it the same way without sending anything: for a program that is being stopped while an
// import waits for the record service. An empty reason lets fetches run again.
void StopRecordFetches(const QString& reason);

// ---- Reading -----------------------------------------------------------------------------------

// The member's record element: the first child element of the document's root. Its child
// elements are read by name (case-sensitive; the first of a name counts) with their text content.
class RecordDocument {
public:
    // Fails for a document that is not well-formed, has no record element, or declares entities
    // (a record never needs them, and nothing the document names outside itself is ever loaded),
    // or nests elements deeper than MaxElementDepth (a record is three levels deep; a deeper answer
    // is hostile or broken, and reading it must not exhaust the stack).
    static constexpr int MaxElementDepth = 64;
    static std::optional<RecordDocument> parse(const QByteArray& bytes, QString* error = nullptr);

    bool has(const QString& element) const { return m_elements.contains(element); }
    // The element's text with surrounding white space removed; empty when the element is missing.
    QString text(const QString& element) const { return m_elements.value(element); }

private:
    QHash<QString, QString> m_elements;
};

// ---- Mapping -----------------------------------------------------------------------------------

struct DecorationImport {
    const vocabulary::Decoration* decoration;
    int value; // the value the record stores: flag 0/1, count held within 0..99, grade, echelon 0..19
};

// What an import does with one record document, in the order the import does it.
struct RecordImportPlan {
    enum class Outcome {
        Finished,   // the log ends with "Import finished."
        NoUniform,  // position or rank for which no uniform can be made
        BadElement, // a numeric element missing, empty or not a whole number
    };
    Outcome outcome = Outcome::BadElement;
    // Every line the import writes to its log after the document loaded, in order.
    QStringList log;
    // The index in log just after the "Position: " line (where notes on the unit lists belong);
    // -1 before the position is logged.
    int afterPositionLine = -1;

    QString memberName;
    QString callsign; // the text for the helmet's nametag: the callsign, or the name when there is none

    // Position. PositionIndex is -10 until the position code is read; then the code's value (its
    // button, if any, is checked), until a reserve or staff member's rank turns it into line or flag rank.
    bool positionRead = false;
    int positionIndex = -10;
    bool lookUpShipAndWing = false; // 0 <= PositionIndex <= 4
    QString shipName;
    QString wingName;
    bool lookUpSquad = false; // 0 <= PositionIndex <= 2
    QString squadName;
    bool elite = false; // ship and wing "NONE": an elite squadron
    QString eliteSquadName;

    // Rank.
    bool rankRead = false;
    int rankIndexFromCode = 0; // rank code - 2, set before the reserve rule
    int reservePosition = 0;   // 21 (line rank) or 22 (flag rank) for a reserve or staff member, else 0
    int rankIndex = 0;         // final RankIndex
    bool checkRankButton = false;

    // PositionIndex once the rank is read.
    int finalPositionIndex() const { return reservePosition ? reservePosition : positionIndex; }

    // Honor guard and decorations, read once the rank allows a uniform.
    std::optional<int> honorGuardIndex;
    std::vector<DecorationImport> decorations; // those read before any bad element
};

RecordImportPlan PlanRecordImport(const RecordDocument& document);

// The log lines of a record that could not be loaded or read.
QStringList RecordLoadFailureLines(int pin);

// The order in which the import reads the decorations' elements.
const QStringList& ImportedDecorationElements();
