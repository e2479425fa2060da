#include "TreemapView.h"

#include "fs/FileSystem.h"
#include "platform/Formatters.h"
#include "ui/spacemap/MapFindings.h"
#include "ui/spacemap/SpaceMapColors.h"
#include "ui/widgets/FocusRing.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/Tints.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <array>

namespace {

// Labels are drawn only where they fit, at least this many pixels wide.
constexpr int kLabelMinWidth = 36;
// The side of the corner marking a tile that holds findings out of sight.
constexpr int kHoldingCorner = 10;

// A name cut down to a letter or two says nothing and makes the map look broken: it shows with at
// least four of its characters, or not at all.
QString readable(const QFontMetrics &metrics, const QString &text, int width)
{
    constexpr qsizetype kFewestShown = 4;
    if (width <= 0)
        return {};
    const QString elided = metrics.elidedText(text, Qt::ElideMiddle, width);
    return elided == text || elided.size() > kFewestShown ? elided : QString();
}

} // namespace

TreemapView::TreemapView(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFont(Fonts::font(Fonts::TextStyle::Caption));
    setAccessibleName(tr("Space map"));
}

void TreemapView::setMap(std::shared_ptr<const SpaceTree> tree, SpaceTree::Index folder,
                         std::shared_ptr<const MapFindings> findings)
{
    m_tree = std::move(tree);
    m_folder = m_tree && !m_tree->isEmpty() ? folder : SpaceTree::kNone;
    m_findings = std::move(findings);
    m_selected = SpaceTree::kNone;
    relayout();
}

void TreemapView::relayout()
{
    m_tiles.clear();
    if (m_folder != SpaceTree::kNone && width() > 0 && height() > 0) {
        Treemap::Options options;
        options.headerHeight = fontMetrics().height() + 2;
        m_tiles = Treemap::layout(*m_tree, m_folder, rect(), options);
    }
    markHoldings();
    updateAccessibleText();
    update();
}

void TreemapView::setFindings(std::shared_ptr<const MapFindings> findings)
{
    m_findings = std::move(findings);
    markHoldings();
    updateAccessibleText();
    update();
}

void TreemapView::markHoldings()
{
    m_holding.assign(m_tiles.size(), std::nullopt);
    if (!m_findings || m_findings->isEmpty())
        return;
    const SpaceTree &tree = *m_tree;
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        const Treemap::Tile &tile = m_tiles[i];
        if (tile.isRest()) {
            // The largest of the gathered children that is or holds a finding.
            const SpaceTree::Children children = tree.children(tile.node);
            for (SpaceTree::Index k = children.size() - tile.restCount; k < children.size(); ++k) {
                const SpaceTree::Index child = children[k];
                if (std::optional<Category> found = m_findings->categoryOf(tree, child, child)) {
                    m_holding[i] = found;
                    break;
                }
                if (std::optional<Category> inside = m_findings->categoryInside(child)) {
                    m_holding[i] = inside;
                    break;
                }
            }
        } else if (tile.inner.isNull() && !m_findings->categoryOf(tree, tile.node, m_folder)) {
            m_holding[i] = m_findings->categoryInside(tile.node);
        }
    }
}

qsizetype TreemapView::tileOf(SpaceTree::Index node) const
{
    if (node == SpaceTree::kNone)
        return -1;
    for (size_t i = 0; i < m_tiles.size(); ++i)
        if (!m_tiles[i].isRest() && m_tiles[i].node == node)
            return qsizetype(i);
    return -1;
}

void TreemapView::setSelected(SpaceTree::Index node)
{
    if (node == m_selected)
        return;
    m_selected = node;
    updateAccessibleText();
    update();
    Q_EMIT selectedChanged(node);
}

QString TreemapView::description(qsizetype index) const
{
    if (!m_tree || index < 0 || size_t(index) >= m_tiles.size())
        return {};
    const Treemap::Tile &tile = m_tiles[size_t(index)];
    QString holding;
    if (const std::optional<Category> inside = m_holding[size_t(index)])
        //: Added to a tile's tooltip when some of what it holds was found by a category.
        holding = u'\n' + tr("Some of it is ready to clean in %1").arg(Categories::title(*inside));
    if (tile.isRest()) {
        //: The tile gathering what is too small to show, with its size.
        return tr("%n more items, %1", nullptr, int(tile.restCount)).arg(Format::byteCount(tile.restBytes)) +
               holding;
    }
    const QString path = FileSystem::displayPath(m_tree->location(tile.node));
    const QString size = Format::byteCount(m_tree->size(tile.node));
    if (const std::optional<Category> found =
            m_findings ? m_findings->categoryOf(*m_tree, tile.node, m_folder) : std::nullopt)
        //: A tile's tooltip: its path, its size, and the category that found it or what holds it.
        return tr("%1\n%2, ready to clean in %3").arg(path, size, Categories::title(*found));
    //: A tile's tooltip: its path, then its size.
    return tr("%1\n%2").arg(path, size) + holding;
}

void TreemapView::updateAccessibleText()
{
    const qsizetype tile = tileOf(m_selected);
    setAccessibleDescription(tile >= 0 ? description(tile) : QString());
}

