/*
 * Builds one list of removable items by reading package caches, logs, crash dumps, Flatpak
 * deployments and snap files, without starting another program. The entry point runs the scans one
 * after another on a shared list, and each scan turns the files or folders it picks into items
 * carrying a location, a size and a group ID. That group ID and location are what the later steps
 * work from: the busy check chooses which locks to look at by group, and the removal command is
 * rebuilt from the path. Cancellation is polled between scans and inside the longer walks, so a
 * cancelled scan returns what it had gathered so far.
 */
#include "SystemJunkScanner.h"

#include "fs/FileSystem.h"
#include "platform/Cancellation.h"
#include "platform/Formatters.h"
#include "platform/PackageLock.h"
#include "platform/SmallFile.h"
#include "platform/SystemPaths.h"
#include "scanners/ScanScope.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <sys/stat.h>
#include <unistd.h>

namespace SystemJunk {

namespace {

// 1 << 20 is 1,048,576 bytes, the limit given to readSmallFile for a Flatpak metadata file. A ref
// whose metadata isn't returned stays in the list without it, which unusedRuntimes treats as a
// reason to keep runtimes.
constexpr qint64 kMaxMetadataBytes = 1 << 20;
constexpr qint64 kMaxSnapStateBytes = 64 << 20;
// var/log holds a few levels of folders per service; nothing deeper is a log of its own.
constexpr int kMaxLogDepth = 6;

QString groupTitle(const QString &groupID)
{
    // The table holds the untranslated texts, marked only so that the translation tools find them.
    // The lookup in the translator happens on each call, so the static table doesn't freeze the
    // language in use at the first call.
    static const QHash<QString, const char *> titles = {
        {QString::fromLatin1(kAptGroup), QT_TRANSLATE_NOOP("Scanners", "APT downloads")},
        {QString::fromLatin1(kDnfGroup), QT_TRANSLATE_NOOP("Scanners", "DNF downloads")},
        {QString::fromLatin1(kPacmanGroup), QT_TRANSLATE_NOOP("Scanners", "pacman downloads")},
        {QString::fromLatin1(kZypperGroup), QT_TRANSLATE_NOOP("Scanners", "zypper downloads")},
        {QString::fromLatin1(kSystemCachesGroup), QT_TRANSLATE_NOOP("Scanners", "System caches")},
        {QString::fromLatin1(kLogsGroup), QT_TRANSLATE_NOOP("Scanners", "System logs")},
        {QString::fromLatin1(kCrashGroup), QT_TRANSLATE_NOOP("Scanners", "Crash dumps")},
        {QString::fromLatin1(kRuntimesGroup), QT_TRANSLATE_NOOP("Scanners", "Unused runtimes")},
        {QString::fromLatin1(kSnapsGroup), QT_TRANSLATE_NOOP("Scanners", "Old snap revisions")}};
    return QCoreApplication::translate("Scanners", titles.value(groupID, ""));
}

// Describes the entry itself, not what a link points to. Any failure, such as a file that vanished
// after it was listed, gives nothing, and the callers then pass over the entry.
std::optional<struct stat> lstatOf(const Location &location)
{
    struct stat st;
    if (::lstat(location.c_str(), &st) != 0)
        return std::nullopt;
    return st;
}

bool isRegularFile(const Location &location)
{
    const std::optional<struct stat> st = lstatOf(location);
    return st && S_ISREG(st->st_mode);
}

// A symbolic link to a folder is not a real directory here, so the scans that ask this first don't
// leave the tree they were given.
bool isRealDirectory(const Location &location)
{
    const std::optional<struct stat> st = lstatOf(location);
    return st && S_ISDIR(st->st_mode);
}

// The location becomes the item's ID, and packageManagerRemoval later reads names back from it, so
// it must stay the path of the entry itself. Name and detail are only for display; scanRuntimes
// and scanSnaps replace them afterwards.
CleanItem makeItem(const Location &entry, const char *groupID, bool selected)
{
    CleanItem item;
    item.id = entry;
    item.identity = FileIdentity::of(entry);
    item.name = entry.fileName();
    item.detail = FileSystem::displayPath(entry.parent());
    item.groupID = QString::fromLatin1(groupID);
    item.group = groupTitle(item.groupID);
    item.size = FileSystem::totalAllocatedSize(entry);
    item.date = FileSystem::modificationDate(entry);
    item.selectedByDefault = selected;
    return item;
}

// The regular files directly in `folder` that `keep` accepts, by name.
template <typename Keep>
void addFiles(const Location &folder, const char *groupID, bool selected, Keep keep, QList<CleanItem> &items)
{
    // The filter gets the name as raw bytes, so a name that isn't valid UTF-8 is still compared
    // exactly. The type is tested first, so the filter sees only regular files.
    for (const Location &entry : ScanScope::listDirectory(folder)) {
        if (CurrentTask::isCancelled())
            return;
        if (isRegularFile(entry) && keep(entry.nativeFileName()))
            items.append(makeItem(entry, groupID, selected));
    }
}

// The regular files below `folder`, links never followed, down to `depth` levels of folders.
template <typename Visit> void walkFiles(const Location &folder, int depth, Visit visit)
{
    // A depth of 0 visits only the files directly in the folder; a depth of 4 still reaches
    // folder/a/b/c/d/file but not a file one folder further down.
    for (const Location &entry : ScanScope::listDirectory(folder)) {
        // This return leaves only the current level. The level above meets the same test at its
        // next entry and stops in turn.
        if (CurrentTask::isCancelled())
            return;
        const std::optional<struct stat> st = lstatOf(entry);
        if (!st)
            continue;
        // Since the type comes from lstat, links, sockets and devices match neither branch and are
        // skipped.
        if (S_ISREG(st->st_mode))
            visit(entry);
        else if (S_ISDIR(st->st_mode) && depth > 0)
            walkFiles(entry, depth - 1, visit);
    }
}

// The filter for folders where the name doesn't matter; addFiles still requires a regular file.
bool any(const QByteArray &)
{
    return true;
}

// --- Package downloads

void scanApt(QList<CleanItem> &items)
{
    // The ending matters because this folder also holds the "lock" file that busyReason looks at;
    // it must not be offered as a download.
    const Location archives = SystemPaths::aptArchives();
    addFiles(
        archives, kAptGroup, true, [](const QByteArray &name) { return name.endsWith(".deb"); }, items);
    // Here any regular file is taken, whatever its ending, since the folder holds downloads that
    // weren't completed.
    addFiles(archives.child(QByteArrayLiteral("partial")), kAptGroup, true, any, items);
}

bool isRpm(const QByteArray &name)
{
    return name.endsWith(".rpm");
}

// The "packages" folders below `cache`, at most `depth` levels down; the cache's other files
// (metadata, solver data) stay.
void addPackageFolders(const Location &cache, int depth, const char *groupID, QList<CleanItem> &items)
{
    // Depth counts the folders allowed between the cache and "packages". With 1,
    // cache/repo/packages/a.rpm is found, while cache/x/repo/packages/a.rpm is not.
    for (const Location &entry : ScanScope::listDirectory(cache)) {
        if (CurrentTask::isCancelled() || !isRealDirectory(entry))
            continue;
        // Only files directly in "packages" are looked at, and the search for further "packages"
        // folders doesn't continue below one that was found.
        if (entry.nativeFileName() == "packages")
            walkFiles(entry, 0, [&](const Location &file) {
                if (isRpm(file.nativeFileName()))
                    items.append(makeItem(file, groupID, true));
            });
        else if (depth > 0)
            addPackageFolders(entry, depth - 1, groupID, items);
    }
}

void scanDnf(QList<CleanItem> &items)
{
    addPackageFolders(SystemPaths::dnfCache(), 1, kDnfGroup, items);
    // yum nests its repositories by release and architecture.
    addPackageFolders(SystemPaths::yumCache(), 4, kDnfGroup, items);
}

// "name-version-release" of a package file "name-version-release-arch.pkg.tar.zst" (or its ".sig").
QByteArray pacmanPackageOf(QByteArray name)
{
    // Traced for "foo-1.2-3-x86_64.pkg.tar.zst.sig": without ".sig" and everything from ".pkg.tar"
    // on, "foo-1.2-3-x86_64" is left, and cutting at the last hyphen gives "foo-1.2-3". The
    // architecture has no hyphen of its own, so the last one is the right place to cut.
    if (name.endsWith(".sig"))
        name.chop(4);
    const qsizetype tar = name.lastIndexOf(".pkg.tar");
    // Covers both a name without ".pkg.tar" (-1) and one with nothing before it (0). The empty
    // result tells scanPacman that this isn't a package file, and it is left alone.
    if (tar <= 0)
        return {};
    name.truncate(tar);
    const qsizetype arch = name.lastIndexOf('-');
    return arch > 0 ? name.left(arch) : QByteArray();
}

// pacman -Sc keeps the installed version of each package; its local database names each installed
// package's folder "name-version-release".
void scanPacman(QList<CleanItem> &items)
{
    // The set has to be complete before addFiles runs, because the filter below looks each package
    // file up in it.
    const Location installedFolder = SystemPaths::pacmanInstalled();
    QSet<QByteArray> installed;
    for (const Location &entry : ScanScope::listDirectory(installedFolder))
        if (isRealDirectory(entry))
            installed.insert(entry.nativeFileName());
    addFiles(
        SystemPaths::pacmanPackages(), kPacmanGroup, true,
        [&](const QByteArray &name) {
            // A signature maps to the same package as its archive, so the two are listed together
            // or kept together.
            const QByteArray package = pacmanPackageOf(name);
            return !package.isEmpty() && !installed.contains(package);
        },
        items);
}

void scanZypper(QList<CleanItem> &items)
{
    // Packages lie in subfolders here, so the walk goes up to four folders down and takes only the
    // .rpm files; other files in the cache stay.
    walkFiles(SystemPaths::zypperPackages(), 4, [&](const Location &file) {
        if (isRpm(file.nativeFileName()))
            items.append(makeItem(file, kZypperGroup, true));
    });
}

// --- Logs and crash dumps

// Archived journals carry "@" in their name ("system@…-…-….journal") or end in "~" when the journal
// was found corrupt; system.journal and user-1000.journal are the live ones.
bool isArchivedJournal(const QByteArray &name)
{
    return (name.endsWith(".journal") && name.contains('@')) || name.endsWith(".journal~");
}

bool isRotatedLog(const QByteArray &name)
{
    // "syslog.1", "syslog.2.gz", "Xorg.0.log.old": the live log beside them has none of these endings.
    static const QRegularExpression rotated(QStringLiteral(R"(.\.([0-9]+|gz|xz|bz2|old)$)"));
    // Only the ending decides, as the pattern is tied to the end of the name. It also wants a
    // character before the dot, so a file named just ".1" doesn't match, and "Xorg.0.log" fails
    // because its number isn't last.
    return rotated.match(QString::fromUtf8(name)).hasMatch();
}

// The rotated logs in `logs` and its folders, but for `except`.
void addRotatedLogs(const Location &logs, const Location &except, QList<CleanItem> &items)
{
    for (const Location &entry : ScanScope::listDirectory(logs)) {
        // Only direct entries of the folder are compared, so an exception lying deeper would not
        // be noticed.
        if (entry == except)
            continue;
        const auto visit = [&](const Location &file) {
            if (isRotatedLog(file.nativeFileName()))
                items.append(makeItem(file, kLogsGroup, false));
        };
        // Files directly in the log folder are tested here; for a subfolder, the depth limit
        // starts counting at that subfolder, not at the log folder.
        if (isRegularFile(entry))
            visit(entry);
        else if (isRealDirectory(entry))
            walkFiles(entry, kMaxLogDepth, visit);
    }
}

void scanLogs(QList<CleanItem> &items)
{
    const Location logs = SystemPaths::systemLogs();
    const Location journal = logs.child(QByteArrayLiteral("journal"));
    // The journal folder has one subfolder per machine ID, and the journals lie directly in it, so
    // no deeper walk is needed.
    for (const Location &machine : ScanScope::listDirectory(journal))
        if (isRealDirectory(machine))
            addFiles(machine, kLogsGroup, false, isArchivedJournal, items);
    // The journal folder is left out so that isArchivedJournal alone decides what is offered from
    // it, not the endings of rotated logs.
    addRotatedLogs(logs, journal, items);
}

// A Mac keeps the system's caches and logs in /Library, and its rotated logs in /private/var/log; a
// system without these folders lists nothing here.
void scanMacSystem(QList<CleanItem> &items)
{
    const Location root = SystemPaths::root();
    // Each direct entry becomes one item, a folder with everything in it. Hidden names and links
    // are passed over, and nothing is selected by default because whole folders are offered, not
    // files known to be leftovers.
    const auto addEntries = [&](const char *folder, const char *groupID) {
        for (const Location &entry : ScanScope::listDirectory(root.child(QByteArray(folder))))
            if (!entry.nativeFileName().startsWith('.') && (isRegularFile(entry) || isRealDirectory(entry)))
                items.append(makeItem(entry, groupID, false));
    };
    addEntries("Library/Caches", kSystemCachesGroup);
    addEntries("Library/Logs", kLogsGroup);
    // The empty location means there is no folder to leave out.
    addRotatedLogs(root.child(QByteArrayLiteral("private/var/log")), Location(), items);
}

void scanCrashDumps(QList<CleanItem> &items)
{
    addFiles(SystemPaths::coredumps(), kCrashGroup, true, any, items);
    // The user's own reports in the shared crash folder are listed with Caches & Logs.
    const uid_t user = ::getuid();
    for (const Location &entry : ScanScope::listDirectory(SystemPaths::crashReports())) {
        // One lstat answers both questions, so the type and the owner belong to the same file.
        const std::optional<struct stat> st = lstatOf(entry);
        if (st && S_ISREG(st->st_mode) && st->st_uid != user)
            items.append(makeItem(entry, kCrashGroup, true));
    }
}

// --- Flatpak runtimes

// The groups of a key file ("[Group]" then "key=value" lines).
using KeyFile = QHash<QString, QHash<QString, QString>>;

// Reads leniently: a line that is neither a group header nor a key with a value is skipped, and so
// is any key before the first header. When a key is repeated within a group, the last value wins.
KeyFile parseKeyFile(const QByteArray &text)
{
    KeyFile groups;
    QString group;
    for (const QByteArray &raw : text.split('\n')) {
        // Trimming also removes a carriage return left by Windows line ends.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            // Creates the group even when no keys follow. unusedRuntimes reads extension points
            // from the group names alone, so an empty "[Extension …]" group must not be lost.
            groups[group];
            continue;
        }
        // Splits at the first equals sign, so "a=b=c" gives the key "a" and the value "b=c". A
        // line that starts with the sign has no key and is dropped.
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && !group.isEmpty())
            groups[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return groups;
}

// One branch of an app or runtime as found on disk. The ref doesn't say which installation it came
// from, so the same runtime in both installations has the same ref and is judged used or unused
// alike.
struct Deployed
{
    QString ref;  // "runtime/org.gnome.Platform/x86_64/46" or "app/…"
    QString name; // "org.gnome.Platform"
    QString branch;
    Location folder; // <installation>/runtime/<name>/<arch>/<branch>
    bool userInstallation = false;
    // Empty when the file couldn't be read, which is different from a file that was read but has
    // no groups.
    std::optional<KeyFile> metadata;
};

// Every deployed ref of `kind` ("app" or "runtime") in an installation: <kind>/<name>/<arch>/<branch>.
QList<Deployed> deployed(const Location &installation, const char *kind, bool user)
{
    QList<Deployed> refs;
    for (const Location &name : ScanScope::listDirectory(installation.child(QByteArray(kind)))) {
        if (!isRealDirectory(name))
            continue;
        for (const Location &arch : ScanScope::listDirectory(name)) {
            if (!isRealDirectory(arch))
                continue;
            for (const Location &branch : ScanScope::listDirectory(arch)) {
                if (!isRealDirectory(branch))
                    continue;
                Deployed ref;
                ref.name = name.fileName();
                ref.branch = branch.fileName();
                ref.ref =
                    QString::fromLatin1(kind) + u'/' + ref.name + u'/' + arch.fileName() + u'/' + ref.branch;
                ref.folder = branch;
                ref.userInstallation = user;
                // The metadata is read through "active", which leads to the deployed version of
                // the branch. A branch without readable metadata is still added, so that the
                // decision about it is made in unusedRuntimes.
                if (const std::optional<QByteArray> text =
                        readSmallFile(branch.child(QByteArrayLiteral("active/metadata")), kMaxMetadataBytes))
                    ref.metadata = parseKeyFile(*text);
                refs.append(ref);
            }
        }
    }
    return refs;
}

Location userFlatpakInstallation()
{
    return UserPaths::dataHome().child(QByteArrayLiteral("flatpak"));
}

// A runtime is used when an installed app runs on it or builds with it, when it extends something
// used (its [ExtensionOf] ref, or an extension point a used ref's metadata declares), or when its
// name extends a used name (".Locale", ".Debug", ".GL.default"). A runtime whose metadata can't be
// read counts as used, and an app whose metadata can't be read leaves every runtime in use: what
// they need can't be told.
QList<Deployed> unusedRuntimes()
{
    QList<Deployed> apps;
    QList<Deployed> runtimes;
    // Both installations are collected before anything is decided, since an app in one may run on
    // a runtime in the other.
    for (const auto &[installation, user] : {std::pair{userFlatpakInstallation(), true},
                                             std::pair{SystemPaths::flatpakSystemInstallation(), false}}) {
        apps += deployed(installation, "app", user);
        runtimes += deployed(installation, "runtime", user);
    }
    QSet<QString> usedRefs;
    QSet<QString> usedNames;
    QSet<QString> extensionPoints;
    // Records what a used ref brings with it: its own ref and name, the extension points it
    // declares, and the runtime and SDK it names. isUsed reads these three sets, so each call can
    // make further runtimes count as used.
    const auto use = [&](const Deployed &ref) {
        usedRefs.insert(ref.ref);
        usedNames.insert(ref.name);
        if (!ref.metadata)
            return;
        for (auto group = ref.metadata->cbegin(); group != ref.metadata->cend(); ++group) {
            // "Extension " is ten characters long, so "Extension org.gnome.Platform.Locale" leaves
            // "org.gnome.Platform.Locale". The space in the prefix keeps "ExtensionOf" out.
            if (group.key().startsWith(QLatin1String("Extension ")))
                extensionPoints.insert(group.key().mid(10).trimmed());
        }
        // The value has no kind in front: "org.gnome.Platform/x86_64/46" becomes
        // "runtime/org.gnome.Platform/x86_64/46", the form the ref of a deployed runtime has.
        // Metadata without this group adds nothing.
        const QHash<QString, QString> application = ref.metadata->value(QStringLiteral("Application"));
        for (const QString &key : {QStringLiteral("runtime"), QStringLiteral("sdk")})
            if (const QString value = application.value(key); !value.isEmpty())
                usedRefs.insert(QStringLiteral("runtime/") + value);
    };
    for (const Deployed &app : std::as_const(apps)) {
        // An app whose runtime can't be read could run on any of them.
        if (!app.metadata ||
            app.metadata->value(QStringLiteral("Application")).value(QStringLiteral("runtime")).isEmpty())
            return {};
        use(app);
    }

    const auto isUsed = [&](const Deployed &runtime) {
        if (!runtime.metadata || usedRefs.contains(runtime.ref))
            return true;
        // A runtime that extends nothing yields an empty ref here, which is never in the set.
        if (usedRefs.contains(
                runtime.metadata->value(QStringLiteral("ExtensionOf")).value(QStringLiteral("ref"))))
            return true;
        // The dot is added before comparing so that only whole name parts match:
        // "org.foo.Bar.Locale" belongs to "org.foo.Bar", but "org.foo.Barista" doesn't.
        for (const QString &point : std::as_const(extensionPoints))
            if (runtime.name == point || runtime.name.startsWith(point + u'.'))
                return true;
        for (const QString &name : std::as_const(usedNames))
            if (runtime.name.startsWith(name + u'.'))
                return true;
        return false;
    };
    // Starts with every runtime as unused and takes out the used ones until a full pass finds no
    // more. Repeating is needed because a runtime taken out late can declare an extension point
    // that an earlier one in the list belongs to. It ends because each further pass needs at least
    // one removal.
    QList<Deployed> unused = runtimes;
    for (bool grew = true; grew;) {
        grew = false;
        for (qsizetype i = 0; i < unused.size();) {
            if (isUsed(unused.at(i))) {
                // Taking the entry out moves the next one to the same index, so the index advances
                // only in the other branch.
                use(unused.takeAt(i));
                grew = true;
            } else {
                ++i;
            }
        }
    }
    return unused;
}

void scanRuntimes(QList<CleanItem> &items)
{
    for (const Deployed &runtime : unusedRuntimes()) {
        // The item is the whole branch folder. Its own name would be just the branch, such as
        // "46", so the name is replaced by "org.gnome.Platform 46".
        CleanItem item = makeItem(runtime.folder, kRuntimesGroup, false);
        item.name = runtime.name + u' ' + runtime.branch;
        item.detail = runtime.userInstallation
                          ? QCoreApplication::translate("Scanners", "Flatpak runtime, your installation")
                          : QCoreApplication::translate("Scanners", "Flatpak runtime, system installation");
        items.append(item);
    }
}

// --- Snap revisions

const QRegularExpression &snapFileName()
{
    // An instance name ("name" or "name_key") and a revision (local ones are "x1").
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([a-z0-9][a-z0-9-]*(?:_[a-z0-9]{1,10})?)_(x?[0-9]+)\.snap$)"));
    // "firefox_1234.snap" gives "firefox" and "1234"; "foo_bar_x1.snap" gives "foo_bar" and "x1".
    // The scan and packageManagerRemoval share this pattern, so a listed file can be read back
    // into the same name and revision.
    return pattern;
}

// The current revision of each installed snap: snapd's state file when it can be read (only root
// may, normally), else the "current" link of each snap's mount folder.
QHash<QString, QString> currentSnapRevisions(const QList<QString> &names)
{
    QHash<QString, QString> current;
    if (const std::optional<QByteArray> state =
            readSmallFile(SystemPaths::snapdState(), kMaxSnapStateBytes)) {
        // Text that isn't valid JSON, or lacks one of these levels, ends as an empty object, and
        // the links below are used instead.
        const QJsonObject snaps = QJsonDocument::fromJson(*state)
                                      .object()
                                      .value(QStringLiteral("data"))
                                      .toObject()
                                      .value(QStringLiteral("snaps"))
                                      .toObject();
        for (auto it = snaps.constBegin(); it != snaps.constEnd(); ++it) {
            const QJsonValue revision = it.value().toObject().value(QStringLiteral("current"));
            // The revision may be a string or a number. A number goes through an integer, because
            // formatting the double directly would turn 1234567 into "1.23457e+06", which no file
            // name matches.
            if (revision.isString())
                current.insert(it.key(), revision.toString());
            else if (revision.isDouble())
                current.insert(it.key(), QString::number(qint64(revision.toDouble())));
        }
    }
    for (const QString &name : names) {
        // The state file comes first; a link is read only for a name still unknown, which also
        // spares a second read for a snap with several files.
        if (current.contains(name))
            continue;
        const QByteArray link = SystemPaths::snapMounts().child(name + QStringLiteral("/current")).native();
        char target[256];
        const ssize_t length = ::readlink(link.constData(), target, sizeof target);
        // readlink doesn't end the text with a zero, so the length is passed on. A completely
        // filled buffer may hold a shortened target and is refused, like a failure (-1).
        if (length > 0 && length < ssize_t(sizeof target))
            current.insert(name, QString::fromUtf8(target, length));
    }
    return current;
}

void scanSnaps(QList<CleanItem> &items)
{
    const Location snaps = SystemPaths::snapdSnaps();
    QList<std::pair<Location, QRegularExpressionMatch>> files;
    QList<QString> names;
    for (const Location &entry : ScanScope::listDirectory(snaps)) {
        const QRegularExpressionMatch match = snapFileName().match(entry.fileName());
        if (match.hasMatch() && isRegularFile(entry)) {
            files.append({entry, match});
            names.append(match.captured(1));
        }
    }
    // With no snap files there is nothing to compare, so the state file isn't read at all.
    if (files.isEmpty())
        return;
    const QHash<QString, QString> current = currentSnapRevisions(names);
    // With "120" as the current revision, name_118.snap is listed and name_120.snap is passed
    // over.
    for (const auto &[file, match] : std::as_const(files)) {
        const auto revision = current.constFind(match.captured(1));
        // Without a known current revision, any of them may be the one in use.
        if (revision == current.cend() || *revision == match.captured(2))
            continue;
        CleanItem item = makeItem(file, kSnapsGroup, false);
        item.name = QCoreApplication::translate("Scanners", "%1 revision %2", "a snap's name and revision")
                        .arg(match.captured(1), match.captured(2));
        item.detail = QCoreApplication::translate("Scanners", "Disabled snap revision");
        items.append(item);
    }
}

} // namespace

