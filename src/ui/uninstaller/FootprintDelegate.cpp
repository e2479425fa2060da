#include "FootprintDelegate.h"

#include "ui/widgets/Fonts.h"
#include "ui/uninstaller/FootprintModel.h"
#include "ui/widgets/ItemRow.h"
#include "ui/widgets/Tints.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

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
    QStyleOptionViewItem opt = option;
    opt.rect = option.rect.adjusted(listInset, 0, -listInset, 0);
    painter->save();
    const int row = index.row();
    if (FootprintModel::isHeader(row)) {
        const QFont font = Fonts::font(Fonts::TextStyle::Subheadline, QFont::DemiBold);
        painter->setFont(font);
        painter->setPen(Tints::secondary(option.palette));
        painter->drawText(
            opt.rect.adjusted(ItemRow::cellHorizontalMargin, 6, -ItemRow::cellHorizontalMargin, 0),
            Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(font).elidedText(FootprintModel::headerTitle(), Qt::ElideRight,
                                          opt.rect.width() - 2 * ItemRow::cellHorizontalMargin));
        painter->restore();
        return;
    }
    // Alternating backgrounds start plain under the header.
    if (row % 2 == 0) {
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
    painter->restore();
}

QSize FootprintDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const FootprintModel *>(index.model());
    if (!model)
        return QSize();
    if (FootprintModel::isHeader(index.row()))
        return QSize(0, headerHeight);
    return QSize(0, model->item(index.row()).detail.isEmpty() ? m_itemHeight : m_itemHeightWithDetail);
}

bool FootprintDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    auto *files = qobject_cast<FootprintModel *>(model);
    if (!files || FootprintModel::isHeader(index.row()) || !(option.state & QStyle::State_Enabled))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        files->setChecked(index.row(), !files->isChecked(index.row()));
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        files->setChecked(index.row(), !files->isChecked(index.row()));
        return true;
    }
    default:
        return false;
    }
}
