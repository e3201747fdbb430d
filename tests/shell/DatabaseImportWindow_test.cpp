/*
 * Tests the main window's import panel, which fetches a member record by PIN from a loopback HTTP
 * server and fills the form from it. The fixture points the configuration's XML address at the
 * server and tightens the shared fetch settings, then restores them in TearDown. Each import goes
 * through importPin: it sets the PIN box, calls the import click handler, and returns the panel's
 * log, and the tests then check the log lines and the form. Stopped and failed imports must leave
 * the record as it was; the remembered PINs, the roster and search links and the unsaved-changes
 * question are also covered.
 */
#include "MemberProfileWindowFixture.h"

#include "DatabaseImportRecords.h"
#include "config/FormConfig.h"
#include "platform/SpinEdit.h"
#include "shell/DatabaseImport.h"
#include "shell/ImportPanel.h"
#include "support/LoopbackHttpServer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>

class DatabaseImportWindow : public ShellWindowTest {
protected:
    // The PIN is appended to the Edit_XML text, giving the paths served below. The previous fetch
    // settings are saved before they are changed, because RecordFetchSettings() hands out state
    // that outlives the test.
    void SetUp() override {
        ShellWindowTest::SetUp();
        FormConfig = &config;
        config.Edit_XML->setText(server.baseUrl() + "/kavbackend.xml?record=");
        m_previousOptions = RecordFetchSettings();
        // A 700 ms timeout keeps the never-answering server case short, and 64 * 1024 = 65,536
        // bytes is below the 102,400 bytes of padding served in the failure test.
        RecordFetchSettings().timeoutMs = 700;
        RecordFetchSettings().maxBytes = 64 * 1024;
    }
    // Restored in reverse order; FormConfig is cleared because it points at config, a member
    // destroyed with the fixture.
    void TearDown() override {
        RecordFetchSettings() = m_previousOptions;
        FormConfig = nullptr;
        ShellWindowTest::TearDown();
    }

    // Serves the record for the PIN and imports it; returns the import log.
    QStringList import(int pin, const QByteArray& xml) {
        server.setXml(QStringLiteral("/kavbackend.xml?record=%1").arg(pin), xml);
        return importPin(pin);
    }
    // After every import, failed ones included, the PIN box and the import button must be enabled
    // again.
    QStringList importPin(int pin) {
        panel().SpinEdit_PIN->setValue(pin);
        panel().Button_importClick();
        EXPECT_TRUE(panel().SpinEdit_PIN->isEnabled());
        EXPECT_TRUE(panel().Button_import->isEnabled());
        return panel().importLog();
    }
    // Panel owned by the form from ShellWindowTest.
    ImportPanel& panel() { return *form->importPanel; }

    LoopbackHttpServer server;
    TFormConfig config;

private:
    RecordFetchOptions m_previousOptions;
};

// Shows how record values map onto the form. Position 2 becomes index 0 and rank 5 becomes index
// 3. Callsign Vixen reads back as VIXEN, ship relentless as Relentless, and fchg 10 named
// Centurion as FCHG 15. GS 150 reads back as 99, MoI 5 selects Radio_MoI2, ov 25 reads as 19, and
// CoB 1 ticks its box. A successful import also stores the PIN and shows the remember button.
TEST_F(DatabaseImportWindow, FlightMemberWithKnownUnitsAndDecorations) {
    const QStringList log = import(4711, RecordXml({{"shipname", "relentless"},
                                                    {"wingname", "Wing II"},
                                                    {"squadronname", "Lance"},
                                                    {"fchg", "10"},
                                                    {"fchgname", "Centurion"},
                                                    {"GS", "150"},
                                                    {"MoI", "5"},
                                                    {"ov", "25"},
                                                    {"CoB", "1"}}));
    EXPECT_EQ(log.last(), "Import finished.");
    EXPECT_TRUE(log.contains("Position: Flight Member in Lance, Wing II, relentless"));
    EXPECT_EQ(form->MemberName, "Anna Vell");
    EXPECT_EQ(form->Callsign(), "VIXEN");
    EXPECT_EQ(form->PositionIndex, 0);
    EXPECT_TRUE(form->Pos00->isChecked());
    EXPECT_EQ(form->RankIndex, 3);
    EXPECT_TRUE(form->Rank03->isChecked());
    EXPECT_TRUE(form->ShipChosen && form->WingChosen && form->SquadChosen);
    EXPECT_EQ(form->ShipName(), "Relentless");
    EXPECT_EQ(form->WingName(), "Wing II");
    EXPECT_EQ(form->SquadName(), "Lance");
    EXPECT_EQ(form->FCHG(), 15);
    EXPECT_EQ(form->decorationValue("GS"), 99);
    EXPECT_TRUE(form->Radio_MoI2->isChecked());
    EXPECT_EQ(form->decorationValue("OV"), 19);
    EXPECT_TRUE(form->CheckBox_CoB->isChecked());
    EXPECT_EQ(panel().LastImportedPin, 4711);
    EXPECT_FALSE(panel().Button_remember->isHidden());
}

