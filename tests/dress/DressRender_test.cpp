// Renders a small plain and a small decorated dress uniform with the real POV-Ray through the
// designer's "Raytrace" and checks that the decorations are in the picture.

#include "dress/DressDecorationsOnScreen.h"
#include "dress/FormDress.h"
#include "platform/ProgramPaths.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "support/DesignerRender.h"
#include "support/DesignerWindowSuite.h"
#include "support/MainWindowForTest.h"
#include "support/PovRayInstallation.h"
#include "support/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace {

class DressRender : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(install.make());
        mainWindow = std::make_unique<MainWindowForTest>();
        PrepareMainWindowForRender(program.path(), install.executable());
        Form1->MemberName = QStringLiteral("Tarek Voss");
        SetProgramDirectory(program.path());
        dress.reset(CreateDesigner<TFormDress>(DesignerScreen::Hidden));
        ChooseQuickRender(*dress, 240, 3);
    }
    void TearDown() override {
        dress.reset();
        mainWindow.reset();
    }
    QImage render() {
        dress->hide();
        dress->show();
        const DesignerRender render =
            RaytraceQuietly(program.path(), [this] { dress->Button_RaytraceClick(dress.get()); });
        EXPECT_EQ(render.result.outcome, RenderOutcome::Picture)
            << render.result.run.output.right(2000).toStdString();
        // The template and the include files of whatever the member wears parse cleanly.
        EXPECT_FALSE(render.result.run.output.contains(QStringLiteral("Warning:")))
            << render.result.run.output.toStdString();
        return render.picture.convertToFormat(QImage::Format_RGB32);
    }

    ScratchProgramDir program;
    PovRayInstallation install;
    std::unique_ptr<MainWindowForTest> mainWindow;
    std::unique_ptr<TFormDress> dress;
    QStringList messages;
    ScopedUserMessages capture{[this](const QString& text) { messages << text; }};
};

} // namespace

TEST_F(DressRender, DecorationsShowInTheRayTracedPicture) {
    DressPlainMember(4, 12);
    const QImage plain = render();
    DressDecoratedMember(4, 12);
    const QImage decorated = render();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_EQ(decorated.size(), QSize(240, 320));
    ASSERT_EQ(plain.size(), decorated.size());
    ExpectDecorationsOnTheLeftBreast(plain, decorated, "render", QRect(136, 84, 34, 44), QRect(0, 0, 20, 20));
    const QString scene = ReadAll(program.file("data/dress.pov"));
    EXPECT_TRUE(scene.contains("object { P_r12 texture { T_r_moi } }")) << "twelve ribbons, three full rows";
}
