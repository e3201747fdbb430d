// Renders a small medal case with the real POV-Ray through the designer's "Raytrace".

#include "case/CaseLayout.h"
#include "case/FormCase.h"
#include "platform/ColorEdit.h"
#include "platform/UserMessages.h"
#include "shell/Form1.h"
#include "support/DesignerRender.h"
#include "support/DesignerWindowSuite.h"
#include "support/MainWindowForTest.h"
#include "support/PictureAreas.h"
#include "support/PovRayInstallation.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Place = PicturePlace;

using Decorations = std::initializer_list<std::pair<const char*, int>>;

} // namespace

// Each part recoloured in the real POV-Ray's picture, on an undecorated member's case and on a
// decorated one: the lining's colour changes the velvet, the frame's finish the frame round it,
// and the decorations stand on the velvet, keeping their colours when the lining changes. A case
// without its medal shows bare velvet there.
TEST(CaseRender, EachPartIsWhereTheRealPovRayShowsIt) {
    ScratchProgramDir program;
    PovRayInstallation install;
    ASSERT_NO_FATAL_FAILURE(install.make());
    auto mainWindow = std::make_unique<MainWindowForTest>();
    PrepareMainWindowForRender(program.path(), install.executable());
    Form1->MemberName = QStringLiteral("Morvane");
    auto* medalCase = CreateDesigner<TFormCase>(DesignerScreen::Hidden);
    medalCase->show();

    QStringList messages;
    ScopedUserMessages capture([&](const QString& text) { messages << text; });
    double scale = 1; // the layout's, of the last case rendered
    const QColor navy(20, 30, 90), green(30, 150, 30);
    const int lastFrame = medalCase->ComboBox_Frame->count() - 1;
    ASSERT_GT(lastFrame, 0);
    auto render = [&](Decorations decorations, const QColor& lining, int frame) {
        for (const vocabulary::Decoration& d : vocabulary::Decorations())
            Form1->setDecorationValue(d, 0);
        for (const auto& [field, value] : decorations)
            Form1->setDecorationValue(QLatin1String(field), value);
        scale = LayOutCase(CaseMemberFromMainWindow(), true).scale;
        // Quality 8: the glass lets the light through only from there on.
        ChooseQuickRender(*medalCase, 160, 8);
        medalCase->ColorEdit_Lining->setSelectedColor(lining);
        medalCase->ComboBox_Frame->setCurrentIndex(frame);
        const DesignerRender r =
            RaytraceQuietly(program.path(), [&] { medalCase->Button_RaytraceClick(medalCase); });
        EXPECT_EQ(r.result.outcome, RenderOutcome::Picture) << r.result.run.output.right(2000).toStdString();
        EXPECT_FALSE(r.result.run.output.contains(QStringLiteral("Warning:")))
            << r.result.run.output.toStdString();
        EXPECT_EQ(r.picture.size(), QSize(160, 120));
        return r.picture.convertToFormat(QImage::Format_RGB32);
    };
    const QImage bare = render({}, navy, 0);
    ASSERT_EQ(bare.size(), QSize(160, 120));
    const Place velvet = ChangedPixels(bare, render({}, green, 0), 30);
    const Place frame = ChangedPixels(bare, render({}, navy, lastFrame), 30);
    // The velvet fills most of the picture; the frame goes round it and never over it.
    EXPECT_GT(PixelCount(velvet), 160 * 120 / 2);
    EXPECT_GT(PixelCount(frame), 1000);
    EXPECT_LT(Overlap(frame, velvet), PixelCount(frame) / 50);
    // The background beyond the frame stays.
    EXPECT_FALSE(velvet[0] || frame[0]);

    // A lone medal stands larger, to fill the case.
    const QImage medal = render({{"GS", 1}}, navy, 0);
    const double oneMedalScale = scale;
    EXPECT_GT(oneMedalScale, 2);
    const Place medalShown = ChangedPixels(bare, medal, 30);
    // Where the medal keeps its colours on another lining: its body and ribbon, not its shadow.
    const Place medalBody = Without(medalShown, ChangedPixels(medal, render({{"GS", 1}}, green, 0), 30));
    EXPECT_GT(PixelCount(medalBody), 150) << "the medal is missing";
    EXPECT_GT(PixelCount(medalBody), PixelCount(medalShown) / 2);
    EXPECT_GE(Overlap(medalShown, velvet), PixelCount(medalShown) * 98 / 100)
        << "the medal is off the velvet";
    EXPECT_LE(Overlap(medalShown, frame), PixelCount(medalShown) / 100);

    // Everything at the size everything stands at: far more of the velvet is covered.
    const QImage everything = render({{"MoH", 1},
                                      {"IC", 1},
                                      {"OoR", 1},
                                      {"GOE", 1},
                                      {"GS", 3},
                                      {"SS", 2},
                                      {"BS", 1},
                                      {"PC", 1},
                                      {"ISM", 1},
                                      {"MoI", 3},
                                      {"LoC", 2},
                                      {"CoS", 1},
                                      {"CoE", 1},
                                      {"CoL", 1},
                                      {"CoB", 1},
                                      {"OV", 4}},
                                     navy, 0);
    EXPECT_EQ(scale, 1);
    const Place everythingShown = ChangedPixels(bare, everything, 30);
    EXPECT_GE(Overlap(everythingShown, velvet), PixelCount(everythingShown) * 98 / 100);
    EXPECT_GT(PixelCount(everythingShown), 8 * PixelCount(medalShown) / (oneMedalScale * oneMedalScale));
    delete medalCase;
    mainWindow.reset();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}
