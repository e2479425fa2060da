#pragma once

#include "core/Category.h"
#include "fs/SpaceTree.h"
#include "fs/Treemap.h"

#include <QWidget>

#include <memory>
#include <vector>

class MapFindings;

// The treemap of one folder: its children as tiles sized by their bytes, folders big enough showing
// theirs under a header, what is too small gathered in one rest tile. Files take their kind's colour;
// what the categories found is hatched and outlined in the category's tint, and a tile holding
// findings too small for tiles of their own carries a corner in that tint. One tile is selected;
// the arrow keys move the selection to the neighbouring tile, Return or a double click enters a
// folder, Backspace asks to go up, and the context menu is asked for the tile under it.
class TreemapView : public QWidget
{
    Q_OBJECT
public:
    explicit TreemapView(QWidget *parent = nullptr);

    void setMap(std::shared_ptr<const SpaceTree> tree, SpaceTree::Index folder,
                std::shared_ptr<const MapFindings> findings);
    // What the categories found changed; the tiles keep their places.
    void setFindings(std::shared_ptr<const MapFindings> findings);
    const std::shared_ptr<const SpaceTree> &tree() const { return m_tree; }
    SpaceTree::Index folder() const { return m_folder; }
    const std::vector<Treemap::Tile> &tiles() const { return m_tiles; }
    // The tile of `node`, -1 when it has none.
    qsizetype tileOf(SpaceTree::Index node) const;

    SpaceTree::Index selected() const { return m_selected; }
    void setSelected(SpaceTree::Index node);

    // What the tooltip of the tile at `index` says: its path and size, or what the rest gathers.
    QString description(qsizetype index) const;

    QSize sizeHint() const override { return {520, 400}; }
    QSize minimumSizeHint() const override { return {160, 120}; }

Q_SIGNALS:
    void selectedChanged(SpaceTree::Index node);
    void activated(SpaceTree::Index node);
    void upRequested();
    void contextMenuRequested(SpaceTree::Index node, const QPoint &globalPosition);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void relayout();
    void markHoldings();
    void moveSelection(int dx, int dy);
    // What Return or a double click on `node`'s tile opens: the node when it is a folder, the folder
    // holding it when that isn't the shown one.
    SpaceTree::Index folderToEnter(SpaceTree::Index node) const;
    void updateAccessibleText();

    std::shared_ptr<const SpaceTree> m_tree;
    SpaceTree::Index m_folder = SpaceTree::kNone;
    std::shared_ptr<const MapFindings> m_findings;
    std::vector<Treemap::Tile> m_tiles;
    // For each tile not found itself: the category of what it holds out of sight, if any.
    std::vector<std::optional<Category>> m_holding;
    SpaceTree::Index m_selected = SpaceTree::kNone;
};