QString busyText()
{
    return QCoreApplication::translate(
        "Scanners", "Another program is installing software. Try again when it has finished.");
}

// Only the four groups of package downloads have locks to look at; an item of another group is
// never reported busy. The answer describes the moment of the call.
std::optional<QString> busyReason(const CleanItem &item)
{
    bool busy = false;
    // Two locks are asked about, as installing packages and downloading them into the archives
    // folder are locked separately.
    if (item.groupID == QLatin1String(kAptGroup))
        busy = PackageLock::isLocked(SystemPaths::dpkgLockFrontend()) ||
               PackageLock::isLocked(SystemPaths::aptArchives().child(QByteArrayLiteral("lock")));
    else if (item.groupID == QLatin1String(kDnfGroup))
        busy = PackageLock::isLocked(SystemPaths::rpmLock());
    else if (item.groupID == QLatin1String(kPacmanGroup))
        busy = PackageLock::exists(SystemPaths::pacmanLock());
    else if (item.groupID == QLatin1String(kZypperGroup))
        busy = PackageLock::namesLiveProcess(SystemPaths::zypperLock()) ||
               PackageLock::isLocked(SystemPaths::rpmLock());
    return busy ? std::optional<QString>(busyText()) : std::nullopt;
}

// Works from the item's location, not its name or detail, which are display texts. Each part is
// checked on the way, and nothing is returned if the path doesn't have the expected shape.
std::optional<Removal> packageManagerRemoval(const CleanItem &item)
{
    if (item.groupID == QLatin1String(kRuntimesGroup)) {
        // <installation>/runtime/<name>/<arch>/<branch>
        const Location branch = item.id;
        const Location arch = branch.parent();
        const Location name = arch.parent();
        const Location kinds = name.parent();
        const Location installation = kinds.parent();
        if (kinds.nativeFileName() != "runtime")
            return std::nullopt;
        QByteArray where;
        // The installation must be one of the two that were scanned, as it decides between --user
        // and --system; the same ref can exist in both.
        if (installation == userFlatpakInstallation())
            where = QByteArrayLiteral("--user");
        else if (installation == SystemPaths::flatpakSystemInstallation())
            where = QByteArrayLiteral("--system");
        else
            return std::nullopt;
        const QByteArray ref =
            "runtime/" + name.nativeFileName() + '/' + arch.nativeFileName() + '/' + branch.nativeFileName();
        return Removal{QStringLiteral("flatpak"),
                       {QByteArrayLiteral("uninstall"), where, QByteArrayLiteral("--noninteractive"),
                        QByteArrayLiteral("-y"), ref}};
    }
    if (item.groupID == QLatin1String(kSnapsGroup)) {
        const QRegularExpressionMatch match = snapFileName().match(item.id.fileName());
        // The file must lie directly in snapd's folder as well as match the pattern, since the
        // command names only the snap and revision, not the file.
        if (!match.hasMatch() || item.id.parent() != SystemPaths::snapdSnaps())
            return std::nullopt;
        return Removal{QStringLiteral("snap"),
                       {QByteArrayLiteral("remove"), match.captured(1).toUtf8(),
                        QByteArrayLiteral("--revision=") + match.captured(2).toUtf8()}};
    }
    return std::nullopt;
}

} // namespace SystemJunk

QList<CleanItem> scanSystemJunk()
{
    using namespace SystemJunk;
    QList<CleanItem> items;
    // The order here is the order of the items in the result. The Mac scan comes before the logs,
    // so system caches precede the log items.
    for (void (*scan)(QList<CleanItem> &) : {scanApt, scanDnf, scanPacman, scanZypper, scanMacSystem,
                                             scanLogs, scanCrashDumps, scanRuntimes, scanSnaps}) {
        if (CurrentTask::isCancelled())
            break;
        scan(items);
    }
    return items;
}
