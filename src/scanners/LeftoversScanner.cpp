#include "LeftoversScanner.h"

// Replaced by the real scanner.
QList<CleanItem> scanLeftovers(bool)
{
    return {};
}
