/*
 * Runs the `map` command: it measures the tree below one path and prints it as nested JSON or as
 * an indented table. Both printers walk the same SpaceTree recursively, counting the depth down by
 * one per level and stopping at zero. The depth limits what is shown, not what is measured. Bad
 * arguments throw a UsageError, while a path that is absent or yields an empty tree is reported
 * and ends with status 1.
 */
#include "cli/CommandLine.h"

#include "fs/FileSystem.h"
#include "fs/SpaceTree.h"
#include "platform/Formatters.h"

#include <QJsonArray>

namespace {

// Also bounds the recursion of entryJson() and printEntry(), which go one call deeper per level.
constexpr int kMaxDepth = 64;

int parseDepth(const Arguments &args)
{
    const std::optional<QString> text = args.value(QStringLiteral("--depth"));
    // By default the path itself and its direct children are shown.
    if (!text)
        return 1;
    bool ok = false;
    const int depth = text->toInt(&ok);
    // toInt() clears `ok` for text such as "1.5" or "abc" and for numbers too large for an int.
    if (!ok || depth < 0 || depth > kMaxDepth)
        throw UsageError{
            // The user's text is filled in last, so a "%1" in it isn't replaced by the limit.
            QStringLiteral("--depth takes a whole number from 0 to %1, got '%2'").arg(kMaxDepth).arg(*text)};
    return depth;
}

QJsonObject entryJson(const SpaceTree &tree, SpaceTree::Index node, int depth)
{
    QJsonArray children;
    // At depth 0 "children" is still written, as an empty array, so an empty array doesn't prove
    // that a folder is empty.
    if (depth > 0) {
        const SpaceTree::Children list = tree.children(node);
        for (SpaceTree::Index i = 0; i < list.size(); ++i)
            children.append(entryJson(tree, list[i], depth - 1));
    }
    return {{QStringLiteral("name"), tree.name(node)},
            {QStringLiteral("path"), Cli::jsonLocation(tree.location(node))},
            {QStringLiteral("size"), double(tree.size(node))},
            {QStringLiteral("files"), double(tree.files(node))},
            {QStringLiteral("children"), children}};
}

void printEntry(const SpaceTree &tree, SpaceTree::Index node, int level, int depth)
{
    const QByteArray size = Format::byteCount(tree.size(node)).toUtf8().rightJustified(10);
    // `level` counts up for the indent while `depth` counts down to the end. The root shows its
    // full path and the entries below it their bare names: at level 2 a name is indented by four
    // spaces, and a folder's name ends in a slash.
    const QByteArray name = level == 0 ? tree.rootLocation().native() : tree.nativeName(node).toByteArray();
    const QByteArray folderMark = level > 0 && tree.isFolder(node) ? "/" : "";
    Cli::printNativeLine(size + "  " + QByteArray(qsizetype(2) * level, ' ') + name + folderMark);
    if (depth == 0)
        return;
    const SpaceTree::Children list = tree.children(node);
    for (SpaceTree::Index i = 0; i < list.size(); ++i)
        printEntry(tree, list[i], level + 1, depth - 1);
}

int runMap(const Arguments &args)
{
    if (args.positional.size() != 1)
        throw UsageError{QStringLiteral("'revav map' takes exactly one PATH")};
    const int depth = parseDepth(args);
    const QByteArray &native = args.nativePositional.first();
    // An empty argument names nothing; it must not become the working folder.
    if (native.isEmpty())
        throw UsageError{QStringLiteral("an empty PATH names nothing to map")};
    const Location location = Location::fromNative(Cli::absoluteNative(native));
    const QString shown = args.positional.first();
    // The arguments were well formed, so this is a failure with status 1 and not a usage error
    // with status 2. Testing before measuring lets the message tell an absent path from one that
    // could not be read.
    if (!FileSystem::existsNoFollow(location)) {
        Cli::complain(QStringLiteral("%1: no such file or folder").arg(shown));
        return ExitFailed;
    }
    const SpaceTree tree = SpaceTree::measure(location);
    if (tree.isEmpty()) {
        Cli::complain(QStringLiteral("%1: could not be read").arg(shown));
        return ExitFailed;
    }
    if (args.json)
        Cli::printJson(entryJson(tree, tree.root(), depth));
    else
        printEntry(tree, tree.root(), 0, depth);
    return ExitDone;
}

} // namespace

QList<Command> mapCommands()
{
    return {{QStringLiteral("map"),
             QStringLiteral("map PATH [--depth N]        where the space goes below PATH, largest first"),
             {},
             {QStringLiteral("--depth")},
             runMap}};
}
