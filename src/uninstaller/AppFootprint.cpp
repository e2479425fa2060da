#include "AppFootprint.h"

#include "applications/DesktopEntry.h"
#include "applications/DistributionPackages.h"
#include "applications/LinuxApps.h"
#include "fs/FileSystem.h"
#include "platform/BundleIdentifier.h"
#include "platform/SystemPaths.h"
#include "uninstaller/Footprint.h"

#include <QCoreApplication>
#include <QSet>

namespace {

struct Candidate
{
    Location location;
    QString label;
    bool selected = true;
};

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

// The names and identifiers of every other listed app, lower-cased.
QSet<QString> keysOfOthers(const InstalledApp &app, const QList<InstalledApp> &installed)
{
    QSet<QString> keys;
    for (const InstalledApp &other : installed) {
        if (other.url == app.url)
            continue;
        keys.insert(other.name.toLower());
        if (other.bundleID)
            keys.insert(other.bundleID->toLower());
    }
    return keys;
}

bool iconNameShared(const InstalledApp &app, const QList<InstalledApp> &installed)
{
    return std::any_of(installed.cbegin(), installed.cend(), [&](const InstalledApp &other) {
        return other.url != app.url && other.iconName == app.iconName;
    });
}

// Folders that hold more than one app's files: a name-matched row that is one of them or holds one
// would take everything in it.
QList<Location> sharedPlaces(const QList<InstalledApp> &installed)
{
    const Location data = UserPaths::dataHome();
    QList<Location> places = {UserPaths::home().child(QByteArrayLiteral(".var/app")),
                              UserPaths::configHome(),
                              data,
                              UserPaths::cacheHome(),
                              UserPaths::stateHome(),
                              data.child(QByteArrayLiteral("applications")),
                              data.child(QByteArrayLiteral("icons")),
                              data.child(QByteArrayLiteral("flatpak")),
                              data.child(QByteArrayLiteral("Trash"))};
    for (const InstalledApp &app : installed)
        places.append(app.url);
    return places;
}

// Entries of the four XDG folders whose name, without regard to case, is one of `keys`.
void addNamedEntries(QList<Candidate> &candidates, const QSet<QString> &keys, bool selected = true)
{
    if (keys.isEmpty())
        return;
    const QList<Candidate> folders = {
        {UserPaths::configHome(), QCoreApplication::translate("Footprint", "Settings")},
        {UserPaths::dataHome(), QCoreApplication::translate("Footprint", "Data")},
        {UserPaths::cacheHome(), QCoreApplication::translate("Footprint", "Cache")},
        {UserPaths::stateHome(), QCoreApplication::translate("Footprint", "State")}};
    for (const Candidate &folder : folders)
        for (const Location &child : FileSystem::listDirectory(folder.location))
            if (keys.contains(child.fileName().toLower()))
                candidates.append({child, folder.label, selected});
}

QList<Candidate> flatpakCandidates(const InstalledApp &app, const QSet<QString> &others)
{
    if (!app.bundleID || !hasBundleIdentifierShape(*app.bundleID) || others.contains(app.bundleID->toLower()))
        return {};
    const QString &id = *app.bundleID;
    QList<Candidate> candidates = {{UserPaths::home().child(QByteArrayLiteral(".var/app")).child(id.toUtf8()),
                                    QCoreApplication::translate("Footprint", "App data")}};
    addNamedEntries(candidates, {id.toLower()});
    candidates.append(
        {UserPaths::dataHome().child(QByteArrayLiteral("applications")).child(id.toUtf8() + ".desktop"),
         QCoreApplication::translate("Footprint", "Desktop entry")});
    return candidates;
}

// The IDs, window classes and names of the installed desktop entries other than `own`, lower-cased:
// a folder named after one of them is that app's, even when the app is not one the uninstaller lists
// (a browser from the distribution's packages keeps ~/.config/chromium).
QSet<QString> desktopEntryKeys(const Location &own, const QString &ownID = {})
{
    QSet<QString> keys;
    for (const DesktopEntry &entry : installedDesktopEntries()) {
        // The user's copy of the app's own entry (which edits or hides it) is still the app's.
        if (entry.file == own || (!ownID.isEmpty() && entry.id == ownID))
            continue;
        for (const QString &key : {entry.id, entry.startupWMClass, entry.name.trimmed()})
            if (!key.isEmpty())
                keys.insert(key.toLower());
    }
    return keys;
}

// An AppImage's folders are found only through the desktop entry its integration installed: its ID
// and window class say for sure which folders are its own, its Name= only suggests (those are listed
// unselected). A name taken from the file name finds nothing: anyone can name a download after a
// well-known program, and its settings are not the download's.
QList<Candidate> appImageCandidates(const InstalledApp &app, const QList<InstalledApp> &installed,
                                    QSet<QString> others)
{
    QList<Candidate> candidates;
    if (!app.desktopEntry.isEmpty())
        candidates.append({app.desktopEntry, QCoreApplication::translate("Footprint", "Desktop entry")});

    const Location icons = UserPaths::dataHome().child(QByteArrayLiteral("icons"));
    if (!app.iconName.isEmpty() && !iconNameShared(app, installed)) {
        if (app.iconName.startsWith(u'/')) {
            const Location file = Location::fromPath(app.iconName);
            if (file.isInside(icons) && file != icons)
                candidates.append({file, QCoreApplication::translate("Footprint", "Icon")});
        } else {
            for (const Location &file : iconFiles(icons, app.iconName))
                candidates.append({file, QCoreApplication::translate("Footprint", "Icon")});
        }
    }

    const std::optional<DesktopEntry> entry =
        app.desktopEntry.isEmpty() ? std::nullopt : DesktopEntry::read(app.desktopEntry);
    if (!entry)
        return candidates;
    others.unite(desktopEntryKeys(app.desktopEntry));
    const auto usable = [&](const QString &key) {
        return isPlainName(key) && !others.contains(key.toLower());
    };
    QSet<QString> keys;
    if (app.bundleID && hasBundleIdentifierShape(*app.bundleID) && usable(*app.bundleID))
        keys.insert(app.bundleID->toLower());
    if (usable(entry->startupWMClass))
        keys.insert(entry->startupWMClass.toLower());
    addNamedEntries(candidates, keys);
    const QString name = entry->name.trimmed();
    if (usable(name) && !keys.contains(name.toLower()))
        addNamedEntries(candidates, {name.toLower()}, false);
    return candidates;
}

// A package app's folders are found by its desktop ID, its window class and the name of the program
// it runs when its own package installs that program (a launcher script of a shared runtime names
// another package's folders); its Name= only suggests. Flatpak keeps per-app data under the same ID.
QList<Candidate> packageCandidates(const InstalledApp &app, QSet<QString> others)
{
    const std::optional<DesktopEntry> entry = DesktopEntry::read(app.desktopEntry);
    if (!entry || !app.package)
        return {};
    QList<Candidate> candidates;
    if (isPlainName(entry->id))
        candidates.append({UserPaths::dataHome()
                               .child(QByteArrayLiteral("applications"))
                               .child(entry->id.toUtf8() + ".desktop"),
                           QCoreApplication::translate("Footprint", "Desktop entry")});
    others.unite(desktopEntryKeys(app.desktopEntry, entry->id));
    const auto usable = [&](const QString &key) {
        return isPlainName(key) && !others.contains(key.toLower());
    };
    const QString program = QString::fromUtf8(entry->program.mid(entry->program.lastIndexOf('/') + 1));
    QStringList keys;
    for (const QString &key : {entry->id, entry->startupWMClass})
        if (usable(key))
            keys.append(key);
    if (usable(program) && packagePrograms(*app.package).contains(program))
        keys.append(program);
    QSet<QString> lowerKeys;
    for (const QString &key : std::as_const(keys)) {
        candidates.append({UserPaths::home().child(QByteArrayLiteral(".var/app")).child(key.toUtf8()),
                           QCoreApplication::translate("Footprint", "App data")});
        lowerKeys.insert(key.toLower());
    }
    addNamedEntries(candidates, lowerKeys);
    const QString name = entry->name.trimmed();
    if (usable(name) && !lowerKeys.contains(name.toLower()))
        addNamedEntries(candidates, {name.toLower()}, false);
    return candidates;
}

} // namespace

