/*
 * Draws the file list and turns input on its rows into check changes. Row 0 is the header and is
 * handled apart in painting, sizing and input; the other rows are left to ItemRow. A check change
 * goes through the model to the store, and the repaint comes back with the store's
 * selectionChanged, so nothing is redrawn from here.
 */
#include "FootprintDelegate.h"

#include "ui/uninstaller/FootprintModel.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/ItemRow.h"
#include "ui/widgets/Tints.h"

#include <QPainter>

FootprintDelegate::FootprintDelegate(QObject *parent)
    : QStyledItemDelegate(parent), m_itemHeight(ItemRow::height(false)),
      m_itemHeightWithDetail(ItemRow::height(true))
{
}

void FootprintDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const auto *model = qobject_cast<const FootprintModel *>(index.model());
    if (!model)
        return;
    const int row = index.row();
    if (FootprintModel::isHeader(row)) {
        const QRect rect = ItemRow::insetRect(option.rect);
        painter->save();
        const QFont font = Fonts::font(Fonts::TextStyle::Subheadline, QFont::DemiBold);
        painter->setFont(font);
        painter->setPen(Tints::secondary(option.palette));
        // Taking 6 off the top only moves the vertically centred title 3 pixels down, nearer to
        // the rows it heads.
        painter->drawText(rect.adjusted(ItemRow::cellHorizontalMargin, 6, -ItemRow::cellHorizontalMargin, 0),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(font).elidedText(FootprintModel::headerTitle(), Qt::ElideRight,
                                                        rect.width() - 2 * ItemRow::cellHorizontalMargin));
        painter->restore();
        return;
    }
    // Alternating backgrounds start plain under the header.
    ItemRow::paintInList(painter, option, model->item(row), model->isChecked(row), row % 2 == 0);
}

QSize FootprintDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const FootprintModel *>(index.model());
    if (!model)
        return {};
    if (FootprintModel::isHeader(index.row()))
        return {0, headerHeight};
    // Rows with a detail line are taller, so a view using this delegate must not assume uniform
    // item sizes.
    return {0, model->item(index.row()).detail.isEmpty() ? m_itemHeight : m_itemHeightWithDetail};
}

bool FootprintDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    auto *files = qobject_cast<FootprintModel *>(model);
    // The view disables the list during an uninstall; this check keeps the selection from changing
    // under it.
    if (!files || FootprintModel::isHeader(index.row()) || !(option.state & QStyle::State_Enabled))
        return false;
    // The callback reads the check state at the moment it runs, so each activation flips what the
    // store holds then.
    return ItemRow::handle(event, ItemRow::insetRect(option.rect),
                           [&] { files->setChecked(index.row(), !files->isChecked(index.row())); });
}
