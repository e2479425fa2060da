/*
 * Links the desktop entries that launchers show to the distribution packages that own them.
 * installedPackagedApps() collects the entries' paths, and the dpkg, pacman and RPM finders in
 * turn fill one shared Owners map, in which the first owner of a path stays. Its entries are then
 * grouped into one app per package. Paths are compared as the package database writes them,
 * without the system root, and get the root back only when a file is looked at. packagePrograms()
 * and packageExecutables() start from a package found this way, because its manager and file list
 * tell packageFilePaths() where to read.
 */
#include "applications/DistributionPackages.h"

#include "fs/FileSystem.h"
#include "platform/SmallFile.h"
#include "platform/SystemPaths.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <sys/stat.h>

namespace {

// A file list of the largest packages (kernel modules, firmware) runs to a few MiB; the status file
// holds every package.
constexpr qint64 kMaximumListSize = 64 << 20;
constexpr qint64 kMaximumStatusSize = 256 << 20;

QList<Location> sortedChildren(const Location &folder)
{
    QList<Location> children = FileSystem::listDirectory(folder);
    // The order has effects: it decides which entry comes first for a package and which package
    // list is asked first about a path.
    std::sort(children.begin(), children.end());
    return children;
}

// `file`'s path as the package database writes it: absolute on the machine the system root stands for.
QByteArray pathOnSystem(const Location &file)
{
    const QByteArray root = SystemPaths::root().native();
    if (root == "/")
        return file.native();
    // With the root /mnt/x, /mnt/x/usr/share/a becomes /usr/share/a. The added slash keeps
    // /mnt/xy/a from matching, and a file outside the root gives an empty path, which the caller
    // skips.
    return file.native().startsWith(root + '/') ? file.native().mid(root.size()) : QByteArray();
}

// The absolute path of each wanted file, to the package that owns it.
using Owners = QHash<QByteArray, DistributionPackage>;

// dpkg's status file: a paragraph per package, "Field: value" lines, continuation lines indented.
QHash<QString, DistributionPackage> dpkgInstalledPackages(const Location &status)
{
    QHash<QString, DistributionPackage> packages;
    const std::optional<QByteArray> text = readSmallFile(status, kMaximumStatusSize);
    if (!text)
        return packages;
    QHash<QByteArray, QByteArray> fields;
    // Closes a paragraph. The space in " installed" matters: "install ok installed" passes, while
    // "half-installed" and "not-installed" don't. Installed-Size is in KiB, hence the 1024;
    // without the field the size is 0.
    const auto finish = [&] {
        const QByteArray name = fields.value("Package");
        if (!name.isEmpty() && fields.value("Status").endsWith(" installed")) {
            DistributionPackage package;
            package.name = QString::fromUtf8(name);
            package.manager = PackageManager::Dpkg;
            package.installedSize = fields.value("Installed-Size").toLongLong() * 1024;
            package.essential = fields.value("Essential") == "yes" || fields.value("Priority") == "required";
            packages.insert(package.name, package);
            // Where several architectures can be installed together, the list file is called
            // libfoo:amd64.list instead of libfoo.list. Storing the package under both names lets
            // findDpkgOwners() look up either.
            const QByteArray architecture = fields.value("Architecture");
            if (!architecture.isEmpty())
                packages.insert(package.name + u':' + QString::fromUtf8(architecture), package);
        }
        fields.clear();
    };
    for (const QByteArray &line : text->split('\n')) {
        if (line.trimmed().isEmpty()) {
            finish();
            continue;
        }
        // Continuation lines, such as those of a description, may contain a colon and would
        // otherwise pass for fields.
        if (line.startsWith(' ') || line.startsWith('\t'))
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    // The last paragraph may end with the file instead of a blank line. If it was already closed,
    // the fields are empty and this adds nothing.
    finish();
    return packages;
}

void findDpkgOwners(Owners &owners, const QSet<QByteArray> &wanted)
{
    const Location dpkg = SystemPaths::root().child(QByteArrayLiteral("var/lib/dpkg"));
    const QList<Location> lists = sortedChildren(dpkg.child(QByteArrayLiteral("info")));
    // Without list files there is nothing to match, so the large status file isn't read.
    if (lists.isEmpty())
        return;
    const QHash<QString, DistributionPackage> installed =
        dpkgInstalledPackages(dpkg.child(QByteArrayLiteral("status")));
    for (const Location &list : lists) {
        QByteArray name = list.nativeFileName();
        if (!name.endsWith(".list"))
            continue;
        name.chop(5);
        // A list left behind by a package that is no longer installed owns nothing.
        const auto package = installed.constFind(QString::fromUtf8(name));
        if (package == installed.cend())
            continue;
        const std::optional<QByteArray> text = readSmallFile(list, kMaximumListSize);
        if (!text)
            continue;
        for (const QByteArray &line : text->split('\n')) {
            // Each line is a whole path, so one pass over the list against the wanted set is
            // enough. When two packages list a path, the first in list order keeps it.
            if (wanted.contains(line) && !owners.contains(line)) {
                // A copy, because the map of installed packages is shared by all lists and the
                // file list belongs to this one.
                DistributionPackage owner = *package;
                owner.fileList = list;
                owners.insert(line, owner);
            }
        }
    }
}

// pacman's desc and files: "%FIELD%" lines each followed by the field's values, one a line, up to a
// blank line. The files' paths are relative to the root.
QHash<QByteArray, QByteArrayList> pacmanFields(const QByteArray &text)
{
    // `field` is the heading being filled, empty between blocks. A heading is recognised only
    // there, so a value that itself looks like %THIS% stays a value. "%NAME%", "vim" and a blank
    // line give the one value "vim" under "%NAME%".
    QHash<QByteArray, QByteArrayList> fields;
    QByteArray field;
    for (const QByteArray &line : text.split('\n')) {
        if (line.isEmpty())
            field.clear();
        else if (field.isEmpty() && line.size() > 2 && line.startsWith('%') && line.endsWith('%'))
            field = line;
        else if (!field.isEmpty())
            fields[field].append(line);
    }
    return fields;
}

void findPacmanOwners(Owners &owners, const QSet<QByteArray> &wanted)
{
    const Location local = SystemPaths::root().child(QByteArrayLiteral("var/lib/pacman/local"));
    for (const Location &folder : sortedChildren(local)) {
        const Location files = folder.child(QByteArrayLiteral("files"));
        const std::optional<QByteArray> list = readSmallFile(files, kMaximumListSize);
        if (!list)
            continue;
        QByteArrayList owned;
        // The database writes usr/share/applications/vim.desktop where the wanted set has a
        // leading slash.
        for (const QByteArray &path : pacmanFields(*list).value("%FILES%"))
            if (wanted.contains('/' + path) && !owners.contains('/' + path))
                owned.append('/' + path);
        // Most packages own none of the wanted files; leaving here saves reading their desc.
        if (owned.isEmpty())
            continue;
        const std::optional<QByteArray> descText =
            readSmallFile(folder.child(QByteArrayLiteral("desc")), kMaximumListSize);
        if (!descText)
            continue;
        const QHash<QByteArray, QByteArrayList> desc = pacmanFields(*descText);
        // %SIZE% is taken as it stands because pacman records bytes, unlike dpkg's KiB. A missing
        // size counts as 0, but a package without a name is dropped.
        DistributionPackage package;
        package.name = QString::fromUtf8(desc.value("%NAME%").value(0));
        if (package.name.isEmpty())
            continue;
        package.manager = PackageManager::Pacman;
        package.installedSize = desc.value("%SIZE%").value(0).toLongLong();
        package.essential = desc.value("%GROUPS%").contains("base");
        package.fileList = files;
        for (const QByteArray &path : std::as_const(owned))
            owners.insert(path, package);
    }
}

// `rpm` with the system root as its root: the database it reads and the paths it answers are the
// root's.
ProcessResult askRpm(ProcessRunner &runner, const QByteArrayList &arguments)
{
    const QByteArray root = SystemPaths::root().native();
    // On another root the call becomes `rpm --root /mnt/x -qf ...`, and the paths in the arguments
    // stay relative to that root, which is why pathOnSystem() removed it.
    return runner.runForOutput(QStringLiteral("rpm"),
                               root == "/" ? arguments : QByteArrayList{"--root", root} + arguments);
}

QByteArrayList outputLines(const ProcessResult &result)
{
    // The exit status is not looked at: rpm reports failure as soon as one of the paths has no
    // owner, though its other answers are good. If rpm could not be started, there are no lines.
    QByteArrayList lines = result.started ? result.standardOutput.split('\n') : QByteArrayList();
    // Only the empty piece after the final newline goes; removing other lines would shift the
    // answers against the paths.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool hasRpmDatabase()
{
    const Location root = SystemPaths::root();
    // The database is in one of two places, depending on the distribution. Without either, rpm
    // isn't started at all.
    return FileSystem::isDirectory(root.child(QByteArrayLiteral("var/lib/rpm"))) ||
           FileSystem::isDirectory(root.child(QByteArrayLiteral("usr/lib/sysimage/rpm")));
}

// What DNF refuses to remove: etc/dnf/protected.d/*.conf, a package name a line.
QSet<QString> dnfProtectedPackages()
{
    QSet<QString> names;
    const Location folder = SystemPaths::root().child(QByteArrayLiteral("etc/dnf/protected.d"));
    for (const Location &file : sortedChildren(folder)) {
        if (!file.nativeFileName().endsWith(".conf"))
            continue;
        const std::optional<QByteArray> text = readSmallFile(file, kMaximumListSize);
        // A file that can't be read counts as an empty one, and the others still apply.
        for (const QByteArray &line : text ? text->split('\n') : QByteArrayList()) {
            const QByteArray name = line.trimmed();
            if (!name.isEmpty() && !name.startsWith('#'))
                names.insert(QString::fromUtf8(name));
        }
    }
    return names;
}

// `rpm -qf` answers a "NAME<tab>SIZE" line for each owned path and a sentence for each other one. A
// path two packages own, or one it can't look at, breaks that pairing: then each path is asked alone.
void findRpmOwners(Owners &owners, const QSet<QByteArray> &wanted, ProcessRunner &runner)
{
    QByteArrayList paths;
    // Paths that dpkg or pacman already own are left out, so rpm is started only for what remains.
    for (const QByteArray &path : wanted)
        if (!owners.contains(path))
            paths.append(path);
    if (paths.isEmpty() || !hasRpmDatabase())
        return;
    std::sort(paths.begin(), paths.end());
    // The doubled backslashes reach rpm as \t and \n, which it expands itself in its format.
    const QByteArrayList query{"-qf", "--qf", "%{NAME}\\t%{SIZE}\\n", "--"};
    const QSet<QString> protectedPackages = dnfProtectedPackages();
    const auto own = [&](const QByteArray &path, const QByteArray &answer) {
        // The sentence for a path without an owner has no tab and gives one field, so that path
        // gets no owner.
        const QByteArrayList fields = answer.split('\t');
        if (fields.size() != 2 || fields.first().isEmpty())
            return;
        DistributionPackage package;
        package.name = QString::fromUtf8(fields.first());
        package.manager = PackageManager::Rpm;
        package.installedSize = fields.last().toLongLong();
        package.essential = protectedPackages.contains(package.name);
        owners.insert(path, package);
    };
    const QByteArrayList lines = outputLines(askRpm(runner, query + paths));
    if (lines.size() == paths.size()) {
        for (qsizetype i = 0; i < paths.size(); ++i)
            own(paths.at(i), lines.at(i));
        return;
    }
    for (const QByteArray &path : std::as_const(paths)) {
        const QByteArrayList answer = outputLines(askRpm(runner, query + QByteArrayList{path}));
        // A path that two packages own answers with two lines here and stays without an owner, as
        // no single package can be named for it.
        if (answer.size() == 1)
            own(path, answer.first());
    }
}

// The package's files as absolute paths on the system the root stands for.
QByteArrayList packageFilePaths(const DistributionPackage &package, ProcessRunner &runner)
{
    // An RPM package has no fileList, so its name is the only way to its files.
    if (package.manager == PackageManager::Rpm)
        return outputLines(askRpm(runner, {"-ql", "--", package.name.toUtf8()}));
    const std::optional<QByteArray> text = readSmallFile(package.fileList, kMaximumListSize);
    if (!text)
        return {};
    // The list's final newline leaves an empty last element; both callers drop it with their own
    // tests on the path.
    if (package.manager == PackageManager::Dpkg)
        return text->split('\n');
    QByteArrayList paths = pacmanFields(*text).value("%FILES%");
    for (QByteArray &path : paths)
        path.prepend('/');
    return paths;
}

} // namespace

QString packageKindName(PackageManager manager)
{
    switch (manager) {
    case PackageManager::Pacman:
        return QCoreApplication::translate("Packages", "pacman package");
    case PackageManager::Rpm:
        return QCoreApplication::translate("Packages", "RPM package");
    case PackageManager::Dpkg:
        break;
    }
    return QCoreApplication::translate("Packages", "APT package");
}

QString packageName(PackageManager manager, const QString &name)
{
    switch (manager) {
    case PackageManager::Pacman:
        // The name goes in through %1, not by appending it, so that a translation can place it
        // where its grammar needs it.
        return QCoreApplication::translate("Packages", "pacman package %1").arg(name);
    case PackageManager::Rpm:
        return QCoreApplication::translate("Packages", "RPM package %1").arg(name);
    case PackageManager::Dpkg:
        break;
    }
    return QCoreApplication::translate("Packages", "APT package %1").arg(name);
}

QList<PackagedApp> installedPackagedApps(ProcessRunner &runner)
{
    QList<DesktopEntry> entries;
    QSet<QString> seen;
    QSet<QByteArray> wanted;
    for (const Location &folder : SystemPaths::dataDirectories()) {
        for (const Location &file : sortedChildren(folder.child(QByteArrayLiteral("applications")))) {
            if (!file.nativeFileName().endsWith(".desktop") || file.nativeFileName().startsWith('.'))
                continue;
            std::optional<DesktopEntry> entry = DesktopEntry::read(file);
            if (!entry || seen.contains(entry->id))
                continue;
            // Recorded before the visibility test below: an entry that launchers don't show still
            // hides one with the same ID in a later folder.
            seen.insert(entry->id);
            const QByteArray path = pathOnSystem(file);
            if (!entry->shownOnThisDesktop() || path.isEmpty())
                continue;
            wanted.insert(path);
            entries.append(std::move(*entry));
        }
    }
    if (entries.isEmpty())
        return {};

    Owners owners;
    findDpkgOwners(owners, wanted);
    findPacmanOwners(owners, wanted);
    // Must come after the other two, since it asks only about paths that have no owner yet.
    findRpmOwners(owners, wanted, runner);

    QList<PackagedApp> apps;
    // The package's position in `apps`, not a pointer to it, because appending may move the
    // elements.
    QHash<QString, qsizetype> byPackage;
    for (const DesktopEntry &entry : std::as_const(entries)) {
        const auto owner = owners.constFind(pathOnSystem(entry.file));
        if (owner == owners.cend())
            continue;
        const auto listed = byPackage.constFind(owner->name);
        if (listed == byPackage.cend()) {
            byPackage.insert(owner->name, apps.size());
            apps.append({entry, *owner});
        } else if (entry.id == owner->name && apps[*listed].entry.id != owner->name) {
            // The app keeps its place and only its entry changes. If the package inkscape owns
            // a-viewer and inkscape, a-viewer is listed first and inkscape then replaces it; a
            // later entry can't, as the ID now equals the name.
            apps[*listed].entry = entry;
        }
    }
    return apps;
}

QSet<QString> packagePrograms(const DistributionPackage &package, ProcessRunner &runner)
{
    static const QByteArrayList binFolders{"/usr/bin/",       "/bin/",      "/usr/games/",
                                           "/usr/local/bin/", "/usr/sbin/", "/sbin/"};
    QSet<QString> programs;
    for (const QByteArray &path : packageFilePaths(package, runner)) {
        for (const QByteArray &folder : binFolders) {
            // Taken before the prefix is tested, which is harmless: mid() past the end of a
            // shorter path is empty.
            const QByteArray name = path.mid(folder.size());
            // Only direct children count: /usr/bin/vim gives vim, while /usr/bin/tools/x and the
            // folder's own line give nothing.
            if (path.startsWith(folder) && !name.isEmpty() && !name.contains('/'))
                programs.insert(QString::fromUtf8(name));
        }
    }
    return programs;
}

QList<Location> packageExecutables(const DistributionPackage &package, ProcessRunner &runner)
{
    const Location root = SystemPaths::root();
    QList<Location> executables;
    for (const QByteArray &path : packageFilePaths(package, runner)) {
        if (!path.startsWith('/') || path.size() < 2)
            continue;
        // The leading slash goes because child() is given a path relative to the root.
        const Location file = root.child(path.mid(1));
        struct stat st;
        // lstat() doesn't follow links, so a symbolic link is left out even when it leads to a
        // program. Any one of the three execute bits is enough, and a listed file that is no
        // longer there is skipped.
        if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111))
            executables.append(file);
    }
    return executables;
}
