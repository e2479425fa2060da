// The cost of checking each item against what the scan saw just before it moves to the Trash.
// Builds N files (10,000 by default) six folders deep in a temporary home and moves them to its Trash
// three times: with the check (the mover the clean uses), the check alone (no move), and GIO's
// g_file_trash, the mover used before, which checks nothing. Prints the time of each.
//   bench_clean_guard [N]
#include "platform/FileIdentity.h"
#include "platform/Trash.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gio/gio.h>

#include <cstdio>

namespace {

QList<Location> makeFiles(const QString &root, int count)
{
    QList<Location> files;
    const QString folder = root + QStringLiteral("/Library/Caches/com.example.bench/data/a/b");
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/file-%1.bin").arg(i);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
        files.append(Location::fromPath(path));
    }
    return files;
}

double seconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 10'000;
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/.local/share")));

    QList<Location> files = makeFiles(home.path() + QStringLiteral("/guarded"), count);
    QList<std::optional<FileIdentity>> listed;
    for (const Location &file : files)
        listed.append(FileIdentity::of(file));
    QElapsedTimer timer;
    timer.start();
    int moved = 0;
    for (qsizetype i = 0; i < files.size(); ++i)
        moved += PlatformTrash::moveToTrash(files.at(i), listed.at(i)).moved;
    const double guarded = seconds(timer);

    files = makeFiles(home.path() + QStringLiteral("/checked"), count);
    listed.clear();
    for (const Location &file : files)
        listed.append(FileIdentity::of(file));
    timer.restart();
    int unchanged = 0;
    for (qsizetype i = 0; i < files.size(); ++i)
        unchanged += PlatformTrash::isUnchanged(files.at(i), *listed.at(i));
    const double checkOnly = seconds(timer);

    files = makeFiles(home.path() + QStringLiteral("/gio"), count);
    timer.restart();
    int gioMoved = 0;
    for (const Location &file : std::as_const(files)) {
        GFile *gfile = g_file_new_for_path(file.c_str());
        gioMoved += g_file_trash(gfile, nullptr, nullptr);
        g_object_unref(gfile);
    }
    const double unguarded = seconds(timer);

    std::printf("clean of %d items, 6 folders deep\n", count);
    std::printf("  with the check (renameat from the checked folder): %8.3f s  (%d moved)\n", guarded, moved);
    std::printf("  the check alone (openat per folder + fstatat):      %8.3f s  (%d unchanged)\n", checkOnly,
                unchanged);
    std::printf("  without it (g_file_trash, the mover before):        %8.3f s  (%d moved)\n", unguarded,
                gioMoved);
    std::printf("  check per item: %.1f µs\n", checkOnly / count * 1e6);
    return 0;
}
