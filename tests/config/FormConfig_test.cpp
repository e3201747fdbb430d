/*
 * Tests the settings window, which reads KAV2.ini at start, works out where POV-Ray is, writes the
 * file only on OK, and closes on Close, "x" and Escape without saving. The fixture creates the
 * settings folder and removes any old file. It routes user messages and questions into lists and
 * puts the previous handlers back when it is destroyed. createForm connects the path signal, swaps
 * in a lookup that returns a fixed home folder and records the section it was asked about, and
 * then runs FormCreate, so the window reads the file exactly as at start.
 */
#include "config/FileNameEdit.h"
#include "config/FormConfig.h"
#include "platform/CaptionBar.h"
#include "platform/IniFile.h"
#include "platform/UserMessages.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FormConfigTest : public ::testing::Test {
protected:
    FormConfigTest() {
        // Each test begins with the settings folder present and no KAV2.ini in it.
        QDir().mkpath(scratch.file("settings"));
        QFile::remove(iniFile());
        // The handlers returned here are restored in the destructor, so the next test sees the
        // original ones.
        m_previousDisplay = SetMessageHandler([this](const QString& text) { messages << text; });
        // Every question is recorded and gets whatever `answer` holds at that moment.
        m_previousQuestion = SetQuestionHandler([this](const QString& text) {
            questions << text;
            return answer;
        });
    }
    ~FormConfigTest() override {
        SetMessageHandler(m_previousDisplay);
        SetQuestionHandler(m_previousQuestion);
    }

    QString iniFile() const { return scratch.file("settings/KAV2.ini"); }
    void writeIni(const QByteArray& text) {
        QFile file(iniFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray readIni() const {
        QFile file(iniFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A settings window made and created as at start; lookups find `home` (empty: nothing).
    std::unique_ptr<TFormConfig> createForm(const QString& home = "/usr/") {
        auto form = std::make_unique<TFormConfig>();
        QObject::connect(form.get(), &TFormConfig::povRayPathResolved,
                         [this](const QString& path) { resolved << path; });
        // The lookup records the section it was asked about and returns `home` as the location,
        // with an empty second field.
        form->setPovRayLookup([this, home](const ConfigSettings& settings) {
            lookedUpSections << settings.section;
            return PovRayLocation{home, {}};
        });
        // The start-up reading runs here, so `resolved` already holds the path when the form is
        // returned.
        form->FormCreate();
        return form;
    }

    ScratchProgramDir scratch;
    QStringList messages;
    QStringList resolved;
    QList<int> lookedUpSections;
    QStringList questions;
    bool answer = true; // to "save anyway?"

private:
    MessageHandler m_previousDisplay;
    QuestionHandler m_previousQuestion;
};

} // namespace

TEST_F(FormConfigTest, MissingFileGivesTheDefaultsAndTheSearchPathLookup) {
    auto form = createForm("/usr/");
    // The home folder "/usr/" with the default added part gives "/usr/bin/povray".
    EXPECT_EQ(resolved, QStringList{"/usr/bin/povray"});
    EXPECT_EQ(form->settingsFromControls(), ConfigSettings());
    EXPECT_TRUE(form->Radio_PathReg->isChecked());
    EXPECT_TRUE(form->Edit_RegPathAdd->isEnabled());
    EXPECT_TRUE(form->ComboBox_RegSection->isEnabled());
    EXPECT_FALSE(form->FileEdit_DirectPath->isEnabled());
    EXPECT_EQ(form->ComboBox_RegSection->currentText(), "HKEY_CURRENT_USER");
    EXPECT_FALSE(QFile::exists(iniFile())); // start-up never writes

    resolved.clear();
    auto notFound = createForm("");
    // When the lookup finds nothing, the path falls back to "bin/povray" inside the program
    // folder.
    EXPECT_EQ(resolved, QStringList{scratch.path() + "bin/povray"});
}

TEST_F(FormConfigTest, DirectPathFromTheFileAndDatabaseDefaultsWithoutTheirSection) {
    // With fromregistry=0 the path in the file is used as it stands, and the lookup is never
    // asked.
    writeIni("[POV]\r\nfromregistry=0\r\npath=/opt/povray-3.7/bin/povray\r\n");
    auto form = createForm();
    EXPECT_EQ(resolved, QStringList{"/opt/povray-3.7/bin/povray"});
    EXPECT_EQ(form->povRayPath(), "/opt/povray-3.7/bin/povray");
    EXPECT_TRUE(lookedUpSections.isEmpty());
    EXPECT_TRUE(form->Radio_PathDirect->isChecked());
    EXPECT_TRUE(form->FileEdit_DirectPath->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{
             form->ComboBox_RegSection, form->Edit_RegPath, form->Edit_RegKey, form->Edit_RegPathAdd,
             form->Label_RegPath, form->Label_RegKey, form->Label_RegPathAdd})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The file has no [VKDB] section, so the database fields keep the defaults.
    EXPECT_EQ(form->Edit_XML->text(), ConfigSettings().xml);
    EXPECT_EQ(form->Edit_search->text(), ConfigSettings().search);

    // Switching the mode back by a click enables the lookup fields again.
    form->Radio_PathReg->click();
    EXPECT_TRUE(form->Edit_RegPathAdd->isEnabled());
    EXPECT_FALSE(form->FileEdit_DirectPath->isEnabled());
}

TEST_F(FormConfigTest, OkWritesTheKeysInOrderResolvesAtOnceAndCloses) {
    // The [Mine] section is not the window's own; it has to survive the rewrite in its place.
    writeIni("[POV]\r\nfromregistry=0\r\n[Mine]\r\nnote=kept\r\n");
    auto form = createForm("/opt/pov/");
    form->show();
    form->Radio_PathReg->setChecked(true);
    // The section index is written as "section=1" and is passed on to the lookup.
    form->ComboBox_RegSection->setCurrentIndex(1);
    form->Edit_RegPathAdd->setText("bin/povray-3.7");
    form->Edit_roster->setText("https://db.example/rosters/fleet.asp");
    resolved.clear();
    form->Button_OK->click();

    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The result is the lookup's home "/opt/pov/" followed by the typed "bin/povray-3.7".
    EXPECT_EQ(resolved, QStringList{"/opt/pov/bin/povray-3.7"});
    EXPECT_EQ(lookedUpSections.last(), 1);
    // The keys come in a fixed order. The direct path keeps its default because it was never
    // edited.
    EXPECT_EQ(readIni(), "[POV]\r\nfromregistry=1\r\nsection=1\r\n"
                         "regpath=Software\\POV-Ray\\CurrentVersion\\Windows\r\nkey=Home\r\n"
                         "add=bin/povray-3.7\r\npath=/usr/bin/povray\r\n"
                         "[Mine]\r\nnote=kept\r\n"
                         "[VKDB]\r\nxml=https://vk-database.dravenhold.example/kavbackend.xml?record=\r\n"
                         "roster=https://db.example/rosters/fleet.asp\r\n"
                         "search=https://vk-database.dravenhold.example/rosters/search.asp\r\n");
}

TEST_F(FormConfigTest, CloseKeepsTypedTextUnsavedUntilRestart) {
    auto form = createForm();
    form->show();
    form->Edit_XML->setText("https://other.example/kavbackend.xml?record=");
    form->Radio_PathDirect->setChecked(true);
    resolved.clear();
    // Close neither writes the file nor works the path out again.
    form->Button_Close->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(resolved.isEmpty()); // the path is worked out only at start and on OK
    EXPECT_FALSE(QFile::exists(iniFile()));
    // The window lives on: its fields still hold the edited address for the next import.
    EXPECT_EQ(form->Edit_XML->text(), "https://other.example/kavbackend.xml?record=");

    // "x" and Escape close the same way.
    form->show();
    form->Button_Close2->click();
    EXPECT_FALSE(form->isVisible());
    form->show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(QFile::exists(iniFile()));

    // Nothing was saved, so a new window starts from the defaults again.
    auto restarted = createForm();
    EXPECT_EQ(restarted->Edit_XML->text(), ConfigSettings().xml);
}

TEST_F(FormConfigTest, UnwritableFileIsReportedAndOkStaysOpen) {
    writeIni("[POV]\r\nfromregistry=0\r\npath=/first/povray\r\n");
    auto form = createForm();
    // The file and its folder are removed after the start, so writing on OK fails.
    QFile::remove(iniFile());
    QDir(scratch.file("settings")).removeRecursively();
    form->show();
    form->FileEdit_DirectPath->setText("/second/povray");
    resolved.clear();
    form->Button_OK->click();
    EXPECT_EQ(messages, QStringList{"Unable to write to " + iniFile()});
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(resolved.isEmpty());
    // The failed save keeps the path from the start.
    EXPECT_EQ(form->povRayPath(), "/first/povray");
    EXPECT_FALSE(QFile::exists(iniFile()));
}

TEST_F(FormConfigTest, OkAsksBeforeSavingAPovRayThatCannotBeFound) {
    auto form = createForm();
    form->show();
    form->Radio_PathDirect->setChecked(true);
    form->FileEdit_DirectPath->setText(scratch.file("nowhere/povray"));
    // The answer is no, so the window stays open and nothing is written.
    answer = false;
    form->Button_OK->click();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(scratch.file("nowhere/povray"))) << questions[0].toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(QFile::exists(iniFile()));

    answer = true; // the user insists
    form->Button_OK->click();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(readIni().contains("path=" + scratch.file("nowhere/povray").toUtf8()));

    // A program that is there is saved without a question.
    WriteAll(scratch.file("pov/povray"), "#!/bin/sh\n");
    // The owner's execute bit makes this file a program that can be found, so no question is
    // asked.
    QFile::setPermissions(scratch.file("pov/povray"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    form->show();
    form->FileEdit_DirectPath->setText(scratch.file("pov/povray"));
    form->Button_OK->click();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->povRayPath(), scratch.file("pov/povray"));
}

TEST_F(FormConfigTest, LayoutFollowsTheWindowDefinition) {
    auto form = createForm();
    // The sizes and places are checked against fixed pixel values.
    EXPECT_EQ(form->size(), QSize(576, 351));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->StaticText_Caption->geometry(), QRect(3, 3, 570, 21));
    EXPECT_TRUE(form->StaticText_Caption->findChild<QLabel*>()->text() == " KAV2 Configuration");
    EXPECT_EQ(form->LMDButton_Minimize->size(), QSize(17, 17));
    EXPECT_EQ(form->Button_Close2->size(), QSize(17, 17));
    EXPECT_EQ(form->GroupBox_POV->geometry(), QRect(12, 30, 552, 160));
    EXPECT_EQ(form->GroupBox_POV->title(), "Persistence of Vision Raytracer");
    EXPECT_EQ(form->GroupBox_DB->geometry(), QRect(12, 196, 552, 110));
    EXPECT_EQ(form->GroupBox_DB->title(), "Varn Corps database");
    EXPECT_EQ(form->Button_OK->geometry(), QRect(175, 317, 100, 21));
    EXPECT_EQ(form->Button_Close->geometry(), QRect(303, 317, 100, 21));
    EXPECT_EQ(form->Radio_PathReg->text(), "Try to retrieve POV-Ray's location from the Windows Registry:");
    EXPECT_EQ(form->Radio_PathDirect->text(), "Specify POV-Ray's location directly:");
    // Every named control lies inside its group and the window.
    form->show();
    for (QWidget* child : form->findChildren<QWidget*>()) {
        // Unnamed, hidden and top-level widgets are not checked against their parent.
        if (child->objectName().isEmpty() || !child->isVisibleTo(form.get()) || child->isWindow())
            continue;
        EXPECT_TRUE(child->parentWidget()->rect().contains(child->geometry()))
            << child->objectName().toStdString();
    }
    // The default texts of the fields read whole, the registry key path the longest of them.
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(form.get()))
            continue;
        const QMargins margins = edit->textMargins() + edit->contentsMargins();
        // Six pixels of room are required beyond the text's width inside the margins.
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()) + 6,
                  edit->width() - margins.left() - margins.right())
            << edit->objectName().toStdString() << ": " << edit->text().toStdString();
    }
    form->hide();
}

TEST_F(FormConfigTest, CaptionDragsTheWindow) {
    auto form = createForm();
    form->show();
    form->move(100, 100);
    const QPoint start = form->pos();
    // The press at (50, 10) and the move to (80, 25) should move the window by (30, 15).
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 10), QPointF(50, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent drag(QEvent::MouseMove, QPointF(80, 25), QPointF(80, 25), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form->StaticText_Caption, &press);
    QApplication::sendEvent(form->StaticText_Caption, &drag);
    EXPECT_EQ(form->pos(), start + QPoint(30, 15));
    form->hide();
}

TEST_F(FormConfigTest, MinimiseButtonMinimisesAndFocusesClose) {
    auto form = createForm();
    form->show();
    // The window is made active so that the focus set below takes effect.
    QApplication::setActiveWindow(form.get());
    form->Edit_XML->setFocus();
    form->LMDButton_Minimize->click();
    EXPECT_TRUE(form->isMinimized());
    // After minimising, the focus is on the Close button.
    EXPECT_EQ(form->focusWidget(), form->Button_Close);
    form->hide();
}
