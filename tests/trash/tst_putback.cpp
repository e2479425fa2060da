/*
 * Checks that PutBack::run returns trashed items to where they came from and sorts the rest into
 * failures, names to reinstall and entries worth another try. Most tests build a TrashBatch by
 * hand and pass it straight to PutBack::run; the last one drives a CleanerStore through scan,
 * clean and put back instead. Apart from the sample batch with its made-up paths, records and
 * identities are taken from real moves, so a put back meets files and info files that are on disk.
 * Moving therefore comes first, then any interference with the Trash, then the put back.
 */
#include "core/CleanerStore.h"
#include "fs/FileSystem.h"
#include "platform/SystemProcessRunner.h"
#include "platform/Trash.h"
#include "support/TestDir.h"
#include "trash/AdministratorHelper.h"
#include "trash/BatchHistory.h"
#include "trash/PutBack.h"
#include "trash/TrashMover.h"
#include "trashhelper/TrashHelperProtocol.h"

#include <QDir>
#include <QSaveFile>
#include <QTest>

#include <sys/mount.h>

// Putting a batch back, below the stores.
class TestPutBack : public QObject
{
    Q_OBJECT

private:
    // Callers reach into this batch by index: 0 is the Trashed entry, 1 the Administrator one, 2
    // the Flatpak one. Nothing is moved for it, so a put back is expected to find no item behind
    // its records.
    static TrashBatch sampleBatch()
    {
        TrashBatch batch{TrashBatch::Origin::Uninstall, QStringLiteral("Writer"), BatchHistory::newID(), {}};
        // The byte 0xE9 isn't valid UTF-8 here, and a newline, quotes and a backslash follow it,
        // so the path and the name in the Trash have to be kept as raw bytes. The display name is
        // text and shows U+FFFD in place of that byte.
        batch.entries.append(
            {TrashBatch::Entry::Kind::Trashed, Location::fromNative("/home/u/caf\xe9\n'\\\".txt"),
             QStringLiteral("caf\uFFFD"), 42,
             PlatformTrash::Record{
                 Location::fromNative("/home/u/.local/share/Trash"), QByteArray("caf\xe9\n'\\\" 2.txt"), {}},
             FileIdentity{1, 2, 0100000, 3, 4}});
        batch.entries.append({TrashBatch::Entry::Kind::Administrator,
                              Location::fromNative("/Applications/Writer.app"), QStringLiteral("Writer"), 7,
                              PlatformTrash::Record{Location::fromNative("/home/u/.local/share/Trash"),
                                                    QByteArray("Writer.app"),
                                                    {}},
                              FileIdentity{5, 6, 0040000, 0, 8}});
        // Neither record nor identity: nothing of this entry lies in the Trash, so a put back can
        // only name it for reinstalling.
        batch.entries.append({TrashBatch::Entry::Kind::Flatpak,
                              Location::fromNative("/var/lib/flatpak/app/org.x"),
                              QStringLiteral("X"),
                              0,
                              {},
                              {}});
        return batch;
    }

    // A file that can't be opened gives a text of its own, so a comparison can tell it from an
    // empty file and a failed check shows what went wrong.
    static QByteArray readAll(const Location &file)
    {
        QFile input(file.path());
        return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray("(missing)");
    }

private Q_SLOTS:
    // Moves with administrator rights whose place in the Trash is unknown can't come back from here;
    // the rest of their batch still does, and they say why.
    void administratorMovesWithoutTheirPlace()
    {
        TestDir dir;
        TrashBatch placeless = sampleBatch();
        // An empty record is how an unknown place is expressed. The kind stays Administrator,
        // which is what the second message below depends on.
        placeless.entries[1].record = {};
        QList<TrashBatch::Entry> remaining;
        const PutBackResult result = PutBack::run(placeless, &remaining);
        QCOMPARE(result.restoredCount, 0);
        // Failures keep the order of the entries and open with the display name, not the path.
        QCOMPARE(result.failures,
                 (QStringList{
                     QStringLiteral("caf\uFFFD: it’s no longer in the Trash."),
                     QStringLiteral("Writer: it was moved with administrator rights, so it can’t be put back "
                                    "from here.")}));
        QCOMPARE(result.reinstall, QStringList{QStringLiteral("X")});
        // Nothing was restored and still nothing remains: the list is for entries that a later try
        // could bring back, and neither a vanished item nor an unknown place can be mended by
        // trying again.
        QVERIFY(remaining.isEmpty());
    }

