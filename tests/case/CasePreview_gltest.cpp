// The medal case's preview: where each part shows (found by recolouring its material), how the
// case's controls recolour only their part, and that the decorations stand on the velvet where an
// undecorated member's case shows bare lining.

#include "case/FormCase.h"
#include "platform/ColorEdit.h"
#include "shell/Form1.h"
#include "support/DesignerWindowSuite.h"
#include "support/PictureAreas.h"
#include "support/PreviewPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <vector>

namespace {

using Place = PicturePlace; // of the 560 x 420 preview
constexpr int PreviewWidth = 560;

QRect Bounds(const Place& place) {
    QRect bounds;
    for (size_t i = 0; i < place.size(); ++i)
        if (place[i])
            bounds |= QRect(int(i % PreviewWidth), int(i / PreviewWidth), 1, 1);
    return bounds;
}

// A place grown by `by` pixels on every side: it takes in the part's edge pixels, which the place
// (the part's inside) leaves out.
Place Grown(const Place& place, int by) {
    const int height = int(place.size()) / PreviewWidth;
    Place grown(place.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < PreviewWidth; ++x)
            if (place[size_t(y) * PreviewWidth + x])
                for (int v = std::max(0, y - by); v <= std::min(height - 1, y + by); ++v)
                    for (int u = std::max(0, x - by); u <= std::min(PreviewWidth - 1, x + by); ++u)
                        grown[size_t(v) * PreviewWidth + u] = true;
    return grown;
}

// The designed preview of a member with a medal (Gold Star), a neck order (Imperial Cross) and a
// breast star (Medal of Honor).
class CasePreviewDrawing : public DesignerWindowSuite<TFormCase, FormCase> {
protected:
    static void SetUpTestSuite() {
        createMainWindow();
        Form1->MemberName = QStringLiteral("Morvane");
        Form1->RankIndex = -1;
        decorate(true);
        createDesigner(DesignerScreen::Display);
        showOnDisplay();
    }
    void SetUp() override {
        decorate(true);
        FormCase->Button_ResetCaseClick();
        FormCase->CheckBox_Glass->setChecked(false);
        FormCase->PlaceDecorations();
        ASSERT_TRUE(FormCase->GLSceneViewer->hasOpenGL()) << "no OpenGL context";
        ASSERT_EQ(picture().size(), QSize(PreviewWidth, 420));
    }
    static void decorate(bool decorated) {
        for (const char* field : {"GS", "IC", "MoH"})
            Form1->setDecorationValue(QLatin1String(field), decorated ? (field[0] == 'G' ? 2 : 1) : 0);
    }
    static Place place(const char* material) {
        return MaterialPlace(*FormCase->GLSceneViewer, FormCase->GLMatLib, QLatin1String(material));
    }
};

// CASE_DUMP keeps the pictures of a look in a new temporary folder, named on standard output.
void KeepForALook(const std::initializer_list<std::pair<const char*, QImage>>& pictures) {
    if (!qEnvironmentVariableIsSet("CASE_DUMP"))
        return;
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/case-preview-XXXXXX"));
    folder.setAutoRemove(false);
    for (const auto& [name, picture] : pictures)
        picture.save(folder.filePath(QLatin1String(name)));
    std::cout << "pictures kept in " << folder.path().toStdString() << "\n";
}

} // namespace

