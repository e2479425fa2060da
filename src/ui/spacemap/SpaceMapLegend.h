#pragma once

#include "core/Category.h"

#include <QList>
#include <QWidget>

// The key under the map: a swatch and a name for each kind of file and for folders, then the
// categories whose findings the shown folder holds, in their hatched tint.
class SpaceMapLegend : public QWidget
{
    Q_OBJECT
public:
    explicit SpaceMapLegend(QWidget *parent = nullptr);

    void setCategories(const QList<Category> &categories);
    // The entries' names, in order.
    QStringList titles() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Entry
    {
        QString title;
        std::optional<Category> category; // else a kind, at the same index in fileKinds()
        int kindIndex = -1;
    };
    QList<Entry> entries() const;
    // Where each entry goes in a line `width` wide, wrapping as needed.
    QList<QRect> place(int width) const;

    QList<Category> m_categories;
};
