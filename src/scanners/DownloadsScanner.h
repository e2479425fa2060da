/*
 * Pairs the installers and archives found in Downloads with the trash's size.
 */
#pragma once

#include "fs/CleanItem.h"

#include <QList>

#include <optional>

struct DownloadsScan
{
    QList<CleanItem> items;
    std::optional<qint64> trashSize;
};

// `minAge` in seconds.
DownloadsScan scanDownloads(double minAge);
