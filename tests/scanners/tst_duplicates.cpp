#include "platform/Cancellation.h"
#include "platform/FileIdentity.h"
#include "scanners/DuplicatesScanner.h"
#include "support/TestDir.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTest>
#include <QThread>

#include <atomic>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file of `size` bytes of the pattern `seed`, with single bytes changed at the given offsets.
Location makeVariant(const TestDir &dir, const QString &relative, qint64 size, int seed,
                     const QList<qint64> &changedOffsets = {})
{
    const Location location = dir.makeSizedFile(relative, size, seed);
    QFile file(location.path());
    if (!file.open(QIODevice::ReadWrite))
        qFatal("cannot patch fixture");
    for (qint64 offset : changedOffsets) {
        file.seek(offset);
        char byte = 0;
        file.getChar(&byte);
        file.seek(offset);
        file.putChar(char(byte ^ 0x5a));
    }
    return location;
}

// Gives each file a later birth time than the one before (birth times are kept to the millisecond),
// and matching modification times where the file system keeps no birth time.
void stepClock()
{
    QThread::msleep(15);
}

// The sets an item list holds, as sorted path lists, sorted.
QList<QStringList> setsOf(const QList<CleanItem> &items)
{
    QHash<QString, QStringList> byGroup;
    for (const CleanItem &item : items)
        byGroup[item.groupID].append(item.id.path());
    QList<QStringList> sets;
    for (QStringList set : std::as_const(byGroup)) {
        set.sort();
        sets.append(set);
    }
    std::sort(sets.begin(), sets.end());
    return sets;
}

// The sets the plain algorithm finds: files of a size bucket grouped by the SHA-256 of all their bytes.
QList<QStringList> plainSets(const QList<Location> &files)
{
    QHash<QByteArray, QStringList> byContent;
    for (const Location &location : files) {
        QFile file(location.path());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QCryptographicHash sha(QCryptographicHash::Sha256);
        sha.addData(&file);
        byContent[QByteArray::number(file.size()) + sha.result()].append(location.path());
    }
    QList<QStringList> sets;
    for (QStringList set : std::as_const(byContent)) {
        if (set.size() < 2)
            continue;
        set.sort();
        sets.append(set);
    }
    std::sort(sets.begin(), sets.end());
    return sets;
}

ssize_t systemRead(int fd, char *buffer, size_t count)
{
    return ::read(fd, buffer, count);
}

// A reader that fails at byte `failAt` of the files whose name contains "failing"; with `once`, only
// the first time each file gets there.
DuplicateContentReader failingReader(qint64 failAt, bool once)
{
    auto failed = std::make_shared<std::pair<QMutex, QSet<QByteArray>>>();
    return [=](const Location &file, int fd, char *buffer, size_t count) -> ssize_t {
        if (!file.nativeFileName().contains("failing"))
            return systemRead(fd, buffer, count);
        const off_t position = ::lseek(fd, 0, SEEK_CUR);
        if (position < failAt)
            return systemRead(fd, buffer, size_t(std::min<qint64>(qint64(count), failAt - position)));
        QMutexLocker lock(&failed->first);
        if (once && failed->second.contains(file.native()))
            return systemRead(fd, buffer, count);
        failed->second.insert(file.native());
        errno = EIO;
        return -1;
    };
}

} // namespace

class TestDuplicates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oldestCopyIsKept();
    void sizeThreshold_data();
    void sizeThreshold();
    void sameStartDifferentEnd();
    void setsOrderedByWastedSpace();
    void fileReachedTwiceIsNotItsOwnDuplicate_data();
    void fileReachedTwiceIsNotItsOwnDuplicate();
    void namesThatAreNotUtf8();
    void matchesPlainHashing_data();
    void matchesPlainHashing();
    void readErrorWhileHashingTheStart();
    void readErrorWhileHashingTheWholeFile();
    void unreadableFileJoinsNoSet();
    void cancellation();
    void referenceCopiesAreNeverListed_data();
    void referenceCopiesAreNeverListed();
};