// Each part shows where it belongs: the frame round the velvet, the medal's ribbon and the order's
// neck ribbon on the velvet, where the same case of an undecorated member shows bare lining.
TEST_F(CasePreviewDrawing, DecorationsStandOnTheVelvetWhereAnUndecoratedCaseIsBare) {
    const Place lining = place("case_lining"), frame = place("case_frame");
    const Place medal = place("gs"), order = place("ic_cloth");
    decorate(false);
    FormCase->PlaceDecorations();
    const Place bareLining = place("case_lining"), bareMedal = place("gs"), bareOrder = place("ic_cloth");
    const QImage bare = picture();
    decorate(true);
    FormCase->PlaceDecorations();
    KeepForALook({{"decorated.png", picture()}, {"undecorated.png", bare}});

    ASSERT_GT(PixelCount(lining), 30000);
    EXPECT_GT(PixelCount(frame), 5000);
    EXPECT_GT(PixelCount(medal), 150) << "the Gold Star's ribbon";
    EXPECT_GT(PixelCount(order), 150) << "the Imperial Cross's neck ribbon";
    // Without decorations neither shows, and the velvet lies bare where they stood.
    EXPECT_EQ(PixelCount(bareMedal), 0);
    EXPECT_EQ(PixelCount(bareOrder), 0);
    EXPECT_EQ(Overlap(medal, bareLining), PixelCount(medal));
    EXPECT_EQ(Overlap(order, bareLining), PixelCount(order));
    // The decorations cover velvet and nothing else: what the undecorated case shows more of the
    // lining takes in both ribbons and the star beside them.
    EXPECT_GT(Overlap(lining, bareLining), PixelCount(lining) * 99 / 100);
    EXPECT_GT(PixelCount(Without(bareLining, Grown(lining, 2))), PixelCount(medal) + PixelCount(order));
    // The frame goes round the velvet and never over it.
    EXPECT_EQ(Overlap(frame, bareLining), 0);
    EXPECT_TRUE(Bounds(frame).contains(Bounds(bareLining), true))
        << "frame within " << Bounds(frame).x() << "," << Bounds(frame).y() << " " << Bounds(frame).width()
        << "x" << Bounds(frame).height();
}

// The lining's colour and the frame's finish each change their own part and leave the others,
// the decorations among them, as they were.
TEST_F(CasePreviewDrawing, EachControlRecoloursItsOwnPart) {
    const struct {
        const char* name;
        Place place;
    } parts[] = {{"lining", place("case_lining")},
                 {"frame", place("case_frame")},
                 {"medal ribbon", place("gs")},
                 {"neck ribbon", place("ic_cloth")}};
    const struct {
        const char* part;
        std::function<void(int)> choose; // 0 or 1: two looks of the part
    } controls[] = {
        {"lining",
         [](int look) {
             FormCase->ColorEdit_Lining->setSelectedColor(look ? QColor(30, 140, 30) : QColor(20, 30, 90));
         }},
        {"frame",
         [](int look) {
             FormCase->ComboBox_Frame->setCurrentIndex(look ? FormCase->ComboBox_Frame->count() - 1 : 0);
         }},
    };
    ASSERT_GT(FormCase->ComboBox_Frame->count(), 1);
    for (const auto& control : controls) {
        SCOPED_TRACE(control.part);
        control.choose(0);
        const QImage before = picture();
        control.choose(1);
        const QImage after = picture();
        KeepForALook({{"before.png", before}, {"after.png", after}});
        const Place changed = ChangedPixels(before, after, 24);
        // Most of the part changes; of every other part, next to nothing (a pixel at an edge).
        for (const auto& part : parts) {
            ASSERT_GT(PixelCount(part.place), 100) << part.name;
            if (QLatin1String(part.name) == QLatin1String(control.part))
                EXPECT_GT(Overlap(changed, part.place), PixelCount(part.place) * 9 / 10) << part.name;
            else
                EXPECT_LE(Overlap(changed, part.place), PixelCount(part.place) / 100) << part.name;
        }
        // Nor does the background beyond the frame.
        const QRect caseOnScreen = Bounds(parts[1].place).adjusted(-4, -4, 4, 4);
        int beyond = 0;
        for (size_t i = 0; i < changed.size(); ++i)
            beyond += changed[i] && !caseOnScreen.contains(int(i % PreviewWidth), int(i / PreviewWidth));
        EXPECT_EQ(beyond, 0);
    }
}
