/*
 * Shared setup for the main-window tests. Each test gets a scratch program folder with a small
 * fleet file and a freshly created TForm1, which is also published through the Form1 global. Every
 * message, question and profile file dialog is recorded in the fixture's lists instead of shown.
 * Questions are answered from answerYes and dialogs return chosenFile, so a test steers both by
 * setting those fields before it acts.
 */
#pragma once

// A main window on a private program folder with a small known fleet, with its message boxes,
// questions and profile dialogs captured.

#include "platform/ListBox.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "shell/MemberProfile.h"
#include "shell/MemberProfileActions.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

// Fleet INI text with CRLF lines. [fleet] lists the ships, each ship's section lists its wings,
// each wing's section lists its squadrons, and [elites] lists the elite squadrons. Tests select by
// row, so ship 0, wing 1, squad 2 is Relentless, Wing II, Talon.
inline const char* const kTestFleet = "[fleet]\r\ncount=2\r\n1=Relentless\r\n2=Harbinger\r\n"
                                      "[Relentless]\r\ncount=2\r\n1=Wing I\r\n2=Wing II\r\n"
                                      "[Harbinger]\r\ncount=1\r\n1=Wing III\r\n"
                                      "[Wing I]\r\ncount=1\r\n1=Alpha\r\n"
                                      "[Wing II]\r\ncount=3\r\n1=Sabre\r\n2=Lance\r\n3=Talon\r\n"
                                      "[Wing III]\r\ncount=2\r\n1=Comet\r\n2=Nova\r\n"
                                      "[elites]\r\ncount=2\r\n1=Black Talon\r\n2=Red Guard\r\n";

// Expects two member records to hold the same values, field by field.
inline void ExpectSameRecord(const MemberProfile& a, const MemberProfile& b) {
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.rank, b.rank);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.callsign, b.callsign);
    EXPECT_EQ(a.elite, b.elite);
    EXPECT_EQ(a.shipChosen, b.shipChosen);
    EXPECT_EQ(a.wingChosen, b.wingChosen);
    EXPECT_EQ(a.squadChosen, b.squadChosen);
    EXPECT_EQ(a.ship, b.ship);
    EXPECT_EQ(a.wing, b.wing);
    EXPECT_EQ(a.squad, b.squad);
    EXPECT_EQ(a.decorations, b.decorations);
    EXPECT_EQ(a.fchg, b.fchg);
}

class ShellWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteAll(scratch.file("settings/fleet.ini"), kTestFleet);
        m_previousMessages = SetMessageHandler([this](const QString& text) { messages << text; });
        m_previousQuestions = SetQuestionHandler([this](const QString& text) {
            questions << text;
            // answerYes is read at each question, so a test can change the answer between acts.
            return answerYes;
        });
        m_previousChooser = SetProfileFileChooser([this](const ProfileFileDialog& dialog) {
            dialogs.push_back(dialog);
            return chosenFile;
        });
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->FormCreate();
    }

    void TearDown() override {
        // The window is destroyed first, while the fixture's handlers are still installed, so
        // anything it reports while closing is still recorded. Only then are the earlier handlers
        // put back.
        form.reset();
        SetMessageHandler(m_previousMessages);
        SetQuestionHandler(m_previousQuestions);
        SetProfileFileChooser(m_previousChooser);
    }

    // Chooses a row of a fleet list and runs its click, as a user's click does.
    void click(ListBox* list, int row, void (TForm1::*handler)()) {
        list->selectRow(row);
        (form.get()->*handler)();
    }

    ScratchProgramDir scratch;
    std::unique_ptr<TForm1> form;
    QStringList messages;
    QStringList questions;
    bool answerYes = true;
    QString chosenFile;
    std::vector<ProfileFileDialog> dialogs;

private:
    MessageHandler m_previousMessages;
    QuestionHandler m_previousQuestions;
    ProfileFileChooser m_previousChooser;
};
