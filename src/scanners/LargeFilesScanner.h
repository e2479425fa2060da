#pragma once

#include "core/CleanItem.h"
#include "platform/Location.h"

#include <QList>

QList<CleanItem> scanLargeFiles(qint64 minBytes);
