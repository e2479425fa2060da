#include "Trash.h"

#include <QDir>

#include <gio/gio.h>

namespace PlatformTrash {

Location homeTrash()
{
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    if (!dataHome.isEmpty() && dataHome.startsWith('/'))
        return Location::fromNative(dataHome).child(QByteArrayLiteral("Trash"));
    return Location::fromPath(QDir::homePath()).child(QByteArrayLiteral(".local/share/Trash"));
}

Location filesDirectory()
{
    return homeTrash().child(QByteArrayLiteral("files"));
}

QUrl browseUrl()
{
    return QUrl::fromLocalFile(filesDirectory().path());
}

MoveResult moveToTrash(const Location &location)
{
    MoveResult result;
    GFile *file = g_file_new_for_path(location.c_str());
    GError *error = nullptr;
    result.moved = g_file_trash(file, nullptr, &error);
    if (!result.moved) {
        if (error) {
            result.permissionDenied = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED);
            result.errorDescription = QString::fromUtf8(error->message);
            g_error_free(error);
        } else {
            result.errorDescription = QStringLiteral("The item couldn’t be moved to the Trash.");
        }
    }
    g_object_unref(file);
    return result;
}

} // namespace PlatformTrash
