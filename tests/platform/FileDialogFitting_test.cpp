// File dialogs drawn by the program: the list of places on their left shows its entries whole.

#include "platform/FileDialogFitting.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <gtest/gtest.h>

TEST(FileDialogFitting, PlacesListShowsItsEntriesWhole) {
    InstallFileDialogFitting(*qApp);
    QFileDialog dialog(nullptr, QStringLiteral("Load uniform settings"), QDir::tempPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QApplication::processEvents();
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    ASSERT_NE(places, nullptr);
    ASSERT_GT(places->model()->rowCount(), 0);
    EXPECT_GE(places->viewport()->width(), places->sizeHintForColumn(0));
    dialog.hide();
}
