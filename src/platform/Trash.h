#pragma once

#include "platform/Location.h"

#include <QString>
#include <QUrl>

// The user's Trash as the desktop keeps it: the freedesktop.org home trash on Linux
// ($XDG_DATA_HOME/Trash, with the moved items in files/ and their records in info/).
namespace PlatformTrash {

Location homeTrash();
Location filesDirectory();
QUrl browseUrl();

struct MoveResult
{
    bool moved = false;
    bool permissionDenied = false;
    QString errorDescription; // a sentence for the user when not moved
};

// Moves one item to the Trash the way the desktop's file managers do (GIO's g_file_trash): never a
// copy-and-delete, a .trashinfo record written, the name kept byte for byte.
MoveResult moveToTrash(const Location &location);

} // namespace PlatformTrash
