#pragma once

#include "platform/Location.h"

#include <QUrl>

#include <functional>

// Opening things with the desktop: URLs, folders, revealing a file in the file manager. The core
// falls back to xdg-open; the GUI installs QDesktopServices and FileManager1 D-Bus handlers at
// start-up, which the core cannot link.
namespace Workspace {

using UrlOpener = std::function<bool(const QUrl &)>;
void setUrlOpener(UrlOpener opener);
bool openUrl(const QUrl &url);

// Shows a folder, also one of the desktop's own views such as trash:///, in the file manager;
// false when no file manager took it. Without one installed it is always false.
using FolderShower = std::function<bool(const QUrl &)>;
void setFolderShower(FolderShower shower);
bool showFolder(const QUrl &folder);

using Revealer = std::function<bool(const Location &)>;
void setRevealer(Revealer revealer);
// Shows the item selected in the file manager, or opens its parent folder where no file manager
// offers that.
void revealInFileManager(const Location &location);

// Where the user grants the program access to protected folders.
QUrl fullDiskAccessSettingsUrl();

} // namespace Workspace
