/*
 * Gets a member's record document, reads it and turns it into an import plan. FetchRecordDocument
 * chooses by the address's scheme between reading a local file and a blocking web fetch. The web
 * fetch runs a nested event loop under a size cap, a deadline and a redirect policy.
 * StopRecordFetches shares one stop reason and a list of abort callbacks with every fetch under
 * way. RecordDocument::parse keeps the text of each field of the first record. planImport then
 * reads name, callsign, position, rank, honor guard and decorations in that order, logging each
 * step, and stops at the first bad number with an outcome that says why.
 */
#include "shell/DatabaseImport.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

using vocabulary::Decoration;
using vocabulary::DecorationKind;

// ---- Fetching ----------------------------------------------------------------------------------

RecordFetchOptions& RecordFetchSettings() {
    // One options object shared by all callers for the program's lifetime; the non-const reference
    // lets them change it in place.
    static RecordFetchOptions options;
    return options;
}

QString RecordAddress(const QString& serviceAddress, int pin) {
    // The PIN is appended to the service address as it stands: an address ending in "id=" with PIN
    // 42 gives one ending in "id=42".
    return serviceAddress + QString::number(pin);
}

namespace {

RecordFetch failed(const QString& why) {
    RecordFetch result;
    result.error = why;
    return result;
}

RecordFetch readLocalFile(const QString& path, const RecordFetchOptions& options) {
    QFile file(path);
    // isFile rejects folders and paths that do not exist before the open is tried.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("cannot read %1").arg(path));
    // The size is checked twice. The reported size fails large files early. Reading at most
    // maxBytes + 1 bytes catches a file that grew after that check, without reading more than one
    // byte past the limit.
    if (file.size() > options.maxBytes)
        return failed(QStringLiteral("%1 is larger than a record can be").arg(path));
    RecordFetch result;
    result.body = file.read(options.maxBytes + 1);
    if (result.body.size() > options.maxBytes)
        return failed(QStringLiteral("%1 is larger than a record can be").arg(path));
    result.ok = true;
    return result;
}

// Why fetches are stopped (empty while they may run), and how to end those under way.
QString fetchStopReason;
// Each entry points at a fetch's abortOnStop on that fetch's stack; the fetch erases it before
// returning, so an entry is valid only while its nested loop runs.
std::vector<std::function<void(const QString&)>*> fetchesUnderWay;

RecordFetch fetchFromWeb(const QUrl& url, const RecordFetchOptions& options) {
    // Once stopped, a new fetch fails at once with the stop reason and sends no request.
    if (!fetchStopReason.isEmpty())
        return failed(fetchStopReason);
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Redirects are followed, except those from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(options.timeoutMs);
    QNetworkReply* reply = manager.get(request);
    // The reply is taken from the manager and given to owner. Declared after the manager, owner is
    // destroyed first, so the reply never outlives it.
    reply->setParent(nullptr);
    const std::unique_ptr<QNetworkReply> owner(reply);

    QString abortReason;
    // Only the first reason is kept: if the size check and the deadline both fire, the earlier one
    // is reported. abort ends the reply, whose finished signal quits the loop.
    auto abortWith = [&](const QString& why) {
        if (abortReason.isEmpty())
            abortReason = why;
        reply->abort();
    };
    // The cap is tested against the bytes received and against the announced total, so an answer
    // whose announced size is too large is stopped before its body arrives.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
        if (received > options.maxBytes || total > options.maxBytes)
            abortWith(QStringLiteral("the answer is larger than a record can be"));
    });
    // The deadline bounds the whole exchange; the transfer timeout set above only fires when no
    // data moves for that long.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply,
                     [&] { abortWith(QStringLiteral("no answer within %1 ms").arg(options.timeoutMs)); });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(options.timeoutMs);
    // abortWith captures locals by reference. The registered copy is erased right after the loop,
    // while those locals still live, so StopRecordFetches never calls into a fetch that has
    // returned.
    std::function<void(const QString&)> abortOnStop = abortWith;
    fetchesUnderWay.push_back(&abortOnStop);
    // A reply can finish before the loop starts; exec would then wait for a finished signal that
    // has already been sent.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    std::erase(fetchesUnderWay, &abortOnStop);
    deadline.stop();

    // An abort's own reason comes before the status code or network error it leads to.
    if (!abortReason.isEmpty())
        return failed(abortReason);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status is only checked when there is one. A 404 reports "status 404" rather than the
    // network error text.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return failed(QStringLiteral("the server answered with status %1").arg(status.toInt()));
    if (reply->error() != QNetworkReply::NoError)
        return failed(reply->errorString());
    RecordFetch result;
    // Reading maxBytes + 1 bytes catches a body one byte over the cap even if the progress check
    // did not fire.
    result.body = reply->read(options.maxBytes + 1);
    if (result.body.size() > options.maxBytes)
        return failed(QStringLiteral("the answer is larger than a record can be"));
    result.ok = true;
    return result;
}

} // namespace

