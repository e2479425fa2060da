/*
 * Provides the status, size and settings commands. status and size read the disk and the file
 * system and print what they find. The settings commands work on the stored preferences: set and
 * unset check the key against the tables here, change the store and then call printSettings, which
 * reads the settings back, so the user sees what is now in effect. integerKeys and folderKeys
 * decide both which keys exist and how their values are parsed, so a new setting has to be entered
 * in one of them.
 */
#include "cli/CommandLine.h"

#include "core/ScanSettings.h"
#include "fs/DiskInfo.h"
#include "fs/FileSystem.h"
#include "fs/Status.h"
#include "platform/Formatters.h"
#include "platform/Preferences.h"

#include <QJsonArray>

namespace {

// Refuses stray words by name, so 'revav status foo' fails instead of quietly ignoring foo.
void noPositionals(const Arguments &args, const QString &command)
{
    if (!args.positional.isEmpty())
        throw UsageError{
            QStringLiteral("'revav %1' takes no arguments, got '%2'").arg(command, args.positional.first())};
}

// Keeps an unknown size apart from an empty one: no value becomes null, while 0 stays the number
// 0.
QJsonValue optionalSize(const std::optional<qint64> &size)
{
    return size ? QJsonValue(double(*size)) : QJsonValue(QJsonValue::Null);
}

int runStatus(const Arguments &args)
{
    noPositionals(args, QStringLiteral("status"));
    const std::optional<DiskInfo> disk = DiskInfo::current();
    const std::optional<qint64> trash = Status::measureTrash();
    const bool access = Status::probeFullDiskAccess();
    const Location trashDirectory = Status::trashDirectory();
    if (args.json) {
        QJsonObject object;
        object[QStringLiteral("disk")] =
            disk ? QJsonValue(QJsonObject{{QStringLiteral("name"), disk->name},
                                          {QStringLiteral("total"), double(disk->total)},
                                          {QStringLiteral("available"), double(disk->available)}})
                 : QJsonValue(QJsonValue::Null);
        object[QStringLiteral("trashDirectory")] = Cli::jsonLocation(trashDirectory);
        object[QStringLiteral("trashSize")] = optionalSize(trash);
        object[QStringLiteral("hasFullDiskAccess")] = access;
        Cli::printJson(object);
        return ExitDone;
    }
    if (disk) {
        Cli::printLine(
            QStringLiteral("Disk:               %1, %2 available of %3")
                .arg(disk->name, Format::byteCount(disk->available), Format::byteCount(disk->total)));
    } else {
        Cli::printLine(QStringLiteral("Disk:               unknown"));
    }
    Cli::printLine(QStringLiteral("Trash:              %1 (%2)")
                       .arg(trash ? Format::byteCount(*trash) : QStringLiteral("size unknown"),
                            FileSystem::displayPath(trashDirectory)));
    // The text drops this line where fullDiskAccessExists() is false. The JSON above carries
    // hasFullDiskAccess in either case, so its keys don't vary.
    if (Status::fullDiskAccessExists())
        Cli::printLine(QStringLiteral("Full Disk Access:   %1")
                           .arg(access ? QStringLiteral("allowed") : QStringLiteral("not allowed")));
    return ExitDone;
}

// Measures the paths in the order given. Text lines are printed as each path is done, while JSON
// is gathered and printed once at the end. A missing path doesn't stop the run, but it turns the
// exit code into ExitFailed.
int runSize(const Arguments &args)
{
    if (args.positional.isEmpty())
        throw UsageError{QStringLiteral("'revav size' needs at least one PATH")};
    // An empty argument names nothing; it must not become the working folder.
    if (args.nativePositional.contains(QByteArray()))
        throw UsageError{QStringLiteral("an empty PATH names nothing to measure")};
    QJsonArray sizes;
    bool allFound = true;
    // positional and nativePositional are read with the same index: the native bytes locate the
    // file, and the QString form serves only for the message.
    for (qsizetype i = 0; i < args.nativePositional.size(); ++i) {
        const Location location = Location::fromNative(Cli::absoluteNative(args.nativePositional.at(i)));
        // A missing path would measure 0 bytes, the same as an empty file: it is named instead,
        // and the others are still measured.
        if (!FileSystem::existsNoFollow(location)) {
            Cli::complain(QStringLiteral("'%1' doesn’t exist").arg(args.positional.at(i)));
            allFound = false;
            continue;
        }
        const qint64 size = FileSystem::totalAllocatedSize(location);
        // The text line gives the exact number of bytes first, for scripts, then the readable
        // size, then the path, divided by tabs.
        if (args.json)
            sizes.append(QJsonObject{{QStringLiteral("path"), Cli::jsonLocation(location)},
                                     {QStringLiteral("size"), double(size)}});
        else
            Cli::printNativeLine(QByteArray::number(size) + '\t' + Format::byteCount(size).toUtf8() + '\t' +
                                 Cli::nativeField(location.native()));
    }
    if (args.json)
        Cli::printJson({{QStringLiteral("sizes"), sizes}});
    return allFound ? ExitDone : ExitFailed;
}

// The common ending of the three settings commands. It reads the settings afresh, so set and unset
// must change the store before calling it.
void printSettings(const Arguments &args)
{
    // The defaults have to be registered before current() reads, so that a key that was never
    // stored, or was just removed by unset, has a value to fall back on.
    ScanSettings::registerDefaults();
    const ScanSettings settings = ScanSettings::current(Status::probeFullDiskAccess());
    if (args.json) {
        Cli::printJson({{QStringLiteral("largeFileMinBytes"), double(settings.largeFileMinBytes)},
                        {QStringLiteral("downloadsMinAge"), settings.downloadsMinAge},
                        {QStringLiteral("projectFolders"), Cli::jsonLocations(settings.projectFolders)},
                        {QStringLiteral("duplicateFolders"), Cli::jsonLocations(settings.duplicateFolders)},
                        {QStringLiteral("hasFullDiskAccess"), settings.hasFullDiskAccess},
                        {QStringLiteral("excludedFolders"), Cli::jsonLocations(settings.excludedFolders)},
                        {QStringLiteral("duplicateReferenceFolders"),
                         Cli::jsonLocations(settings.duplicateReferenceFolders)}});
        return;
    }
    Cli::printLine(
        QStringLiteral("Large files from:   %1").arg(Format::byteCount(settings.largeFileMinBytes)));
    // The age is held in seconds and shown in days: 2,592,000 / 86400.0 is 30. The floating-point
    // divisor keeps part days, so 129,600 seconds shows as 1.5. The JSON form gives the undivided
    // seconds.
    Cli::printLine(QStringLiteral("Old downloads after: %1 days").arg(settings.downloadsMinAge / 86400.0));
    Cli::printLine(QStringLiteral("Project folders:"));
    for (const Location &folder : settings.projectFolders)
        Cli::printLine(QStringLiteral("  ") + FileSystem::displayPath(folder));
    Cli::printLine(QStringLiteral("Duplicate search:"));
    for (const Location &folder : settings.duplicateFolders)
        Cli::printLine(QStringLiteral("  ") + FileSystem::displayPath(folder));
    Cli::printLine(QStringLiteral("Duplicate reference folders:"));
    for (const Location &folder : settings.duplicateReferenceFolders)
        Cli::printLine(QStringLiteral("  ") + FileSystem::displayPath(folder));
    Cli::printLine(QStringLiteral("Never scanned:"));
    for (const Location &folder : settings.excludedFolders)
        Cli::printLine(QStringLiteral("  ") + FileSystem::displayPath(folder));
    if (Status::fullDiskAccessExists())
        Cli::printLine(
            QStringLiteral("Full Disk Access:   %1")
                .arg(settings.hasFullDiskAccess ? QStringLiteral("allowed") : QStringLiteral("not allowed")));
}

int runSettings(const Arguments &args)
{
    noPositionals(args, QStringLiteral("settings"));
    printSettings(args);
    return ExitDone;
}

// The numbers a scan can mean: below the lowest every file or download would be taken, above the
// highest the units no longer convert.
struct IntegerKey
{
    QString key;
    QString unit;
    // Both bounds are inclusive and in the key's own unit; runSettingsSet checks them before it
    // stores anything.
    qint64 lowest;
    qint64 highest;
};

const QList<IntegerKey> &integerKeys()
{
    // A static inside the function is built on the first call, so the PreferenceKeys strings are
    // read then and not during program start, when the order of initialization across source files
    // isn't fixed. The list is const and lives until the program ends, which keeps the pointers
    // from integerKey() valid.
    static const QList<IntegerKey> keys = {
        {PreferenceKeys::largeFileMinMB, QStringLiteral("megabytes"), 1, 1'000'000'000},
        {PreferenceKeys::downloadsMinAgeDays, QStringLiteral("days"), 1, 36'500},
    };
    return keys;
}

// Also serves as the test for the kind of key: null means a folder key or an unknown one. The
// comparison is exact, including upper and lower case.
const IntegerKey *integerKey(const QString &key)
{
    for (const IntegerKey &integer : integerKeys())
        if (integer.key == key)
            return &integer;
    return nullptr;
}

// Keys whose value is a list of folders. runSettingsSet takes any known key that isn't an integer
// key to be one of these.
const QStringList &folderKeys()
{
    static const QStringList keys = {PreferenceKeys::projectFolders, PreferenceKeys::duplicateFolders,
                                     PreferenceKeys::excludedFolders,
                                     PreferenceKeys::duplicateReferenceFolders};
    return keys;
}

// Returns the key unchanged if it is in either table and throws otherwise, so it can wrap an
// argument in place. Both set and unset go through it, which keeps a mistyped key from being
// written or removed. The message names the valid keys from the same tables.
QString knownKey(const QString &key)
{
    if (!integerKey(key) && !folderKeys().contains(key)) {
        QStringList keys;
        for (const IntegerKey &integer : integerKeys())
            keys.append(integer.key);
        throw UsageError{QStringLiteral("unknown setting '%1'; the settings are %2")
                             .arg(key, (keys + folderKeys()).join(QStringLiteral(", ")))};
    }
    return key;
}

// Stores one setting, replacing its former value. An integer key takes exactly one value, a folder
// key any number. With a folder key and no folder an empty list is stored, which is not the same
// as the default; going back to that is what unset does.
int runSettingsSet(const Arguments &args)
{
    if (args.positional.isEmpty())
        throw UsageError{QStringLiteral("'revav settings set' needs a KEY")};
    const QString key = knownKey(args.positional.first());
    if (const IntegerKey *integer = integerKey(key)) {
        const QStringList values = args.positional.mid(1);
        // ok starts as false and can only become true when exactly one value is parsed. No value,
        // two values, "30x" and a number too large for 64 bits therefore all end in the same
        // error, as does 0, which is below the lowest bound of 1.
        bool ok = false;
        const qint64 number = values.size() == 1 ? values.first().toLongLong(&ok) : 0;
        if (!ok || number < integer->lowest || number > integer->highest)
            throw UsageError{
                QStringLiteral("'%1' takes one integer from %2 to %3 (%4)%5")
                    .arg(key, QString::number(integer->lowest), QString::number(integer->highest),
                         integer->unit,
                         values.size() == 1 ? QStringLiteral(", not '%1'").arg(values.first()) : QString())};
        Preferences::instance().setValue(key, number);
    } else {
        // The whole list is collected and checked before setValue(), so one bad name leaves the
        // stored list as it was.
        QList<Location> folders;
        for (const QByteArray &value : args.nativePositional.mid(1)) {
            // Both would store a folder the user didn't name: the empty name as the working folder,
            // the line feed as two folders.
            if (value.isEmpty())
                throw UsageError{QStringLiteral("'%1' can’t hold an empty folder name").arg(key)};
            if (value.contains('\n'))
                throw UsageError{QStringLiteral(
                    "a folder path can’t contain a line feed: the list is stored one path per line")};
            // Made absolute now, because the setting will be read by later runs that may start in
            // another working folder.
            folders.append(Location::fromNative(Cli::absoluteNative(value)));
        }
        Preferences::instance().setValue(key, joinFolderList(folders));
    }
    printSettings(args);
    return ExitDone;
}

// Removes the stored value and then shows the settings, in which the default has taken its place.
// Only one key is accepted at a time.
int runSettingsUnset(const Arguments &args)
{
    if (args.positional.size() != 1)
        throw UsageError{QStringLiteral("'revav settings unset' takes exactly one KEY")};
    Preferences::instance().remove(knownKey(args.positional.first()));
    printSettings(args);
    return ExitDone;
}

} // namespace

QList<Command> statusCommands()
{
    // "settings set" and "settings unset" are commands of their own, and their handlers find KEY
    // as the first positional. The longer names must win over plain "settings", which refuses any
    // further word.
    return {
        {QStringLiteral("status"),
         QStringLiteral("status                      the disk, the Trash and Full Disk Access"),
         {},
         {},
         runStatus},
        {QStringLiteral("size"),
         QStringLiteral("size PATH...                allocated bytes of files and folders"),
         {},
         {},
         runSize},
        {QStringLiteral("settings"),
         QStringLiteral("settings                    the scan settings in effect"),
         {},
         {},
         runSettings},
        {QStringLiteral("settings set"),
         QStringLiteral("settings set KEY VALUE...   store a setting"),
         {},
         {},
         runSettingsSet},
        {QStringLiteral("settings unset"),
         QStringLiteral("settings unset KEY          go back to the default"),
         {},
         {},
         runSettingsUnset},
    };
}
