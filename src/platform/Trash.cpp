#include "Trash.h"

#include <QDir>
#include <QFile>
#include <QMutex>

#include <gio/gio.h>

// Exported by GLib since 2.60 for its test harness (declared in its private gutilsprivate.h).
extern "C" void g_set_user_dirs(const gchar *first_dir_type, ...) G_GNUC_NULL_TERMINATED;

namespace {

// GLib reads HOME and XDG_DATA_HOME once per process and keeps them, while the rest of the program
// reads them afresh. Where they were re-pointed after GLib's first look (tests do, one fixture home
// after another) a move would land in the old home's Trash; hand GLib the current folders first. In a
// normal run they never change and GLib is left alone.
void syncGLibHome()
{
    static QMutex mutex;
    const QByteArray home = QFile::encodeName(QDir::homePath());
    const QByteArray dataHome = PlatformTrash::homeTrash().parent().native();
    const QMutexLocker lock(&mutex);
    if (home != g_get_home_dir() || dataHome != g_get_user_data_dir())
        g_set_user_dirs("HOME", home.constData(), "XDG_DATA_HOME", dataHome.constData(), nullptr);
}

} // namespace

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
    syncGLibHome();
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
