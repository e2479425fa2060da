#pragma once

#include "core/CleanItem.h"
#include "platform/Location.h"

#include <QList>

QList<CleanItem> scanLeftovers(bool hasFullDiskAccess);
