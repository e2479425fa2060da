// Scans all six categories at once through the store, as "Scan Everything" does, and reports the wall
// time and the main thread's worst event-loop stall while the scans run.
#include "core/CleanerStore.h"
#include "platform/Formatters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CleanerStore store;

    QElapsedTimer wall;
    QElapsedTimer sinceTick;
    qint64 worstStallMs = 0;
    QTimer ticker;
    ticker.setInterval(1);
    // An idle loop reads about 1 ms here; a handler that holds the main thread for 40 ms delays
    // the next tick, so that gap comes out at 40 or more and becomes the new worst.
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { worstStallMs = std::max(worstStallMs, sinceTick.restart()); });

    QObject::connect(&store, &CleanerStore::phasesChanged, [&] {
        // The signal can arrive while other categories are still scanning, so the report waits for
        // the one that finds them all Done.
        for (Category category : Categories::allCases())
            if (store.phase(category) != CleanerStore::Phase::Done)
                return;
        ticker.stop();
        // Read before the printing below, which would otherwise count as scan time.
        const qint64 elapsed = wall.elapsed();
        qint64 items = 0;
        for (Category category : Categories::allCases()) {
            items += store.items(category).size();
            std::printf("%-16s %8lld items %12s\n", qPrintable(Categories::rawValue(category)),
                        static_cast<long long>(store.items(category).size()),
                        qPrintable(Format::byteCount(store.foundSize(category))));
        }
        std::printf("scan everything: %lld ms wall, %lld items, worst main-thread stall %lld ms\n",
                    static_cast<long long>(elapsed), static_cast<long long>(items),
                    static_cast<long long>(worstStallMs));
        app.quit();
    });

    QTimer::singleShot(0, [&] {
        wall.start();
        // Has to run before the first tick calls restart() on it. Time that scanEverything()
        // itself spends on the main thread delays that tick and so counts as a stall.
        sinceTick.start();
        ticker.start();
        store.scanEverything();
    });
    return app.exec();
}
