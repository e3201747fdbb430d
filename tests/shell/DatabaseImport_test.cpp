/*
 * Tests the member-record import in three steps. RecordDocument::parse reads the first record
 * element of an XML answer. PlanRecordImport turns that document into a RecordImportPlan holding
 * position, rank, honor guard and decoration indices plus a log of readable lines.
 * FetchRecordDocument gets the raw bytes over HTTP or from a local file. The helper plan chains
 * parsing and planning on a record that RecordXml builds with chosen element overrides, so each
 * case names only the elements it changes. The fetch tests get their answers from a loopback HTTP
 * server, set per path before each request.
 */
#include "DatabaseImportRecords.h"
#include "shell/DatabaseImport.h"
#include "support/LoopbackHttpServer.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Parses the record built from the overrides and plans its import. If parsing fails, the calling
// test fails with the parser's error and a default plan is returned, so the later expectations
// still run on empty data instead of dereferencing an empty document.
RecordImportPlan plan(const QMap<QString, QString>& overrides) {
    QString error;
    const auto document = RecordDocument::parse(RecordXml(overrides), &error);
    EXPECT_TRUE(document) << error.toStdString();
    return document ? PlanRecordImport(*document) : RecordImportPlan{};
}

// Finds the count or index planned for one decoration, comparing field names as Latin-1. It
// returns -1 when the plan holds no decoration with that field, so a missing decoration can never
// match an expected value of 0 or more.
int valueOf(const RecordImportPlan& p, const char* field) {
    for (const DecorationImport& d : p.decorations)
        if (QLatin1String(d.decoration->field) == QLatin1String(field))
            return d.value;
    return -1;
}

} // namespace

TEST(RecordDocument, ReadsTheRootsFirstChildElementByCaseSensitiveNames) {
    // Element names match case-sensitively, so name and Name are separate fields. The comment node
    // is skipped and the text is trimmed of its surrounding space and newline. Of two name
    // elements the first wins, and a self-closing element exists with empty text.
    const auto doc =
        RecordDocument::parse("<r><!-- c --><m><name> Anna\n</name><Name>x</Name><name>second</name>"
                              "<empty/></m><m><rank>9</rank></m></r>");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->text("name"), "Anna");
    EXPECT_EQ(doc->text("Name"), "x");
    EXPECT_TRUE(doc->has("empty"));
    EXPECT_EQ(doc->text("empty"), "");
    EXPECT_FALSE(doc->has("rank")); // only the first record counts
}

TEST(RecordDocument, RefusesMalformedEmptyAndEntityDocuments) {
    // Each document must be refused: an unclosed element, empty input, a root with no record, an
    // external entity, internal entities that multiply on expansion, and a reference to an entity
    // never declared. Refusing every entity case keeps entity text from ever reaching a field.
    const char* bad[] = {
        "<r><m><name>Anna</m></r>", // not well-formed
        "",
        "<r/>", // no record
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r><m><name>&x;</name></m></r>",
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><r><m><name>&b;</name></m></r>",
        "<r><m><name>&undeclared;</name></m></r>",
    };
    for (const char* xml : bad)
        EXPECT_FALSE(RecordDocument::parse(xml)) << xml;
}

