#include "platform/FileDialogFitting.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QListView>
#include <QSplitter>

namespace {
class FileDialogShowFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                FitFileDialogPlaces(*dialog);
        }
        return false;
    }
};
} // namespace

void FitFileDialogPlaces(QFileDialog& dialog) {
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (!splitter || !places || splitter->count() < 2)
        return;
    places->ensurePolished();
    int needed = places->sizeHintForColumn(0);
    if (needed <= 0)
        return;
    needed += 2 * places->frameWidth() + places->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    QList<int> sizes = splitter->sizes();
    if (sizes.size() < 2 || sizes[0] >= needed)
        return;
    const int total = sizes[0] + sizes[1];
    sizes[0] = needed;
    sizes[1] = std::max(total - needed, 1);
    splitter->setSizes(sizes);
}

void InstallFileDialogFitting(QApplication& application) {
    application.installEventFilter(new FileDialogShowFilter(&application));
}
