// File dialogs drawn by the program: the list of places on their left and the detail columns
// show their entries whole.

#include "platform/FileDialogFitting.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

TEST(FileDialogFitting, PlacesListShowsItsEntriesWhole) {
    // Installed for the whole application, so every Qt-drawn file dialog opened afterwards is
    // fitted.
    InstallFileDialogFitting(*qApp);
    QFileDialog dialog(nullptr, QStringLiteral("Load uniform settings"), QDir::tempPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    // Pending layout events run before the places list is measured.
    QApplication::processEvents();
    // The places list is found by the object name Qt gives its own dialog's sidebar.
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    ASSERT_NE(places, nullptr);
    ASSERT_GT(places->model()->rowCount(), 0);
    // The viewport must be at least as wide as the widest entry's size hint, so no entry is cut
    // off.
    EXPECT_GE(places->viewport()->width(), places->sizeHintForColumn(0));
    dialog.hide();
}

TEST(FileDialogFitting, DetailColumnsShowTheirTextsWhole) {
    InstallFileDialogFitting(*qApp);
    QTemporaryDir folder;
    QFile profile(folder.filePath(QStringLiteral("Anna Varn, Wing II - Sabre squadron.kav")));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    // A file of 526 bytes, so its size column holds a real value to measure.
    profile.write(QByteArray(526, 'x'));
    profile.close();
    QFileDialog dialog(nullptr, QStringLiteral("Open Profile"), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(420, 300); // as small as a dialog that remembers its size may come back
    dialog.show();
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    QElapsedTimer clock;
    clock.start();
    // The folder is listed in the background; events are run in 20 ms steps until the first row
    // appears, for at most five seconds.
    while (details->model()->rowCount(details->rootIndex()) == 0 && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_GT(details->model()->rowCount(details->rootIndex()), 0);
    QApplication::processEvents();
    const QHeaderView* header = details->header();
    const QModelIndex root = details->rootIndex();
    // Column 0, the name, is skipped; each other visible column must fit its first row's text plus
    // 6 pixels.
    for (int column = 1; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString text = details->model()->index(0, column, root).data().toString();
        EXPECT_GE(header->sectionSize(column), details->fontMetrics().horizontalAdvance(text) + 6)
            << column << " \"" << text.toStdString() << "\"";
    }
    dialog.hide();
}