TEST(RecordDocument, ReadsNestedTextButRefusesHostileNesting) {
    // Text under nested elements and a CDATA section is joined in document order into one trimmed
    // string.
    const auto doc = RecordDocument::parse("<r><m><name>Anna <b>Vell</b><![CDATA[ Jr]]></name></m></r>");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->text("name"), "Anna Vell Jr");

    // Elements nested just within the limit are read; far deeper ones (a hostile answer that once
    // exhausted the stack) make the document unusable.
    auto nested = [](int levels) {
        // Wraps x in levels i elements. With r, m and name above them, the deepest element sits at
        // depth levels + 3. MaxElementDepth - 3 therefore reaches the limit exactly, and
        // MaxElementDepth - 2 passes it by one.
        QByteArray inner;
        for (int i = 0; i < levels; ++i)
            inner = "<i>" + inner + "</i>";
        return "<r><m><name>" + inner + "x</name></m></r>";
    };
    const auto withinLimit = RecordDocument::parse(nested(RecordDocument::MaxElementDepth - 3));
    ASSERT_TRUE(withinLimit);
    EXPECT_EQ(withinLimit->text("name"), "x");
    QString error;
    EXPECT_FALSE(RecordDocument::parse(nested(RecordDocument::MaxElementDepth - 2), &error));
    // A depth far beyond the limit must be refused too, and with an error message that mentions
    // nesting.
    EXPECT_FALSE(RecordDocument::parse(nested(60000), &error));
    EXPECT_TRUE(error.contains("nests")) << error.toStdString();
}

TEST(RecordImport, FlightMemberWithUnitsAndDecorations) {
    // A record with ship, wing and squadron names makes a flight member, position index 0, whose
    // units must still be looked up by name. Decoration codes become indices as traced here: MoI 5
    // gives 2, LoC 50 gives 3 and DFC 25 gives 4. A negative CoB of -2 still yields 1, and honor
    // guard code 10 yields index 15.
    const RecordImportPlan p = plan({{"shipname", "Relentless"},
                                     {"wingname", "Wing II"},
                                     {"squadronname", "Sabre"},
                                     {"fchg", "10"},
                                     {"fchgname", "Centurion"},
                                     {"MoH", "1"},
                                     {"GS", "3"},
                                     {"MoI", "5"},
                                     {"LoC", "50"},
                                     {"DFC", "25"},
                                     {"ov", "3"},
                                     {"CoB", "-2"}});
    EXPECT_EQ(p.outcome, RecordImportPlan::Outcome::Finished);
    EXPECT_EQ(p.positionIndex, 0);
    EXPECT_TRUE(p.lookUpShipAndWing);
    EXPECT_TRUE(p.lookUpSquad);
    EXPECT_FALSE(p.elite);
    EXPECT_EQ(p.rankIndex, 3);
    EXPECT_TRUE(p.checkRankButton);
    EXPECT_EQ(p.honorGuardIndex, 15);
    EXPECT_EQ(valueOf(p, "MoI"), 2);
    EXPECT_EQ(valueOf(p, "LoC"), 3);
    EXPECT_EQ(valueOf(p, "DFC"), 4);
    EXPECT_EQ(valueOf(p, "OV"), 3);
    EXPECT_EQ(valueOf(p, "CoB"), 1);
    // Every element in ImportedDecorationElements yields one decoration entry, even when the
    // overrides leave it out. A finished plan's list length therefore equals that element list's
    // length.
    EXPECT_EQ(p.decorations.size(), size_t(ImportedDecorationElements().size()));
    // The log runs as follows: a header, then the callsign line with two spaces before the quote,
    // then the position and rank lines. A blank separator follows, then one line per awarded
    // decoration in element order, another blank and the closing line.
    const QStringList expected = {"Importing uniform data for Anna Vell",
                                  "Callsign  \"Vixen\"",
                                  "Position: Flight Member in Sabre, Wing II, Relentless",
                                  "Rank: Commander",
                                  "Rank in the Fleet Commander's Honor Guard: Centurion",
                                  "",
                                  "Medal of Honor",
                                  "Gold Star of the Empire (x3)",
                                  "Medal of Instruction with Blue Cross",
                                  "Legion of Combat with Iridium Scimitar",
                                  "Distinguished Flying Cross with Gold Wings",
                                  "Commendation of Bravery",
                                  "Order of the Vanguard - 3th Echelon",
                                  "",
                                  "Import finished."};
    EXPECT_EQ(p.log, expected);
}

