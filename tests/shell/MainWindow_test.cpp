// The main window's frame: tabs, the designer buttons with their conditions and the right-button
// render, the title bar drag and the Info tab's links.

#include "MemberProfileWindowFixture.h"
#include "platform/SpeedButton.h"
#include "platform/UpperCaseEdit.h"
#include "shell/DesignerLink.h"
#include <QLineEdit>

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace {

// A designer that records what the main window asked of it.
class RecordingDesigner : public QObject, public DesignerLink {
public:
    // showDesignerModal counts the openings. Button_RaytraceClick keeps each sender, so a test can
    // tell whether a render came from the form's button or from the designer itself.
    void showDesignerModal() override { ++shown; }
    void Button_RaytraceClick(QObject* sender) override { renderSenders.push_back(sender); }
    int shown = 0;
    std::vector<QObject*> renderSenders;
};

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               QPoint at = QPoint(5, 5)) {
    // Places the event at a point in widget coordinates, together with its global position, and
    // delivers it synchronously. The state can then be checked right after the call, with no event
    // loop running.
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A complete left click on a widget, optionally with the right button held throughout.
void LeftClick(QWidget* widget, bool rightHeld = false) {
    // The press reports the left button plus any held right button. The release keeps only the
    // held right one, since the left button is up by then.
    const Qt::MouseButtons extra = rightHeld ? Qt::RightButton : Qt::NoButton;
    SendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton | extra);
    SendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, extra);
}

class MainWindowTest : public ShellWindowTest {
protected:
    // Attaches three recording designers and turns OpenDesignerOnClick on, so the click handlers
    // go on to open or render.
    void SetUp() override {
        ShellWindowTest::SetUp();
        form->setDesigners(&dress, &duty, &helmet);
        form->OpenDesignerOnClick = true;
    }
    RecordingDesigner dress, duty, helmet;
};

TEST_F(MainWindowTest, InfoTabIsShownAtStartAndTabsSwitchPanelsAndColours) {
    // Each tab button pairs with its panel. Exactly one panel may be visible in the form, and its
    // tab is grey 192 while the others are grey 170. Info is active at start, and the loop ends on
    // Info, so the start state comes back.
    const std::pair<SpeedButton*, QFrame*> pages[] = {{form->Tab_RankPos, form->Group_RankPos},
                                                      {form->Tab_WingSquad, form->Group_WingSquad},
                                                      {form->Tab_Medals, form->Group_Medals},
                                                      {form->Tab_Import, form->Group_Import},
                                                      {form->Tab_Info, form->Group_Info}};
    const QColor idle(170, 170, 170), silver(192, 192, 192);
    auto expectOnly = [&](SpeedButton* active) {
        for (const auto& [tab, panel] : pages) {
            EXPECT_EQ(panel->isVisibleTo(form.get()), tab == active) << panel->objectName().toStdString();
            EXPECT_EQ(tab->color(), tab == active ? silver : idle) << tab->objectName().toStdString();
        }
    };
    EXPECT_TRUE(form->Tab_Info->isChecked());
    expectOnly(form->Tab_Info);
    for (const auto& [tab, panel] : pages) {
        tab->click();
        expectOnly(tab);
        EXPECT_TRUE(tab->isChecked());
    }
}

TEST_F(MainWindowTest, ButtonColumnStartsAsLaidOut) {
    // Dress and duty wait for a position and rank, the helmet button is enabled from the start,
    // and the case button is disabled. The window, title bar and exit button keep fixed sizes and
    // places.
    EXPECT_FALSE(form->Button_Dress->isEnabled());
    EXPECT_FALSE(form->Button_Duty->isEnabled());
    EXPECT_TRUE(form->Button_Helm->isEnabled());
    EXPECT_FALSE(form->Button_Case->isEnabled());
    EXPECT_EQ(form->size(), QSize(674, 474));
    EXPECT_EQ(form->Mainbar->geometry(), QRect(2, 4, 617, 22));
    EXPECT_EQ(form->Button_Exit->geometry(), QRect(4, 326, 96, 31));
    EXPECT_EQ(form->ProgramVersion, QStringLiteral("2b3"));
    EXPECT_EQ(form->MemberName, QStringLiteral("Unknown"));
}

