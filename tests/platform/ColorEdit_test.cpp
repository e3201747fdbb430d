/*
 * Tests ColorEdit: selectedColorChanged fires only when the colour's text form changes, whether
 * the colour is set from code or from text. A click or the Space key opens a colour dialog preset
 * with the current colour and a fixed row of custom colours; accepting sets the colour and
 * rejecting keeps it. The widget also paints a swatch of its colour.
 */
#include "platform/ColorEdit.h"
#include "platform/ColorText.h"

#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Records the colours an edit reports.
struct ChangeLog {
    explicit ChangeLog(ColorEdit* edit) {
        QObject::connect(edit, &ColorEdit::selectedColorChanged,
                         [this](const QColor& c) { colors.push_back(c); });
    }
    int count() const { return int(colors.size()); }
    std::vector<QColor> colors;
};
} // namespace

TEST(ColorEdit, ReportsEveryChangeOfItsColourAlsoFromCode) {
    ColorEdit edit;
    ChangeLog spy(&edit);
    edit.setSelectedColor(QColor(32, 0, 0));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.colors.at(0), QColor(32, 0, 0));
    // The text lists blue, green and red, so red 32 is written as $00000020.
    EXPECT_EQ(edit.colorText(), "$00000020");

    // Only alpha differs, so the text and the colour stay the same; the check below shows that
    // alpha stays 255.
    edit.setSelectedColor(QColor(32, 0, 0, 10)); // same colour text: no change
    edit.setSelectedColor(QColor());             // invalid colour: ignored
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(edit.selectedColor().alpha(), 255);

    EXPECT_TRUE(edit.setColorText("clWhite"));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(edit.setColorText("not a colour"));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(edit.selectedColor(), QColor(Qt::white));
}

TEST(ColorEdit, ClickOpensDialogWithCustomColoursAndAcceptingSetsTheColour) {
    ColorEdit edit(QColor(10, 10, 10));
    edit.setToolTip("background colour");
    edit.show();
    ChangeLog spy(&edit);
    edit.click();
    QColorDialog* dialog = edit.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The title is the tooltip text with its first letter capitalised.
    EXPECT_EQ(dialog->windowTitle(), "Background colour");
    EXPECT_EQ(dialog->currentColor(), QColor(10, 10, 10));
    const QColor expected[] = {QColor(0, 0, 0), QColor(0, 0, 255), QColor(0, 255, 0), QColor(255, 0, 0),
                               QColor(98, 146, 204)};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(QColorDialog::customColor(i), expected[i]) << i;

    dialog->setCurrentColor(QColor(69, 79, 112));
    dialog->accept();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(edit.colorText(), "$00704F45");
    // The dialog is deleted later; running the deferred deletes makes dialog() return null
    // afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(edit.dialog(), nullptr);

    // Cancelling keeps the colour.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    // A Space press and release opens the dialog again, just as a click does.
    QApplication::sendEvent(&edit, &press);
    QApplication::sendEvent(&edit, &release);
    ASSERT_NE(edit.dialog(), nullptr);
    edit.dialog()->setCurrentColor(Qt::yellow);
    edit.dialog()->reject();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(edit.colorText(), "$00704F45");
}

TEST(ColorEdit, PaintsASwatchOfItsColour) {
    ColorEdit edit(QColor(98, 146, 204));
    edit.resize(64, 21);
    QImage image(edit.size(), QImage::Format_RGB32);
    edit.render(&image);
    // (20,10) lies inside the swatch of a 64x21 edit.
    EXPECT_EQ(image.pixelColor(20, 10), QColor(98, 146, 204));
    edit.setSelectedColor(Qt::red);
    edit.render(&image);
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::red));
}
