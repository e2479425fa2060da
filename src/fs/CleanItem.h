#pragma once

#include "platform/FileIdentity.h"
#include "platform/Location.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// A copy that stays where it is while a duplicate of it moves, as it was when listed.
struct KeptCopy
{
    Location location;
    FileIdentity identity;

    friend bool operator==(const KeptCopy &, const KeptCopy &) = default;
};

// One file or folder that can be moved to the Trash. `id` is its identity: selections and moved
// sets compare `id` only, while == compares every field.
struct CleanItem
{
    Location id;
    QString name;
    QString detail;
    QString group;
    QString groupID;
    qint64 size = 0;
    std::optional<QDateTime> date;
    bool selectedByDefault = false;
    // What the file was when it was listed; a clean or an uninstall moves it only while it still is.
    std::optional<FileIdentity> identity;
    // For a duplicate with a copy in a reference folder: that copy, which a clean checks before this
    // one moves.
    std::optional<KeptCopy> referenceCopy;

    friend bool operator==(const CleanItem &, const CleanItem &) = default;
};

inline size_t qHash(const CleanItem &item, size_t seed = 0)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, item.id);
    seed = combine(seed, item.name);
    seed = combine(seed, item.detail);
    seed = combine(seed, item.group);
    seed = combine(seed, item.groupID);
    seed = combine(seed, item.size);
    seed = combine(seed, item.date ? item.date->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min());
    seed = combine(seed, item.selectedByDefault);
    return seed;
}

qint64 totalSize(const QList<CleanItem> &items);
