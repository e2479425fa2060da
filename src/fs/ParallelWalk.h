#pragma once

#include "fs/TreeWalker.h"

#include <functional>
#include <vector>

// The walk of TreeWalker with its folders spread over the threads of the IoPool, so that several
// directory reads and fstatat calls are waiting on the disk at once. The rules are TreeWalker's:
// links are never followed (a folder handed to another thread is opened again below the root with
// openat2 refusing every link), hidden entries and package contents are left out as asked, and the
// current task's cancellation ends the walk within one entry on each thread. Each thread holds at
// most TreeWalker's few descriptors and buffers, and a fixed number of folders wait to be taken.
class ParallelWalk
{
public:
    // Where an entry comes in the sequential walk's order: the positions in the folder listings
    // along its path. Sorting by it (as sequences) gives exactly TreeWalker's order.
    using Order = std::vector<quint32>;
    // Called on several threads at once; `worker` (0 to IoPool::kWorkers - 1) tells which, for state
    // kept per worker without locks. For a folder, the answer says whether to enter it; for anything
    // else it is ignored.
    using Visitor = std::function<bool(const WalkEntry &entry, const Order &order, int worker)>;

    // Visits every entry below `root` (a link as the root is followed); false when the root could
    // not be opened as a folder. Returns once every visit is done.
    static bool run(const Location &root, TreeWalker::Options options, const Visitor &visit);

private:
    struct Walk;
    static void walkFolder(Walk &walk, const QByteArray &relative, Order order, int level, int worker);
};