    // Folders that went missing meanwhile are made again, as file managers do.
    void missingParentsAreCreated()
    {
        TestDir dir;
        const Location file = dir.makeFile(QStringLiteral("Projects/a/b/notes.txt"), "notes");
        const PlatformTrash::MoveResult move = PlatformTrash::moveToTrash(file, FileIdentity::of(file));
        // The record and the identity are optional; the lines below dereference both.
        QVERIFY(move.moved && move.record && move.identity);
        QCOMPARE(move.record->file().parent().path(), dir.trashFiles());
        QFile info(move.record->info().path());
        QVERIFY(info.open(QIODevice::ReadOnly));
        // In the home Trash the path is absolute and percent-encoded, with the slashes left as
        // they are. The date changes from run to run, so only its key is checked.
        QVERIFY(info.readAll().startsWith("[Trash Info]\nPath=" + file.native().toPercentEncoding("/") +
                                          "\nDeletionDate="));
        // Takes away two levels, a and a/b, while Projects stays, so the put back has to make more
        // than the direct parent.
        QVERIFY(QDir(dir.home() + QStringLiteral("/Projects/a")).removeRecursively());

        TrashBatch batch{TrashBatch::Origin::Clean, QStringLiteral("developer"), BatchHistory::newID(), {}};
        batch.entries.append({TrashBatch::Entry::Kind::Trashed, file, QStringLiteral("notes.txt"), 5,
                              *move.record, *move.identity});
        batch.entries.append({TrashBatch::Entry::Kind::Flatpak,
                              Location::fromNative("/var/lib/flatpak/app/org.x"),
                              QStringLiteral("X"),
                              0,
                              {},
                              {}});
        QList<TrashBatch::Entry> remaining;
        const PutBackResult result = PutBack::run(batch, &remaining);
        QCOMPARE(result.restoredCount, 1);
        // The size given to the entry above, the length of "notes"; the Flatpak entry adds
        // nothing.
        QCOMPARE(result.restoredBytes, 5);
        // What Flatpak removed is no failure: only its source brings it back.
        QVERIFY(result.failures.isEmpty());
        QCOMPARE(result.reinstall, QStringList{QStringLiteral("X")});
        QVERIFY(remaining.isEmpty());
        QFile back(file.path());
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("notes"));
        // The info file has to go with its item, or the Trash would go on listing something it no
        // longer holds.
        QVERIFY(!QFile::exists(move.record->info().path()));
    }

    // The entries moved with administrator rights go back through the administrator helper, all in
    // one run; those that may still come back stay in the batch.
    void administratorEntriesGoThroughTheHelper_data()
    {
        QTest::addColumn<QString>("helper");    // the real one, or what a run that did nothing gives
        QTest::addColumn<QString>("meanwhile"); // what happens to the administrator's item in the Trash
        QTest::addColumn<QString>("failure");   // of the administrator's item
        // True where a later try may succeed: the newcomer can be moved away, the prompt answered,
        // pkexec installed. An item gone from the Trash can't come back, so its entry is dropped.
        QTest::addColumn<bool>("stays");
        QTest::newRow("both come back") << QStringLiteral("real") << QString() << QString() << false;
        QTest::newRow("place taken") << QStringLiteral("real") << QStringLiteral("place taken")
                                     << QStringLiteral("something else is there now.") << true;
        QTest::newRow("gone from the Trash") << QStringLiteral("real") << QStringLiteral("gone")
                                             << QStringLiteral("it’s no longer in the Trash.") << false;
        QTest::newRow("password dialog dismissed")
            << QStringLiteral("dismissed") << QString() << QStringLiteral("Cancelled in the password prompt.")
            << true;
        QTest::newRow("helper not started") << QStringLiteral("not started") << QString()
                                            << QStringLiteral("pkexec isn’t installed.") << true;
    }

    void administratorEntriesGoThroughTheHelper()
    {
        QFETCH(QString, helper);
        QFETCH(QString, meanwhile);
        QFETCH(QString, failure);
        QFETCH(bool, stays);
        // Only rows with the real helper need root. In the others runHelper makes up the result,
        // and the administrator's item reaches the Trash by an ordinary move.
        if (helper == QLatin1String("real") && !TestDir::runningAsRoot())
            QSKIP("the helper runs without pkexec only for the root user");
        TestDir dir;
        TrashBatch batch{TrashBatch::Origin::Uninstall, QStringLiteral("Writer"), BatchHistory::newID(), {}};
        using Kind = TrashBatch::Entry::Kind;
        // The order matters: the record of mine.txt gives the Trash folder the helper is asked to
        // move into, and the checks below take entry 0 for the user's item and entry 1 for the
        // administrator's.
        for (const auto &[kind, relative] :
             {std::pair{Kind::Trashed, QStringLiteral("mine.txt")},
              std::pair{Kind::Administrator, QStringLiteral("Logs/system.log")}}) {
            const Location file = dir.makeFile(relative, relative.toUtf8());
            const std::optional<FileIdentity> identity = FileIdentity::of(file);
            if (kind == Kind::Administrator && helper == QLatin1String("real")) {
                // The helper puts back only what its own ledger says it moved.
                const Location trash = batch.entries.at(0).record.trash;
                const ProcessResult run =
                    SystemProcessRunner::spawn(QFile::encodeName(AdministratorHelper::executable()), {},
                                               TrashMover::helperRequest(trash, {{file, identity}}));
                // The size is passed along because a view made from the pointer alone would end at
                // the first zero byte of the output.
                const std::vector<TrashHelperProtocol::Answer> answers = TrashHelperProtocol::decodeAnswers(
                    std::string_view(run.standardOutput.constData(), size_t(run.standardOutput.size())),
                    TrashHelperProtocol::Direction::ToTrash);
                QVERIFY(answers.size() == 1 && answers[0].succeeded());
                // The answer's text is the name the item got in the Trash. The date isn't taken
                // from the answer but from the info file.
                PlatformTrash::Record record{trash, QByteArray::fromStdString(answers[0].text), {}};
                QFile info(record.info().path());
                QVERIFY(info.open(QIODevice::ReadOnly));
                // Takes what follows the last "=" and trims the line break, which gives the date
                // as long as DeletionDate is the last key of the info file.
                record.deletionDate = info.readAll().split('=').last().trimmed();
                batch.entries.append({kind, file, file.fileName(), 3, record, *identity});
                continue;
            }
            const PlatformTrash::MoveResult move = PlatformTrash::moveToTrash(file, identity);
            QVERIFY(move.moved && move.record && move.identity);
            batch.entries.append({kind, file, file.fileName(), 3, *move.record, *move.identity});
        }
        // A reference into the batch's list, so no entry may be appended from here on.
        const TrashBatch::Entry &administrator = batch.entries.at(1);
        if (meanwhile == QLatin1String("place taken"))
            dir.makeFile(QStringLiteral("Logs/system.log"), "newcomer");
        else if (meanwhile == QLatin1String("gone"))
            QVERIFY(QFile::remove(administrator.record.file().path()));
        QList<QByteArray> requests;
        const auto runHelper = [&](const QByteArray &request) {
            // Kept so that the number of helper runs can be checked afterwards.
            requests.append(request);
            ProcessResult result;
            if (helper == QLatin1String("real"))
                return SystemProcessRunner::spawn(QFile::encodeName(AdministratorHelper::executable()), {},
                                                  request);
            if (helper == QLatin1String("dismissed")) {
                // A dismissed prompt is a run that did start and ended with a status of its own,
                // unlike the case below, where nothing ran.
                result.started = true;
                result.exitStatus = AdministratorHelper::kDismissed;
            } else {
                // This text is expected to reach the user unchanged, after the item's name.
                result.startError = QStringLiteral("pkexec isn’t installed.");
            }
            return result;
        };

        QList<TrashBatch::Entry> remaining;
        const PutBackResult result = PutBack::run(batch, &remaining, runHelper);

        // One run in every row, the failing ones included: a put back doesn't try the helper again
        // by itself.
        QCOMPARE(requests.size(), 1);
        // The user's own item comes back whatever happens to the administrator's, so one failure
        // doesn't hold up the rest.
        QCOMPARE(readAll(batch.entries.at(0).original), QByteArray("mine.txt"));
        QCOMPARE(result.restoredCount, failure.isEmpty() ? 2 : 1);
        QCOMPARE(result.failures,
                 failure.isEmpty() ? QStringList() : QStringList{QStringLiteral("system.log: ") + failure});
        QCOMPARE(remaining, stays ? QList<TrashBatch::Entry>{administrator} : QList<TrashBatch::Entry>());
        if (failure.isEmpty()) {
            QCOMPARE(readAll(administrator.original), QByteArray("Logs/system.log"));
            QVERIFY(QDir(administrator.record.trash.child(QByteArrayLiteral("info")).path()).isEmpty());
        } else if (stays) {
            // An entry that stays is of use only while its item and info file are both still in
            // the Trash, so a failed try must leave them as they were.
            QCOMPARE(readAll(administrator.record.file()), QByteArray("Logs/system.log"));
            QVERIFY(QFile::exists(administrator.record.info().path()));
        }
    }

    // An item on another file system goes to that volume's own Trash and comes back from there.
    void secondFileSystem()
    {
        TestDir dir;
        const Location downloads = dir.makeDir(QStringLiteral("Downloads"));
        if (::mount("tmpfs", downloads.c_str(), "tmpfs", 0, "size=4m") != 0)
            QSKIP(qPrintable(QStringLiteral("a second file system can't be mounted here (%1)")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)))));
        // Also runs when a failed check returns early. Being declared after dir, it unmounts
        // before dir is destroyed; MNT_DETACH lets that work even while something on the volume is
        // in use.
        const auto unmount = qScopeGuard([&] { ::umount2(downloads.c_str(), MNT_DETACH); });
        const Location file = dir.makeSizedFile(QStringLiteral("Downloads/old.zip"), 6000, 5);
        // Done after the content is written, as writing would set the modification time back to
        // now.
        TestDir::setTimes(file, QDateTime::currentDateTimeUtc().addDays(-90));
        QFile original(file.path());
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();

        CleanerStore store;
        // Scanning, cleaning and putting back finish later, on the event loop, so each is waited
        // for before the next one starts.
        store.scan(Category::Downloads);
        QTRY_VERIFY_WITH_TIMEOUT(store.phase(Category::Downloads) == CleanerStore::Phase::Done, 30000);
        store.clean(Category::Downloads, {});
        QTRY_VERIFY_WITH_TIMEOUT(store.lastResult(), 30000);
        QCOMPARE(store.lastResult()->failures, QStringList());
        QCOMPARE(store.lastResult()->movedCount, 1);
        // The per-user Trash at the top of a volume: for user ID 1000 it is .Trash-1000.
        const QString volumeTrash =
            downloads.path() + QStringLiteral("/.Trash-") + QString::number(::getuid());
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
        // The result can be there before the store is idle, so its work is waited out before the
        // store and then the volume go away.
        QTRY_VERIFY_WITH_TIMEOUT(!store.isBusy(), 30000);
    }
};

// Makes a main function with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestPutBack)
#include "tst_putback.moc"
