#include "CachesScanner.h"

// Replaced by the real scanner.
QList<CleanItem> scanCaches()
{
    return {};
}