// The three imports run in sequence on one form. First, a NONE ship and wing with a squadron makes
// the member elite and disables the ship list. Next, position 12 maps to index 21, the reserve
// line, and clears the elite state. Last, a trainee stops the import and leaves the reserve record
// in place.
TEST_F(DatabaseImportWindow, ElitePilotReserveAndTrainee) {
    QStringList log =
        import(1, RecordXml({{"shipname", "NONE"}, {"wingname", "NONE"}, {"squadronname", "Black Talon"}}));
    EXPECT_TRUE(log.contains("Position: Flight Member in Black Talon"));
    EXPECT_TRUE(form->Elite());
    EXPECT_FALSE(form->ListBox_Ship->isEnabled());
    EXPECT_EQ(form->SquadName(), "Black Talon");
    EXPECT_TRUE(form->SquadChosen);

    log = import(2, RecordXml({{"position", "12"}, {"rank", "5"}}));
    EXPECT_EQ(form->PositionIndex, 21);
    EXPECT_TRUE(form->PosLine->isChecked());
    EXPECT_TRUE(form->Rank03->isChecked());
    EXPECT_TRUE(log.contains("Position: Varn Corps Reserve"));
    EXPECT_FALSE(form->Elite()); // the previous import's state is gone

    log = import(3, RecordXml({{"position", "1"}, {"rank", "2"}}));
    // Only the lines from the third one on are compared, ending with the stop line and the
    // untouched-record line.
    EXPECT_EQ(log.mid(2),
              (QStringList{"Position: Trainee", "Rank: Sub-Lieutenant",
                           "A uniform can't be created for this position and/or rank. Import stopped.",
                           "The member record was left as it was."}));
    EXPECT_TRUE(panel().Button_remember->isHidden());
    EXPECT_EQ(form->PositionIndex, 21); // the reserve member imported before
    EXPECT_TRUE(form->PosLine->isChecked());
}

// Each stop case is run against a record as New leaves it and against a hand-edited one. The cases
// are a trainee, an unknown position 10, a non-numeric PC decoration and a rank left out with "-".
// The second-to-last log line must name the reason, the last line is always the same, and the
// position, rank, name, callsign, ship, wing, decorations, designer buttons and remember button
// must all be unchanged.
TEST_F(DatabaseImportWindow, StoppedImportsLeaveTheRecordAsItWas) {
    const struct {
        const char* what;
        QMap<QString, QString> record;
        const char* stopLine;
    } stops[] = {
        {"trainee", {{"position", "1"}, {"rank", "4"}}, "Import stopped."},
        {"unknown position", {{"position", "10"}, {"rank", "9"}}, "Import stopped."},
        {"bad decoration", {{"position", "7"}, {"rank", "12"}, {"PC", "many"}, {"GS", "2"}}, "\"PC\""},
        {"missing rank", {{"rank", "-"}}, "\"rank\""},
    };
    for (bool blankRecord : {true, false}) {
        form->Button_newClick(form->Button_open);
        if (!blankRecord) {
            form->Pos01->setChecked(true);
            form->Rank04->setChecked(true);
            // Goes through the list click handlers, as a user would, so the wing list is filled
            // from the chosen ship before wing 1 is picked.
            click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick);
            click(form->ListBox_Wing, 1, &TForm1::ListBox_WingClick);
            form->MemberName = "Kept";
            form->setDecorationValue("SS", 3);
        }
        const MemberProfile before = MemberProfileFromForm(*form);
        // The designer buttons' state before the imports; a stopped import must neither open nor
        // close them.
        const bool designersOpen = form->Button_Dress->isEnabled();
        for (const auto& stop : stops) {
            const QStringList log = import(7, RecordXml(stop.record));
            ASSERT_GE(log.size(), 2) << stop.what;
            // Indexing size - 2 relies on the ASSERT_GE above.
            EXPECT_TRUE(log[log.size() - 2].contains(QLatin1String(stop.stopLine)))
                << stop.what << ": " << log[log.size() - 2].toStdString();
            EXPECT_EQ(log.last(), "The member record was left as it was.") << stop.what;
            const MemberProfile after = MemberProfileFromForm(*form);
            EXPECT_EQ(after.position, before.position) << stop.what;
            EXPECT_EQ(after.rank, before.rank) << stop.what;
            EXPECT_EQ(after.name, before.name) << stop.what;
            EXPECT_EQ(after.callsign, before.callsign) << stop.what;
            EXPECT_EQ(after.shipChosen, before.shipChosen) << stop.what;
            EXPECT_EQ(after.wing, before.wing) << stop.what;
            EXPECT_EQ(after.decorations, before.decorations) << stop.what;
            EXPECT_EQ(form->Button_Dress->isEnabled(), designersOpen) << stop.what;
            EXPECT_EQ(form->Button_Duty->isEnabled(), designersOpen) << stop.what;
            EXPECT_TRUE(panel().Button_remember->isHidden()) << stop.what;
        }
    }
}

