/*
 * Drives the render output window through its public calls: loading a rendered picture, sizing the
 * window to it within a work area, saving it under a name whose extension picks the format,
 * confirming the save in the title, and placing the window over whichever window asked for it.
 * Each test builds its own window and temporary folder. Test pictures come from SavedPicture,
 * which writes a solid BMP. User messages are captured with ScopedUserMessages, so a refused save
 * can be counted, or a message can be made to fail the test where none is expected.
 */
#include "designer/FormOutput.h"
#include "designer/RenderPipeline.h"

#include "platform/PlatformError.h"
#include "platform/UserMessages.h"
#include "support/SmallDisk.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Writes a solid picture of the given size as BMP into the folder and returns its path. The save
// result is not checked, so the tests catch a failed write through the ASSERT on
// LoadRenderPicture.
QString SavedPicture(QTemporaryDir& dir, const char* name, QSize size, QRgb fill = qRgb(10, 20, 30)) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(fill);
    const QString path = dir.filePath(QString::fromLatin1(name));
    picture.save(path, "BMP");
    return path;
}

} // namespace

TEST(RenderOutput, MissingAndUnfinishedPicturesAreNotShown) {
    QTemporaryDir dir;
    TFormOutput window;
    // A path with no file behind it is refused rather than shown.
    EXPECT_FALSE(window.LoadRenderPicture(dir.filePath("none.bmp")));

    EXPECT_TRUE(window.LoadRenderPicture(SavedPicture(dir, "done.bmp", {20, 10})));

    QImage unfinished(20, 10, QImage::Format_RGB32);
    unfinished.fill(Qt::white);
    // Two marker pixels at the start of the bottom row make the picture count as an unfinished
    // render, so LoadRenderPicture refuses it even though the file reads without error.
    unfinished.setPixel(0, 9, qRgb(0x75, 0x05, 0x15));
    unfinished.setPixel(1, 9, qRgb(0, 0, 0));
    ASSERT_TRUE(unfinished.save(dir.filePath("unfinished.bmp"), "BMP"));
    EXPECT_FALSE(window.LoadRenderPicture(dir.filePath("unfinished.bmp")));
    EXPECT_TRUE(IsUnfinishedRender(unfinished));
    // Changing the second marker by a single blue step clears the check, so IsUnfinishedRender
    // compares exact pixel values, not a near match.
    unfinished.setPixel(1, 9, qRgb(0, 0, 1));
    EXPECT_FALSE(IsUnfinishedRender(unfinished));
}

