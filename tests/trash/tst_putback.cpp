#include "core/CleanerStore.h"
#include "fs/FileSystem.h"
#include "platform/Trash.h"
#include "support/TestDir.h"
#include "trash/PutBack.h"
#include "trash/TrashBatch.h"

#include <QDir>
#include <QSaveFile>
#include <QTest>

#include <sys/mount.h>

// The kept batch and putting it back, below the stores.
class TestPutBack : public QObject
{
    Q_OBJECT

private:
    static TrashBatch sampleBatch()
    {
        TrashBatch batch{TrashBatch::Origin::Uninstall, QStringLiteral("Writer"), LastBatch::newID(), {}};
        batch.entries.append({TrashBatch::Entry::Kind::Trashed, Location::fromNative("/home/u/caf\xe9\n'\\\".txt"),
                              QStringLiteral("caf\uFFFD"), 42,
                              PlatformTrash::Record{Location::fromNative("/home/u/.local/share/Trash"),
                                                    QByteArray("caf\xe9\n'\\\" 2.txt")},
                              FileIdentity{1, 2, 0100000, 3, 4}});
        batch.entries.append({TrashBatch::Entry::Kind::Administrator, Location::fromNative("/Applications/Writer.app"),
                              QStringLiteral("Writer"), 7, {}, {}});
        batch.entries.append({TrashBatch::Entry::Kind::Flatpak, Location::fromNative("/var/lib/flatpak/app/org.x"),
                              QStringLiteral("X"), 0, {}, {}});
        return batch;
    }

    static void writeRaw(const QByteArray &bytes)
    {
        QDir().mkpath(LastBatch::file().parent().path());
        QFile file(LastBatch::file().path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    static QByteArray rawBatch()
    {
        QFile file(LastBatch::file().path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void keptBatchRoundTrip()
    {
        TestDir dir;
        QVERIFY(!LastBatch::read());
        QCOMPARE(LastBatch::file().path(), dir.home() + QStringLiteral("/.local/state/quelm-revav/last-batch"));
        const TrashBatch batch = sampleBatch();
        QVERIFY(LastBatch::write(batch));
        QCOMPARE(LastBatch::read(), std::optional<TrashBatch>(batch));
        // A new batch replaces the kept one.
        TrashBatch next = batch;
        next.id = LastBatch::newID();
        next.entries.removeFirst();
        QVERIFY(LastBatch::write(next));
        QCOMPARE(LastBatch::read(), std::optional<TrashBatch>(next));
    }

    void garbageIsNoBatch_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        TestDir dir;
        QVERIFY(LastBatch::write(sampleBatch()));
        const QByteArray valid = rawBatch();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("[Trash Info]\nPath=/etc\n");
        QTest::newRow("cut short") << valid.left(valid.size() - 5);
        QTest::newRow("trailing bytes") << valid + 'x';
        QByteArray otherMagic = valid;
        otherMagic[0] = 'X';
        QTest::newRow("other magic") << otherMagic;
        QByteArray hugeCount = valid.left(4 + 2 + 1);
        hugeCount += QByteArray(16, '\xff');
        QTest::newRow("huge lengths") << hugeCount;
        // A record name that would step out of files/.
        QByteArray escaping = valid;
        const qsizetype at = escaping.indexOf(QByteArray("caf\xe9\n'\\\" 2.txt"));
        QVERIFY(at > 0);
        escaping.replace(at, 14, QByteArray("../../../etc/x"));
        QTest::newRow("record name with a slash") << escaping;
    }

    void garbageIsNoBatch()
    {
        QFETCH(QByteArray, bytes);
        TestDir dir;
        writeRaw(bytes);
        QVERIFY(!LastBatch::read());
        QVERIFY(!PutBack::runLastBatch());
    }

    // Folders that went missing meanwhile are made again, as file managers do.
    void missingParentsAreCreated()
    {
        TestDir dir;
        const Location file = dir.makeFile(QStringLiteral("Projects/a/b/notes.txt"), "notes");
        const PlatformTrash::MoveResult move = PlatformTrash::moveToTrash(file, FileIdentity::of(file));
        QVERIFY(move.moved && move.record && move.identity);
        QCOMPARE(move.record->file().parent().path(), dir.trashFiles());
        QFile info(move.record->info().path());
        QVERIFY(info.open(QIODevice::ReadOnly));
        QVERIFY(info.readAll().startsWith("[Trash Info]\nPath=" + file.native().toPercentEncoding("/") +
                                          "\nDeletionDate="));
        QVERIFY(QDir(dir.home() + QStringLiteral("/Projects/a")).removeRecursively());

        TrashBatch batch{TrashBatch::Origin::Clean, QStringLiteral("developer"), LastBatch::newID(), {}};
        batch.entries.append({TrashBatch::Entry::Kind::Trashed, file, QStringLiteral("notes.txt"), 5, *move.record,
                              *move.identity});
        batch.entries.append({TrashBatch::Entry::Kind::Flatpak, Location::fromNative("/var/lib/flatpak/app/org.x"),
                              QStringLiteral("X"), 0, {}, {}});
        QList<TrashBatch::Entry> remaining;
        const PutBackResult result = PutBack::run(batch, &remaining);
        QCOMPARE(result.restoredCount, 1);
        QCOMPARE(result.restoredBytes, 5);
        QCOMPARE(result.failures, QStringList{QStringLiteral("X was removed by Flatpak; install it again to use it.")});
        QVERIFY(remaining.isEmpty());
        QFile back(file.path());
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("notes"));
        QVERIFY(!QFile::exists(move.record->info().path()));
    }

    // An item on another file system goes to that volume's own Trash and comes back from there.
    void secondFileSystem()
    {
        TestDir dir;
        const Location downloads = dir.makeDir(QStringLiteral("Downloads"));
        if (::mount("tmpfs", downloads.c_str(), "tmpfs", 0, "size=4m") != 0)
            QSKIP(qPrintable(QStringLiteral("a second file system can't be mounted here (%1)")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)))));
        const auto unmount = qScopeGuard([&] { ::umount2(downloads.c_str(), MNT_DETACH); });
        const Location file = dir.makeSizedFile(QStringLiteral("Downloads/old.zip"), 6000, 5);
        TestDir::setTimes(file, QDateTime::currentDateTimeUtc().addDays(-90));
        QFile original(file.path());
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();

