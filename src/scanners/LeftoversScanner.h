#pragma once

#include "fs/CleanItem.h"
#include "platform/Location.h"

#include <QList>
#include <QString>

#include <optional>

// Entries named after the identifier of an application that is no longer installed, one group per
// identifier (titled with the app's name where a Flatpak catalogue gives one), largest group first:
// in the user's Library folders, and in ~/.var/app and the XDG config, data and state folders.
// Nothing is suggested. The Containers folder is searched only with Full Disk Access.
QList<CleanItem> scanLeftovers(bool hasFullDiskAccess);

// The bundle identifier a Library entry is named after ("com.example.editor.plist" gives
// "com.example.editor"), with its letter case kept; nothing for names that are not an identifier of
// at least three parts, and for Apple's and this program's own identifiers.
std::optional<QString> bundleIDFromLeftoverName(const QString &name);

// The first two dot-separated parts of an identifier ("com.example.editor" gives "com.example").
QString vendorPrefix(const QString &bundleID);
