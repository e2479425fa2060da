// Runs one scanner directly, several times in one process, and prints each run's wall time, so a
// driver can compare it with a `find` command over the same folders.
//
//     bench_scan_scanners largeFiles MIN_BYTES RUNS
//     bench_scan_scanners nodeModules FOLDER RUNS
//     bench_scan_scanners projectJunk FOLDER RUNS
//     bench_scan_scanners caches|developer|downloads RUNS
//
// The developer scan takes as project folders the home folder's Code, Developer and Projects.
#include "fs/FileSystem.h"
#include "scanners/CachesScanner.h"
#include "scanners/DeveloperJunkScanner.h"
#include "scanners/DownloadsScanner.h"
#include "scanners/LargeFilesScanner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <functional>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: bench_scan_scanners largeFiles MIN_BYTES RUNS | nodeModules|projectJunk FOLDER "
                 "RUNS | caches|developer|downloads RUNS\n");
    return 2;
}

// One line per run: "run <ms> <items> <bytes>".
void measure(int runs, const std::function<std::pair<qint64, qint64>()> &scan)
{
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto [count, bytes] = scan();
        std::printf("run %.3f %lld %lld\n", double(timer.nsecsElapsed()) / 1e6, static_cast<long long>(count),
                    static_cast<long long>(bytes));
        std::fflush(stdout);
    }
}

std::pair<qint64, qint64> summary(const QList<CleanItem> &items)
{
    return {items.size(), totalSize(items)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString what = args[0];
    if ((what == QLatin1String("largeFiles") || what == QLatin1String("nodeModules") ||
         what == QLatin1String("projectJunk")) &&
        args.size() == 3) {
        const int runs = args[2].toInt();
        if (what == QLatin1String("largeFiles")) {
            const qint64 minBytes = args[1].toLongLong();
            measure(runs, [&] { return summary(scanLargeFiles(minBytes)); });
        } else if (what == QLatin1String("nodeModules")) {
            const Location folder = Location::fromNative(QFile::encodeName(args[1]));
            measure(runs, [&] {
                const QList<Location> found = findNodeModules(folder);
                return std::pair<qint64, qint64>(found.size(), 0);
            });
        } else {
            const Location folder = Location::fromNative(QFile::encodeName(args[1]));
            measure(runs, [&] {
                const ProjectJunk found = findProjectJunk(folder);
                return std::pair<qint64, qint64>(found.nodeModules.size() + found.buildFolders.size(), 0);
            });
        }
        return 0;
    }
    if (args.size() != 2)
        return usage();
    const int runs = args[1].toInt();
    if (what == QLatin1String("caches"))
        measure(runs, [] { return summary(scanCaches()); });
    else if (what == QLatin1String("developer"))
        measure(runs, [] {
            QList<Location> projects;
            for (const char *name : {"Code", "Developer", "Projects"})
                projects.append(FileSystem::homeDirectory().child(QByteArray(name)));
            return summary(scanDeveloperJunk(projects));
        });
    else if (what == QLatin1String("downloads"))
        measure(runs, [] { return summary(scanDownloads(30 * 86400.0).items); });
    else
        return usage();
    return 0;
}