void StopRecordFetches(const QString& reason) {
    fetchStopReason = reason;
    // An empty reason lets fetches run again and aborts nothing.
    if (reason.isEmpty())
        return;
    // The list is copied before the loop, so calls that change it cannot disturb the iteration.
    for (const auto* abort : std::vector(fetchesUnderWay))
        (*abort)(reason);
}

RecordFetch FetchRecordDocument(const QString& address, const RecordFetchOptions& options) {
    const QUrl url(address);
    // The scheme is compared in lower case. http and https go to the network, file URLs are turned
    // into local paths, an address with no scheme is read as a path as it stands, and any other
    // scheme fails.
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https")
        return fetchFromWeb(url, options);
    if (scheme == u"file")
        return readLocalFile(url.toLocalFile(), options);
    if (scheme.isEmpty())
        return readLocalFile(address, options);
    return failed(QStringLiteral("%1 addresses are not supported").arg(scheme));
}

// ---- Reading -----------------------------------------------------------------------------------

std::optional<RecordDocument> RecordDocument::parse(const QByteArray& bytes, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<RecordDocument> {
        // The reason is written only when the caller passed somewhere to put it.
        if (error)
            *error = why;
        return std::nullopt;
    };
    RecordDocument document;
    QXmlStreamReader xml(bytes);
    // depth counts open elements: the root is 1, the record 2 and its fields 3.
    int depth = 0;
    bool recordSeen = false;
    bool inRecord = false;
    // The element of the record being read (depth 3) and its text, child elements' text included.
    QString elementName;
    QString elementText;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // A DTD that declares entities or notations is refused, and any entity reference fails
            // the read, so parsing never expands an entity.
            if (!xml.entityDeclarations().isEmpty() || !xml.notationDeclarations().isEmpty())
                return fail(QStringLiteral("the document declares entities"));
            break;
        case QXmlStreamReader::EntityReference:
            return fail(QStringLiteral("the document refers to an entity"));
        case QXmlStreamReader::StartElement:
            // The depth cap stops deeply nested documents at the first element past
            // MaxElementDepth.
            if (++depth > MaxElementDepth)
                return fail(
                    QStringLiteral("the document nests elements more than %1 deep").arg(MaxElementDepth));
            // Only the first element under the root is the record; later siblings at depth 2 are
            // read past without storing anything.
            if (depth == 2 && !recordSeen) {
                recordSeen = inRecord = true;
            } else if (depth == 3 && inRecord) {
                elementName = xml.name().toString();
                elementText.clear();
            }
            break;
        case QXmlStreamReader::Characters:
            // Text inside a field's child elements (depth 4 and deeper) joins the field's text;
            // text directly between fields, at depth 2, is ignored.
            if (inRecord && depth >= 3)
                elementText += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            // When a field name repeats, the first one wins: rank 5 followed by rank 7 keeps 5.
            // The text is trimmed before it is stored.
            if (depth == 3 && inRecord && !document.m_elements.contains(elementName))
                document.m_elements.insert(elementName, elementText.trimmed());
            if (depth == 2)
                inRecord = false;
            --depth;
            break;
        default:
            break;
        }
    }
    // A well-formedness error anywhere, even after the record, fails the whole document.
    if (xml.hasError())
        return fail(xml.errorString());
    if (!recordSeen)
        return fail(QStringLiteral("the document holds no record"));
    return document;
}

// ---- Mapping -----------------------------------------------------------------------------------

