#pragma once

#include "platform/Location.h"

#include <QByteArray>

#include <optional>

// The whole content of a small regular file, or nothing when it can't be read, is not a regular file
// (a FIFO planted under a config name must not hang the caller) or holds more than `maxBytes`.
std::optional<QByteArray> readSmallFile(const Location &file, qint64 maxBytes);