// Each case sets the position index, the chosen flags and the elite box directly, not through the
// lists. The message field holds the expected refusal, or nullptr when the designer opens.
struct DressCase {
    const char* what;
    int position;
    bool ship, wing, squad, elite;
    const char* message; // nullptr: the dress designer opens
};

const char* const kPilotMessage =
    "Error: As a pilot you need to specify at least a ship and a wing before a dress uniform can be created.";
const char* const kEliteMessage =
    "Error: As an elite pilot you need to specify a squadron before a dress uniform can be created.";
const char* const kComMessage =
    "Error: As a COM you need to specify a ship before a dress uniform can be created.";

TEST_F(MainWindowTest, DressButtonChecksUnitsByPosition) {
    // Traced rules: without the elite box, position 0 or -1 needs a ship and a wing, and a
    // squadron alone is not enough. With the box checked, a squadron is required and is enough.
    // Position 4 needs a ship. Positions 5, 21 and 22 need nothing.
    const DressCase cases[] = {
        {"flight member with ship and wing", 0, true, true, false, false, nullptr},
        {"flight member with ship only", 0, true, false, false, false, kPilotMessage},
        {"no position", -1, false, false, false, false, kPilotMessage},
        {"elite pilot with squadron, no ship or wing", 1, false, false, true, true, nullptr},
        {"elite pilot without squadron", 2, false, false, false, true, kEliteMessage},
        {"commodore with ship", 4, true, false, false, false, nullptr},
        {"commodore without ship", 4, false, false, false, false, kComMessage},
        {"battle group commander, nothing chosen", 5, false, false, false, false, nullptr},
        {"line rank", 21, false, false, false, false, nullptr},
        {"flag rank", 22, false, false, false, false, nullptr},
        {"squadron without elite", 0, false, false, true, false, kPilotMessage},
    };
    for (const DressCase& c : cases) {
        SCOPED_TRACE(c.what);
        form->CheckBox_elite->setChecked(c.elite);
        form->PositionIndex = c.position;
        form->ShipChosen = c.ship;
        form->WingChosen = c.wing;
        form->SquadChosen = c.squad;
        messages.clear();
        const int shownBefore = dress.shown;
        form->Button_DressClick();
        if (c.message) {
            EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
            EXPECT_EQ(dress.shown, shownBefore);
        } else {
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_EQ(dress.shown, shownBefore + 1);
        }
        // A refusal changes nothing.
        EXPECT_EQ(form->PositionIndex, c.position);
        EXPECT_EQ(form->ShipChosen, c.ship);
    }
    // No case renders, since only a left click with the right button held renders.
    EXPECT_TRUE(dress.renderSenders.empty());
}

TEST_F(MainWindowTest, DutyButtonNeedsPositionAndRank) {
    // Either index at -1 brings the same refusal. Only position 2 with rank 3 opens the duty
    // designer, and it opens once.
    const std::pair<int, int> refused[] = {{-1, 3}, {2, -1}, {-1, -1}};
    for (const auto& [position, rank] : refused) {
        form->PositionIndex = position;
        form->RankIndex = rank;
        messages.clear();
        form->Button_DutyClick();
        EXPECT_EQ(messages,
                  QStringList{QStringLiteral(
                      "Error: You must enter position and rank before a duty uniform can be created.")});
    }
    EXPECT_EQ(duty.shown, 0);
    form->PositionIndex = 2;
    form->RankIndex = 3;
    messages.clear();
    form->Button_DutyClick();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(duty.shown, 1);
}

