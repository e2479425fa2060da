#include "DuplicatesScanner.h"

// Replaced by the real scanner.
QList<CleanItem> scanDuplicates(const QList<Location> &)
{
    return {};
}
