#include "DownloadsScanner.h"

// Replaced by the real scanner.
DownloadsScan scanDownloads(double)
{
    return {};
}