void TestDuplicates::oldestCopyIsKept()
{
    TestDir dir;
    const qint64 size = 1'500'000;
    const Location oldest = dir.makeSizedFile(QStringLiteral("Dups/b/clip.mov"), size, 7);
    TestDir::setTimes(oldest, QDateTime::currentDateTimeUtc().addDays(-3));
    stepClock();
    const Location middle = dir.makeSizedFile(QStringLiteral("Dups/a/clip.mov"), size, 7);
    TestDir::setTimes(middle, QDateTime::currentDateTimeUtc().addDays(-2));
    stepClock();
    const Location newest = dir.makeSizedFile(QStringLiteral("Dups/c/clip copy.mov"), size, 7);
    dir.makeSizedFile(QStringLiteral("Dups/a/other.mov"), size, 8);

    const QList<CleanItem> items = scanDuplicates({dir.path(QStringLiteral("Dups"))});
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0].id, oldest);
    QCOMPARE(items[1].id, middle);
    QCOMPARE(items[2].id, newest);
    const QString title = QStringLiteral("clip.mov · 3 copies");
    for (const CleanItem &item : items) {
        QCOMPARE(item.group, title);
        QCOMPARE(item.groupID, oldest.path());
        QCOMPARE(item.size, TestDir::allocated(item.id));
        QVERIFY(!item.date);
    }
    QCOMPARE(items[0].name, QStringLiteral("clip.mov"));
    QCOMPARE(items[0].detail, QStringLiteral("~/Dups/b · oldest copy, kept"));
    QVERIFY(!items[0].selectedByDefault);
    QCOMPARE(items[2].name, QStringLiteral("clip copy.mov"));
    QCOMPARE(items[2].detail, QStringLiteral("~/Dups/c"));
    QVERIFY(items[1].selectedByDefault);
    QVERIFY(items[2].selectedByDefault);
}

void TestDuplicates::sizeThreshold_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("found");
    QTest::newRow("999,999 bytes") << qint64(999'999) << 0;
    QTest::newRow("1,000,000 bytes") << qint64(1'000'000) << 2;
}

void TestDuplicates::sizeThreshold()
{
    QFETCH(qint64, size);
    QFETCH(int, found);
    TestDir dir;
    dir.makeSizedFile(QStringLiteral("Dups/one.bin"), size, 1);
    dir.makeSizedFile(QStringLiteral("Dups/two.bin"), size, 1);
    QCOMPARE(scanDuplicates({dir.path(QStringLiteral("Dups"))}).size(), found);
}

