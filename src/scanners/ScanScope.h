#pragma once

#include "fs/ParallelWalk.h"
#include "platform/Location.h"

#include <QList>

#include <memory>

// What every scanner may look at. A Trash (the home Trash, and the ".Trash" and ".Trash-<uid>"
// folders other file systems keep at their top) and this program's own folders are never offered,
// wherever they sit: a Trash can't be moved into itself, and what lies in it was already thrown away;
// our own folders hold what Put Back needs. The scanners list and walk through these functions so
// that none of them has to remember the rule.
namespace ScanScope {

// What the user asked every scan to leave alone: the folders never scanned and the items always
// kept. Nothing at or inside them is listed or walked.
// The rules hold on the thread that sets them, for the length of a scan, as the task's cancellation
// flag does; a walk takes them along to its threads. Without rules nothing more is left alone.
class UserRules
{
public:
    class Scope
    {
    public:
        explicit Scope(const QList<Location> &leftAlone);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        std::shared_ptr<const QList<Location>> m_rules;
        std::shared_ptr<const QList<Location>> m_previous;
    };

    // The locations set on this thread; empty outside any scope.
    static QList<Location> current();
};

// Whether `location` is one of those folders, or (with the current user rules) a location left alone,
// or lies inside one.
bool isExcluded(const Location &location);

// FileSystem::listDirectory without those folders; empty when `folder` is or lies in one.
QList<Location> listDirectory(const Location &folder);

// ParallelWalk::run that neither reports nor enters those folders; nothing is walked when `root` is
// or lies in one.
bool walk(const Location &root, TreeWalker::Options options, const ParallelWalk::Visitor &visit);

} // namespace ScanScope
