// Renders a small plain and a small decorated dress uniform with the real POV-Ray through the
// designer's "Raytrace" and checks that the decorations are in the picture.

#include "designer/FormOutput.h"
#include "designer/RenderPipeline.h"
#include "dress/DressDecorationsOnScreen.h"
#include "dress/FormDress.h"
#include "platform/ProgramPaths.h"
#include "platform/SpinEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DressRender : public ::testing::Test {
protected:
    void SetUp() override {
        const QString povRay = QStandardPaths::findExecutable(QStringLiteral("povray"));
        ASSERT_FALSE(povRay.isEmpty()) << "povray is not installed";
        QDir(install.path()).mkpath(QStringLiteral("bin"));
        QDir(install.path()).mkpath(QStringLiteral("ini"));
        ASSERT_TRUE(QFile::link(povRay, install.filePath("bin/povray")));
        ownForm1 = !Form1;
        if (ownForm1)
            Form1 = new TForm1;
        Form1->ProgramVersion = QStringLiteral("2b3");
        Form1->ProgramDir = program.path();
        Form1->PovRayPath = install.filePath("bin/povray");
        Form1->MemberName = QStringLiteral("Tarek Voss");
        SetProgramDirectory(program.path());
        dress = std::make_unique<TFormDress>();
        dress->setAttribute(Qt::WA_DontShowOnScreen);
        dress->FormCreate();
        dress->Button_ResetProfileClick();
        dress->SpinEdit_Width->setValue(240);
        dress->SpinEdit_Quality->setValue(3);
        dress->CheckBox_AA->setChecked(false);
    }
    void TearDown() override {
        dress.reset();
        if (ownForm1) {
            delete Form1;
            Form1 = nullptr;
        }
    }
    QImage render() {
        dress->hide();
        dress->show();
        const RenderSettings saved = CurrentRenderSettings();
        CurrentRenderSettings().showProgress = false;
        TFormOutput output;
        CurrentRenderSettings().present = [&](const RenderTarget& target) {
            output.LoadRenderPicture(ImagePath(program.path(), target));
        };
        dress->Button_RaytraceClick(dress.get());
        CurrentRenderSettings() = saved;
        EXPECT_EQ(LastRenderResult().outcome, RenderOutcome::Picture)
            << LastRenderResult().run.output.right(2000).toStdString();
        return output.picture().convertToFormat(QImage::Format_RGB32);
    }

    ScratchProgramDir program;
    QTemporaryDir install;
    bool ownForm1 = false;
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
    plain.save(QStringLiteral("dress_plain_render.png"));
    decorated.save(QStringLiteral("dress_decorated_render.png"));

    // The wearer's left breast, on the picture's right, under the plaque: the lower ribbon rows
    // and the medals.
    const QRect leftBreast(136, 84, 34, 44);
    EXPECT_GT(ChangedShare(plain, decorated, leftBreast), 0.12);
    EXPECT_GT(ColourfulShare(decorated, leftBreast), ColourfulShare(plain, leftBreast) + 0.08);
    EXPECT_LT(ChangedShare(plain, decorated, QRect(0, 0, 20, 20)), 0.01);
    const QString scene = ReadAll(program.file("data/dress.pov"));
    EXPECT_TRUE(scene.contains("object { P_r12 texture { T_r_moi } }")) << "twelve ribbons, three full rows";
}
