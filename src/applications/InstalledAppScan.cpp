/*
 * Builds the list of applications that can be uninstalled. Bundles come from walking the
 * application folders, while Flatpak apps, AppImages and package apps come from their own listings
 * and are converted to the same record type, with an icon file looked up for each where one can be
 * found. This program is left out by its identifier. Everything goes into one list, which is
 * sorted once at the end.
 */
#include "InstalledAppScan.h"

#include "fs/TreeWalker.h"
#include "platform/Bundle.h"
#include "platform/Identity.h"
#include "platform/NameOrder.h"
#include "platform/SystemPaths.h"

#include <algorithm>

#include <sys/stat.h>

namespace {

// Follows symbolic links, so an icon that is a link to an image file is accepted.
bool isRegularFile(const Location &file)
{
    struct stat st;
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An entry's Icon=: an absolute path to an image file, else a theme name looked up in the user's own
// icon folder, where AppImage integration installs its icons.
Location appImageIcon(const QString &icon)
{
    if (icon.startsWith(u'/')) {
        const Location file = Location::fromPath(icon);
        return isRegularFile(file) ? file : Location();
    }
    // iconFiles() puts the best file first, and value(0) turns an empty result into an empty
    // Location.
    return iconFiles(UserPaths::dataHome().child(QByteArrayLiteral("icons")), icon).value(0);
}

// An entry's Icon= for the system's apps: an absolute path, else a name in the icon themes of the
// system's data folders, then in their pixmaps folders.
Location systemIcon(const QString &icon)
{
    if (icon.startsWith(u'/'))
        return appImageIcon(icon);
    // The name becomes part of a file path below, so one that could lead out of the icon folders
    // is refused.
    if (icon.isEmpty() || icon.contains(u'/') || icon == u"." || icon == u"..")
        return {};
    const QList<Location> folders = SystemPaths::dataDirectories();
    // Every data folder's themes are tried before any pixmaps folder. The first folder with a
    // match wins, even if a later one holds a larger icon.
    for (const Location &folder : folders)
        if (const QList<Location> files = iconFiles(folder.child(QByteArrayLiteral("icons")), icon);
            !files.isEmpty())
            return files.first();
    for (const Location &folder : folders) {
        for (const char *extension : {".png", ".svg", ".xpm"}) {
            Location file = folder.child(QByteArrayLiteral("pixmaps")).child(icon.toUtf8() + extension);
            if (isRegularFile(file))
                return file;
        }
    }
    return {};
}

// Appends Flatpak apps, then AppImages, then package apps. The caller's stable sort keeps this
// order among apps whose names compare equal.
void appendLinuxApps(QList<InstalledApp> &apps, const QString &ownIdentifier, ProcessRunner &runner)
{
    for (const FlatpakApp &flatpak : installedFlatpakApps()) {
        if (flatpak.id == ownIdentifier)
            continue;
        InstalledApp app;
        app.url = flatpak.location;
        app.name = flatpak.name;
        app.bundleID = flatpak.id;
        app.kind = AppKind::Flatpak;
        app.flatpakInstallation = flatpak.installation;
        app.icon = flatpak.icon;
        apps.append(app);
    }
    for (const AppImage &image : installedAppImages()) {
        InstalledApp app;
        app.url = image.file;
        app.name = image.name;
        // Without a desktop entry the identifier stays absent, which differs from one that is
        // present but empty.
        if (!image.desktopID.isEmpty())
            app.bundleID = image.desktopID;
        app.kind = AppKind::AppImage;
        app.desktopEntry = image.desktopEntry;
        app.iconName = image.icon;
        if (!image.icon.isEmpty())
            app.icon = appImageIcon(image.icon);
        apps.append(app);
    }
    for (const PackagedApp &packaged : installedPackagedApps(runner)) {
        // A desktop entry may carry this program's bundle identifier or its plain application name
        // as ID, so both are checked.
        if (packaged.entry.id == ownIdentifier ||
            packaged.entry.id == QLatin1String(Identity::applicationName))
            continue;
        InstalledApp app;
        app.url = packaged.entry.file;
        app.name =
            packaged.entry.name.trimmed().isEmpty() ? packaged.entry.id : packaged.entry.name.trimmed();
        // The desktop entry serves as identity, location and source of the icon here; the package
        // is kept beside it because removal works on the package.
        app.bundleID = packaged.entry.id;
        app.kind = AppKind::Package;
        app.desktopEntry = packaged.entry.file;
        app.iconName = packaged.entry.icon;
        app.icon = systemIcon(packaged.entry.icon);
        app.package = packaged.package;
        apps.append(app);
    }
}

} // namespace

QList<Location> uninstallerApplicationRoots()
{
    return {SystemPaths::applications(), UserPaths::userApplications()};
}

QList<InstalledApp> scanInstalledApps(ProcessRunner &runner)
{
    const QString ownIdentifier = QString::fromUtf8(Identity::bundleIdentifier);
    QList<InstalledApp> apps;
    for (const Location &root : uninstallerApplicationRoots()) {
        // The folder scan is not cut short by cancellation: a cancelled load still publishes its list.
        TreeWalker walker(root,
                          {.skipHidden = true, .skipPackageDescendants = true, .stopWhenCancelled = false});
        while (const WalkEntry *entry = walker.next()) {
            // Entries directly in the root are at level 1, so "Tools/Editor.app" at level 2 is
            // still considered, while "Tools/Old/Editor.app" at level 3 is not. Skipping
            // descendants also keeps the walk from going deeper.
            if (entry->level() >= 3) {
                walker.skipDescendants();
                continue;
            }
            const Location location = entry->location();
            if (location.extension() != QLatin1String("app"))
                continue;
            // A plain file that merely carries the extension is no application.
            const std::optional<Bundle> bundle = Bundle::open(location);
            if (!bundle)
                continue;
            const QString id = bundle->identifier();
            // A bundle without an identifier can't be matched against either exclusion and stays
            // in the list.
            if (!id.isEmpty() &&
                (id.startsWith(QLatin1String("com.apple."), Qt::CaseInsensitive) || id == ownIdentifier))
                continue;
            InstalledApp app;
            app.url = location;
            app.name = location.baseName();
            if (!id.isEmpty())
                app.bundleID = id;
            apps.append(std::move(app));
        }
    }
    appendLinuxApps(apps, ownIdentifier, runner);
    // Sorting comes after all sources have been added, so bundles and Linux apps are mixed by
    // name; equal names keep the order in which they were appended.
    std::stable_sort(apps.begin(), apps.end(), [](const InstalledApp &a, const InstalledApp &b) {
        return namesStandardLess(a.name, b.name);
    });
    return apps;
}
