/*
 * Turns the stored scan preferences into the one value a scan runs with, and computes their
 * defaults. Folder lists pass through two layers: one pair of functions splits and joins the list
 * text, the other converts each single entry. Reading goes through the parsing side and the
 * defaults through the joining side, so a change to the stored format has to be made in both
 * directions.
 */
#include "ScanSettings.h"

#include "core/KeepList.h"
#include "fs/FileSystem.h"
#include "platform/Preferences.h"
#include "platform/SystemPaths.h"

#include <limits>

namespace {

const QString kUrlScheme = QStringLiteral("file://");

} // namespace

QString storedPath(const Location &location)
{
    QString path = location.path();
    if (path.toUtf8() == location.native())
        return path;
    return kUrlScheme + QString::fromLatin1(location.native().toPercentEncoding("/"));
}

Location parseStoredPath(const QString &stored)
{
    // An absolute path starts with a slash, so it can't be mistaken for the URL form.
    if (stored.startsWith(kUrlScheme))
        return Location::fromNative(
            QByteArray::fromPercentEncoding(stored.mid(kUrlScheme.size()).toLatin1()));
    return Location::fromPath(stored);
}

QList<Location> parseFolderList(const QString &stored)
{
    QList<Location> folders;
    // Empty pieces are dropped, so an empty preference gives an empty list, not a list with one
    // empty path.
    for (const QString &piece : stored.split(u'\n', Qt::SkipEmptyParts))
        folders.append(parseStoredPath(piece));
    return folders;
}

QString joinFolderList(const QList<Location> &folders)
{
    QStringList paths;
    for (const Location &folder : folders)
        paths.append(storedPath(folder));
    return paths.join(u'\n');
}

ScanSettings ScanSettings::current(bool hasFullDiskAccess)
{
    const Preferences &prefs = Preferences::instance();
    ScanSettings settings;
    // Out-of-range products saturate rather than wrap; the Settings screen never stores such values.
    const qint64 megabytes = prefs.integer(PreferenceKeys::largeFileMinMB);
    // The largest count whose product still fits, 9223372036854. A megabyte is 1000000 bytes here,
    // so 250 becomes 250000000.
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 1000000;
    settings.largeFileMinBytes = megabytes > limit    ? std::numeric_limits<qint64>::max()
                                 : megabytes < -limit ? std::numeric_limits<qint64>::min()
                                                      : megabytes * 1000000;
    // Converted to double before the multiplication, which therefore can't overflow an integer; 30
    // days give 2592000 seconds.
    settings.downloadsMinAge = double(prefs.integer(PreferenceKeys::downloadsMinAgeDays)) * 86400.0;
    settings.projectFolders = parseFolderList(prefs.string(PreferenceKeys::projectFolders));
    settings.duplicateFolders = parseFolderList(prefs.string(PreferenceKeys::duplicateFolders));
    settings.hasFullDiskAccess = hasFullDiskAccess;
    settings.excludedFolders = parseFolderList(prefs.string(PreferenceKeys::excludedFolders));
    settings.duplicateReferenceFolders =
        parseFolderList(prefs.string(PreferenceKeys::duplicateReferenceFolders));
    settings.keptItems = KeepList::load();
    return settings;
}

void ScanSettings::registerDefaults()
{
    const Location home = FileSystem::homeDirectory();
    QList<Location> projects;
    for (const char *name : {"Developer", "Projects", "Code", "repository", "repos", "src", "Sites"}) {
        const Location candidate = home.child(QByteArray(name));
        // Only folders present at this moment become defaults, in the order of the names above; if
        // none exists, the default is an empty string.
        if (FileSystem::exists(candidate))
            projects.append(candidate);
    }
    // Downloads is the folder the Downloads category cleans, which a desktop may name in its own
    // language.
    const QList<Location> duplicates = {home.child(QByteArrayLiteral("Desktop")),
                                        home.child(QByteArrayLiteral("Documents")), UserPaths::downloads()};

    Preferences::instance().registerDefaults({
        {PreferenceKeys::largeFileMinMB, 250},
        {PreferenceKeys::downloadsMinAgeDays, 30},
        {PreferenceKeys::projectFolders, joinFolderList(projects)},
        {PreferenceKeys::duplicateFolders, joinFolderList(duplicates)},
        {PreferenceKeys::excludedFolders, QString()},
        {PreferenceKeys::duplicateReferenceFolders, QString()},
    });
}
