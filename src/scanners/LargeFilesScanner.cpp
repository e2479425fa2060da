#include "LargeFilesScanner.h"

// Replaced by the real scanner.
QList<CleanItem> scanLargeFiles(qint64)
{
    return {};
}