const QStringList& ImportedDecorationElements() {
    // planImport reads and logs the decorations in this order.
    static const QStringList elements = {
        "MoH",     "IC",     "OoR",    "GOE",    "GS",    "SS",      "BS",      "PC",      "ISM",
        "MoI",     "MoT-rh", "MoT-gh", "MoT-bh", "IS-PW", "IS-GW",   "IS-SW",   "IS-BW",   "IS-PR",
        "IS-GR",   "IS-SR",  "IS-BR",  "LoC",    "DFC",   "MoC-doc", "MoC-poc", "MoC-goc", "MoC-soc",
        "MoC-boc", "CoS",    "CoE",    "CoL",    "CoB",   "ov"};
    return elements;
}

QStringList RecordLoadFailureLines(int pin) {
    // The empty entries become blank lines between the parts of the message.
    return {QString(),
            QStringLiteral("An error occurred while trying to access VK database record #%1.").arg(pin),
            QString(),
            QStringLiteral("Possible reasons:"),
            QStringLiteral("- You are not connected to the internet."),
            QStringLiteral("- A wrong VK database URL is set (check KAV settings)."),
            QStringLiteral("- The VK database server is down."),
            QStringLiteral("- The specified PIN does not exist or belongs to an inactive officer.")};
}

namespace {

// Reads a whole-number element; on failure the plan gets its error line and ends.
class NumberReader {
public:
    NumberReader(const RecordDocument& document, RecordImportPlan& plan)
        : m_document(document), m_plan(plan) {}

    std::optional<int> read(const QString& element, bool emptyAllowed = false) {
        const QString text = m_document.text(element);
        // A missing element fails unless empty is allowed; a present but empty one gives nothing
        // when allowed and fails otherwise.
        if (!m_document.has(element) && !emptyAllowed)
            return fail(element, QStringLiteral("is missing"));
        if (text.isEmpty()) {
            if (emptyAllowed)
                return std::nullopt;
            return fail(element, QStringLiteral("is empty"));
        }
        bool ok = false;
        // Base-10 parsing: "-4" gives -4, while "3.5" and "12abc" fail.
        const int value = text.toInt(&ok, 10);
        if (!ok)
            return fail(element, QStringLiteral("does not hold a whole number"));
        return value;
    }

    bool failed() const { return m_failed; }

private:
    // Each failure sets the outcome and logs one line naming the element; the caller must return
    // at once, as the plan is left partly filled.
    std::optional<int> fail(const QString& element, const QString& what) {
        m_failed = true;
        m_plan.outcome = RecordImportPlan::Outcome::BadElement;
        m_plan.log << QStringLiteral("Import stopped: the record's \"%1\" element %2.").arg(element, what);
        return std::nullopt;
    }

    const RecordDocument& m_document;
    RecordImportPlan& m_plan;
    bool m_failed = false;
};

struct PositionCode {
    int code;
    int positionIndex;
    const char* description;
};

// Codes 9 and 11 are refined by "commandstaff" and "stafftype"; every other code is here or unknown.
constexpr PositionCode kPositionCodes[] = {
    {1, -1, "Trainee"},
    {2, 0, "Flight Member in unknown squad, unknown wing, unknown ship"},
    {3, 1, "Flight Leader in unknown squad, unknown wing, unknown ship"},
    {4, 2, "Squadron Commander of unknown squad, unknown wing, unknown ship"},
    {5, 3, "Wing Commander of unknown wing, unknown ship"},
    {6, 4, "Commodore of the unknown ship"},
    {7, 5, "Battle Group Commander"},
    {8, 7, "Command Attache"},
    {12, -4, "Varn Corps Reserve"},
};
// Tables for codes 9 and 11, each with a fallback for sub-codes not listed. kUnknownPosition, with
// index -10, covers top-level codes missing from kPositionCodes.
constexpr PositionCode kCommandStaff[] = {{1, 11, "Fleet Commander"}, {2, 10, "Executive Officer"}};
constexpr PositionCode kCommandStaffOther = {0, 9, "Command Officer"};
constexpr PositionCode kStaffTypes[] = {{4, 6, "Imperial Advisor"}, {8, 8, "Subgroup Commander"}};
constexpr PositionCode kStaffTypeOther = {0, -4, "Some staff position like Pofessor or Command Assistant"};
constexpr PositionCode kUnknownPosition = {0, -10, "unknown"};

template <size_t N>
const PositionCode& lookUp(const PositionCode (&table)[N], int code, const PositionCode& otherwise) {
    for (const PositionCode& entry : table)
        if (entry.code == code)
            return entry;
    return otherwise;
}

} // namespace