SpaceTree::Index TreemapView::folderToEnter(SpaceTree::Index node) const
{
    if (!m_tree || node == SpaceTree::kNone)
        return SpaceTree::kNone;
    if (m_tree->isFolder(node))
        return node;
    const SpaceTree::Index parent = m_tree->parent(node);
    return parent != m_folder ? parent : SpaceTree::kNone;
}

bool TreemapView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const qsizetype tile = Treemap::hitTest(m_tiles, help->pos());
        if (tile >= 0)
            QToolTip::showText(help->globalPos(), description(tile), this, m_tiles[size_t(tile)].rect);
        else
            QToolTip::hideText();
        return true;
    }
    // The map's keys are its own, not the window's shortcuts (Return would press the bar's button).
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Backspace) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TreemapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TreemapView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    painter.fillRect(event->rect(), pal.color(QPalette::Base));
    if (!m_tree)
        return;
    const SpaceTree &tree = *m_tree;
    const QFontMetrics metrics = fontMetrics();
    const QColor separator = Tints::separator(pal);
    // Colours by kind, the folder's and the rest's last, worked out once a paint rather than a tile.
    constexpr int kinds = int(SpaceTree::Kind::Other) + 1;
    constexpr int restIndex = kinds;
    std::array<QColor, kinds + 1> fills;
    std::array<QColor, kinds + 1> texts;
    for (int k = 0; k < kinds; ++k)
        fills[size_t(k)] = SpaceTree::Kind(k) == SpaceTree::Kind::Folder
                               ? SpaceMapColors::folder(pal)
                               : SpaceMapColors::kind(SpaceTree::Kind(k), pal);
    fills[restIndex] = SpaceMapColors::rest(pal);
    for (size_t k = 0; k < fills.size(); ++k)
        texts[k] = SpaceMapColors::textOn(fills[k]);
    const int ascent = metrics.ascent();
    const int lineHeight = metrics.height();

    for (size_t i = 0; i < m_tiles.size(); ++i) {
        const Treemap::Tile &tile = m_tiles[i];
        // One pixel of the background between neighbours.
        const QRect r = tile.rect.adjusted(0, 0, -1, -1);
        if (r.isEmpty() || !r.intersects(event->rect()))
            continue;
        const size_t colour = tile.isRest() ? size_t(restIndex) : size_t(tree.kind(tile.node));
        const QColor &fill = fills[colour];
        // Outlines are drawn as a fill of the outline's colour with the inside filled over it: a
        // thin band or a stroked pen costs several times a fill, and the map has hundreds.
        std::optional<Category> found;
        if (!tile.isRest() && m_findings)
            found = m_findings->categoryOf(tree, tile.node, m_folder);
        if (found) {
            const QColor tint = Tints::color(Categories::tint(*found));
            // Hue alone would not tell it: a hatch and an outline mark it too. Inside a found folder
            // only the folder carries the outline. The hatch, half way to the fill, is faint enough
            // for names to read over it, and opaque so it costs no blending.
            QRect inside = r;
            if (m_findings->categoryOf(tree, tile.node, tile.node) || tile.depth == 0) {
                painter.fillRect(r, tint);
                inside = r.adjusted(2, 2, -2, -2);
            }
            if (!inside.isEmpty()) {
                painter.fillRect(inside, fill);
                painter.fillRect(inside, QBrush(SpaceMapColors::mix(fill, tint, 0.55), Qt::BDiagPattern));
            }
        } else if (!tile.inner.isNull()) {
            // What it holds covers the inside but the pixel between neighbours, which shows the
            // outline's colour: a folder inside stands apart from its folder though they share a fill.
            painter.fillRect(r, separator);
            painter.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, tile.inner.top() - r.top() - 1),
                             fill);
        } else {
            painter.fillRect(r, fill);
        }
        if (const std::optional<Category> inside = m_holding[i]) {
            // Found inside, too small for tiles of their own: a corner folded down in the tint.
            const int corner = std::min({kHoldingCorner, r.width() / 2, r.height() / 2});
            if (corner >= 3) {
                const QPoint topRight = r.topRight() + QPoint(1, 0);
                const std::array<QPoint, 3> triangle{topRight - QPoint(corner, 0), topRight,
                                                     topRight + QPoint(0, corner)};
                painter.setPen(Qt::NoPen);
                painter.setBrush(Tints::color(Categories::tint(*inside)));
                painter.drawPolygon(triangle.data(), int(triangle.size()));
                painter.setBrush(Qt::NoBrush);
            }
        }

        if (r.width() < kLabelMinWidth || r.height() < lineHeight)
            continue;
        const QString label =
            tile.isRest() ? tr("%n more", nullptr, int(tile.restCount)) : tree.name(tile.node);
        painter.setPen(texts[colour]);
        const QRect textRect = r.adjusted(4, 1, -4, -1);
        if (!tile.inner.isNull()) {
            // A folder showing what it holds: its name and size in the header above.
            // The size stays whole; the name gives way, and goes alone when the two don't fit.
            const QString size = Format::byteCount(tree.size(tile.node));
            const int sizeWidth = metrics.horizontalAdvance(tr("%1 · %2").arg(QString(), size));
            const QString name = readable(metrics, label, textRect.width() - sizeWidth);
            const QString header =
                name.isEmpty() ? readable(metrics, label, textRect.width()) : tr("%1 · %2").arg(name, size);
            const int headerHeight = tile.inner.top() - r.top();
            painter.drawText(QPoint(textRect.left(), r.top() + (headerHeight - lineHeight) / 2 + ascent),
                             header);
            continue;
        }
        painter.drawText(QPoint(textRect.left(), textRect.top() + ascent),
                         readable(metrics, label, textRect.width()));
        if (textRect.height() >= 2 * lineHeight) {
            // A size cut short says nothing: it shows whole or not at all.
            const QString size = Format::byteCount(tile.isRest() ? tile.restBytes : tree.size(tile.node));
            if (metrics.horizontalAdvance(size) <= textRect.width())
                painter.drawText(QPoint(textRect.left(), textRect.top() + lineHeight + ascent), size);
        }
    }

    const qsizetype selected = tileOf(m_selected);
    if (selected >= 0) {
        const QRect r = m_tiles[size_t(selected)].rect.adjusted(0, 0, -1, -1);
        // A ring in the text colour with a line of the background inside: seen on every fill, and
        // never taken for a category's outline. The keyboard's focus adds the accent outside.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(pal.color(QPalette::Base), 1));
        painter.drawRect(QRectF(r).adjusted(4.5, 4.5, -4.5, -4.5));
        painter.setPen(QPen(pal.color(QPalette::Text), 2));
        painter.drawRect(QRectF(r).adjusted(3, 3, -3, -3));
        if (hasFocus()) {
            painter.setPen(QPen(FocusRing::color(pal), 2));
            painter.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
        }
    }
}

