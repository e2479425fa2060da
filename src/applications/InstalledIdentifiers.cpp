/*
 * Answers which identifiers are installed and what name belongs to one. Bundle identifiers are
 * gathered by walking the application folders, Linux ones from Flatpak apps and desktop entries.
 * LinuxAppNames reads the Linux sources once in build() and then answers lookups from its hashes.
 * Keys are lower-cased on both insertion and lookup, which makes matching independent of case.
 */
#include "InstalledIdentifiers.h"

#include "applications/AppRegistry.h"
#include "applications/DesktopEntry.h"
#include "applications/LinuxApps.h"
#include "platform/Bundle.h"

#include <sys/stat.h>

QSet<QString> installedBundleIDs()
{
    QSet<QString> identifiers;
    forEachApplicationBundle([&identifiers](const Location &location) {
        const std::optional<Bundle> bundle = Bundle::open(location);
        if (!bundle)
            return;
        const QString identifier = bundle->identifier();
        if (!identifier.isEmpty())
            identifiers.insert(identifier.toLower());
    });
    return identifiers;
}

bool anotherApplicationHas(const QString &bundleID, const Location &app)
{
    struct stat own;
    const bool ownKnown = ::stat(app.c_str(), &own) == 0;
    const QString wanted = bundleID.toLower();
    bool found = false;
    forEachApplicationBundle([&](const Location &location) {
        // Returning leaves just this callback, not the walk; the check spares the remaining
        // bundles from being opened.
        if (found)
            return;
        const std::optional<Bundle> bundle = Bundle::open(location);
        if (!bundle || bundle->identifier().toLower() != wanted)
            return;
        struct stat other;
        // Another path to the same bundle has the same device and inode. When either side can't be
        // examined, the answer leans towards "another application has it".
        found = !ownKnown || ::stat(location.c_str(), &other) != 0 || other.st_dev != own.st_dev ||
                other.st_ino != own.st_ino;
    });
    return found;
}

QSet<QString> installedIdentifiers()
{
    return installedBundleIDs() | installedLinuxIdentifiers();
}

LinuxAppNames LinuxAppNames::build()
{
    LinuxAppNames names;
    // Flatpak apps first: when a desktop entry has the same ID, it is usually the one Flatpak
    // exported, and the two agree anyway.
    for (const FlatpakApp &app : installedFlatpakApps()) {
        // insert() replaces, so for an ID in both installations the system's name, listed later,
        // remains.
        names.m_flatpaks.insert(app.id.toLower(), app.name);
        names.m_byIdentifier.insert(app.id.toLower(), app.name);
        names.m_byName.insert(app.name.toLower(), app.name);
    }
    for (const DesktopEntry &entry : installedDesktopEntries()) {
        const QString name = entry.name.isEmpty() ? entry.id : entry.name;
        // Keeps the Flatpak name, or that of the first desktop entry with this ID.
        if (!names.m_byIdentifier.contains(entry.id.toLower()))
            names.m_byIdentifier.insert(entry.id.toLower(), name);
        if (!entry.name.isEmpty() && !names.m_byName.contains(entry.name.toLower()))
            names.m_byName.insert(entry.name.toLower(), entry.name);
    }
    return names;
}

std::optional<QString> LinuxAppNames::appNamed(const QString &folderName) const
{
    const QString lower = folderName.toLower();
    // An ID match takes precedence over an app that merely has this text as its name.
    if (const auto byID = m_byIdentifier.constFind(lower); byID != m_byIdentifier.cend())
        return *byID;
    if (const auto byName = m_byName.constFind(lower); byName != m_byName.cend())
        return *byName;
    return std::nullopt;
}

std::optional<QString> LinuxAppNames::flatpakName(const QString &id) const
{
    const auto found = m_flatpaks.constFind(id.toLower());
    if (found == m_flatpaks.cend())
        return std::nullopt;
    return *found;
}