TEST_F(MainWindowTest, DisabledDesignerButtonsSayWhatIsMissing) {
    // Both designer buttons carry the hint until a position and a rank are both set, and the Info
    // panel's first-steps label follows the same condition. Choosing another position clears the
    // rank, which brings both back.
    const QString missing = QLatin1String(DesignerNeedsPositionAndRankHint);
    EXPECT_EQ(form->Button_Dress->toolTip(), missing);
    EXPECT_EQ(form->Button_Duty->toolTip(), missing);
    EXPECT_NE(form->Button_Helm->toolTip(), missing);
    EXPECT_TRUE(form->Label_FirstSteps->isVisibleTo(form->Group_Info));

    form->Pos05->setChecked(true);
    form->Rank10->setChecked(true);
    EXPECT_TRUE(form->Button_Duty->isEnabled());
    EXPECT_NE(form->Button_Dress->toolTip(), missing);
    EXPECT_NE(form->Button_Duty->toolTip(), missing);
    EXPECT_FALSE(form->Label_FirstSteps->isVisibleTo(form->Group_Info));

    // Another position drops the rank: the hint comes back.
    form->Pos02->setChecked(true);
    EXPECT_EQ(form->Button_Duty->toolTip(), missing);
    EXPECT_TRUE(form->Label_FirstSteps->isVisibleTo(form->Group_Info));
}

// The tooltip the desktop shows over the dress button, asked for as the mouse rests on it.
QString DressHintShown(TForm1* form) {
    // Sends the tooltip help event first, so the text returned is the one the button holds after
    // handling that request.
    QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), form->Button_Dress->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form->Button_Dress, &rest);
    return form->Button_Dress->toolTip();
}

TEST_F(MainWindowTest, TheDressButtonSaysWhatItWouldRefuseBeforeTheClick) {
    // With Pos01 and Rank02 the dress button is enabled, yet the click would still be refused. The
    // hover hint names what is missing and follows the elite box. The click's message is "Error: "
    // plus DressRefusal, and the hint starts with that same text. Once a ship and wing are chosen,
    // the hint turns into the design prompt and the click opens the designer.
    form->Pos01->setChecked(true);
    form->Rank02->setChecked(true);
    ASSERT_TRUE(form->Button_Dress->isEnabled());
    EXPECT_TRUE(DressHintShown(form.get()).contains(QStringLiteral("at least a ship and a wing")))
        << DressHintShown(form.get()).toStdString();

    form->CheckBox_elite->setChecked(true);
    EXPECT_TRUE(
        DressHintShown(form.get()).contains(QStringLiteral("elite pilot you need to specify a squadron")));
    form->CheckBox_elite->setChecked(false);

    // The hint and the click's message tell the same thing.
    form->Button_DressClick();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.constFirst(), QStringLiteral("Error: ") + form->DressRefusal());
    EXPECT_TRUE(DressHintShown(form.get()).startsWith(form->DressRefusal()));

    click(form->ListBox_Ship, 0, &TForm1::ListBox_ShipClick);
    click(form->ListBox_Wing, 1, &TForm1::ListBox_WingClick);
    EXPECT_TRUE(DressHintShown(form.get()).startsWith(QStringLiteral("Design the dress uniform")));
    form->Button_DressClick();
    EXPECT_EQ(dress.shown, 1);
}