// Every failure must produce the same lines: the load-failure reasons for PIN 6, a blank line, and
// the untouched-record line. The cases are a server that never answers, an oversized answer, a
// member element left unclosed, nesting 60,000 deep, and status 404 with a well-formed body.
TEST_F(DatabaseImportWindow, FailuresLogTheReasonsAndLeaveTheRecordAsItWas) {
    const QStringList failure =
        RecordLoadFailureLines(6) + QStringList{"", "The member record was left as it was."};
    form->Pos03->setChecked(true);
    form->MemberName = "Kept";
    LoopbackHttpServer::Response silent;
    silent.neverAnswer = true;
    server.setResponse("/kavbackend.xml?record=6", silent);
    EXPECT_EQ(importPin(6), failure);
    EXPECT_EQ(form->PositionIndex, 3);

    // 102,400 spaces before the record put the answer over the 65,536-byte limit set in SetUp.
    server.setXml("/kavbackend.xml?record=6", QByteArray(100 * 1024, ' ') + RecordXml({}));
    EXPECT_EQ(importPin(6), failure);
    EXPECT_EQ(import(6, "<kav><member><name>Anna</name></kav>"), failure);
    // An answer nesting elements 60,000 deep once overflowed the stack; it is malformed like any other.
    EXPECT_EQ(import(6, "<kav><member><name>" + QByteArray("<a>").repeated(60000) + "</name></member></kav>"),
              failure);
    // The body is well formed, so only the 404 status can make this import fail.
    server.setResponse("/kavbackend.xml?record=6", {404, "<kav><member/></kav>"});
    EXPECT_EQ(importPin(6), failure);
    // PIN 0 logs a single prompt and never reaches the server.
    EXPECT_EQ(importPin(0), QStringList{"Try entering a PIN first..."});
    EXPECT_EQ(form->MemberName, "Kept");
    EXPECT_TRUE(form->Pos03->isChecked());
}

TEST_F(DatabaseImportWindow, UnitsTheListsLackSelectNothingAndAreLogged) {
    // Harbinger has one wing, which its click chooses by itself; a record naming another wing
    // must not keep that choice.
    QStringList log =
        import(8, RecordXml({{"shipname", "Harbinger"}, {"wingname", "Wing IX"}, {"squadronname", "Comet"}}));
    EXPECT_EQ(log.last(), "Import finished.");
    EXPECT_TRUE(form->ShipChosen);
    EXPECT_EQ(form->ShipName(), "Harbinger");
    EXPECT_FALSE(form->WingChosen);
    EXPECT_TRUE(form->ListBox_Wing->selectedItems().isEmpty());
    EXPECT_FALSE(form->SquadChosen);
    EXPECT_EQ(form->ListBox_Squad->count(), 0);
    // indexOf returns -1 when the line is missing, hence the ASSERT before mid() uses the index.
    const int position = log.indexOf("Position: Flight Member in Comet, Wing IX, Harbinger");
    ASSERT_GE(position, 0) << log.join('|').toStdString();
    // The two notes must follow the position line directly, the wing note before the squadron
    // note.
    EXPECT_EQ(
        log.mid(position + 1, 2),
        (QStringList{"The fleet structure file lists no wing \"Wing IX\"; no wing is selected.",
                     "The fleet structure file lists no squadron \"Comet\"; no squadron is selected."}));

    // The same ship with its own wing chooses it and its squadron.
    log = import(8,
                 RecordXml({{"shipname", "Harbinger"}, {"wingname", "wing iii"}, {"squadronname", "Comet"}}));
    EXPECT_TRUE(form->WingChosen && form->SquadChosen);
    EXPECT_EQ(form->SquadName(), "Comet");
    EXPECT_FALSE(log.join('|').contains("lists no"));

    // An unknown ship is noted, and so is the wing its empty wing list cannot hold.
    log = import(8, RecordXml({{"shipname", "Ghost"}, {"wingname", "Wing I"}, {"position", "5"}}));
    EXPECT_TRUE(log.contains("The fleet structure file lists no ship \"Ghost\"; no ship is selected."));
    EXPECT_FALSE(form->ShipChosen || form->WingChosen);
}

