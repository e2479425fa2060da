#pragma once

#include "platform/FileIdentity.h"
#include "platform/Location.h"
#include "platform/Trash.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What one clean or one uninstall moved to the Trash, item by item, so that it can be put back.
struct TrashBatch
{
    enum class Origin : quint8
    {
        Clean,
        Uninstall
    };

    struct Entry
    {
        enum class Kind : quint8
        {
            Trashed,       // moved as the user: `record` and `identity` tell where it is
            Administrator, // the same, moved by the administrator helper, which puts it back too
            Flatpak,       // removed by Flatpak, which keeps nothing to put back
            Package,       // removed by the package manager, which keeps nothing to put back either
            Snap,          // a snap revision removed by snapd, which keeps nothing to put back either
        };
        // Removed by a tool of its own rather than moved: nothing of it is in the Trash.
        bool removedByTool() const
        {
            return kind == Kind::Flatpak || kind == Kind::Package || kind == Kind::Snap;
        }
        Kind kind = Kind::Trashed;
        Location original;
        QString name; // as it was listed, for the messages
        qint64 size = 0;
        PlatformTrash::Record record;
        FileIdentity identity;

        friend bool operator==(const Entry &, const Entry &) = default;
    };

    Origin origin = Origin::Clean;
    // The category's raw value for a clean, the application's name for an uninstall.
    QString subject;
    // Tells one batch from the next, so a store puts back only the batch it made.
    QByteArray id;
    QList<Entry> entries;

    friend bool operator==(const TrashBatch &, const TrashBatch &) = default;
};