TEST(RenderOutput, SizedToThePictureWithinTheWorkArea) {
    QTemporaryDir dir;
    TFormOutput window;
    ASSERT_TRUE(window.LoadRenderPicture(SavedPicture(dir, "small.bmp", {160, 213})));
    // The work area is passed in, so the fit is tested without a real desktop. A 160 x 213 picture
    // fits a 1280 x 1000 area whole.
    window.SizeToPicture(QRect(0, 0, 1280, 1000));
    EXPECT_EQ(window.size(), QSize(160, 213));
    // A maximum equal to the size keeps the window from being resized while it shows the whole
    // picture.
    EXPECT_EQ(window.maximumSize(), QSize(160, 213)); // fixed border
    EXPECT_EQ(window.ScrollArea_Output->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    ASSERT_TRUE(window.LoadRenderPicture(SavedPicture(dir, "tall.bmp", {640, 1200})));
    window.SizeToPicture(QRect(0, 0, 1280, 1000));
    // At 1200 rows the picture is taller than the 1000-row work area. The height is capped and
    // only the vertical scroll bar may appear. The width stays the picture's 640, and the
    // maximum-size limit is lifted.
    EXPECT_LE(window.height(), 1000);
    EXPECT_EQ(window.width(), 640);
    EXPECT_EQ(window.ScrollArea_Output->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(window.ScrollArea_Output->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(window.maximumWidth(), QWIDGETSIZE_MAX);

    // The sizeable border stays for a later, smaller picture.
    ASSERT_TRUE(window.LoadRenderPicture(SavedPicture(dir, "small2.bmp", {100, 50})));
    // Once the limit is lifted, a later picture that fits does not fix the maximum again, although
    // the window still takes that picture's size.
    window.SizeToPicture(QRect(0, 0, 1280, 1000));
    EXPECT_EQ(window.size(), QSize(100, 50));
    EXPECT_EQ(window.maximumWidth(), QWIDGETSIZE_MAX);
}

TEST(RenderOutput, SavesByTheExtensionWhateverItsCase) {
    QTemporaryDir dir;
    TFormOutput window;
    ASSERT_TRUE(window.LoadRenderPicture(SavedPicture(dir, "duty.bmp", {32, 24}, qRgb(200, 40, 40))));
    // Each name is paired with the format QImageReader must detect in the written file. The
    // extension decides the format, whatever its letter case.
    const struct {
        const char* name;
        const char* format;
    } cases[] = {{"a.PNG", "png"}, {"b.png", "png"}, {"c.Bmp", "bmp"}, {"d.jpg", "jpeg"}, {"e.GIF", "gif"}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        EXPECT_TRUE(window.SavePicture(path)) << c.name;
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
        const QImage back = reader.read();
        EXPECT_EQ(back.size(), QSize(32, 24));
        // JPEG loses detail, so the red channel is compared within a tolerance of 3 instead of
        // exactly.
        EXPECT_NEAR(qRed(back.pixel(5, 5)), 200, 3) << c.name;
    }
    // Any extension not in the list above is refused, including the long JPEG spelling, and so is
    // a name with no extension. No file of that name is created.
    for (const char* name : {"f.jpeg", "g.tif", "noextension"}) {
        EXPECT_FALSE(window.SavePicture(dir.filePath(QString::fromLatin1(name)))) << name;
        EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(name)))) << name;
    }
}

TEST(RenderOutput, SaveOntoAFullDiskLeavesNoPartOfThePicture) {
    QTemporaryDir dir;
    TFormOutput window;
    ASSERT_TRUE(window.LoadRenderPicture(SavedPicture(dir, "duty.bmp", {640, 480}, qRgb(200, 40, 40))));
    // SmallDisk provides a tiny filesystem that can be filled up. Where it cannot be set up on
    // this machine, the test is skipped.
    SmallDisk disk;
    if (!disk.ready())
        GTEST_SKIP() << disk.skipReason().toStdString();
    QImage earlier(8, 8, QImage::Format_RGB32);
    earlier.fill(Qt::green);
    ASSERT_TRUE(earlier.save(disk.file("earlier.png"), "PNG"));
    // After fill, every further write runs out of space. earlier.png was written before that
    // point.
    disk.fill();
    for (const char* name : {"duty.png", "duty.bmp", "duty.jpg", "duty.gif", "earlier.png"}) {
        const QString path = disk.file(QString::fromLatin1(name));
        try {
            // A failed write must come out as a PlatformError naming the path. Returning normally
            // counts as having claimed a save.
            window.SavePicture(path);
            ADD_FAILURE() << name << " was saved onto a full disk";
        } catch (const PlatformError& error) {
            EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
        }
    }
    // Only the file written before the disk filled and the filler remain: no new file of any of
    // the names is left behind.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), (QStringList{"earlier.png", "filler"}));
    EXPECT_EQ(QImage(disk.file("earlier.png")).size(), QSize(8, 8)); // the file of that name is kept
}

TEST(RenderOutput, ASavedPictureIsConfirmedInTheTitle) {
    QTemporaryDir dir;
    TFormOutput window;
    // Any user message here fails the test, since a successful save must stay silent.
    ScopedUserMessages capture([](const QString& text) { ADD_FAILURE() << text.toStdString(); });
    ASSERT_TRUE(window.LoadRenderPicture(SavedPicture(dir, "duty.bmp", {32, 24})));
    const QString before = window.windowTitle();
    EXPECT_EQ(before, QStringLiteral("Render Output - Right click to save"));
    const QString target = dir.filePath("member.png");
    // The save dialog runs modally inside saveClick. The file choice and accept are therefore
    // queued to run once its event loop starts.
    QTimer::singleShot(0, &window, [&] {
        window.PicSaveDialog->selectFile(target);
        QMetaObject::invokeMethod(window.PicSaveDialog, "accept");
    });
    window.saveClick();
    ASSERT_TRUE(QFile::exists(target));
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("saved as member.png")))
        << window.windowTitle().toStdString();

    // The next picture is not saved yet.
    ASSERT_TRUE(window.LoadRenderPicture(SavedPicture(dir, "duty.bmp", {32, 24})));
    EXPECT_EQ(window.windowTitle(), before);
}

