#include "DeveloperJunkScanner.h"

// Replaced by the real scanner.
QList<CleanItem> scanDeveloperJunk(const QList<Location> &)
{
    return {};
}
