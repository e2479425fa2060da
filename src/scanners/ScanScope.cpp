#include "ScanScope.h"

#include "fs/FileSystem.h"
#include "platform/Identity.h"
#include "platform/SystemPaths.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>

namespace {

// ".Trash", and ".Trash-" followed by a user ID.
bool hasTrashName(QByteArrayView name)
{
    if (name == ".Trash")
        return true;
    static constexpr QByteArrayView prefix(".Trash-");
    if (!name.startsWith(prefix) || name.size() == prefix.size())
        return false;
    for (const char c : name.sliced(prefix.size()))
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The excluded folders that are found by where they are rather than by their name alone. Read from
// the environment once per listing or walk.
std::array<Location, 3> placedFolders()
{
    const QByteArray own(Identity::applicationName);
    return {UserPaths::dataHome().child(QByteArrayLiteral("Trash")), UserPaths::stateHome().child(own),
            UserPaths::configHome().child(own)};
}

bool isPlaced(const Location &location, const std::array<Location, 3> &placed)
{
    for (const Location &folder : placed)
        if (location == folder)
            return true;
    return false;
}

} // namespace

namespace ScanScope {

bool isExcluded(const Location &location)
{
    const std::array<Location, 3> placed = placedFolders();
    for (Location at = location; !at.isEmpty() && at.native() != "/"; at = at.parent()) {
        if (hasTrashName(at.nativeFileName()) || isPlaced(at, placed))
            return true;
    }
    return false;
}

QList<Location> listDirectory(const Location &folder)
{
    if (isExcluded(folder))
        return {};
    const std::array<Location, 3> placed = placedFolders();
    QList<Location> entries = FileSystem::listDirectory(folder);
    entries.removeIf([&placed](const Location &entry) {
        return hasTrashName(entry.nativeFileName()) || isPlaced(entry, placed);
    });
    return entries;
}

bool walk(const Location &root, TreeWalker::Options options, const ParallelWalk::Visitor &visit)
{
    if (isExcluded(root))
        return false;
    const std::array<Location, 3> placed = placedFolders();
    // Only an entry named like a placed folder costs a comparison of the whole location.
    std::array<QByteArray, 3> placedNames;
    for (size_t i = 0; i < placed.size(); ++i)
        placedNames[i] = placed[i].nativeFileName();
    const auto hasPlacedName = [&placedNames](QByteArrayView name) {
        return std::find(placedNames.cbegin(), placedNames.cend(), name) != placedNames.cend();
    };
    return ParallelWalk::run(
        root, options, [&](const WalkEntry &entry, const ParallelWalk::Order &order, int worker) {
            const QByteArrayView name = entry.nativeName();
            if (hasTrashName(name) || (hasPlacedName(name) && isPlaced(entry.location(), placed)))
                return false;
            return visit(entry, order, worker);
        });
}

} // namespace ScanScope