TEST(RecordImport, PositionsAndRanksTable) {
    // Each case gives a record's position and rank codes. It pairs them with the plan's expected
    // position index, reserve position, rank index, position and rank log lines and outcome.
    struct Case {
        QMap<QString, QString> record;
        int positionIndex;
        int reservePosition;
        int rankIndex;
        QString positionLine;
        QString rankLine;
        RecordImportPlan::Outcome outcome;
    };
    using O = RecordImportPlan::Outcome;
    // Sub-codes refine positions 11 and 9. Position 11 with stafftype 3 gives index -4 with
    // reserve position 22, and with stafftype 4 gives index 6. Position 9 with commandstaff 1
    // gives index 11 (Fleet Commander), and with commandstaff 7 gives index 9. Rank codes 2 to 17
    // map to the code minus 2 here, so 5 gives 3; codes 1 and 18 give 0 and log "Cadet or other".
    // Position 12 gets reserve position 21 with rank 5 but 0 with rank 1, and only the latter
    // stops. Position 7 finishes even with rank index 0.
    const Case cases[] = {
        {{{"position", "12"}, {"rank", "5"}},
         -4,
         21,
         3,
         "Position: Varn Corps Reserve",
         "Rank: Commander",
         O::Finished},
        {{{"position", "11"}, {"stafftype", "3"}, {"rank", "12"}},
         -4,
         22,
         10,
         "Position: Some staff position like Pofessor or Command Assistant",
         "Rank: Vice Admiral",
         O::Finished},
        {{{"position", "11"}, {"stafftype", "4"}, {"rank", "13"}},
         6,
         0,
         11,
         "Position: Imperial Advisor",
         "Rank: Admiral",
         O::Finished},
        {{{"position", "9"}, {"commandstaff", "1"}, {"rank", "17"}},
         11,
         0,
         15,
         "Position: Fleet Commander",
         "Rank: Grand Admiral",
         O::Finished},
        {{{"position", "9"}, {"commandstaff", "7"}, {"rank", "11"}},
         9,
         0,
         9,
         "Position: Command Officer",
         "Rank: Rear Admiral",
         O::Finished},
        {{{"position", "1"}, {"rank", "2"}},
         -1,
         0,
         0,
         "Position: Trainee",
         "Rank: Sub-Lieutenant",
         O::NoUniform},
        {{{"position", "10"}, {"rank", "5"}},
         -10,
         0,
         3,
         "Position: unknown",
         "Rank: Commander",
         O::NoUniform},
        {{{"position", "7"}, {"rank", "18"}},
         5,
         0,
         0,
         "Position: Battle Group Commander",
         "Rank: Cadet or other",
         O::Finished},
        {{{"position", "12"}, {"rank", "1"}},
         -4,
         0,
         0,
         "Position: Varn Corps Reserve",
         "Rank: Cadet or other",
         O::NoUniform},
        {{{"position", "6"}, {"shipname", "Relentless"}, {"rank", "11"}},
         4,
         0,
         9,
         "Position: Commodore of the Relentless",
         "Rank: Rear Admiral",
         O::Finished},
    };
    // Failures are labelled by the position line, because several cases share a rank line. A
    // NoUniform plan must end with the stop message and hold no decorations, which shows the
    // decorations are not read once the import stops.
    for (const Case& c : cases) {
        const RecordImportPlan p = plan(c.record);
        SCOPED_TRACE(c.positionLine.toStdString());
        EXPECT_EQ(p.positionIndex, c.positionIndex);
        EXPECT_EQ(p.reservePosition, c.reservePosition);
        EXPECT_EQ(p.rankIndex, c.rankIndex);
        EXPECT_EQ(p.outcome, c.outcome);
        EXPECT_TRUE(p.log.contains(c.positionLine));
        EXPECT_TRUE(p.log.contains(c.rankLine));
        if (c.outcome == O::NoUniform) {
            EXPECT_EQ(p.log.last(),
                      "A uniform can't be created for this position and/or rank. Import stopped.");
            EXPECT_TRUE(p.decorations.empty());
        }
    }
}