void TestDuplicates::sameStartDifferentEnd()
{
    TestDir dir;
    const qint64 size = 2'500'000;
    // The first 65,536 bytes agree; the copies differ right after them, or only in the last byte.
    makeVariant(dir, QStringLiteral("Dups/a.bin"), size, 3);
    makeVariant(dir, QStringLiteral("Dups/b.bin"), size, 3, {65'536});
    makeVariant(dir, QStringLiteral("Dups/c.bin"), size, 3, {size - 1});
    QVERIFY(scanDuplicates({dir.path(QStringLiteral("Dups"))}).isEmpty());
}

void TestDuplicates::setsOrderedByWastedSpace()
{
    TestDir dir;
    // Two copies of 2,500,000 bytes waste more than three of 1,200,000 (2,400,000).
    for (const char *name : {"small-1", "small-2", "small-3"})
        dir.makeSizedFile(QStringLiteral("Dups/%1.bin").arg(name), 1'200'000, 1);
    for (const char *name : {"large-1", "large-2"})
        dir.makeSizedFile(QStringLiteral("Dups/%1.bin").arg(name), 2'500'000, 2);
    const QList<CleanItem> items = scanDuplicates({dir.path(QStringLiteral("Dups"))});
    QCOMPARE(items.size(), 5);
    QVERIFY(items[0].name.startsWith(QLatin1String("large")));
    QVERIFY(items[1].name.startsWith(QLatin1String("large")));
    QVERIFY(items[2].group.endsWith(QStringLiteral(" · 3 copies")));
}

void TestDuplicates::fileReachedTwiceIsNotItsOwnDuplicate_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("listed twice") << QStringList{"Dups", "Dups"};
    QTest::newRow("inside another") << QStringList{"Dups/inner", "Dups"};
    QTest::newRow("through a link") << QStringList{"Dups", "Link"};
}

void TestDuplicates::fileReachedTwiceIsNotItsOwnDuplicate()
{
    QFETCH(QStringList, folders);
    TestDir dir;
    const Location single = dir.makeSizedFile(QStringLiteral("Dups/inner/single.bin"), 1'200'000, 1);
    // A hard link and a symbolic link to the same file are that file again, not a copy.
    QCOMPARE(::link(single.c_str(), dir.path(QStringLiteral("Dups/hard.bin")).c_str()), 0);
    dir.makeLink(QStringLiteral("Dups/soft.bin"), single.native());
    // A real pair beside them is still found, once.
    dir.makeSizedFile(QStringLiteral("Dups/inner/pair-1.bin"), 1'300'000, 2);
    dir.makeSizedFile(QStringLiteral("Dups/pair-2.bin"), 1'300'000, 2);
    dir.makeLink(QStringLiteral("Link"), dir.path(QStringLiteral("Dups")).native());

    QList<Location> locations;
    for (const QString &folder : folders)
        locations.append(dir.path(folder));
    const QList<CleanItem> items = scanDuplicates(locations);
    QCOMPARE(items.size(), 2);
    for (const CleanItem &item : items)
        QVERIFY(item.name.startsWith(QLatin1String("pair")));
}

void TestDuplicates::namesThatAreNotUtf8()
{
    TestDir dir;
    const QByteArray folder = dir.makeDir(QStringLiteral("Dups")).native();
    const QByteArray content(1'100'000, 'x');
    const QByteArray other(1'100'000, 'y');
    dir.makeFileNative(folder + "/\xfe.bin", content);
    dir.makeFileNative(folder + "/\xfe copy.bin", content);
    dir.makeFileNative(folder + "/\xff.bin", other);
    dir.makeFileNative(folder + "/\xff copy.bin", other);
    // Birth times decide the kept copy; make the names without " copy" the older ones.
    TestDir::setTimes(Location::fromNative(folder + "/\xfe.bin"),
                      QDateTime::currentDateTimeUtc().addDays(-1));
    TestDir::setTimes(Location::fromNative(folder + "/\xff.bin"),
                      QDateTime::currentDateTimeUtc().addDays(-1));

    const QList<CleanItem> items = scanDuplicates({Location::fromNative(folder)});
    QCOMPARE(items.size(), 4);
    QSet<QByteArray> ids;
    QSet<QString> groupIDs;
    for (const CleanItem &item : items) {
        ids.insert(item.id.native());
        groupIDs.insert(item.groupID);
    }
    QCOMPARE(ids, (QSet<QByteArray>{folder + "/\xfe.bin", folder + "/\xfe copy.bin", folder + "/\xff.bin",
                                    folder + "/\xff copy.bin"}));
    QCOMPARE(groupIDs.size(), 2);
    // QTemporaryDir can't remove names that are not UTF-8.
    for (const QByteArray &id : std::as_const(ids))
        ::unlink(id.constData());
}

void TestDuplicates::matchesPlainHashing_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QList<qint64>>("differences");

    // File i gets byte differences[i % n] changed (-1: none), so the files fall into n contents.
    // More files than one pass compares, more contents than one step keeps apart:
    QTest::newRow("many files, one chunk each")
        << 84 << qint64(1'000'000) << QList<qint64>{-1, 70'000, 500'000, 999'999, 100'000, 800'000, 65'535};
    // Contents that part in the second and third chunk of the side-by-side read:
    QTest::newRow("several chunks") << 10 << qint64(3'200'000)
                                    << QList<qint64>{-1, 1'048'576, 2'500'000, 3'199'999, 1'048'575};
}

void TestDuplicates::matchesPlainHashing()
{
    QFETCH(int, files);
    QFETCH(qint64, size);
    QFETCH(QList<qint64>, differences);
    TestDir dir;
    QList<Location> all;
    for (int i = 0; i < files; ++i) {
        const qint64 difference = differences[i % differences.size()];
        all.append(makeVariant(dir, QStringLiteral("Dups/%1/file-%2.bin").arg(i % 3).arg(i), size, 9,
                               difference < 0 ? QList<qint64>{} : QList<qint64>{difference}));
    }
    const QList<QStringList> expected = plainSets(all);
    QCOMPARE(expected.size(), differences.size());
    QCOMPARE(setsOf(scanDuplicates({dir.path(QStringLiteral("Dups"))})), expected);
}

