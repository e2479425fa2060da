#pragma once

#include "platform/Location.h"

#include <QList>
#include <QString>

namespace PreferenceKeys {
inline const QString largeFileMinMB = QStringLiteral("largeFileMinMB");
inline const QString downloadsMinAgeDays = QStringLiteral("downloadsMinAgeDays");
inline const QString projectFolders = QStringLiteral("projectFolders");
inline const QString duplicateFolders = QStringLiteral("duplicateFolders");
inline const QString excludedFolders = QStringLiteral("excludedFolders");
inline const QString duplicateReferenceFolders = QStringLiteral("duplicateReferenceFolders");
inline const QString keptItems = QStringLiteral("keptItems");
} // namespace PreferenceKeys

// The snapshot of the scan preferences (and the access state) a scan runs with.
struct ScanSettings
{
    qint64 largeFileMinBytes = 0;
    double downloadsMinAge = 0; // seconds
    QList<Location> projectFolders;
    QList<Location> duplicateFolders;
    bool hasFullDiskAccess = false;
    // Never entered by any scan.
    QList<Location> excludedFolders;
    // Compared with the duplicate folders' files, never listed.
    QList<Location> duplicateReferenceFolders;
    // Never listed, nor anything inside them.
    QList<Location> keptItems;

    // What every scan leaves alone: the excluded folders and the kept items.
    QList<Location> leftAlone() const { return excludedFolders + keptItems; }

    static ScanSettings current(bool hasFullDiskAccess);
    // Computes and registers the defaults; they are never written to disk.
    static void registerDefaults();
};

// One path as the preferences keep it: the path itself when it is UTF-8 text, else its
// percent-encoded "file://" URL, so a name that is not UTF-8 comes back exactly.
QString storedPath(const Location &location);
Location parseStoredPath(const QString &stored);

// Folder lists are stored as absolute paths (as storedPath gives them) joined by single line feeds.
QList<Location> parseFolderList(const QString &stored);
QString joinFolderList(const QList<Location> &folders);
