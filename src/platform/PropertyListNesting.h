#pragma once

#include <QByteArrayView>

// libplist reads binary property lists, converts and frees its trees by recursion, so a deep
// enough file exhausts the stack; and it copies a binary object at every reference to it, so a
// small file whose arrays refer to each other makes an immense tree. These checks read the raw
// bytes without recursion and tell whether a property list is safe to hand to libplist: its arrays
// and dictionaries nest at most `maxDepth` levels and, for the binary form, the tree libplist
// builds has no more nodes than the file has references. What they can't read the way libplist
// would is refused.
namespace PropertyListNesting {

bool binaryIsWithin(QByteArrayView bytes, int maxDepth);
bool xmlIsWithin(QByteArrayView bytes, int maxDepth);

} // namespace PropertyListNesting
