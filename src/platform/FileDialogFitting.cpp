/*
 * Adjusts Qt's widget-based file dialogs when they appear. An event filter installed on the whole
 * application sees every Show event, and for each QFileDialog it calls FitFileDialogPlaces. That
 * function makes the detail columns size to their contents and widens the dialog to at least
 * MinimumDialogWidth. It then grows the left pane of the dialog's splitter until the places list
 * fits its widest entry. Children are found by object name, and a dialog that lacks them is left
 * untouched.
 */
#include "platform/FileDialogFitting.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QSplitter>
#include <QTreeView>

namespace {
constexpr int MinimumDialogWidth = 760;

class FileDialogShowFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                FitFileDialogPlaces(*dialog);
        }
        // The Show event always continues to the dialog, so the fitting is done alongside normal
        // handling and never replaces it.
        return false;
    }
};
} // namespace

void FitFileDialogPlaces(QFileDialog& dialog) {
    // The detail view's size, type and date columns take what their texts need ("526 bytes", not
    // "526...tes"); the name column has the rest, in a dialog wide enough for all four.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        if (dialog.width() < MinimumDialogWidth)
            dialog.resize(MinimumDialogWidth, dialog.height());
    }
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (!splitter || !places || splitter->count() < 2)
        return;
    places->ensurePolished();
    int needed = places->sizeHintForColumn(0);
    if (needed <= 0)
        return;
    // The frame on both sides, room for a scroll bar and 8 pixels of slack are added. A hint of
    // 120 with a 1-pixel frame and a 16-pixel scroll bar needs 146.
    needed += 2 * places->frameWidth() + places->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    QList<int> sizes = splitter->sizes();
    if (sizes.size() < 2 || sizes[0] >= needed)
        return;
    const int total = sizes[0] + sizes[1];
    sizes[0] = needed;
    // The right pane gives up what the left gains, so the total stays the same, but it never drops
    // below 1 pixel.
    sizes[1] = std::max(total - needed, 1);
    splitter->setSizes(sizes);
}

void InstallFileDialogFitting(QApplication& application) {
    application.installEventFilter(new FileDialogShowFilter(&application));
}
