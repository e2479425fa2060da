#include "ItemDelegate.h"

#include "ui/category/CategoryModel.h"
#include "ui/category/GroupHeader.h"
#include "ui/widgets/ItemRow.h"
#include "ui/widgets/Tints.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const CategoryModel *categoryModel(const QModelIndex &index)
{
    return qobject_cast<const CategoryModel *>(index.model());
}

QRect insetRect(const QRect &rect)
{
    return rect.adjusted(ItemDelegate::listInset, 0, -ItemDelegate::listInset, 0);
}

} // namespace

ItemDelegate::ItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent), m_itemHeight(ItemRow::height(false)),
      m_itemHeightWithDetail(ItemRow::height(true))
{
}

void ItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    const CategoryModel *model = categoryModel(index);
    if (!model)
        return;
    const int row = index.row();
    QStyleOptionViewItem opt = option;
    opt.rect = insetRect(option.rect);
    painter->save();
    switch (model->kind(row)) {
    case CategoryModel::Kind::Trash:
        break;
    case CategoryModel::Kind::Header:
        GroupHeader::paint(painter, opt, model->group(row), model->isChecked(row));
        break;
    case CategoryModel::Kind::Item: {
        // Alternating backgrounds run within a section, starting plain under each header.
        if (index.data(CategoryModel::PositionInGroupRole).toInt() % 2 == 1) {
            QPainterPath stripe;
            stripe.addRoundedRect(QRectF(opt.rect), 5, 5);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->fillPath(stripe, Tints::cardBackground(option.palette));
            painter->setRenderHint(QPainter::Antialiasing, false);
        }
        if ((option.state & QStyle::State_HasFocus) && option.widget && option.widget->hasFocus()) {
            QColor ring = Tints::accent(option.palette);
            ring.setAlphaF(0.7);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(ring, 1.5));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(opt.rect).adjusted(1, 1, -1, -1), 5, 5);
            painter->setRenderHint(QPainter::Antialiasing, false);
        }
        ItemRow::paint(painter, opt, model->item(row), model->isChecked(row));
        break;
    }
    }
    painter->restore();
}

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Called for every row when the list lays out; kept to a lookup so tens of thousands of rows
    // lay out at once.
    const CategoryModel *model = categoryModel(index);
    if (!model)
        return QStyledItemDelegate::sizeHint(option, index);
    const int row = index.row();
    switch (model->kind(row)) {
    case CategoryModel::Kind::Trash:
        return QSize(0, m_trashRowHeight);
    case CategoryModel::Kind::Header:
        return QSize(0, GroupHeader::height);
    case CategoryModel::Kind::Item:
        return QSize(0, model->item(row).detail.isEmpty() ? m_itemHeight : m_itemHeightWithDetail);
    }
    return QSize();
}

bool ItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    auto *categories = qobject_cast<CategoryModel *>(model);
    if (!categories || !(index.flags() & Qt::ItemIsUserCheckable) || !(option.state & QStyle::State_Enabled))
        return false;
    const int row = index.row();
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        QRect target = insetRect(option.rect);
        if (categories->kind(row) == CategoryModel::Kind::Header) {
            const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
            target = GroupHeader::toggleRect(target, categories->group(row).title, style);
        }
        if (!target.contains(mouse->position().toPoint()))
            return false;
        categories->setChecked(row, !categories->isChecked(row));
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        categories->setChecked(row, !categories->isChecked(row));
        return true;
    }
    default:
        return false;
    }
}

void ItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &) const
{
    editor->setGeometry(insetRect(option.rect));
}
