// Renders a small medal case with the real POV-Ray through the designer's "Raytrace".

#include "case/CaseLayout.h"
#include "case/FormCase.h"
#include "platform/ColorEdit.h"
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

bool Changed(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 30;
}

} // namespace

// The same case rendered on a navy and on a green lining: the velvet changes, the frame does
// not, and where the decorations stand the picture keeps its pixels: a medal keeps some more than
// no decoration, everything far more than a medal at the same size.
TEST(CaseRender, DecorationsStandOnTheVelvetInTheRealPovRay) {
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
    auto kept = [&](std::initializer_list<std::pair<const char*, int>> decorations) {
        for (const vocabulary::Decoration& d : vocabulary::Decorations())
            Form1->setDecorationValue(d, 0);
        for (const auto& [field, value] : decorations)
            Form1->setDecorationValue(QLatin1String(field), value);
        scale = LayOutCase(CaseMemberFromMainWindow(), true).scale;
        QImage pictures[2];
        const QColor linings[2] = {QColor(20, 30, 90), QColor(30, 150, 30)};
        for (int i = 0; i < 2; ++i) {
            // Quality 8: the glass lets the light through only from there on.
            ChooseQuickRender(*medalCase, 160, 8);
            medalCase->ColorEdit_Lining->setSelectedColor(linings[i]);
            const DesignerRender render =
                RaytraceQuietly(program.path(), [&] { medalCase->Button_RaytraceClick(medalCase); });
            EXPECT_EQ(render.result.outcome, RenderOutcome::Picture)
                << render.result.run.output.right(2000).toStdString();
            EXPECT_FALSE(render.result.run.output.contains(QStringLiteral("Warning:")))
                << render.result.run.output.toStdString();
            pictures[i] = render.picture;
        }
        EXPECT_EQ(pictures[0].size(), QSize(160, 120));
        // The corners (frame and background) stay; inside the frame most of the velvet changes.
        EXPECT_FALSE(Changed(pictures[0].pixel(2, 2), pictures[1].pixel(2, 2)));
        int changed = 0, same = 0;
        for (int y = 25; y < 95; ++y)
            for (int x = 30; x < 130; ++x)
                ++(Changed(pictures[0].pixel(x, y), pictures[1].pixel(x, y)) ? changed : same);
        EXPECT_GT(changed, 70 * 100 / 2);
        return same;
    };
    // Without decorations only the velvet's shadows keep their pixels.
    const int none = kept({});
    const int oneMedal = kept({{"GS", 1}}) - none;
    // A lone medal stands larger, to fill the case: its pixels at the size everything stands at.
    const double oneMedalScale = scale;
    EXPECT_GT(oneMedalScale, 2);
    const int everything = kept({{"MoH", 1},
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
                                 {"OV", 4}}) -
                           none;
    delete medalCase;
    mainWindow.reset();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_GT(oneMedal, 15); // the medal and its ribbon
    EXPECT_EQ(scale, 1);
    EXPECT_GT(everything, 8 * oneMedal / (oneMedalScale * oneMedalScale));
}
