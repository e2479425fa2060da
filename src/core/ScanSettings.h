#pragma once

#include "platform/Location.h"

#include <QList>
#include <QString>

namespace PreferenceKeys {
inline const QString largeFileMinMB = QStringLiteral("largeFileMinMB");
inline const QString downloadsMinAgeDays = QStringLiteral("downloadsMinAgeDays");
inline const QString projectFolders = QStringLiteral("projectFolders");
inline const QString duplicateFolders = QStringLiteral("duplicateFolders");
} // namespace PreferenceKeys

// The snapshot of the four scan preferences (and the access state) a scan runs with.
struct ScanSettings
{
    qint64 largeFileMinBytes = 0;
    double downloadsMinAge = 0; // seconds
    QList<Location> projectFolders;
    QList<Location> duplicateFolders;
    bool hasFullDiskAccess = false;

    static ScanSettings current(bool hasFullDiskAccess);
    // Computes and registers the four defaults; they are never written to disk.
    static void registerDefaults();
};

// Folder lists are stored as absolute paths joined by single line feeds.
QList<Location> parseFolderList(const QString &stored);
QString joinFolderList(const QList<Location> &folders);
