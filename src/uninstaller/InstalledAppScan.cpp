/*
 * Collects the installed applications into one list sorted by name. scanInstalledApps() walks the
 * application folders for bundles that can be opened, then appendLinuxApps() adds Flatpaks and
 * AppImages to the same list; the sort comes last, so that the kinds are mixed. Among bundles and
 * Flatpaks the program leaves itself out by its identifier, and Apple's bundles are left out as
 * well.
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

// An entry's Icon=: an absolute path to an image file, else a theme name looked up in the user's own
// icon folder, where AppImage integration installs its icons.
Location appImageIcon(const QString &icon)
{
    if (icon.startsWith(u'/')) {
        const Location file = Location::fromPath(icon);
        struct stat st;
        // stat() follows links, so a link to an image file counts; a folder or a missing file
        // gives a default Location.
        return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? file : Location();
    }
    // value(0) gives a default Location when the list is empty, so the caller needs no check.
    return iconFiles(UserPaths::dataHome().child(QByteArrayLiteral("icons")), icon).value(0);
}

void appendLinuxApps(QList<InstalledApp> &apps, const QString &ownIdentifier)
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
        // Left unset instead of holding an empty string, so that an absent ID looks the same as
        // for a bundle.
        if (!image.desktopID.isEmpty())
            app.bundleID = image.desktopID;
        app.kind = AppKind::AppImage;
        app.desktopEntry = image.desktopEntry;
        app.iconName = image.icon;
        if (!image.icon.isEmpty())
            app.icon = appImageIcon(image.icon);
        apps.append(app);
    }
}

} // namespace

QList<Location> uninstallerApplicationRoots()
{
    return {SystemPaths::applications(), UserPaths::userApplications()};
}

QList<InstalledApp> scanInstalledApps()
{
    const QString ownIdentifier = QString::fromUtf8(Identity::bundleIdentifier);
    QList<InstalledApp> apps;
    for (const Location &root : uninstallerApplicationRoots()) {
        // The folder scan is not cut short by cancellation: a cancelled load still publishes its list.
        TreeWalker walker(root,
                          {.skipHidden = true, .skipPackageDescendants = true, .stopWhenCancelled = false});
        while (const WalkEntry *entry = walker.next()) {
            // Entries at level 3 or deeper are neither listed nor entered, which bounds the walk
            // but still lets bundles in subfolders be found.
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
            // A bundle without an identifier stays in the list. The prefix ends in a dot, so
            // "com.apple.Notes" is left out and "com.applesauce.jam" is not; lower-casing makes
            // the test hold for any capitals.
            if (!id.isEmpty() &&
                (id.toLower().startsWith(QLatin1String("com.apple.")) || id == ownIdentifier))
                continue;
            apps.append(
                {location, location.baseName(), id.isEmpty() ? std::nullopt : std::optional<QString>(id)});
        }
    }
    appendLinuxApps(apps, ownIdentifier);
    // Stable, so applications that compare equal keep the order they were added in: the roots in
    // turn, then Flatpaks, then AppImages.
    std::stable_sort(apps.begin(), apps.end(), [](const InstalledApp &a, const InstalledApp &b) {
        return namesStandardLess(a.name, b.name);
    });
    return apps;
}
