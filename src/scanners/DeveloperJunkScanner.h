#pragma once

#include "core/CleanItem.h"
#include "platform/Location.h"

#include <QList>

QList<CleanItem> scanDeveloperJunk(const QList<Location> &projectFolders);