void TreemapView::mousePressEvent(QMouseEvent *event)
{
    const qsizetype tile = Treemap::hitTest(m_tiles, event->position().toPoint());
    if (tile >= 0 && !m_tiles[size_t(tile)].isRest())
        setSelected(m_tiles[size_t(tile)].node);
    QWidget::mousePressEvent(event);
}

void TreemapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const qsizetype tile = Treemap::hitTest(m_tiles, event->position().toPoint());
    if (tile < 0 || m_tiles[size_t(tile)].isRest())
        return;
    const SpaceTree::Index folder = folderToEnter(m_tiles[size_t(tile)].node);
    if (folder != SpaceTree::kNone)
        Q_EMIT activated(folder);
}

void TreemapView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        moveSelection(-1, 0);
        break;
    case Qt::Key_Right:
        moveSelection(1, 0);
        break;
    case Qt::Key_Up:
        moveSelection(0, -1);
        break;
    case Qt::Key_Down:
        moveSelection(0, 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const SpaceTree::Index folder = folderToEnter(m_selected); folder != SpaceTree::kNone)
            Q_EMIT activated(folder);
        break;
    case Qt::Key_Backspace:
        Q_EMIT upRequested();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TreemapView::moveSelection(int dx, int dy)
{
    // Among the folder's own children: the nearest tile whose centre lies that way, a step across
    // counting twice a step along.
    qsizetype from = tileOf(m_selected);
    while (from >= 0 && m_tiles[size_t(from)].depth > 0)
        from = tileOf(m_tree->parent(m_tiles[size_t(from)].node));
    if (from < 0) {
        for (const Treemap::Tile &tile : m_tiles)
            if (tile.depth == 0 && !tile.isRest()) {
                setSelected(tile.node);
                return;
            }
        return;
    }
    const QPoint origin = m_tiles[size_t(from)].rect.center();
    qsizetype best = -1;
    qint64 bestScore = 0;
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        const Treemap::Tile &tile = m_tiles[i];
        if (tile.depth != 0 || tile.isRest() || qsizetype(i) == from)
            continue;
        const QPoint d = tile.rect.center() - origin;
        const int along = dx != 0 ? d.x() * dx : d.y() * dy;
        const int across = dx != 0 ? std::abs(d.y()) : std::abs(d.x());
        if (along <= 0)
            continue;
        const qint64 score = qint64(along) + 2 * qint64(across);
        if (best < 0 || score < bestScore) {
            best = qsizetype(i);
            bestScore = score;
        }
    }
    if (best >= 0)
        setSelected(m_tiles[size_t(best)].node);
}

void TreemapView::contextMenuEvent(QContextMenuEvent *event)
{
    SpaceTree::Index node = m_selected;
    QPoint global = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        const qsizetype tile = Treemap::hitTest(m_tiles, event->pos());
        if (tile < 0 || m_tiles[size_t(tile)].isRest())
            return;
        node = m_tiles[size_t(tile)].node;
        setSelected(node);
    } else if (const qsizetype tile = tileOf(node); tile >= 0) {
        global = mapToGlobal(m_tiles[size_t(tile)].rect.center());
    }
    if (node != SpaceTree::kNone)
        Q_EMIT contextMenuRequested(node, global);
}