TEST(RecordImport, ElitePilotAndEmptyCallsign) {
    // Ship and wing both "NONE" with a squadron name make an elite pilot, and the squadron name is
    // kept in eliteSquadName. An empty callsign is replaced by the member's name and logged as not
    // specified. The position line then names only the squadron.
    const RecordImportPlan p =
        plan({{"shipname", "NONE"}, {"wingname", "NONE"}, {"squadronname", "Black Talon"}, {"callsign", ""}});
    EXPECT_TRUE(p.elite);
    EXPECT_EQ(p.eliteSquadName, "Black Talon");
    EXPECT_EQ(p.callsign, "Anna Vell");
    EXPECT_EQ(p.log[1], "Callsign not specified");
    EXPECT_EQ(p.log[2], "Position: Flight Member in Black Talon");
}

TEST(RecordImport, CountsAndEchelonAreHeldWithinTheirLimits) {
    // Counts are held within limits. GS 150 becomes 99, and ov 25 stores 19 while the log still
    // prints the 25th echelon. A negative ISM becomes 0, and MoI 100 stops at index 6 (Diamond
    // Cross). Honor guard code 99 has no rank and gives index 0.
    const RecordImportPlan p =
        plan({{"GS", "150"}, {"ov", "25"}, {"ISM", "-4"}, {"MoI", "100"}, {"fchg", "99"}});
    EXPECT_EQ(valueOf(p, "GS"), 99);
    EXPECT_EQ(valueOf(p, "OV"), 19);
    EXPECT_EQ(valueOf(p, "ISM"), 0);
    EXPECT_EQ(valueOf(p, "MoI"), 6);
    EXPECT_EQ(p.honorGuardIndex, 0);
    EXPECT_TRUE(p.log.contains("Gold Star of the Empire (x99)"));
    EXPECT_TRUE(p.log.contains("Order of the Vanguard - 25th Echelon"));
    EXPECT_TRUE(p.log.contains("Medal of Instruction with Diamond Cross"));
}

TEST(RecordImport, BadNumericElementStopsThereAndNamesIt) {
    // Each case names the element whose bad value must stop the import. It also says whether the
    // rank was read by then and how many decorations came before it.
    struct Case {
        QMap<QString, QString> record;
        QString element;
        bool rankRead;
        size_t decorationsRead;
    };
    // The cases trace the reading order. The position comes first, then commandstaff after
    // position 9, where a missing value is refused, then the rank, then fchg. The decorations
    // follow in element order: GS fails after four of them, ov is the last element and CoB the
    // second to last. An empty string and "1.5" are refused just as words are.
    const Case cases[] = {
        {{{"position", "-"}}, "position", false, 0},
        {{{"position", "9"}}, "commandstaff", false, 0},
        {{{"rank", "five"}}, "rank", false, 0},
        {{{"fchg", "x"}}, "fchg", true, 0},
        {{{"GS", ""}}, "GS", true, 4},
        {{{"ov", "-"}}, "ov", true, size_t(ImportedDecorationElements().size() - 1)},
        {{{"CoB", "1.5"}}, "CoB", true, size_t(ImportedDecorationElements().size() - 2)},
    };
    for (const Case& c : cases) {
        const RecordImportPlan p = plan(c.record);
        SCOPED_TRACE(c.element.toStdString());
        EXPECT_EQ(p.outcome, RecordImportPlan::Outcome::BadElement);
        // The last log line must quote the failing element's name in double quotes.
        EXPECT_TRUE(p.log.last().contains("\"" + c.element + "\"")) << p.log.last().toStdString();
        EXPECT_EQ(p.rankRead, c.rankRead);
        EXPECT_EQ(p.decorations.size(), c.decorationsRead);
    }
    // An empty or missing honor guard code is no error.
    EXPECT_EQ(plan({{"fchg", "-"}}).outcome, RecordImportPlan::Outcome::Finished);
}