void TestDuplicates::readErrorWhileHashingTheStart()
{
    TestDir dir;
    // Three equal files; two fail once at byte 4,096, which only the digest of the start sees. The
    // two share the digest of what they read, their full digests match, and they form a set.
    const qint64 size = 1'500'000;
    dir.makeSizedFile(QStringLiteral("Dups/failing-1.bin"), size, 4);
    dir.makeSizedFile(QStringLiteral("Dups/failing-2.bin"), size, 4);
    dir.makeSizedFile(QStringLiteral("Dups/fine.bin"), size, 4);
    const QList<CleanItem> items =
        scanDuplicates({dir.path(QStringLiteral("Dups"))}, failingReader(4096, true));
    QCOMPARE(setsOf(items), (QList<QStringList>{{dir.path(QStringLiteral("Dups/failing-1.bin")).path(),
                                                 dir.path(QStringLiteral("Dups/failing-2.bin")).path()}}));
}

void TestDuplicates::readErrorWhileHashingTheWholeFile()
{
    TestDir dir;
    // Two files that differ only after byte 2,000,000, where both fail: the digest of the bytes
    // before the failure would call them identical. A file that fails leaves its set too.
    const qint64 size = 3'000'000;
    makeVariant(dir, QStringLiteral("Dups/failing-a.bin"), size, 5, {2'500'000});
    makeVariant(dir, QStringLiteral("Dups/failing-b.bin"), size, 5, {2'600'000});
    const Location fine1 = dir.makeSizedFile(QStringLiteral("Dups/fine-1.bin"), size, 6);
    const Location fine2 = dir.makeSizedFile(QStringLiteral("Dups/fine-2.bin"), size, 6);
    dir.makeSizedFile(QStringLiteral("Dups/failing-copy.bin"), size, 6);
    const QList<CleanItem> items =
        scanDuplicates({dir.path(QStringLiteral("Dups"))}, failingReader(2'000'000, false));
    QCOMPARE(setsOf(items), (QList<QStringList>{{fine1.path(), fine2.path()}}));
}

void TestDuplicates::unreadableFileJoinsNoSet()
{
    if (!TestDir::canRunUnprivileged())
        QSKIP("running as root without setpriv: root reads every file, so none is unreadable");
    TestDir dir;
    const qint64 size = 1'200'000;
    const Location kept = dir.makeSizedFile(QStringLiteral("Dups/three/a.bin"), size, 1);
    const Location copy = dir.makeSizedFile(QStringLiteral("Dups/three/b.bin"), size, 1);
    const Location locked1 = dir.makeSizedFile(QStringLiteral("Dups/three/locked.bin"), size, 1);
    dir.makeSizedFile(QStringLiteral("Dups/two/a.bin"), size + 1, 2);
    const Location locked2 = dir.makeSizedFile(QStringLiteral("Dups/two/locked.bin"), size + 1, 2);

    const QString revav = revavExecutable();
    if (revav.isEmpty())
        QSKIP("REVAV_CLI does not name the revav executable (run through ctest)");
    QByteArray out;
    int exitCode = -1;
    // The settings file and the fixture must be readable by the unprivileged user.
    QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a+rwX"), dir.home()});
    ::chmod(locked1.c_str(), 0);
    ::chmod(locked2.c_str(), 0);
    dir.runUnprivileged(revav,
                        {"settings", "set", "duplicateFolders", dir.path(QStringLiteral("Dups")).path()},
                        &out, &exitCode);
    QCOMPARE(exitCode, 0);
    dir.runUnprivileged(revav, {"scan", "duplicates", "--json"}, &out, &exitCode);
    QVERIFY2(exitCode == 0, out.constData());
    const QJsonArray items = QJsonDocument::fromJson(out).object().value(QStringLiteral("items")).toArray();
    QStringList ids;
    for (const QJsonValue &item : items)
        ids.append(item.toObject().value(QStringLiteral("id")).toString());
    ids.sort();
    QCOMPARE(ids, (QStringList{kept.path(), copy.path()}));
}

