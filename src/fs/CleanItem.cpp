/*
 * Sums the sizes recorded in the items without reading the disk.
 */
#include "CleanItem.h"

qint64 totalSize(const QList<CleanItem> &items)
{
    qint64 sum = 0;
    for (const CleanItem &item : items)
        sum += item.size;
    return sum;
}