TEST_F(MainWindowTest, LeftClickWithRightButtonHeldRendersWithoutShowing) {
    // A left click with the right button held renders instead of opening. The helmet and duty
    // designers get themselves as sender, the dress designer gets the dress button. A later plain
    // click opens the window without rendering again.
    form->Pos05->setChecked(true);
    form->Rank10->setChecked(true);
    ASSERT_TRUE(form->Button_Dress->isEnabled());

    LeftClick(form->Button_Helm, /*rightHeld=*/true);
    EXPECT_EQ(helmet.shown, 0);
    ASSERT_EQ(helmet.renderSenders.size(), 1u);
    EXPECT_EQ(helmet.renderSenders[0], static_cast<QObject*>(&helmet));

    LeftClick(form->Button_Dress, true);
    ASSERT_EQ(dress.renderSenders.size(), 1u);
    EXPECT_EQ(dress.renderSenders[0], form->Button_Dress);

    LeftClick(form->Button_Duty, true);
    ASSERT_EQ(duty.renderSenders.size(), 1u);
    EXPECT_EQ(duty.renderSenders[0], static_cast<QObject*>(&duty));

    // The next plain click opens the window again.
    LeftClick(form->Button_Helm);
    EXPECT_EQ(helmet.shown, 1);
    EXPECT_EQ(helmet.renderSenders.size(), 1u);
    LeftClick(form->Button_Dress);
    EXPECT_EQ(dress.shown, 1);
}

