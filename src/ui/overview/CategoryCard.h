#pragma once

#include "core/Category.h"
#include "ui/widgets/CardFrame.h"

#include <QPointer>

class CleanerStore;
class IconTile;
class ProgressSpinner;
class QPushButton;
class TabularLabel;

// One category on the Overview: its tile, state and found size, title, summary, a status line and
// a "Scan"/"Review" button. A click anywhere on the card opens the category.
class CategoryCard : public CardFrame
{
    Q_OBJECT
public:
    CategoryCard(CleanerStore *store, Category category, QWidget *parent = nullptr);

    Category category() const { return m_category; }
    // The footer's text for the category's state in the store.
    static QString statusLine(const CleanerStore &store, Category category);

    static constexpr int summaryLines = 3;

    TabularLabel *statusLabel() const { return m_status; }
    TabularLabel *sizeLabel() const { return m_size; }
    ProgressSpinner *spinner() const { return m_spinner; }
    QPushButton *actionButton() const { return m_button; }

    void refresh();

Q_SIGNALS:
    void open();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<CleanerStore> m_store;
    Category m_category;
    IconTile *m_tile;
    ProgressSpinner *m_spinner;
    TabularLabel *m_size;
    TabularLabel *m_status;
    QPushButton *m_button;
    bool m_pressed = false;
};
