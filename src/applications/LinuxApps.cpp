/*
 * Finds Flatpak apps and AppImages by looking at folders and desktop entries. Flatpak apps are
 * taken from the installations' app folders and get name and icon from their exported entry;
 * AppImages are taken from a few folders in the home directory and matched to the user's desktop
 * entries by the program these run. Folder listings are sorted first, so results come in a
 * repeatable order. The icon search and the ID check are also used by other code.
 */
#include "applications/LinuxApps.h"

#include "fs/FileSystem.h"
#include "platform/SystemPaths.h"

#include <QRegularExpression>

#include <algorithm>
#include <sys/stat.h>

namespace {

QList<Location> sortedChildren(const Location &folder)
{
    QList<Location> children = FileSystem::listDirectory(folder);
    std::sort(children.begin(), children.end());
    return children;
}

bool isRegularFileNoFollow(const Location &location)
{
    struct stat st;
    return ::lstat(location.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Turns a size folder's name into a sort key: "scalable" gives 1048576 and so beats any usual
// pixel size, "256x256" gives 256, "48" gives 48, and a name that doesn't start with a number,
// such as "symbolic", gives 0.
int iconSizeRank(const QByteArray &sizeFolder)
{
    if (sizeFolder == "scalable")
        return 1 << 20;
    const int x = int(sizeFolder.indexOf('x'));
    bool ok = false;
    const int size = sizeFolder.left(x < 0 ? sizeFolder.size() : x).toInt(&ok);
    return ok ? size : 0;
}

} // namespace

// Anything else under app/ is not an app, and must never become a path component taken from a hostile
// folder name.
bool isFlatpakID(const QString &id)
{
    // Anchored as a whole: a "$" would also accept an ID followed by a line feed.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z_][A-Za-z0-9_-]*(\\.[A-Za-z_][A-Za-z0-9_-]*){2,}")));
    // "org.example.App" matches; "example.App" has too few parts, and "org.7example.App" has a
    // part that starts with a digit.
    return pattern.match(id).hasMatch();
}

QList<Location> iconFiles(const Location &iconsRoot, const QString &name)
{
    // The name is joined into a path below, so it must be a single, ordinary path component.
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..")
        return {};
    static const QByteArrayList extensions{".png", ".svg", ".xpm"};
    struct Found
    {
        int rank;
        Location file;
    };
    QList<Found> found;
    for (const Location &theme : sortedChildren(iconsRoot)) {
        for (const Location &size : sortedChildren(theme)) {
            for (const Location &context : sortedChildren(size)) {
                for (const QByteArray &extension : extensions) {
                    const Location file = context.child(name.toUtf8() + extension);
                    if (isRegularFileNoFollow(file))
                        found.append({iconSizeRank(size.nativeFileName()), file});
                }
            }
        }
    }
    // Files of equal rank keep the order they were found in: by theme folder, then context, then
    // png before svg before xpm. With 48x48, 256x256 and scalable present, the result is scalable,
    // 256x256, 48x48.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found &a, const Found &b) { return a.rank > b.rank; });
    QList<Location> files;
    for (const Found &f : found)
        files.append(f.file);
    return files;
}

QList<FlatpakApp> installedFlatpakApps()
{
    const QList<std::pair<FlatpakInstallation, Location>> installations{
        {FlatpakInstallation::User, UserPaths::dataHome().child(QByteArrayLiteral("flatpak"))},
        {FlatpakInstallation::System, SystemPaths::flatpakSystemInstallation()},
    };
    QList<FlatpakApp> apps;
    for (const auto &[installation, root] : installations) {
        for (const Location &appFolder : sortedChildren(root.child(QByteArrayLiteral("app")))) {
            const QByteArray id = appFolder.nativeFileName();
            // The folder name is checked before it is used to build the path of the desktop entry.
            if (!isFlatpakID(QString::fromUtf8(id)) ||
                !FileSystem::existsNoFollow(appFolder.child(QByteArrayLiteral("current"))))
                continue;
            FlatpakApp app;
            app.id = QString::fromUtf8(id);
            app.installation = installation;
            app.location = appFolder;
            app.installationRoot = root;
            // The ID stands in as the name until a readable entry with a non-blank Name= replaces
            // it.
            app.name = app.id;
            const Location exports = root.child(QByteArrayLiteral("exports/share"));
            if (const std::optional<DesktopEntry> entry = DesktopEntry::read(
                    exports.child(QByteArrayLiteral("applications")).child(id + ".desktop"))) {
                if (!entry->name.trimmed().isEmpty())
                    app.name = entry->name.trimmed();
                app.icon = iconFiles(exports.child(QByteArrayLiteral("icons")), entry->icon).value(0);
            }
            apps.append(app);
        }
    }
    return apps;
}

QList<Location> appImageFolders()
{
    const Location home = UserPaths::home();
    return {home.child(QByteArrayLiteral("Applications")), home.child(QByteArrayLiteral("AppImages")),
            home.child(QByteArrayLiteral(".local/bin")), home.child(QByteArrayLiteral("bin"))};
}

QString appImageDisplayName(const QByteArray &fileName)
{
    QString name = QString::fromUtf8(fileName);
    static const QRegularExpression extension(QStringLiteral("\\.appimage$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression architecture(
        QStringLiteral("[-_.](x86[-_]64|amd64|x64|aarch64|arm64|armhf|armv7l|i[3-6]86)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression version(QStringLiteral("[-_]v?\\d+(\\.\\d+)*([-.+~][0-9A-Za-z.]+)?$"));
    // The extension goes first, since the other two patterns match only at the end of the name.
    name.remove(extension);
    for (bool changed = true; changed;) {
        const qsizetype before = name.size();
        // The architecture must go before the version: in "Krita-5.2.1-x86_64" the version pattern
        // would otherwise take "_64" and leave "Krita-5.2.1-x86". The loop handles the opposite
        // order: "Tool-amd64-1.0" loses "-1.0" in the first pass and "-amd64" in the second, and a
        // third pass finds nothing more.
        name.remove(architecture);
        name.remove(version);
        changed = name.size() != before && !name.isEmpty();
    }
    // A file called "-1.0.AppImage" would be stripped to nothing, so its full name is shown
    // instead.
    return name.isEmpty() ? QString::fromUtf8(fileName) : name;
}

QList<AppImage> installedAppImages()
{
    // The entries are read once up front, as every AppImage found is compared with them.
    const Location userApplications = UserPaths::dataHome().child(QByteArrayLiteral("applications"));
    QList<DesktopEntry> userEntries;
    for (const Location &file : sortedChildren(userApplications)) {
        if (!file.nativeFileName().endsWith(".desktop"))
            continue;
        if (std::optional<DesktopEntry> entry = DesktopEntry::read(file))
            userEntries.append(std::move(*entry));
    }

    QList<AppImage> images;
    for (const Location &folder : appImageFolders()) {
        for (const Location &file : sortedChildren(folder)) {
            // A symbolic link is not a regular file here, so a link to an AppImage from another of
            // the folders doesn't list it again.
            if (!file.nativeFileName().toLower().endsWith(".appimage") || !isRegularFileNoFollow(file))
                continue;
            AppImage image;
            image.file = file;
            image.name = appImageDisplayName(file.nativeFileName());
            for (const DesktopEntry &entry : std::as_const(userEntries)) {
                if (Location::fromNative(entry.program) != file)
                    continue;
                image.desktopID = entry.id;
                image.desktopEntry = entry.file;
                if (!entry.name.trimmed().isEmpty())
                    image.name = entry.name.trimmed();
                image.icon = entry.icon;
                // The first entry that runs the file supplies ID, name and icon; later ones,
                // perhaps for another action of the same app, don't override it.
                break;
            }
            images.append(image);
        }
    }
    return images;
}

QSet<QString> installedLinuxIdentifiers()
{
    QSet<QString> identifiers;
    for (const FlatpakApp &app : installedFlatpakApps())
        identifiers.insert(app.id.toLower());
    for (const DesktopEntry &entry : installedDesktopEntries())
        identifiers.insert(entry.id.toLower());
    return identifiers;
}