namespace {

// Database texts may hold line breaks or control characters; each log entry stays one line.
QString oneLine(QString text) {
    // Control characters, such as tabs and line feeds, and the Unicode line and paragraph
    // separators become spaces one for one, so each line keeps its length.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    return text;
}

void planImport(const RecordDocument& document, RecordImportPlan& plan);

} // namespace

RecordImportPlan PlanRecordImport(const RecordDocument& document) {
    RecordImportPlan plan;
    planImport(document, plan);
    // Cleaning runs once over the finished log, so every line, including those built from database
    // names, is made single-line in one place.
    for (QString& line : plan.log)
        line = oneLine(line);
    return plan;
}

namespace {

void planImport(const RecordDocument& document, RecordImportPlan& plan) {
    NumberReader numbers(document, plan);

    // Name and callsign.
    plan.memberName = document.text(QStringLiteral("name"));
    plan.log << QStringLiteral("Importing uniform data for ") + plan.memberName;
    const QString callsign = document.text(QStringLiteral("callsign"));
    // An empty callsign falls back to the member's name.
    if (callsign.isEmpty()) {
        plan.log << QStringLiteral("Callsign not specified");
        plan.callsign = plan.memberName;
    } else {
        plan.log << QStringLiteral("Callsign  \"") + callsign + u'"';
        plan.callsign = callsign;
    }

    // Position.
    const std::optional<int> code = numbers.read(QStringLiteral("position"));
    if (!code)
        return;
    const PositionCode* position = &lookUp(kPositionCodes, *code, kUnknownPosition);
    // For example, position 9 with commandstaff 2 gives Executive Officer, index 10, and
    // commandstaff 5 falls back to Command Officer, index 9. Position 11 with stafftype 4 gives
    // Imperial Advisor, index 6.
    if (*code == 9) {
        const std::optional<int> staff = numbers.read(QStringLiteral("commandstaff"));
        if (!staff)
            return;
        position = &lookUp(kCommandStaff, *staff, kCommandStaffOther);
    } else if (*code == 11) {
        const std::optional<int> staff = numbers.read(QStringLiteral("stafftype"));
        if (!staff)
            return;
        position = &lookUp(kStaffTypes, *staff, kStaffTypeOther);
    }
    // An unknown top-level code still counts as read, with index -10; only a failed number read
    // leaves positionRead false.
    plan.positionRead = true;
    plan.positionIndex = position->positionIndex;
    QString description = QString::fromUtf8(position->description);

    // Ship, wing and squadron, as far as the position has them.
    QString nameReadLast;
    // Indices from 0 up to PositionCommodore carry a ship and a wing, and indices 0 to 2 also
    // carry a squadron. The names replace the placeholders: code 2 with squadron A, wing W and
    // ship S logs "Flight Member in A, W, S".
    if (plan.positionIndex >= 0 && plan.positionIndex <= vocabulary::PositionCommodore) {
        plan.lookUpShipAndWing = true;
        plan.shipName = document.text(QStringLiteral("shipname"));
        plan.wingName = document.text(QStringLiteral("wingname"));
        description.replace(QStringLiteral("unknown ship"), plan.shipName, Qt::CaseInsensitive);
        description.replace(QStringLiteral("unknown wing"), plan.wingName, Qt::CaseInsensitive);
        // nameReadLast ends as the narrowest unit read: the squadron when there is one, otherwise
        // the wing.
        nameReadLast = plan.wingName;
    }
    if (plan.positionIndex >= 0 && plan.positionIndex <= 2) {
        plan.lookUpSquad = true;
        plan.squadName = document.text(QStringLiteral("squadronname"));
        description.replace(QStringLiteral("unknown squad"), plan.squadName, Qt::CaseInsensitive);
        nameReadLast = plan.squadName;
    }
    // Elite squadrons belong to no ship and no wing; the database names both "NONE".
    const QString noShipNoWing = QStringLiteral(", NONE, NONE");
    // For example, squadron X with ship and wing both NONE reads "Flight Member in X, NONE, NONE".
    // That marks the plan elite with squadron X and logs "Flight Member in X".
    if (description.contains(noShipNoWing)) {
        plan.elite = true;
        plan.eliteSquadName = nameReadLast;
        description.remove(noShipNoWing, Qt::CaseInsensitive);
    }
    plan.log << QStringLiteral("Position: ") + description;
    plan.afterPositionLine = static_cast<int>(plan.log.size());

    // Rank.
    const std::optional<int> rankCode = numbers.read(QStringLiteral("rank"));
    if (!rankCode)
        return;
    plan.rankRead = true;
    // The index is computed in 64 bits, so subtracting 2 from a code near INT_MIN cannot overflow,
    // then clamped back to int. For example, code 5 gives index 3.
    const qint64 rankIndex = qint64(*rankCode) - 2;
    plan.rankIndexFromCode = int(std::clamp<qint64>(rankIndex, INT_MIN, INT_MAX));
    // A reserve member, position -4, takes a position from the rank: a line-rank one below
    // FirstFlagRank, otherwise a flag-rank one. A code below 2 leaves reservePosition unset.
    if (plan.positionIndex == -4 && rankIndex >= 0) {
        plan.reservePosition = rankIndex < vocabulary::FirstFlagRank ? vocabulary::PositionLineRank
                                                                     : vocabulary::PositionFlagRank;
    }
    QString rankName = QStringLiteral("Cadet or other");
    // A code the vocabulary does not know still logs "Cadet or other" and leaves rankIndex and
    // checkRankButton unset.
    if (const vocabulary::Rank* rank = vocabulary::RankByDatabaseCode(*rankCode)) {
        plan.rankIndex = rank->index;
        plan.checkRankButton = true;
        rankName = QString::fromUtf8(rank->logName);
    }
    plan.log << QStringLiteral("Rank: ") + rankName;
    // A negative final index ends the plan here with NoUniform, before the honor guard or any
    // decoration is read.
    if (plan.finalPositionIndex() < 0) {
        plan.log << QStringLiteral(
            "A uniform can't be created for this position and/or rank. Import stopped.");
        plan.outcome = RecordImportPlan::Outcome::NoUniform;
        return;
    }

    // Honor guard.
    const std::optional<int> honorGuard = numbers.read(QStringLiteral("fchg"), true);
    // Both an empty element and a bad number give nullopt, so failed(), not the value, tells them
    // apart.
    if (numbers.failed())
        return;
    if (honorGuard)
        plan.honorGuardIndex = vocabulary::HonorGuardIndexForCode(*honorGuard);
    plan.log << QStringLiteral("Rank in the Fleet Commander's Honor Guard: ") +
                    document.text(QStringLiteral("fchgname"));
    plan.log << QString();

    // Decorations.
    for (const QString& element : ImportedDecorationElements()) {
        const Decoration* decoration = vocabulary::DecorationByDatabaseElement(element);
        // Every listed element must hold a number. The first missing or bad one stops the import,
        // and the decorations read so far stay in the plan.
        const std::optional<int> n = numbers.read(element);
        if (!n)
            return;
        // Grade decorations turn the award count into a grade, and the others are clamped to the
        // decoration's range. Echelon lines log the raw count; the others log the stored value.
        const int value = decoration->kind == DecorationKind::Grade
                              ? vocabulary::GradeForAwards(*decoration, *n)
                              : vocabulary::ClampDecorationValue(*decoration, *n);
        plan.decorations.push_back({decoration, value});
        // A zero value is still stored in decorations but gets no log line.
        if (value > 0)
            plan.log << vocabulary::ImportLogLine(*decoration,
                                                  decoration->kind == DecorationKind::Echelon ? *n : value);
    }
    plan.log << QString() << QStringLiteral("Import finished.");
    // Finished is set only here, after every step; an early return leaves whatever outcome
    // NumberReader or the NoUniform check set.
    plan.outcome = RecordImportPlan::Outcome::Finished;
}

} // namespace
