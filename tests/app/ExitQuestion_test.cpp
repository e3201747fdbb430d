// Exit asks about a designer only when the user changed its design: what follows the member record
// (the helmet's nametag carries the callsign) is the record's, and the record asks for itself.

#include "app/Startup.h"
#include "designer/DesignerWindow.h"
#include "platform/ColorEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "shell/MemberProfileActions.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class ExitQuestion : public ::testing::Test {
protected:
    void SetUp() override {
        WriteAll(scratch.file("kestrel.kav"), "[System]\r\nname=KAV2\r\nversion=2b3\r\ntype=main\r\n"
                                              "[Name, Position and Rank]\r\nname=Ivo Marr\r\n"
                                              "callsign=Kestrel\r\nposition=5\r\nrank=9\r\n");
        m_previousMessages = SetMessageHandler([this](const QString& text) { messages << text; });
        m_previousQuestions = SetQuestionHandler([this](const QString& text) {
            questions << text;
            return false;
        });
        m_previousChooser = SetProfileFileChooser([this](const ProfileFileDialog&) { return memberFile; });
        CreateProgramWindows([this](const QString& message) { messages << message; });
        RunPendingCreationHandlers();
    }
    void TearDown() override {
        DestroyProgramWindows();
        SetMessageHandler(m_previousMessages);
        SetQuestionHandler(m_previousQuestions);
        SetProfileFileChooser(m_previousChooser);
    }

    ScratchProgramDir scratch;
    QString memberFile = scratch.file("kestrel.kav");
    QStringList messages;
    QStringList questions;

private:
    MessageHandler m_previousMessages;
    QuestionHandler m_previousQuestions;
    ProfileFileChooser m_previousChooser;
};

} // namespace

TEST_F(ExitQuestion, OpeningAMemberIsNoDesignChangeAndAColourIs) {
    // The user looks at the helmet designer and closes it untouched, then opens a member.
    DesignerWindow* helmet = DesignerWindowFor(DesignerPiece::Helmet);
    helmet->setAttribute(Qt::WA_DontShowOnScreen);
    helmet->show();
    helmet->Button_CloseClick();
    Form1->Button_openClick();
    ASSERT_EQ(Form1->Callsign(), QStringLiteral("KESTREL")); // the nametag follows the callsign

    Form1->close();
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'\n').toStdString();
    EXPECT_FALSE(Form1->isVisible());

    // A colour the user chose is a change of the design: Exit asks, and "No" keeps the program.
    Form1->show();
    auto* mainColour = helmet->findChild<ColorEdit*>(QStringLiteral("ColorEdit_Main"));
    ASSERT_NE(mainColour, nullptr);
    mainColour->setSelectedColor(QColor(200, 160, 0));
    Form1->close();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QLatin1String("The helmet designer has changes")))
        << questions[0].toStdString();
    EXPECT_TRUE(Form1->isVisible());

    // A callsign typed on the nametag is the member record's change, and named as such.
    auto* nametag = helmet->findChild<QLineEdit*>(QStringLiteral("Edit_Nametag"));
    ASSERT_NE(nametag, nullptr);
    nametag->setText(QStringLiteral("ZED"));
    Form1->close();
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(
        questions[1].startsWith(QLatin1String("The member record and the helmet designer have changes")))
        << questions[1].toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}
