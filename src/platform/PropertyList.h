#pragma once

#include "platform/Location.h"

#include <QByteArray>
#include <QVariant>

// Property lists in XML or binary form. Dictionaries become QVariantMap, arrays QVariantList,
// strings QString, integers qlonglong, reals double, booleans bool, dates QDateTime (UTC), data
// QByteArray. Anything unreadable is an invalid QVariant, and so is a list whose arrays and
// dictionaries nest more than 64 levels deep: no real one does, and a planted one would exhaust
// the stack.
namespace PropertyList {

// An Info.plist or a launchd job is a few kilobytes.
constexpr qint64 maxFileBytes = qint64(1024) * 1024;

QVariant parse(const QByteArray &bytes);
// Reads at most `maxBytes`; a larger file is not a property list the program needs.
QVariant read(const Location &file, qint64 maxBytes = maxFileBytes);

} // namespace PropertyList
