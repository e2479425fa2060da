#include "ScanScope.h"

#include "fs/FileSystem.h"
#include "platform/Identity.h"
#include "platform/SystemPaths.h"

#include <QByteArrayView>
#include <QSet>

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

thread_local std::shared_ptr<const QList<Location>> t_userRules;

const QList<Location> &userRules()
{
    static const QList<Location> none;
    return t_userRules ? *t_userRules : none;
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

UserRules::Scope::Scope(const QList<Location> &leftAlone)
    : m_rules(std::make_shared<const QList<Location>>(leftAlone)), m_previous(t_userRules)
{
    t_userRules = m_rules;
}

UserRules::Scope::~Scope()
{
    t_userRules = m_previous;
}

QList<Location> UserRules::current()
{
    return userRules();
}

bool isExcluded(const Location &location)
{
    const std::array<Location, 3> placed = placedFolders();
    for (Location at = location; !at.isEmpty() && at.native() != "/"; at = at.parent()) {
        if (hasTrashName(at.nativeFileName()) || isPlaced(at, placed))
            return true;
    }
    const QList<Location> &rules = userRules();
    return std::any_of(rules.cbegin(), rules.cend(),
                       [&location](const Location &rule) { return location.isInside(rule); });
}

QList<Location> listDirectory(const Location &folder)
{
    if (isExcluded(folder))
        return {};
    const std::array<Location, 3> placed = placedFolders();
    QList<Location> entries = FileSystem::listDirectory(folder);
    const QSet<Location> rules(userRules().cbegin(), userRules().cend());
    entries.removeIf([&placed, &rules](const Location &entry) {
        return hasTrashName(entry.nativeFileName()) || isPlaced(entry, placed) || rules.contains(entry);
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
    // The walk's threads don't see this thread's rules; they get them here. Since nothing left alone
    // is entered, an entry only needs comparing with the rules themselves, and only when its name is
    // the name of one.
    const QSet<Location> rules(userRules().cbegin(), userRules().cend());
    QSet<QByteArray> ruleNames;
    for (const Location &rule : rules)
        ruleNames.insert(rule.nativeFileName());
    return ParallelWalk::run(
        root, options, [&](const WalkEntry &entry, const ParallelWalk::Order &order, int worker) {
            const QByteArrayView name = entry.nativeName();
            if (hasTrashName(name) || (hasPlacedName(name) && isPlaced(entry.location(), placed)))
                return false;
            if (!ruleNames.isEmpty() &&
                ruleNames.contains(QByteArray::fromRawData(name.data(), name.size())) &&
                rules.contains(entry.location()))
                return false;
            return visit(entry, order, worker);
        });
}

} // namespace ScanScope
