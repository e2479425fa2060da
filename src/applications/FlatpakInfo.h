#pragma once

#include "platform/Location.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

// What Flatpak writes into every sandbox as /.flatpak-info: the app the sandboxed process belongs
// to ([Application] name=) and where the app's files are deployed on the host ([Instance] app-path=).
struct FlatpakInfo
{
    QString id;
    std::optional<Location> appPath;

    // Nothing without an [Application] group naming a Flatpak ID.
    static std::optional<FlatpakInfo> parse(const QByteArray &text);
    // The file as process `pid` sees it (/proc/PID/root/.flatpak-info); nothing for a process that
    // shares this program's root folder, which no sandbox does.
    static std::optional<FlatpakInfo> ofProcess(pid_t pid);
};