void TestDuplicates::cancellation()
{
    TestDir dir;
    for (int i = 0; i < 20; ++i)
        dir.makeSizedFile(QStringLiteral("Dups/copy-%1.bin").arg(i), 1'100'000, 1);
    const QList<Location> folders = {dir.path(QStringLiteral("Dups"))};

    CancellationFlag walk;
    walk.cancel();
    {
        CurrentTask::Scope scope(walk);
        QVERIFY(scanDuplicates(folders).isEmpty());
    }

    // Cancelled by the first read: every later read is skipped (a thread may already be past its
    // test), so no file gets a digest and no set forms.
    CancellationFlag hashing;
    CurrentTask::Scope scope(hashing);
    std::atomic_int reads = 0;
    const QList<CleanItem> items =
        scanDuplicates(folders, [&](const Location &, int fd, char *buffer, size_t count) {
            ++reads;
            hashing.cancel();
            return systemRead(fd, buffer, count);
        });
    QVERIFY(items.isEmpty());
    QVERIFY2(reads <= QThread::idealThreadCount(), qPrintable(QString::number(reads)));
}

void TestDuplicates::referenceCopiesAreNeverListed_data()
{
    QTest::addColumn<QString>("reference");
    QTest::newRow("beside the searched folder") << QStringLiteral("Photos");
    QTest::newRow("inside the searched folder") << QStringLiteral("Dups/Photos");
}

// Sets by seed: 1 one copy outside and one in the reference folder; 2 both in it; 3 two outside; 4
// two outside and one in it.
void TestDuplicates::referenceCopiesAreNeverListed()
{
    QFETCH(QString, reference);
    TestDir dir;
    const qint64 size = 1'200'000;
    const Location ref1 = dir.makeSizedFile(reference + QStringLiteral("/one.jpg"), size, 1);
    dir.makeSizedFile(reference + QStringLiteral("/two.jpg"), size, 2);
    dir.makeSizedFile(reference + QStringLiteral("/two copy.jpg"), size, 2);
    const Location ref4 = dir.makeSizedFile(reference + QStringLiteral("/four.jpg"), size, 4);
    stepClock();
    const Location out1 = dir.makeSizedFile(QStringLiteral("Dups/one.jpg"), size, 1);
    const Location out3a = dir.makeSizedFile(QStringLiteral("Dups/three.jpg"), size, 3);
    stepClock();
    const Location out3b = dir.makeSizedFile(QStringLiteral("Dups/three copy.jpg"), size, 3);
    const Location out4a = dir.makeSizedFile(QStringLiteral("Dups/four.jpg"), size, 4);
    const Location out4b = dir.makeSizedFile(QStringLiteral("Dups/a/four.jpg"), size, 4);

    const QList<CleanItem> items = scanDuplicates({dir.path(QStringLiteral("Dups"))}, {dir.path(reference)});
    QHash<Location, CleanItem> byId;
    for (const CleanItem &item : items) {
        QVERIFY2(!item.id.isInside(dir.path(reference)), qPrintable(item.id.path()));
        byId.insert(item.id, item);
    }
    QCOMPARE(byId.size(), 5);
    QCOMPARE(QSet<Location>(byId.keyBegin(), byId.keyEnd()),
             (QSet<Location>{out1, out3a, out3b, out4a, out4b}));

    const QString keptIn = QStringLiteral(" · kept in ~/") + reference;
    const CleanItem one = byId.value(out1);
    QVERIFY(one.selectedByDefault);
    QCOMPARE(one.detail, QStringLiteral("~/Dups") + keptIn);
    QCOMPARE(one.group, QStringLiteral("one.jpg · 2 copies"));
    QCOMPARE(one.referenceCopy->location, ref1);
    QVERIFY(one.referenceCopy->identity.matches(*FileIdentity::of(ref1)));
    for (const Location &copy : {out4a, out4b}) {
        QVERIFY(byId.value(copy).selectedByDefault);
        QCOMPARE(byId.value(copy).referenceCopy->location, ref4);
        QVERIFY(byId.value(copy).detail.endsWith(keptIn));
    }
    QCOMPARE(byId.value(out4a).groupID, byId.value(out4b).groupID);
    // Without a reference copy the oldest stays, as without reference folders.
    QVERIFY(!byId.value(out3a).selectedByDefault);
    QVERIFY(byId.value(out3b).selectedByDefault);
    QVERIFY(!byId.value(out3b).referenceCopy);
    QCOMPARE(byId.value(out3a).detail, QStringLiteral("~/Dups · oldest copy, kept"));
}

QTEST_GUILESS_MAIN(TestDuplicates)
#include "tst_duplicates.moc"
