#pragma once

#include "platform/Location.h"

#include <QByteArray>
#include <QVariant>

// Property lists in XML or binary form. Dictionaries become QVariantMap, arrays QVariantList,
// strings QString, integers qlonglong, reals double, booleans bool, dates QDateTime (UTC), data
// QByteArray. Anything unreadable is an invalid QVariant.
namespace PropertyList {

QVariant parse(const QByteArray &bytes);
// Reads at most `maxBytes`; a larger file is not a property list the program needs.
QVariant read(const Location &file, qint64 maxBytes = 16 * 1024 * 1024);

} // namespace PropertyList
