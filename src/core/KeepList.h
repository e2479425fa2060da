#pragma once

#include "platform/Location.h"

#include <QList>

// The items the user always keeps: no scan lists them, nor anything inside them, again. Kept in the
// preferences as one entry per item: the path itself when it is UTF-8 text, else its percent-encoded
// file URL, so a name of any bytes (a line feed included) comes back exactly.
namespace KeepList {

QList<Location> load();
// Adds those not kept yet, in the order given; returns whether the list changed.
bool add(const QList<Location> &items);
// Forgets those given; returns whether the list changed.
bool remove(const QList<Location> &items);

// Whether moving `item` would move one of `leftAlone`: it is one, lies inside one or holds one.
bool touches(const Location &item, const QList<Location> &leftAlone);

} // namespace KeepList