TEST(RenderOutput, StandsOverTheWindowThatAskedForIt) {
    // The output window belongs to the main window, but a designer in front of it asks for the
    // picture: the picture stands over the designer, so the desktop does not raise the main window
    // between them.
    QWidget mainWindow;
    TFormOutput output(&mainWindow);
    mainWindow.show();
    // With no modal window open, the output window's transient parent is its own parent, the main
    // window.
    StandOverAskingWindow(output);
    EXPECT_EQ(output.windowHandle()->transientParent(), mainWindow.windowHandle());

    QDialog designer(&mainWindow);
    designer.setWindowModality(Qt::ApplicationModal);
    designer.show();
    // Once an application-modal dialog is active, StandOverAskingWindow attaches the output window
    // to that dialog instead.
    ASSERT_EQ(QApplication::activeModalWidget(), &designer);
    StandOverAskingWindow(output);
    EXPECT_EQ(output.windowHandle()->transientParent(), designer.windowHandle());
}

// Through the save dialog as a user saves: the title names a file only once it is written, and a
// name the window cannot write is refused aloud.
TEST(RenderOutput, TheTitleNamesOnlyAFileReallyWritten) {
    QTemporaryDir dir;
    QStringList messages;
    ScopedUserMessages capture([&messages](const QString& text) { messages << text; });
    const QString rendered = SavedPicture(dir, "helmet.bmp", {32, 24}, qRgb(30, 90, 200));
    // target is copied into the queued lambda because the lambda runs inside saveClick. window is
    // taken by reference, and both windows outlive the call.
    const auto saveAs = [](TFormOutput& window, const QString& target) {
        QTimer::singleShot(0, &window, [&window, target] {
            window.PicSaveDialog->selectFile(target);
            QMetaObject::invokeMethod(window.PicSaveDialog, "accept");
        });
        window.saveClick();
    };

    TFormOutput refusing;
    ASSERT_TRUE(refusing.LoadRenderPicture(rendered));
    const QString untitled = refusing.windowTitle();
    const QString tif = dir.filePath("helmet1.tif");
    // A .tif name is refused. Nothing is written, the title stays unsaved, and exactly one message
    // saying the picture was not saved is shown.
    saveAs(refusing, tif);
    EXPECT_FALSE(QFile::exists(tif));
    EXPECT_EQ(refusing.windowTitle(), untitled);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.constFirst().contains(QStringLiteral("not saved"))) << messages[0].toStdString();

    TFormOutput saving;
    ASSERT_TRUE(saving.LoadRenderPicture(rendered));
    const QString gif = dir.filePath("helmet1.gif");
    saveAs(saving, gif);
    ASSERT_TRUE(QFile::exists(gif)) << saving.windowTitle().toStdString();
    QImageReader reader(gif);
    EXPECT_EQ(reader.format(), QByteArray("gif"));
    const QImage back = reader.read();
    ASSERT_EQ(back.size(), QSize(32, 24));
    // Only the RGB bits are compared; the alpha byte is masked off on both sides.
    EXPECT_EQ(back.pixel(3, 3) & 0xFFFFFF, qRgb(30, 90, 200) & 0xFFFFFF);
    EXPECT_TRUE(saving.windowTitle().contains(QStringLiteral("saved as helmet1.gif")))
        << saving.windowTitle().toStdString();
    // The successful save adds no message to the one left by the refused save.
    EXPECT_EQ(messages.size(), 1);
}