TEST_F(MainWindowTest, RefusedDesignerDoesNotRenderEither) {
    // With OpenDesignerOnClick off, a duty click that fails its position and rank check shows its
    // message and does not render.
    form->OpenDesignerOnClick = false;
    form->Button_DutyClick();
    EXPECT_TRUE(duty.renderSenders.empty());
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(MainWindowTest, DesignerButtonsDoNothingWithoutDesigners) {
    // With no designers attached, the helmet handler does nothing and shows no message, whichever
    // way OpenDesignerOnClick is set.
    form->setDesigners(nullptr, nullptr, nullptr);
    form->OpenDesignerOnClick = false;
    form->Button_HelmClick();
    form->OpenDesignerOnClick = true;
    form->Button_HelmClick();
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainWindowTest, TitleBarDragsWithTheLeftButtonOnly) {
    // Pressing at (10,5) and moving to (40,25) shifts the window by (30,20), from (100,100) to
    // (130,120). A later drag with the right button leaves it there.
    form->move(100, 100);
    SendMouse(form->Mainbar, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(10, 5));
    SendMouse(form->Mainbar, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(40, 25));
    EXPECT_EQ(form->pos(), QPoint(130, 120));
    SendMouse(form->Mainbar, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(10, 5));
    SendMouse(form->Mainbar, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, QPoint(60, 45));
    EXPECT_EQ(form->pos(), QPoint(130, 120));
}

TEST_F(MainWindowTest, InfoLinksOpenTheirTargets) {
    std::vector<QUrl> opened;
    // Swaps in an open handler that records each URL and restores the previous one afterwards, so
    // nothing outside starts. The intro label adds nothing, giving 12 openings in order: readme,
    // mail, wiki, homepage, then each credit's badge and address.
    const OpenHandler previous = SetOpenHandler([&opened](const QUrl& url) { opened.push_back(url); });
    LeftClick(form->Label_readme);
    LeftClick(form->Label_EMail);
    LeftClick(form->Label_Wiki);
    LeftClick(form->Label_homepage);
    LeftClick(form->Label_Intro); // not a link
    // The credits: the software the program is built on, each badge and address opening its page.
    const std::pair<QLabel*, QLabel*> credits[] = {{form->Image_POVlogo, form->Label_POVSite},
                                                   {form->Image_Qt, form->Label_QtSite},
                                                   {form->Image_lib3ds, form->Label_lib3dsSite},
                                                   {form->Image_giflib, form->Label_giflibSite}};
    for (const auto& [badge, address] : credits) {
        LeftClick(badge);
        LeftClick(address);
    }
    SetOpenHandler(previous);

    ASSERT_EQ(opened.size(), 12u);
    // The readme opens as a local file in ProgramDir, and the mail link becomes a mailto URL whose
    // path is the shown address.
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(form->ProgramDir + QStringLiteral("KAV2_readme.htm")));
    EXPECT_EQ(opened[1].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(opened[1].path(), form->Label_EMail->text());
    for (std::size_t i = 2; i < opened.size(); ++i)
        EXPECT_TRUE(opened[i].isValid() && opened[i].scheme().startsWith(QLatin1String("http"))) << i;
    EXPECT_EQ(opened[3].toString(), form->Label_homepage->text());
    const char* hosts[] = {"www.povray.org", "www.qt.io", "code.google.com", "giflib.sourceforge.net"};
    for (std::size_t k = 0; k < std::size(credits); ++k) {
        // Each credit's badge and address open the same URL on the expected host, and that URL
        // contains the address label's text.
        EXPECT_EQ(opened[4 + 2 * k].host(), QLatin1String(hosts[k]));
        EXPECT_EQ(opened[5 + 2 * k], opened[4 + 2 * k]);
        EXPECT_TRUE(opened[4 + 2 * k].toString().contains(credits[k].second->text()))
            << credits[k].second->text().toStdString();
    }
    // Nothing of another platform's libraries is credited.
    for (const QLabel* label : form->Group_Info->findChildren<QLabel*>())
        for (const char* gone : {"GLScene", "LMD", "OpenGL"})
            EXPECT_FALSE(label->text().contains(QLatin1String(gone))) << label->text().toStdString();
}

TEST_F(MainWindowTest, CallsignIsTheNametagInUpperCase) {
    // The callsign is read back from the attached field. ForceUpperCase raises it, and maxLength
    // 12 cuts "maverick of the nebula" to "MAVERICK OF " with its trailing space. Detaching the
    // field at the end keeps later calls from reaching this local edit once it is gone.
    QLineEdit nametag;
    nametag.setMaxLength(12);
    ForceUpperCase(&nametag);
    form->setCallsignEdit(&nametag);
    form->setCallsign(QStringLiteral("maverick of the nebula"));
    EXPECT_EQ(form->Callsign(), QStringLiteral("MAVERICK OF "));
    EXPECT_EQ(nametag.text(), form->Callsign());
    form->setCallsignEdit(nullptr);
}

TEST_F(MainWindowTest, LongCallsignsAreCutBetweenWholeCharacters) {
    // The nametag field holds 12 UTF-16 code units; characters that straddle the limit go whole.
    const QString emoji = QStringLiteral("\U0001F680");              // two code units
    const QString thumbsUp = QStringLiteral("\U0001F44D\U0001F3FD"); // emoji with skin tone
    const QString acute = QStringLiteral("\u0301");                  // a combining accent
    const struct {
        QString callsign;
        QString nametag;
    } cases[] = {
        {QStringLiteral("elevenchars") + emoji, QStringLiteral("ELEVENCHARS")},
        {QStringLiteral("tenletters") + emoji + QStringLiteral("x"), QStringLiteral("TENLETTERS") + emoji},
        {QStringLiteral("ten chars ") + thumbsUp, QStringLiteral("TEN CHARS ")},
        {QStringLiteral("elevenchars") + QStringLiteral("e") + acute, QStringLiteral("ELEVENCHARS")},
        {emoji.repeated(7), emoji.repeated(6)},
        {QStringLiteral("fox"), QStringLiteral("FOX")},
    };
    QLineEdit nametag; // as the helmet designer's field
    nametag.setMaxLength(12);
    ForceUpperCase(&nametag);
    for (const auto& c : cases) {
        // Each case runs with no field and with the field, so the whole-character cut happens in
        // setCallsign itself as well as under the field's limit. Neither way may leave a lone
        // surrogate.
        for (QLineEdit* edit : {static_cast<QLineEdit*>(nullptr), &nametag}) {
            form->setCallsignEdit(edit);
            form->setCallsign(c.callsign);
            EXPECT_EQ(form->Callsign(), c.nametag) << c.callsign.toStdString() << (edit ? " (field)" : "");
            EXPECT_TRUE(form->Callsign().isValidUtf16());
        }
    }
    form->setCallsignEdit(nullptr);
}

} // namespace
