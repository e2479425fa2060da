/*
 * Builds the list of what an uninstall of one application can move: the bundle first, then
 * whatever exists at places derived from its bundle identifier and its file name. Both are turned
 * into candidates, pairs of a location and a label, and a single loop at the end drops the missing
 * and repeated ones and sizes the rest. The result of appIdentifier() decides how far this goes:
 * an identifier of its own adds the identifier places, none leaves just the name places, and a
 * shared one stops after the bundle.
 */
#include "Footprint.h"

#include "applications/InstalledIdentifiers.h"
#include "fs/FileSystem.h"
#include "platform/Bundle.h"
#include "platform/BundleIdentifier.h"
#include "platform/SystemPaths.h"

#include <QCoreApplication>
#include <QSet>

#include <functional>

#include <sys/stat.h>

namespace {

struct Candidate
{
    Location location;
    QString label;
};

// The bundle's file name without its extension, as bytes: the name-based places must be found even
// when the name is not UTF-8.
QByteArray nativeAppName(const Location &app)
{
    const QByteArray fileName = app.nativeFileName();
    // Only the last extension goes, and a leading dot starts no extension: "Foo.1.app" gives
    // "Foo.1", while ".app" stays whole.
    const qsizetype dot = fileName.lastIndexOf('.');
    return dot > 0 ? fileName.left(dot) : fileName;
}

QString lowerName(const Location &location)
{
    return location.fileName().toLower();
}

// `matches` receives the name in lower case, so it must compare with lower-case text; the
// candidate keeps the location as it was listed.
void addChildren(QList<Candidate> &candidates, const Location &folder, const QString &label,
                 const std::function<bool(const QString &)> &matches)
{
    for (const Location &child : FileSystem::listDirectory(folder))
        if (matches(lowerName(child)))
            candidates.append({child, label});
}

// `id` becomes part of paths here, so it must already have passed the shape check in
// appIdentifier().
QList<Candidate> identifierCandidates(const QString &id, bool includeContainers)
{
    const Location library = FileSystem::libraryDirectory();
    QList<Candidate> candidates = {
        {library.child(QStringLiteral("Application Support/") + id),
         QCoreApplication::translate("Footprint", "Application Support")},
        {library.child(QStringLiteral("Caches/") + id), QCoreApplication::translate("Footprint", "Cache")},
        {library.child(QStringLiteral("Preferences/") + id + QStringLiteral(".plist")),
         QCoreApplication::translate("Footprint", "Preferences")},
        {library.child(QStringLiteral("Saved Application State/") + id + QStringLiteral(".savedState")),
         QCoreApplication::translate("Footprint", "Saved window state")},
        {library.child(QStringLiteral("HTTPStorages/") + id),
         QCoreApplication::translate("Footprint", "Web storage")},
        {library.child(QStringLiteral("HTTPStorages/") + id + QStringLiteral(".binarycookies")),
         QCoreApplication::translate("Footprint", "Cookies")},
        {library.child(QStringLiteral("WebKit/") + id),
         QCoreApplication::translate("Footprint", "WebKit data")},
        {library.child(QStringLiteral("Logs/") + id), QCoreApplication::translate("Footprint", "Logs")},
    };
    if (includeContainers)
        candidates.append({library.child(QStringLiteral("Containers/") + id),
                           QCoreApplication::translate("Footprint", "Container")});

    const QString lowerID = id.toLower();
    const QString dotted = lowerID + u'.';
    // Finds preference files with something after the identifier: for "com.foo.app" also
    // "com.foo.app.helper.plist". The plain "com.foo.app.plist" matches again here and so is a
    // candidate twice; footprint() keeps the first.
    addChildren(candidates, library.child(QByteArrayLiteral("Preferences")),
                QCoreApplication::translate("Footprint", "Preferences"), [&](const QString &name) {
                    return name.startsWith(dotted) && name.endsWith(QLatin1String(".plist"));
                });
    // The identifier may stand anywhere in the name here, so that a file with a prefix of its own,
    // such as "helper.com.foo.app.plist", is found too.
    addChildren(candidates, library.child(QByteArrayLiteral("LaunchAgents")),
                QCoreApplication::translate("Footprint", "Launch agent"),
                [&](const QString &name) { return name.contains(lowerID); });

    // In the folders for all users the name must be the identifier or go on with a dot:
    // "com.foo.app" takes "com.foo.app.plist" and "com.foo.app.helper", but not
    // "com.foo.application.plist".
    const auto equalOrDotted = [&](const QString &name) {
        return name == lowerID || name.startsWith(dotted);
    };
    addChildren(candidates, SystemPaths::libraryLaunchAgents(),
                QCoreApplication::translate("Footprint", "Launch agent (all users)"), equalOrDotted);
    addChildren(candidates, SystemPaths::libraryLaunchDaemons(),
                QCoreApplication::translate("Footprint", "Launch daemon"), equalOrDotted);
    addChildren(candidates, SystemPaths::libraryPrivilegedHelperTools(),
                QCoreApplication::translate("Footprint", "Privileged helper"), equalOrDotted);
    candidates.append({SystemPaths::libraryApplicationSupport().child(id),
                       QCoreApplication::translate("Footprint", "Application Support (all users)")});
    return candidates;
}

QList<Candidate> nameCandidates(const QByteArray &name)
{
    // A bundle named "...app" would otherwise name the Library folders themselves.
    if (name.isEmpty() || name == "." || name == "..")
        return {};
    // The name is joined as bytes, one child() at a time, instead of being put into a QString
    // path: a name that is not UTF-8 would not survive the conversion.
    const Location library = FileSystem::libraryDirectory();
    return {
        {library.child(QByteArrayLiteral("Application Support")).child(name),
         QCoreApplication::translate("Footprint", "Application Support")},
        {library.child(QByteArrayLiteral("Caches")).child(name),
         QCoreApplication::translate("Footprint", "Cache")},
        {library.child(QByteArrayLiteral("Logs")).child(name),
         QCoreApplication::translate("Footprint", "Logs")},
    };
}

// Moving a symbolic link frees only the link, not what it points to: it counts as what it occupies.
qint64 footprintSize(const Location &location)
{
    struct stat st;
    // lstat() looks at the link itself; with stat() the link test could never be true, and the
    // target's size would be counted. When lstat() fails, the size comes from the call below.
    if (::lstat(location.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return FileSystem::allocatedSize(location);
    return FileSystem::totalAllocatedSize(location);
}

} // namespace

CleanItem footprintItem(const Location &location, const QString &name, const QString &group)
{
    CleanItem item;
    item.id = location;
    // Taken at listing time: UninstallerStore hands this identity to the Trash mover along with
    // the location.
    item.identity = FileIdentity::of(location);
    item.name = name;
    item.detail = FileSystem::displayPath(location);
    item.group = group;
    item.groupID = group;
    item.size = footprintSize(location);
    item.selectedByDefault = true;
    return item;
}

AppIdentifier appIdentifier(const Location &app)
{
    const std::optional<Bundle> bundle = Bundle::open(app);
    if (!bundle)
        return {};
    // The identifier is joined onto Library paths and compared with names there: the shape also
    // keeps out one that could name another folder ("../Documents", "a/b").
    const QString id = bundle->identifier();
    if (!hasBundleIdentifierShape(id))
        return {};
    // Asked only after the shape check, so two bundles with the same malformed identifier don't
    // count as sharing one. The identifier is withheld from the result, so a caller can't match
    // files or processes by it.
    if (anotherApplicationHas(id, app))
        return {std::nullopt, true};
    return {id, false};
}

QList<CleanItem> footprint(const Location &app, bool includeContainers)
{
    return footprint(app, appIdentifier(app), includeContainers);
}

QList<CleanItem> footprint(const Location &app, const AppIdentifier &identifier, bool includeContainers)
{
    const QByteArray nativeName = nativeAppName(app);
    // For labels only: bytes that are not UTF-8 are replaced here, which is why the paths are
    // built from nativeName.
    const QString appName = QString::fromUtf8(nativeName);
    const QString group = QCoreApplication::translate("Footprint", "Uninstall %1").arg(appName);

    QList<CleanItem> items = {footprintItem(app, appName, group)};
    // Leaving here also skips the places named after the bundle, although they need no identifier.
    if (identifier.shared)
        return items;
    QList<Candidate> candidates;
    if (identifier.identifier)
        candidates = identifierCandidates(*identifier.identifier, includeContainers);
    candidates += nameCandidates(nativeName);

    // The bundle is in the list already. Of several candidates with one location the first gives
    // the label, so an identifier place wins over a name place.
    QSet<Location> seen = {app};
    for (const Candidate &candidate : std::as_const(candidates)) {
        // Missing places are dropped before footprintItem(), the step that measures what is there.
        if (seen.contains(candidate.location) || !FileSystem::existsNoFollow(candidate.location))
            continue;
        seen.insert(candidate.location);
        items.append(footprintItem(candidate.location, candidate.label, group));
    }
    return items;
}
