#include "helmet/NametagFontList.h"

#include "helmet/HelmetDesign.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Draws a family's name, and beside it the sample text in that family (or in the stand-in face
// the nametag uses when the family is not installed).
class FontSampleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString sample;
    int nameWidth = 0; // the widest family name, so that names are shown whole

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem nameOption = option;
        const int nameColumn =
            std::min(nameWidth + NameGap, option.rect.width() / 2 + option.rect.width() / 4);
        // The row's background (the selection) across the whole row.
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        row.text.clear();
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, option.widget);
        nameOption.rect.setWidth(nameColumn);
        QStyledItemDelegate::paint(painter, nameOption, index);
        if (sample.isEmpty())
            return;
        QFont face(NametagDrawingFamily(index.data().toString()));
        face.setPixelSize(std::max(8, option.rect.height() - 6));
        painter->save();
        painter->setFont(face);
        painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                              : option.palette.text().color());
        const QRect sampleRect = option.rect.adjusted(nameColumn, 0, -4, 0);
        painter->drawText(sampleRect, Qt::AlignVCenter | Qt::AlignLeft,
                          QFontMetrics(face).elidedText(sample, Qt::ElideRight, sampleRect.width()));
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), RowHeight));
        size.setWidth(nameWidth + NameGap + SampleWidth);
        return size;
    }

    static constexpr int NameGap = 28;      // room for the check mark and between name and sample
    static constexpr int SampleWidth = 190; // a nametag of 12 letters in most faces
    static constexpr int RowHeight = 24;
};

FontSampleDelegate* Delegate(QComboBox* list) {
    return dynamic_cast<FontSampleDelegate*>(list->itemDelegate());
}

} // namespace

void SetUpNametagFontList(QComboBox* list) {
    auto* delegate = new FontSampleDelegate(list);
    list->setItemDelegate(delegate);
    const QStringList families = QFontDatabase::families();
    list->addItems(families);
    list->setMaxVisibleItems(16);
    list->setMinimumContentsLength(14);
    // The open list is as wide as a whole name and its sample need, whatever the box's width.
    const QFontMetrics metrics(list->font());
    for (const QString& family : families)
        delegate->nameWidth = std::max(delegate->nameWidth, metrics.horizontalAdvance(family));
    list->view()->setMinimumWidth(delegate->nameWidth + FontSampleDelegate::NameGap +
                                  FontSampleDelegate::SampleWidth);
    list->view()->setTextElideMode(Qt::ElideNone);
}

void SetNametagFontSample(QComboBox* list, const QString& sample) {
    if (FontSampleDelegate* delegate = Delegate(list))
        delegate->sample = sample;
}

void SelectNametagFont(QComboBox* list, const QString& name) {
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).compare(name, Qt::CaseInsensitive) == 0) {
            list->setCurrentIndex(i);
            return;
        }
    }
    list->insertItem(0, name);
    list->setItemData(0,
                      QStringLiteral("not installed here: the nametag is drawn with %1")
                          .arg(QLatin1String(NametagStandInFamily)),
                      Qt::ToolTipRole);
    list->setCurrentIndex(0);
}