QList<CleanItem> appFootprint(const InstalledApp &app, bool includeContainers,
                              const QList<InstalledApp> &installed, std::optional<QString> *processIdentifier)
{
    if (app.kind == AppKind::Bundle) {
        const AppIdentifier identifier = appIdentifier(app.url);
        if (processIdentifier)
            *processIdentifier = identifier.identifier;
        return footprint(app.url, identifier, includeContainers);
    }

    const QString group = QCoreApplication::translate("Footprint", "Uninstall %1").arg(app.name);
    const QSet<QString> others = keysOfOthers(app, installed);
    // A Flatpak's processes carry its ID; an AppImage's are found by their file alone.
    if (processIdentifier)
        *processIdentifier = app.kind == AppKind::Flatpak && app.bundleID &&
                                     hasBundleIdentifierShape(*app.bundleID) &&
                                     !others.contains(app.bundleID->toLower())
                                 ? app.bundleID
                                 : std::nullopt;
    const QList<Candidate> candidates = app.kind == AppKind::Flatpak ? flatpakCandidates(app, others)
                                        : app.kind == AppKind::Package
                                            ? packageCandidates(app, others)
                                            : appImageCandidates(app, installed, others);
    const QList<Location> shared = sharedPlaces(installed);

    QList<CleanItem> items = {footprintItem(app.url, app.name, group)};
    // The package manager removes the package, which frees what the package holds, not its entry file.
    if (app.kind == AppKind::Package && app.package) {
        items.first().size = app.package->installedSize;
        items.first().detail = packageName(app.package->manager, app.package->name);
    }
    QSet<Location> seen = {app.url};
    for (const Candidate &candidate : candidates) {
        if (seen.contains(candidate.location) || !FileSystem::existsNoFollow(candidate.location) ||
            std::any_of(shared.cbegin(), shared.cend(),
                        [&](const Location &place) { return place.isInside(candidate.location); }))
            continue;
        seen.insert(candidate.location);
        items.append(footprintItem(candidate.location, candidate.label, group));
        items.last().selectedByDefault = candidate.selected;
    }
    return items;
}
