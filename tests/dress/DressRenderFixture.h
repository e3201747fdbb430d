#pragma once

// A dress designer over a scratch program folder with a real POV-Ray, for the tests that render:
// the member is set on the main window, then render() shows the designer and runs "Raytrace".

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

class DressRenderFixture : public ::testing::Test {
protected:
    // Call from SetUp through ASSERT_NO_FATAL_FAILURE: the designer on `screen`, rendering
    // pictures `width` wide at `quality` without anti-aliasing.
    void prepare(DesignerScreen screen, int width, int quality) {
        ASSERT_NO_FATAL_FAILURE(install.make());
        mainWindow = std::make_unique<MainWindowForTest>();
        PrepareMainWindowForRender(program.path(), install.executable());
        Form1->MemberName = QStringLiteral("Tarek Voss");
        SetProgramDirectory(program.path());
        dress.reset(CreateDesigner<TFormDress>(screen));
        ChooseQuickRender(*dress, width, quality);
    }
    void TearDown() override {
        dress.reset();
        mainWindow.reset();
    }
    // The designer shown anew for the member as it stands.
    void showAgain() {
        dress->hide();
        dress->show();
    }
    QImage render() {
        showAgain();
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
