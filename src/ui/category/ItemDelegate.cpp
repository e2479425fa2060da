/*
 * Gives the category list its row heights, its painting and its check toggling. Each function
 * first casts the index's model to CategoryModel and then acts on the row's kind. Painting and hit
 * testing apply the same ItemRow inset, so the clickable area lies where the row is drawn. Checks
 * are changed through the model alone; the delegate holds nothing but heights.
 */
#include "ItemDelegate.h"

#include "ui/category/CategoryModel.h"
#include "ui/category/GroupHeader.h"
#include "ui/widgets/ItemRow.h"

#include <QApplication>
#include <QPainter>

namespace {

const CategoryModel *categoryModel(const QModelIndex &index)
{
    // Gives null for an index of another model, including a proxy around a CategoryModel; callers
    // have to check.
    return qobject_cast<const CategoryModel *>(index.model());
}

} // namespace

// Both item heights are measured once here, so sizeHint() only has to pick one.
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
    switch (model->kind(row)) {
    case CategoryModel::Kind::Trash:
        // Nothing is painted here because a widget covers this row.
        break;
    case CategoryModel::Kind::Header: {
        QStyleOptionViewItem opt = option;
        opt.rect = ItemRow::insetRect(option.rect);
        // GroupHeader::paint() leaves its own font and pen set, which would otherwise carry over
        // to the next row.
        painter->save();
        GroupHeader::paint(painter, opt, model->group(row), model->isChecked(row));
        painter->restore();
        break;
    }
    case CategoryModel::Kind::Item:
        // Alternating backgrounds run within a section, starting plain under each header.
        ItemRow::paintInList(painter, option, model->item(row), model->isChecked(row),
                             model->positionInGroup(row) % 2 == 1);
        break;
    }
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
        // The setter only stores this height, so a row already laid out keeps its old one until
        // the list asks again.
        return {0, m_trashRowHeight};
    case CategoryModel::Kind::Header:
        return {0, GroupHeader::height};
    case CategoryModel::Kind::Item:
        return {0, model->item(row).detail.isEmpty() ? m_itemHeight : m_itemHeightWithDetail};
    }
    return {};
}

bool ItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    auto *categories = qobject_cast<CategoryModel *>(model);
    // Rows the model does not mark as checkable, and disabled ones, leave the event unhandled.
    if (!categories || !(index.flags() & Qt::ItemIsUserCheckable) || !(option.state & QStyle::State_Enabled))
        return false;
    const int row = index.row();
    QRect target = ItemRow::insetRect(option.rect);
    if (categories->kind(row) == CategoryModel::Kind::Header) {
        const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        // Narrows the target to box and label, so a click on the size at the far right of a wide
        // header does not toggle the group.
        target = GroupHeader::toggleRect(target, categories->group(row).title, style);
    }
    // The current state is read when the toggle fires, not when the event arrives, and the model
    // receives its opposite.
    return ItemRow::handle(event, target, [&] { categories->setChecked(row, !categories->isChecked(row)); });
}

void ItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &) const
{
    editor->setGeometry(ItemRow::insetRect(option.rect));
}
