/*
 * Declares the cache scan, which hands its items back by value.
 */
#pragma once

#include "fs/CleanItem.h"
#include "platform/Location.h"

#include <QList>

QList<CleanItem> scanCaches();
