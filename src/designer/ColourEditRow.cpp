/*
 * Builds one grid line with a label and a colour edit, both owned by parent, and stores the new
 * edit through row.edit so that the caller's member is set.
 */
#include "designer/ColourEditRow.h"

#include "platform/ColorEdit.h"

#include <QGridLayout>
#include <QLabel>

QLabel* AddColourEditRow(QGridLayout* grid, int line, const ColourEditRow& row, QWidget* parent) {
    auto* edit = new ColorEdit(row.initial, parent);
    edit->setObjectName(QLatin1String(row.name));
    edit->setToolTip(QLatin1String(row.hint));
    *row.edit = edit;
    auto* label = new QLabel(QLatin1String(row.label), parent);
    grid->addWidget(label, line, 0);
    grid->addWidget(edit, line, 1);
    return label;
}
