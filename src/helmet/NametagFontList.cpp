#include "helmet/NametagFontList.h"

#include "helmet/HelmetDesign.h"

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

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem nameOption = option;
        nameOption.rect.setWidth(option.rect.width() / 2);
        QStyledItemDelegate::paint(painter, nameOption, index);
        if (sample.isEmpty())
            return;
        QFont face(NametagDrawingFamily(index.data().toString()));
        face.setPixelSize(std::max(8, option.rect.height() - 4));
        painter->save();
        painter->setFont(face);
        painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                              : option.palette.text().color());
        const QRect sampleRect = option.rect.adjusted(option.rect.width() / 2, 0, -4, 0);
        painter->drawText(sampleRect, Qt::AlignVCenter | Qt::AlignLeft, sample);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), 22));
        return size;
    }
};

FontSampleDelegate* Delegate(QComboBox* list) {
    return dynamic_cast<FontSampleDelegate*>(list->itemDelegate());
}

} // namespace

void SetUpNametagFontList(QComboBox* list) {
    list->setItemDelegate(new FontSampleDelegate(list));
    list->addItems(QFontDatabase::families());
    list->setMaxVisibleItems(16);
    list->setMinimumContentsLength(14);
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
