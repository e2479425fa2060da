#pragma once

#include "platform/Location.h"

#include <QIcon>

// The file icon of an item, looked up once per location and then served from a process-wide cache
// that is never emptied, so scrolling long lists does not ask the platform again. Main thread only.
QIcon itemIcon(const Location &location);
