// The windows of each piece agree with its description: its designer renders into the files the
// description names and loads and saves profiles of its kind, and its button is the main window's.

#include "app/PieceWindows.h"
#include "app/Startup.h"
#include "designer/DesignerRenderOptions.h"
#include "designer/DesignerWindow.h"
#include "shell/Form1.h"
#include "support/TestSupport.h"

#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Each test makes the program's windows itself, so the fixture only destroys them; TearDown runs
// even after an ASSERT ends a test early.
class PieceWindowsTest : public ::testing::Test {
protected:
    void TearDown() override { DestroyProgramWindows(); }
    ScratchProgramDir scratch;
};

TEST_F(PieceWindowsTest, EachPiecesDesignerRendersAndKeepsProfilesAsItsDescriptionSays) {
    // A windowless start, where any startup message fails the test instead of being shown.
    CreateProgramWindows([](const QString& message) { ADD_FAILURE() << message.toStdString(); }, {},
                         StartupMode::Windowless);
    QSet<QPushButton*> buttons;
    QSet<DesignerWindow*> designers;
    for (const PieceDescription& piece : EveryPiece()) {
        const PieceWindows& windows = WindowsOf(piece.piece);
        EXPECT_EQ(windows.piece, piece.piece) << piece.name;
        // A piece's designer is made on first request: before DesignerWindowFor there is none, and
        // afterwards existingDesigner returns that same pointer.
        EXPECT_EQ(windows.existingDesigner(), nullptr) << piece.name << ": made before it was needed";
        DesignerWindow* designer = DesignerWindowFor(piece.piece);
        ASSERT_NE(designer, nullptr) << piece.name;
        EXPECT_EQ(windows.existingDesigner(), designer) << piece.name;
        // The designer must also be a DesignerRenderOptions; its constants are then compared with
        // the description by string content (EXPECT_STREQ), not by pointer.
        const auto* options = dynamic_cast<const DesignerRenderOptions*>(designer);
        ASSERT_NE(options, nullptr) << piece.name;
        const RenderOptionsConstants& constants = options->renderOptionsConstants();
        EXPECT_STREQ(constants.target.renderBaseName, piece.renderFiles.target.renderBaseName);
        EXPECT_STREQ(constants.profileKind.type, piece.profile.type);
        EXPECT_STREQ(constants.profileKind.extension, piece.profile.extension);
        designers << designer;
        // windows.button is a pointer to a member of Form1's class, read here from the Form1
        // object.
        QPushButton* button = Form1->*windows.button;
        ASSERT_NE(button, nullptr) << piece.name;
        buttons << button;
    }
    // The sets drop duplicates, so equal sizes mean no two pieces share a designer or a button.
    EXPECT_EQ(designers.size(), EveryPiece().size());
    EXPECT_EQ(buttons.size(), EveryPiece().size());
}

} // namespace
