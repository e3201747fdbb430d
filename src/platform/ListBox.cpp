/*
 * Wraps QListWidget as a single-selection list that raises Click only from a left mouse release
 * over an item, or from a key press that moves the current row; selectRow and the other helpers
 * change the list without raising it.
 */
#include "platform/ListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

QString ListBox::selectedText() const {
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

void ListBox::selectRow(int row) {
    if (row < 0 || row >= count()) {
        clearSelection();
        // Setting the row to -1 also drops the current item, so no row stays current.
        setCurrentRow(-1, QItemSelectionModel::Clear);
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

int ListBox::findText(const QString& text) const {
    for (int row = 0; row < count(); ++row)
        if (item(row)->text().compare(text, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

void ListBox::setItemHeight(int height) {
    setStyleSheet(QStringLiteral("QListView::item { height: %1px; }").arg(height));
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler runs first, so Click handlers see the new selection.
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        emit Click();
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        emit Click();
}
