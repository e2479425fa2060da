#pragma once

// Fixture helpers shared by the scanner tests. The tests of unreadable folders run the scan in a
// child process as an unprivileged user: root reads every folder whatever its permission bits.

#include "fs/CleanItem.h"
#include "support/TestDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QTest>

#include <ftw.h>
#include <sys/stat.h>

#include <functional>
#include <optional>

// Lets QCOMPARE show locations that differ.
inline char *toString(const Location &location)
{
    return QTest::toString(location.path());
}

namespace ScannerTest {

// The allocation unit of the file system the fixtures live on.
inline qint64 blockSize(const TestDir &dir)
{
    const Location probe = dir.makeFile(QStringLiteral(".probe-block"), QByteArray(1, 'x'));
    const qint64 block = TestDir::allocated(probe);
    ::unlink(probe.c_str());
    return block > 0 ? block : 4096;
}

// A file whose allocated size is the largest the file system gives below `threshold`, or the
// smallest at or above it. Callers check the sizes they got, so a test never passes vacuously.
inline Location makeFileNear(const TestDir &dir, const QString &relative, qint64 threshold, bool atOrAbove)
{
    const qint64 block = blockSize(dir);
    const qint64 bytes =
        atOrAbove ? (threshold + block - 1) / block * block : (threshold - 1) / block * block;
    return dir.makeSizedFile(relative, bytes);
}

// Allocated bytes of the regular files in a tree, counted independently of the code under test.
inline qint64 treeAllocated(const Location &root)
{
    static thread_local qint64 sum;
    sum = 0;
    ::nftw(
        root.c_str(),
        [](const char *, const struct stat *st, int type, FTW *) {
            if (type == FTW_F && S_ISREG(st->st_mode))
                sum += qint64(st->st_blocks) * 512;
            return 0;
        },
        32, FTW_PHYS);
    return sum;
}

inline const CleanItem *find(const QList<CleanItem> &items, const Location &id)
{
    for (const CleanItem &item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}

inline QList<Location> ids(const QList<CleanItem> &items)
{
    QList<Location> result;
    for (const CleanItem &item : items)
        result.append(item.id);
    return result;
}

inline QStringList groupOrder(const QList<CleanItem> &items)
{
    QStringList order;
    for (const CleanItem &item : items)
        if (!order.contains(item.groupID))
            order.append(item.groupID);
    return order;
}

// The XDG base folders of a fixture, as TestDir paths (relative to the home, or under the system
// root when they start with "/"). Three layouts: "set" points the variables into the temporary
// folder away from the defaults, "unset" leaves them unset so the defaults below the home apply,
// "relative" gives relative values, which are ignored, so the defaults apply again.
struct XdgFolders
{
    QString cache;
    QString config;
    QString data;
    QString state;
};

inline void addXdgLayouts()
{
    QTest::addColumn<QString>("layout");
    for (const char *layout : {"set", "unset", "relative"})
        QTest::newRow(layout) << QString::fromLatin1(layout);
}

inline XdgFolders applyXdgLayout(const TestDir &dir, const QString &layout)
{
    const std::pair<const char *, const char *> variables[] = {{"XDG_CACHE_HOME", "cache"},
                                                               {"XDG_CONFIG_HOME", "config"},
                                                               {"XDG_DATA_HOME", "data"},
                                                               {"XDG_STATE_HOME", "state"}};
    if (layout == QLatin1String("set")) {
        for (const auto &[variable, folder] : variables)
            qputenv(variable, dir.path(QStringLiteral("/xdg/") + QLatin1String(folder)).native());
        return {QStringLiteral("/xdg/cache"), QStringLiteral("/xdg/config"), QStringLiteral("/xdg/data"),
                QStringLiteral("/xdg/state")};
    }
    if (layout == QLatin1String("relative")) {
        for (const auto &[variable, folder] : variables)
            qputenv(variable, QByteArray("xdg/") + folder);
    }
    return {QStringLiteral(".cache"), QStringLiteral(".config"), QStringLiteral(".local/share"),
            QStringLiteral(".local/state")};
}

// What a child process reports: the items' exact locations and sizes, and an optional extra number.
struct ChildResult
{
    bool ran = false;
    QList<std::pair<Location, qint64>> items;
    std::optional<qint64> extra;

    bool contains(const Location &id) const
    {
        return std::any_of(items.cbegin(), items.cend(), [&](const auto &item) { return item.first == id; });
    }
    qint64 sizeOf(const Location &id) const
    {
        for (const auto &item : items)
            if (item.first == id)
                return item.second;
        return -1;
    }
};

inline QByteArray encode(const QList<CleanItem> &items, std::optional<qint64> extra = std::nullopt)
{
    QByteArray out;
    for (const CleanItem &item : items)
        out += "item " + item.id.native().toHex() + ' ' + QByteArray::number(item.size) + '\n';
    if (extra)
        out += "extra " + QByteArray::number(*extra) + '\n';
    return out;
}

inline ChildResult decode(const QByteArray &out)
{
    ChildResult result;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.value(0) == "done")
            result.ran = true;
        else if (fields.value(0) == "item" && fields.size() == 3)
            result.items.append(
                {Location::fromNative(QByteArray::fromHex(fields[1])), fields[2].toLongLong()});
        else if (fields.value(0) == "extra" && fields.size() == 2)
            result.extra = fields[1].toLongLong();
    }
    return result;
}

// Runs `scan` in a child process that has become an unprivileged user, and decodes its findings.
inline ChildResult scanUnprivileged(const TestDir &dir, const std::function<QByteArray()> &scan)
{
    const std::optional<QByteArray> out = dir.callUnprivileged([&scan] { return scan() + "done\n"; });
    return out ? decode(*out) : ChildResult{};
}

} // namespace ScannerTest