// A name holding '#' and a newline must be stored verbatim in the remembered entry. Remembering
// hides the button and adds exactly one list entry, and importing the same PIN again leaves the
// button hidden.
TEST_F(DatabaseImportWindow, RememberedMemberIsNotOfferedAgain) {
    import(4711, RecordXml({{ "name", "Zed #7\nOrr" }}));
    ASSERT_FALSE(panel().Button_remember->isHidden());
    const int before = panel().ListBox_PINs->count();
    panel().Button_rememberClick();
    EXPECT_TRUE(panel().Button_remember->isHidden());
    EXPECT_EQ(panel().ListBox_PINs->count(), before + 1);
    EXPECT_EQ(panel().rememberedPins().entries().back(), (RememberedPin{"Zed #7\nOrr", 4711}));
    importPin(4711);
    EXPECT_EQ(panel().importLog().last(), "Import finished.");
    EXPECT_TRUE(panel().Button_remember->isHidden());
}

// The URL opener is swapped for a lambda that records URLs in a local list, and the previous
// opener is restored before the checks so the lambda is not used after this test.
TEST_F(DatabaseImportWindow, RosterAndSearchOpenTheConfiguredPages) {
    QList<QUrl> opened;
    const OpenHandler previous = SetOpenHandler([&opened](const QUrl& url) { opened << url; });
    config.Edit_roster->setText("https://example.org/rosters/fleet.asp");
    config.Edit_search->setText("https://example.org/rosters/search.asp");
    panel().Button_roster->click();
    panel().Button_search->click();
    SetOpenHandler(previous);
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("https://example.org/rosters/fleet.asp"),
                                   QUrl("https://example.org/rosters/search.asp")}));
}

// The import button replaces the record only after the question New and Open ask about changes
// not saved to a profile; "No" leaves the record, the import log and the PIN as they were.
TEST_F(DatabaseImportWindow, ImportButtonAsksBeforeReplacingUnsavedChanges) {
    // Both records are served up front. The fixture's questions collects each question asked, and
    // answerYes sets the reply.
    server.setXml("/kavbackend.xml?record=4711", RecordXml({{"shipname", "relentless"}}));
    server.setXml("/kavbackend.xml?record=52", RecordXml({{"name", "Bo Reyes"}, {"callsign", "REEF"}}));

    // A record as New left it goes unasked.
    panel().SpinEdit_PIN->setValue(4711);
    // Clicks the button itself rather than calling the handler as importPin does, so the question
    // asked before replacing a record is on the path.
    panel().Button_import->click();
    EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
    ASSERT_EQ(panel().importLog().last(), "Import finished.");
    const QStringList firstLog = panel().importLog();

    // Hand edits, then another PIN.
    form->setCallsign("HANDS");
    form->setDecorationValue("SS", 3);
    const MemberProfile edited = MemberProfileFromForm(*form);
    panel().SpinEdit_PIN->setValue(52);
    // Answering No must keep the edited record, the first import's log, PIN 52 and the remember
    // button from the first import.
    answerYes = false;
    panel().Button_import->click();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith("The member record has changes that have not been saved"))
        << questions[0].toStdString();
    EXPECT_TRUE(questions[0].endsWith("import PIN 52?")) << questions[0].toStdString();
    ExpectSameRecord(MemberProfileFromForm(*form), edited);
    EXPECT_EQ(panel().importLog(), firstLog);
    EXPECT_EQ(panel().SpinEdit_PIN->value(), 52);
    EXPECT_FALSE(panel().Button_remember->isHidden());

    // Yes asks once more, then imports PIN 52 over the edits.
    answerYes = true;
    panel().Button_import->click();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(panel().importLog().last(), "Import finished.");
    EXPECT_EQ(form->MemberName, "Bo Reyes");
    EXPECT_EQ(form->Callsign(), "REEF");

    // Without a PIN there is nothing to replace the record with, so nothing is asked.
    form->setCallsign("AGAIN");
    // With PIN 0 the prompt is logged, no question is asked, and the hand-edited callsign stays.
    panel().SpinEdit_PIN->setValue(0);
    panel().Button_import->click();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(panel().importLog().last(), "Try entering a PIN first...");
    EXPECT_EQ(form->Callsign(), "AGAIN");
}
