/*
 * Runs the `keep` command, which adds paths to the keep list, removes them from it, or just shows
 * it. Every argument is checked and made absolute before the list is touched, and each successful
 * run ends by printing the list as it then stands.
 */
#include "cli/CommandLine.h"

#include "core/KeepList.h"
#include "platform/FileIdentity.h"

#include <QJsonArray>

namespace {

const QString kRemove = QStringLiteral("--remove");

void printKept(const Arguments &args)
{
    // Loaded anew at each call, so after a change the output comes from the stored list and not
    // from the arguments.
    const QList<Location> kept = KeepList::load();
    if (args.json) {
        Cli::printJson({{QStringLiteral("kept"), Cli::jsonLocations(kept)}});
        return;
    }
    for (const Location &item : kept)
        Cli::printNativeLine(item.native());
}

int runKeep(const Arguments &args)
{
    const bool removing = args.has(kRemove);
    if (removing && args.positional.isEmpty())
        throw UsageError{QStringLiteral("'revav keep --remove' needs at least one PATH")};
    QList<Location> items;
    // Walked by index because the two lists run in parallel: the bytes make the path, the text
    // goes into the message.
    for (qsizetype i = 0; i < args.nativePositional.size(); ++i) {
        const QByteArray &native = args.nativePositional.at(i);
        // absoluteNative() would turn an empty argument into the working folder, and that folder
        // would be kept or forgotten.
        if (native.isEmpty())
            throw UsageError{QStringLiteral("an empty path names nothing to keep")};
        const Location item = Location::fromNative(Cli::absoluteNative(native));
        // What is forgotten may be gone already; what is kept has to be there to be kept.
        if (!removing && !FileIdentity::of(item))
            throw UsageError{
                QStringLiteral("'%1' doesn’t exist, so it can’t be kept").arg(args.positional.at(i))};
        // Collected first and applied after the loop: if the second of three paths is missing, the
        // throw leaves the list unchanged for the first one too.
        items.append(item);
    }
    if (removing)
        KeepList::remove(items);
    else
        KeepList::add(items);
    printKept(args);
    return ExitDone;
}

} // namespace

QList<Command> keepCommands()
{
    return {
        {QStringLiteral("keep"),
         QStringLiteral("keep [PATH...]              keep items out of every scan; alone, lists them\n"
                        "  revav keep --remove PATH... forget kept items"),
         {kRemove},
         {},
         runKeep},
    };
}
