#include "cli/HomeOwner.h"

#include <QByteArray>
#include <QList>

#include <cstdlib>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace Cli {

namespace {

// No one but root can change the folder or its entries: root owns it and no other group or user may
// write to it, unless the sticky bit keeps them to their own entries.
bool rootAlone(const struct stat &st)
{
    if (S_ISLNK(st.st_mode))
        return st.st_uid == 0;
    const bool othersWrite = (st.st_mode & S_IWOTH) || ((st.st_mode & S_IWGRP) && st.st_gid != 0);
    return st.st_uid == 0 && (!othersWrite || (S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)));
}

// Every existing folder on the way to `path` (itself included), not following links, then again on the
// way to where its links lead: a folder that does not exist yet will be made in the last one that does.
bool pathRootAlone(const QByteArray &path)
{
    if (!path.startsWith('/'))
        return true;
    QByteArray deepest = "/";
    QByteArray prefix;
    for (const QByteArray &part : path.split('/')) {
        if (part.isEmpty())
            continue;
        prefix += '/' + part;
        struct stat st;
        if (::lstat(prefix.constData(), &st) != 0)
            break;
        if (!rootAlone(st))
            return false;
        deepest = prefix;
    }
    char resolved[PATH_MAX];
    if (!::realpath(deepest.constData(), resolved))
        return false;
    return QByteArray(resolved) == deepest || pathRootAlone(resolved);
}

} // namespace

bool homeBelongsToRunner()
{
    if (::geteuid() != 0)
        return true;
    const QByteArray home = qgetenv("HOME");
    if (home.isEmpty())
        return false;
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        if (!pathRootAlone(qgetenv(name)))
            return false;
    return true;
}

} // namespace Cli