        CleanerStore store;
        store.scan(Category::Downloads);
        QTRY_VERIFY_WITH_TIMEOUT(store.phase(Category::Downloads) == CleanerStore::Phase::Done, 30000);
        store.clean(Category::Downloads, {});
        QTRY_VERIFY_WITH_TIMEOUT(store.lastResult(), 30000);
        QCOMPARE(store.lastResult()->failures, QStringList());
        QCOMPARE(store.lastResult()->movedCount, 1);
        const QString volumeTrash = downloads.path() + QStringLiteral("/.Trash-") + QString::number(::getuid());
        QVERIFY(QFile::exists(volumeTrash + QStringLiteral("/files/old.zip")));
        QFile info(volumeTrash + QStringLiteral("/info/old.zip.trashinfo"));
        QVERIFY(info.open(QIODevice::ReadOnly));
        QVERIFY(info.readAll().startsWith("[Trash Info]\nPath=old.zip\n")); // relative to the volume
        QVERIFY(!QFile::exists(dir.trashFiles() + QStringLiteral("/old.zip")));

        store.putBack();
        QTRY_VERIFY_WITH_TIMEOUT(store.lastPutBack(), 30000);
        QCOMPARE(store.lastPutBack()->restoredCount, 1);
        QFile back(file.path());
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), bytes);
        QVERIFY(QDir(volumeTrash + QStringLiteral("/info")).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!store.isBusy(), 30000);
    }
};

QTEST_GUILESS_MAIN(TestPutBack)
#include "tst_putback.moc"
