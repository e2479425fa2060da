/*
 * Turns a store's signal-driven scan into a call that returns only when the category is done.
 */
#include "StoreWaits.h"

#include "cli/CommandLine.h"
#include "core/CleanerStore.h"

#include <QEventLoop>

namespace Cli {

void scanAndWait(CleanerStore &store, Category category)
{
    QEventLoop loop;
    // Connected before scan() starts, so no phase change is missed.
    QObject::connect(&store, &CleanerStore::phasesChanged, &loop, [&] {
        if (store.phase(category) == CleanerStore::Phase::Done)
            loop.quit();
    });
    progress(QStringLiteral("Scanning %1…").arg(Categories::title(category)));
    store.scan(category);
    // A scan that is already done may send no further signal, and exec() would then never return.
    if (store.phase(category) != CleanerStore::Phase::Done)
        loop.exec();
}

} // namespace Cli
