#pragma once

#include <QString>

// Whether `identifier` has the shape of a reverse-domain bundle identifier: at least three
// dot-separated parts, the first of letters, digits and hyphens, the others of letters, digits,
// underscores and hyphens. Files and processes are found by identifier only when it has this
// shape: "com" or "com.apple" would name those of every application of a vendor or of everyone.
bool hasBundleIdentifierShape(const QString &identifier);
