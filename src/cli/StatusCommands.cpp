#include "cli/CommandLine.h"

#include "core/ScanSettings.h"
#include "fs/DiskInfo.h"
#include "fs/FileSystem.h"
#include "fs/Status.h"
#include "platform/Formatters.h"
#include "platform/Preferences.h"

#include <QDir>
#include <QJsonArray>

namespace {

void noPositionals(const Arguments &args, const QString &command)
{
    if (!args.positional.isEmpty())
        throw UsageError{
            QStringLiteral("'revav %1' takes no arguments, got '%2'").arg(command, args.positional.first())};
}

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
        object[QStringLiteral("trashDirectory")] = trashDirectory.path();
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
    if (Status::fullDiskAccessExists())
        Cli::printLine(QStringLiteral("Full Disk Access:   %1")
                           .arg(access ? QStringLiteral("allowed") : QStringLiteral("not allowed")));
    return ExitDone;
}

int runSize(const Arguments &args)
{
    if (args.positional.isEmpty())
        throw UsageError{QStringLiteral("'revav size' needs at least one PATH")};
    QJsonArray sizes;
    for (const QByteArray &native : args.nativePositional) {
        // An empty argument names nothing (it must not become the working folder) and measures 0.
        const Location location =
            native.isEmpty() ? Location() : Location::fromNative(Cli::absoluteNative(native));
        const qint64 size = location.isEmpty() ? 0 : FileSystem::totalAllocatedSize(location);
        if (args.json)
            sizes.append(QJsonObject{{QStringLiteral("path"), location.path()},
                                     {QStringLiteral("size"), double(size)}});
        else
            Cli::printNativeLine(QByteArray::number(size) + '\t' + Format::byteCount(size).toUtf8() + '\t' +
                                 location.native());
    }
    if (args.json)
        Cli::printJson({{QStringLiteral("sizes"), sizes}});
    return ExitDone;
}

QJsonArray folderArray(const QList<Location> &folders)
{
    QJsonArray array;
    for (const Location &folder : folders)
        array.append(folder.path());
    return array;
}

int runSettings(const Arguments &args)
{
    noPositionals(args, QStringLiteral("settings"));
    ScanSettings::registerDefaults();
    const ScanSettings settings = ScanSettings::current(Status::probeFullDiskAccess());
    if (args.json) {
        Cli::printJson(
            {{QStringLiteral("largeFileMinBytes"), double(settings.largeFileMinBytes)},
             {QStringLiteral("downloadsMinAge"), settings.downloadsMinAge},
             {QStringLiteral("projectFolders"), folderArray(settings.projectFolders)},
             {QStringLiteral("duplicateFolders"), folderArray(settings.duplicateFolders)},
             {QStringLiteral("hasFullDiskAccess"), settings.hasFullDiskAccess},
             {QStringLiteral("excludedFolders"), folderArray(settings.excludedFolders)},
             {QStringLiteral("duplicateReferenceFolders"), folderArray(settings.duplicateReferenceFolders)}});
        return ExitDone;
    }
    Cli::printLine(
        QStringLiteral("Large files from:   %1").arg(Format::byteCount(settings.largeFileMinBytes)));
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
    return ExitDone;
}

const QStringList &integerKeys()
{
    static const QStringList keys = {PreferenceKeys::largeFileMinMB, PreferenceKeys::downloadsMinAgeDays};
    return keys;
}

const QStringList &folderKeys()
{
    static const QStringList keys = {PreferenceKeys::projectFolders, PreferenceKeys::duplicateFolders,
                                     PreferenceKeys::excludedFolders,
                                     PreferenceKeys::duplicateReferenceFolders};
    return keys;
}

QString knownKey(const QString &key)
{
    if (!integerKeys().contains(key) && !folderKeys().contains(key))
        throw UsageError{QStringLiteral("unknown setting '%1'; the settings are %2")
                             .arg(key, (integerKeys() + folderKeys()).join(QStringLiteral(", ")))};
    return key;
}

int runSettingsSet(const Arguments &args)
{
    if (args.positional.isEmpty())
        throw UsageError{QStringLiteral("'revav settings set' needs a KEY")};
    const QString key = knownKey(args.positional.first());
    const QStringList values = args.positional.mid(1);
    if (integerKeys().contains(key)) {
        bool ok = false;
        const qint64 number = values.size() == 1 ? values.first().toLongLong(&ok) : 0;
        if (!ok)
            throw UsageError{QStringLiteral("'%1' takes one integer").arg(key)};
        Preferences::instance().setValue(key, number);
        return ExitDone;
    }
    QList<Location> folders;
    for (const QString &value : values) {
        if (value.contains(u'\n'))
            throw UsageError{QStringLiteral(
                "a folder path can't contain a line feed: the list is stored one path per line")};
        folders.append(Location::fromPath(
            QDir::isAbsolutePath(value) ? value : QDir::current().absoluteFilePath(value)));
    }
    Preferences::instance().setValue(key, joinFolderList(folders));
    return ExitDone;
}

int runSettingsUnset(const Arguments &args)
{
    if (args.positional.size() != 1)
        throw UsageError{QStringLiteral("'revav settings unset' takes exactly one KEY")};
    Preferences::instance().remove(knownKey(args.positional.first()));
    return ExitDone;
}

} // namespace

QList<Command> statusCommands()
{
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
