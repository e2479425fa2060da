#pragma once

#include "core/Category.h"
#include "core/ItemGroup.h"
#include "fs/CleanItem.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

// The JSON shapes the commands share.
namespace ItemJson {

QJsonObject item(const CleanItem &item);
QJsonArray items(const QList<CleanItem> &items);
QJsonArray locations(const QList<CleanItem> &items);
QJsonArray groups(const QList<ItemGroup> &groups);
QJsonValue optionalSize(const std::optional<qint64> &size);

// A category named by its raw value, or a usage error listing the seven.
Category parseCategory(const QString &rawValue);

// The grouped table printed without --json.
void printGroups(const QList<ItemGroup> &groups, const QSet<Location> &selection);

} // namespace ItemJson
