#pragma once

#include "platform/Location.h"

#include <QByteArray>
#include <QIcon>
#include <QList>

// The icon of an application bundle: the bundle's own icon (Contents/Resources/ and the
// CFBundleIconFile of its Info.plist, in any image format Qt reads or an .icns file), else its file
// icon. Looked up once per bundle and cached for the life of the process. Main thread only.
QIcon appIcon(const Location &bundle);

namespace AppIcons {

// The images an .icns file holds as PNG data (the modern entries), largest first; the older
// run-length entries are not read.
QList<QImage> icnsImages(const QByteArray &data);

} // namespace AppIcons
