#pragma once

#include "platform/Location.h"

#include <QByteArray>

// Hooks the desktop's own facilities into the platform layer at start-up: URLs open through
// QDesktopServices and "reveal in file manager" asks the file manager over D-Bus
// (org.freedesktop.FileManager1.ShowItems), falling back to opening the parent folder; folders such as
// trash:/// are shown through ShowFolders.
namespace DesktopIntegration {

void install();
// The file URI of `location`, percent-encoded from its bytes so a name that is not UTF-8 survives.
QByteArray fileUri(const Location &location);

} // namespace DesktopIntegration