TEST(RecordImport, LogLinesStayOneLineWhateverTheNamesHold) {
    // memberName keeps the control characters as given. Each log line puts a space in place of a
    // newline, tab or carriage return, so one entry can never spread over several lines.
    const RecordImportPlan p = plan({{"name", "Anna\nVell\t#1"}, {"callsign", "V\rX"}});
    EXPECT_EQ(p.memberName, "Anna\nVell\t#1");
    EXPECT_EQ(p.log[0], "Importing uniform data for Anna Vell #1");
    EXPECT_EQ(p.log[1], "Callsign  \"V X\"");
}

class RecordFetchTest : public ::testing::Test {
protected:
    LoopbackHttpServer server;
    // Each test gets its own loopback server. The options keep maxBytes at 64 KiB, so the tests
    // can build an answer just one byte over it.
    RecordFetchOptions quick{1500, 64 * 1024};
};

TEST_F(RecordFetchTest, FetchesTheRecordByAddressAndPin) {
    // RecordAddress appends the pin to the base address, giving the ?record=4711 path. The server
    // must see exactly that one request, and the body must come back unchanged.
    server.setXml("/kavbackend.xml?record=4711", RecordXml({}));
    const RecordFetch fetch =
        FetchRecordDocument(RecordAddress(server.baseUrl() + "/kavbackend.xml?record=", 4711), quick);
    ASSERT_TRUE(fetch.ok) << fetch.error.toStdString();
    EXPECT_EQ(fetch.body, RecordXml({}));
    EXPECT_EQ(server.requests(), QStringList{"/kavbackend.xml?record=4711"});
}

TEST_F(RecordFetchTest, FailsOnSilenceHugeAnswersErrorsAndStrangeAddresses) {
    // Each failing path needs a word in the error. "no answer" covers a server that never replies,
    // "larger" covers an endless body or one just over maxBytes, and "500" covers an error status
    // even with a record-like body. An unregistered path only needs to fail.
    LoopbackHttpServer::Response silent;
    silent.neverAnswer = true;
    server.setResponse("/silent", silent);
    LoopbackHttpServer::Response endless;
    endless.endlessBody = true;
    server.setResponse("/endless", endless);
    server.setXml("/big", QByteArray(quick.maxBytes + 1, ' '));
    server.setResponse("/gone", {500, "<r><m/></r>"});
    const std::pair<const char*, const char*> cases[] = {{"/silent", "no answer"},
                                                         {"/endless", "larger"},
                                                         {"/big", "larger"},
                                                         {"/gone", "500"},
                                                         {"/unknown", ""}};
    for (const auto& [path, why] : cases) {
        const RecordFetch fetch = FetchRecordDocument(server.baseUrl() + path, quick);
        EXPECT_FALSE(fetch.ok) << path;
        EXPECT_TRUE(fetch.error.contains(why)) << path << ": " << fetch.error.toStdString();
    }
    // An ftp address is not fetched, and an http address on a port nobody listens on fails as
    // well.
    EXPECT_FALSE(FetchRecordDocument("ftp://127.0.0.1/record", quick).ok);
    EXPECT_FALSE(FetchRecordDocument("http://127.0.0.1:1/record", quick).ok); // nobody listens
}

TEST(RecordFetch, ReadsLocalFilesByPathAndFileAddress) {
    QTemporaryDir dir;
    const QString path = dir.filePath("record-12");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RecordXml({}));
    file.close();
    EXPECT_TRUE(FetchRecordDocument(RecordAddress(dir.filePath("record-"), 12)).ok);
    EXPECT_TRUE(FetchRecordDocument(QUrl::fromLocalFile(path).toString()).ok);
    EXPECT_FALSE(FetchRecordDocument(dir.filePath("record-13")).ok);
    EXPECT_FALSE(FetchRecordDocument(dir.path()).ok); // a folder
    RecordFetchOptions tiny;
    tiny.maxBytes = 10;
    EXPECT_FALSE(FetchRecordDocument(path, tiny).ok);
}
