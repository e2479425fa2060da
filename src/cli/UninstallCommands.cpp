/*
 * Provides the apps, footprint and uninstall commands. UninstallerStore works asynchronously and
 * announces progress through its changed signal, so the handlers go step by step: start an
 * operation, let waitUntil run the event loop until a condition holds, then read the results.
 * Uninstalling needs a fixed order: load the list, select the app, wait for its files, uninstall,
 * wait again. footprint calls the finder functions directly instead of using the store.
 * applicationArgument checks APP for both commands that take one.
 */
#include "cli/CommandLine.h"
#include "cli/ItemJson.h"

#include "applications/InstalledAppScan.h"
#include "fs/FileSystem.h"
#include "fs/Status.h"
#include "platform/Formatters.h"
#include "platform/SystemPaths.h"
#include "uninstaller/AppFootprint.h"
#include "uninstaller/Footprint.h"
#include "uninstaller/PackageRemoval.h"
#include "uninstaller/UninstallerStore.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>

#include <algorithm>

namespace {

const QString kYes = QStringLiteral("--yes");
const QString kFullDiskAccess = QStringLiteral("--full-disk-access");
const QString kAlsoRemove = QStringLiteral("--also-remove");

// Runs the event loop until `done` holds; the store publishes everything through it.
template <typename Predicate> void waitUntil(UninstallerStore &store, Predicate done)
{
    // Checked first because a condition that already holds may bring no further signal, and exec()
    // would then wait for good. The predicate runs again on every changed signal, so it should be
    // quick and only read the store.
    if (done())
        return;
    QEventLoop loop;
    // The loop is the connection's context object, so the connection ends when the loop is
    // destroyed on return. The lambda, which refers to locals of this call, can't run after that.
    QObject::connect(&store, &UninstallerStore::changed, &loop, [&] {
        if (done())
            loop.quit();
    });
    loop.exec();
}

// load() only starts the listing. Callers may read apps() once this returns.
void loadList(UninstallerStore &store)
{
    Cli::progress(QStringLiteral("Looking for apps…"));
    store.load();
    waitUntil(store, [&] { return !store.isLoading(); });
}

// The one APP argument: an application bundle (any existing folder named "*.app"), or a Flatpak app
// folder or AppImage file of the uninstaller's list, which `linuxApp` then holds. Anything else is
// bad usage: the uninstaller must never be pointed at an arbitrary folder.
Location applicationArgument(const Arguments &args, const QString &command,
                             std::optional<InstalledApp> *linuxApp = nullptr)
{
    if (args.positional.size() != 1)
        throw UsageError{
            QStringLiteral("'revav %1' takes exactly one APP, the path of an application bundle, "
                           "a Flatpak app or an AppImage")
                .arg(command)};
    // The native bytes form the path, so a name that isn't valid text still finds its file; the
    // QString form is used only in messages.
    const QByteArray native = args.nativePositional.first();
    // "." and ".." resolved by name, as the listing names applications, so "./Foo.app" is Foo.app.
    Location location =
        Location::fromNative(native.startsWith('/') ? native
                                                    : QFile::encodeName(QDir::currentPath()) + '/' + native)
            .standardized();
    const QString shown = args.positional.first();
    if (!FileSystem::existsNoFollow(location))
        throw UsageError{
            QStringLiteral("'%1' does not exist; APP is the path of an application bundle").arg(shown)};
    // A bundle is accepted for its extension and for being a folder, whether or not the
    // uninstaller lists it. That is enough for footprint, while runUninstall checks the store's
    // list on top.
    if (location.extension() == QLatin1String("app") && FileSystem::isDirectory(location))
        return location;
    // The installed apps are scanned only for paths that aren't bundles. The match is on the whole
    // standardized location, so a folder inside a listed app or above it is not accepted.
    for (const InstalledApp &app : scanInstalledApps()) {
        if (app.kind != AppKind::Bundle && app.url == location) {
            // Filled on this path alone. An optional that is still empty afterwards tells the
            // caller that APP is a bundle.
            if (linuxApp)
                *linuxApp = app;
            return location;
        }
    }
    throw UsageError{
        QStringLiteral("'%1' is not an application bundle (a folder whose name ends in .app), nor "
                       "a Flatpak app, AppImage or package app that 'revav apps' lists")
            .arg(shown)};
}

// Names the places where applications are looked for; used in the message of runUninstall that
// refuses an app outside the list.
QString applicationPaths()
{
    return QStringLiteral("%1 or %2")
        .arg(SystemPaths::applications().path(), FileSystem::displayPath(UserPaths::userApplications()));
}

void printItems(const QList<CleanItem> &items)
{
    for (const CleanItem &item : items)
        Cli::printLine(
            QStringLiteral("  %1\t%2\t%3")
                .arg(Format::byteCount(item.size), Cli::field(item.name), Cli::field(item.detail)));
}

// Waits twice, first for the list of apps and then for their sizes, so the output is complete and
// printed in one go.
int runApps(const Arguments &args)
{
    if (!args.positional.isEmpty())
        throw UsageError{
            QStringLiteral("'revav apps' takes no arguments, got '%1'").arg(args.positional.first())};
    UninstallerStore store;
    loadList(store);
    Cli::progress(QStringLiteral("Measuring %1…")
                      .arg(Cli::counted(store.apps().size(), QStringLiteral("app"), QStringLiteral("apps"))));
    // Tests whether a size is present, not whether it is above zero, because a measured size may
    // be 0. For an empty list all_of is true at once, so having no apps doesn't block.
    waitUntil(store, [&] {
        return std::all_of(store.apps().cbegin(), store.apps().cend(),
                           [&](const InstalledApp &app) { return store.sizes().contains(app.url); });
    });

    if (args.json) {
        QJsonArray apps;
        for (const InstalledApp &app : store.apps())
            apps.append(QJsonObject{{QStringLiteral("url"), Cli::jsonLocation(app.url)},
                                    {QStringLiteral("name"), app.name},
                                    {QStringLiteral("kind"), appKindName(app.kind)},
                                    {QStringLiteral("bundleID"),
                                     app.bundleID ? QJsonValue(*app.bundleID) : QJsonValue(QJsonValue::Null)},
                                    {QStringLiteral("size"), double(store.sizes().value(app.url))}});
        Cli::printJson({{QStringLiteral("apps"), apps}});
        return ExitDone;
    }
    for (const InstalledApp &app : store.apps())
        Cli::printLine(QStringLiteral("%1\t%2\t%3")
                           .arg(Format::byteCount(store.sizes().value(app.url)), Cli::field(app.name),
                                Cli::field(FileSystem::displayPath(app.url))));
    Cli::printLine(Cli::counted(store.apps().size(), QStringLiteral("app"), QStringLiteral("apps")));
    return ExitDone;
}

int runFootprint(const Arguments &args)
{
    std::optional<InstalledApp> linuxApp;
    const Location app = applicationArgument(args, QStringLiteral("footprint"), &linuxApp);
    bool fullDiskAccess = false;
    // The option replaces the probe, so a caller can ask for the footprint under either
    // assumption. Only the exact lower-case words are taken; "Yes" is bad usage and isn't read as
    // no.
    if (const std::optional<QString> value = args.value(kFullDiskAccess)) {
        if (*value != QLatin1String("yes") && *value != QLatin1String("no"))
            throw UsageError{QStringLiteral("--full-disk-access takes yes or no, got '%1'").arg(*value)};
        fullDiskAccess = *value == QLatin1String("yes");
    } else {
        fullDiskAccess = Status::probeFullDiskAccess();
    }

    // The finder itself rather than the store: the store only knows the applications it lists, and
    // any bundle's footprint can be shown.
    const QList<CleanItem> items = linuxApp ? appFootprint(*linuxApp, fullDiskAccess, scanInstalledApps())
                                            : footprint(app, fullDiskAccess);
    if (args.json) {
        Cli::printJson({{QStringLiteral("items"), ItemJson::items(items)}});
        return ExitDone;
    }
    Cli::printLine(
        QStringLiteral("%1: %2, %3")
            .arg(items.first().group, Cli::items(items.size()), Format::byteCount(totalSize(items))));
    printItems(items);
    return ExitDone;
}

// Optional values become null instead of being left out, so a reader finds the same keys for each
// kind of app.
QJsonObject resultJson(const UninstallResult &result)
{
    return {{QStringLiteral("appName"), result.appName},
            {QStringLiteral("movedCount"), result.movedCount},
            {QStringLiteral("movedBytes"), double(result.movedBytes)},
            {QStringLiteral("failures"), QJsonArray::fromStringList(result.failures)},
            {QStringLiteral("kind"), appKindName(result.kind)},
            {QStringLiteral("removedByFlatpak"), result.removedByFlatpak
                                                     ? Cli::jsonLocation(*result.removedByFlatpak)
                                                     : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("removedByPackageManager"), result.removedByPackageManager
                                                            ? QJsonValue(*result.removedByPackageManager)
                                                            : QJsonValue(QJsonValue::Null)}};
}

// Without --yes this only reports what would happen; with it the store does the work. ExitDone
// stands for a preview or a run without failures, ExitFailed for a refused or unconfirmed package
// removal or any failed item.
int runUninstall(const Arguments &args)
{
    const Location url = applicationArgument(args, QStringLiteral("uninstall"));
    UninstallerStore store;
    loadList(store);
    // applicationArgument lets any bundle through, so the app must also be in the store's list: a
    // Foo.app in some other folder can be shown by footprint but not uninstalled. The check also
    // means that the selection made below refers to an app the store knows.
    if (!std::any_of(store.apps().cbegin(), store.apps().cend(),
                     [&](const InstalledApp &app) { return app.url == url; }))
        throw UsageError{
            QStringLiteral("'%1' is not one of the apps in %2, nor a Flatpak app or AppImage, that can be "
                           "uninstalled; see 'revav apps'")
                .arg(args.positional.first(), applicationPaths())};

    Cli::progress(QStringLiteral("Finding the files it keeps…"));
    // Selecting the app starts the search for its files, so selectedFiles() is read only after
    // isLoadingFiles() has turned false.
    store.setSelectedID(url);
    waitUntil(store, [&] { return !store.isLoadingFiles(); });
    // Copied now, because the messages printed after the uninstall still need the app, when the
    // store's list and selection may have changed.
    const InstalledApp app = *store.selectedApp();
    const QList<CleanItem> chosen = store.selectedFiles();
    // The package manager takes part only if the app itself is among the chosen items; if only
    // files it keeps are chosen, the run is described as a plain move to the Trash. Testing
    // app.package here is also what allows app.package->essential below.
    const bool packageRemoves = app.kind == AppKind::Package && app.package &&
                                std::any_of(chosen.cbegin(), chosen.cend(),
                                            [&](const CleanItem &item) { return item.id == app.url; });

    if (!args.has(kYes)) {
        // The JSON preview lists the chosen locations and returns before any package plan is made.
        if (args.json) {
            Cli::printJson({{QStringLiteral("result"), QJsonValue(QJsonValue::Null)},
                            {QStringLiteral("wouldMove"), ItemJson::locations(chosen)}});
            return ExitDone;
        }
        // Just one of these headings is printed, and the order matters: an essential package is
        // refused before a plan is asked for, and either refusal ends with ExitFailed before the
        // item list.
        if (app.kind == AppKind::Flatpak)
            Cli::printLine(
                QStringLiteral("Flatpak would remove %1; the files it keeps would go to the Trash. %2 "
                               "(%3):")
                    .arg(app.name, Cli::items(chosen.size()), Format::byteCount(totalSize(chosen))));
        else if (packageRemoves && app.package->essential) {
            Cli::printLine(PackageRemoval::essentialRefusal(app));
            return ExitFailed;
        } else if (packageRemoves) {
            const PackageRemoval::Plan plan = PackageRemoval::plan(app, ProcessRunner::platform());
            if (plan.failure) {
                Cli::printLine(*plan.failure);
                return ExitFailed;
            }
            // Names the packages of the plan and not just the app, since a removal can take other
            // packages along.
            Cli::printLine(
                QStringLiteral("The package manager would remove %1; the files it keeps would go to the "
                               "Trash. %2 (%3):")
                    .arg(plan.packages.join(QStringLiteral(", ")), Cli::items(chosen.size()),
                         Format::byteCount(totalSize(chosen))));
        } else
            Cli::printLine(
                QStringLiteral("Would move %1 and the files it keeps, %2 (%3), to the Trash:")
                    .arg(app.name, Cli::items(chosen.size()), Format::byteCount(totalSize(chosen))));
        printItems(chosen);
        if (!store.runningInstances().isEmpty())
            Cli::printLine(
                QStringLiteral("%1 is open: it would be quit first, and force-quit if it doesn’t close.")
                    .arg(app.name));
        Cli::printLine(QStringLiteral("Nothing was moved; add --yes to move them."));
        return ExitDone;
    }

    // These lines announce the work ahead of it: uninstall() is called only after the last one. An
    // open package app, for example, gets three of them, for quitting, for the package manager and
    // for the Trash.
    if (!store.runningInstances().isEmpty())
        Cli::progress(QStringLiteral("Quitting %1…").arg(app.name));
    if (app.kind == AppKind::Flatpak)
        Cli::progress(QStringLiteral("Removing %1 with Flatpak…").arg(app.name));
    if (packageRemoves)
        Cli::progress(QStringLiteral("Removing %1 with the package manager…").arg(app.name));
    Cli::progress(QStringLiteral("Moving %1 to the Trash…").arg(Cli::items(chosen.size())));
    // "--also-remove a,b" passes the list a, b. Empty parts are dropped, so "a,,b" gives the same
    // two names, and without the option the list is empty.
    store.uninstall(args.value(kAlsoRemove).value_or(QString()).split(u',', Qt::SkipEmptyParts));
    waitUntil(store, [&] { return !store.isUninstalling(); });
    // Names in this list mean that the store stopped to ask before it quit or moved anything. This
    // has to be looked at before lastResult(), as there is no outcome to report yet.
    if (!store.packagesToConfirm().isEmpty()) {
        if (args.json) {
            Cli::printJson({{QStringLiteral("result"), QJsonValue(QJsonValue::Null)},
                            {QStringLiteral("packagesToConfirm"),
                             QJsonArray::fromStringList(store.packagesToConfirm())}});
            return ExitFailed;
        }
        // The names are joined by bare commas, the form in which --also-remove splits them, so the
        // printed list can be passed back unchanged.
        Cli::printLine(
            QStringLiteral("Removing %1 would also remove other packages: %2. Nothing was quit or moved; "
                           "add --also-remove with that list to remove them all.")
                .arg(app.name, store.packagesToConfirm().join(QStringLiteral(","))));
        return ExitFailed;
    }
    // If the store published no result, one with zero counts and no failures takes its place, so
    // the printing below needn't handle a missing one.
    const UninstallResult result = store.lastResult().value_or(UninstallResult{app.name, 0, 0, {}});
    if (args.json) {
        Cli::printJson({{QStringLiteral("result"), resultJson(result)}});
    } else {
        // What the package manager removed is counted together with the rest, hence "in all". For
        // Flatpak the app's bytes are shown on their own, so that line takes trashedCount() and
        // trashedBytes() for the files that went to the Trash.
        if (result.removedByPackageManager)
            Cli::printLine(QStringLiteral("The package manager removed %1; %2 (%3) in all.")
                               .arg(result.appName, Cli::items(result.movedCount),
                                    Format::byteCount(result.movedBytes)));
        else if (result.removedByFlatpak)
            Cli::printLine(QStringLiteral("Flatpak removed %1 (%2); moved %3 (%4) to the Trash.")
                               .arg(result.appName, Format::byteCount(result.removedByFlatpakBytes),
                                    Cli::items(result.trashedCount()),
                                    Format::byteCount(result.trashedBytes())));
        else
            Cli::printLine(QStringLiteral("Moved %1 of %2 (%3) to the Trash.")
                               .arg(Cli::items(result.movedCount), result.appName,
                                    Format::byteCount(result.movedBytes)));
        for (const QString &failure : result.failures)
            Cli::printLine(QStringLiteral("  ") + failure);
    }
    // Failures don't hide what was moved: the counts are printed in any case, and a single failure
    // is enough for ExitFailed.
    return result.failures.isEmpty() ? ExitDone : ExitFailed;
}

} // namespace

QList<Command> uninstallCommands()
{
    // --yes is a plain switch, while --full-disk-access and --also-remove carry a value and so
    // stand in the second list.
    return {
        {QStringLiteral("apps"),
         QStringLiteral("apps                        the installed apps with their sizes"),
         {},
         {},
         runApps},
        {QStringLiteral("footprint"),
         QStringLiteral("footprint APP [--full-disk-access yes|no]  the app (bundle, Flatpak or AppImage) "
                        "and the files it keeps"),
         {},
         {kFullDiskAccess},
         runFootprint},
        {QStringLiteral("uninstall"),
         QStringLiteral(
             "uninstall APP [--yes] [--also-remove PACKAGES]  quit the app and move it with its files to the "
             "Trash (a package app's package is removed by the package manager, with the other packages "
             "listed "
             "if that takes more); without --yes only lists them"),
         {kYes},
         {kAlsoRemove},
         runUninstall},
    };
}
