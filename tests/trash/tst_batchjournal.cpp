/*
 * Drives a batch journal through its life against a throw-away home: intents and outcomes are
 * written, the file is read back whole, cut short, damaged or left behind by a writer that
 * stopped, and the entries still on offer are compared. An entry passes from intent to outcome to
 * settled, matched by its index, and it is offered for putting back only between the last two. An
 * intent left alone is looked up in the Trash instead. Each test constructs its TestDir before
 * asking for the history folder, since that redirects HOME and the XDG folders.
 */
#include "support/TestDir.h"
#include "trash/BatchHistory.h"
#include "trash/BatchJournal.h"
#include "trash/PutBack.h"

#include <QDir>
#include <QTest>

#include <sys/stat.h>

// The journal of one batch and the history of them, below the stores.
class TestBatchJournal : public QObject
{
    Q_OBJECT

private:
    using Kind = TrashBatch::Entry::Kind;

    // Each call takes a new id, so journals made one after another belong to different batches.
    // The entries start empty because they reach the journal one by one through intent and
    // outcome.
    static TrashBatch header(TrashBatch::Origin origin = TrashBatch::Origin::Clean,
                             const QString &subject = QStringLiteral("caches"))
    {
        return {origin, subject, BatchHistory::newID(), {}};
    }

    // Gives empty bytes when the file can't be opened, so a missing file and an empty one look
    // alike here. It opens the file separately from the journal, so it sees only what the writer
    // has already handed to the file system.
    static QByteArray bytesOf(const Location &file)
    {
        QFile input(file.path());
        return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
    }

    // Replaces the whole content. A failed QVERIFY returns from this helper and not from the test
    // that called it.
    static void writeBytes(const Location &file, const QByteArray &bytes)
    {
        QFile output(file.path());
        QVERIFY(output.open(QIODevice::WriteOnly | QIODevice::Truncate));
        output.write(bytes);
    }

    // Moves `file` to the Trash with its intent and, when `withOutcome`, its outcome journaled.
    static TrashBatch::Entry moveJournaled(BatchJournal &journal, quint32 index, const Location &file,
                                           bool withOutcome = true)
    {
        // The identity is taken before the move and handed to both the intent and the move, so the
        // two speak of the same item.
        const std::optional<FileIdentity> listed = FileIdentity::of(file);
        TrashBatch::Entry entry{Kind::Trashed, file, file.fileName(), listed ? listed->size : 0, {}, {}};
        // The intent has to be on file before the rename: if the process ends between the two, it
        // is the one trace of where the item came from.
        journal.intent(index, entry, listed);
        const PlatformTrash::MoveResult move = PlatformTrash::moveToTrash(file, listed);
        // A failed move gives back a default entry, whose record name is empty; callers can test
        // for that. The intent stays in the journal without an outcome.
        if (!move.moved || !move.record || !move.identity)
            return {};
        entry.record = *move.record;
        entry.identity = *move.identity;
        if (withOutcome)
            journal.outcome(index, false, entry.record, entry.identity);
        return entry;
    }

private Q_SLOTS:
    // Writes five entries that end in different states and checks which of them are offered and
    // which only count as moved.
    void roundTrip()
    {
        TestDir dir;
        // The quote and the non-ASCII letter check that the subject comes back unchanged.
        const TrashBatch batch = header(TrashBatch::Origin::Uninstall, QStringLiteral("Wr\u00eft\"er"));
        std::optional<BatchJournal> journal = BatchJournal::create(BatchHistory::folder(), batch);
        QVERIFY(journal);
        QCOMPARE(journal->file().parent(), BatchHistory::folder());
        struct stat st;
        // The mask drops the file type bits and leaves the permissions: the journal and its
        // folder, which tell what the user removed, are open to the owner alone.
        QVERIFY(::stat(journal->file().c_str(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
        QVERIFY(::stat(BatchHistory::folder().c_str(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, 0700u);

        // A lone \xe9 byte is not valid UTF-8, and the name also holds a newline, quotes and a
        // backslash. File names must therefore survive as raw bytes; a trip through QString would
        // lose the \xe9.
        const PlatformTrash::Record record{Location::fromNative("/home/u/.local/share/Trash"),
                                           QByteArray("caf\xe9\n'\\\" 2.txt"),
                                           QByteArray("2026-01-02T03:04:05")};
        const TrashBatch::Entry trashed{Kind::Trashed,
                                        Location::fromNative("/home/u/caf\xe9\n'\\\".txt"),
                                        QStringLiteral("caf\uFFFD"),
                                        42,
                                        record,
                                        FileIdentity{1, 2, 0100000, 3, 4}};
        // Written as Trashed on purpose: the outcome's flag is what turns it into an Administrator
        // entry on reading.
        TrashBatch::Entry administrator{Kind::Trashed,
                                        Location::fromNative("/opt/Writer"),
                                        QStringLiteral("Writer"),
                                        7,
                                        {record.trash, "Writer", "2026-01-02T03:04:06"},
                                        FileIdentity{5, 6, 0040000, 0, 8}};
        // A Flatpak entry has neither a Trash record nor an identity, yet it must still be offered
        // once its outcome is there.
        const TrashBatch::Entry flatpak{Kind::Flatpak,
                                        Location::fromNative("/var/lib/flatpak/app/org.x"),
                                        QStringLiteral("X"),
                                        9,
                                        {},
                                        {}};
        const TrashBatch::Entry backAlready{
            Kind::Trashed, Location::fromNative("/home/u/back"), QStringLiteral("back"),
            100,           {record.trash, "back", {}},           FileIdentity{7, 8, 0100000, 100, 9}};
        const TrashBatch::Entry failed{
            Kind::Trashed, Location::fromNative("/home/u/stayed"), QStringLiteral("stayed"), 1000, {}, {}};
        // Both intents come before either outcome, so a reader that paired records by their order
        // instead of by index would fail.
        QVERIFY(journal->intent(0, trashed, trashed.identity));
        QVERIFY(journal->intent(1, administrator, administrator.identity));
        QVERIFY(journal->outcome(0, false, trashed.record, trashed.identity));
        QVERIFY(journal->outcome(1, true, administrator.record, administrator.identity));
        QVERIFY(journal->intent(2, flatpak, std::nullopt));
        QVERIFY(journal->outcome(2, false, {}, {}));
        QVERIFY(journal->intent(3, backAlready, backAlready.identity));
        QVERIFY(journal->outcome(3, false, backAlready.record, backAlready.identity));
        QVERIFY(journal->intent(4, failed, std::nullopt));
        // Settled without an outcome, entry 4 never moved and counts for nothing. Entry 3 is
        // settled after its outcome: it is no longer offered but still counts as moved.
        QVERIFY(journal->settled(4));
        QVERIFY(journal->settled(3));

        // The journal is still open here, so this also shows that a held journal can be read.
        QVERIFY(BatchJournal::isHeld(journal->file()));
        const std::optional<BatchJournal::Contents> contents = BatchJournal::read(journal->file());
        QVERIFY(contents);
        administrator.kind = Kind::Administrator;
        TrashBatch expected = batch;
        expected.entries = {trashed, administrator, flatpak};
        QCOMPARE(contents->batch, expected);
        QCOMPARE(contents->indices, (QList<quint32>{0, 1, 2}));
        // Entries 0 to 3 had outcomes, so four moved, with 42 + 7 + 9 + 100 = 158 bytes. The 1000
        // bytes of entry 4 stay out.
        QCOMPARE(contents->movedCount, 4);
        QCOMPARE(contents->movedBytes, 42 + 7 + 9 + 100);
        QVERIFY(qAbs(contents->created.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        const Location file = journal->file();
        // The journal is held for as long as its object lives. The path is copied first because it
        // is needed after the object is gone.
        journal.reset();
        QVERIFY(!BatchJournal::isHeld(file));
    }

    // A kill cuts the last write anywhere: every complete record still counts, the torn one never.
    void tornTailKeepsCompleteRecords()
    {
        TestDir dir;
        std::optional<BatchJournal> journal = BatchJournal::create(BatchHistory::folder(), header());
        QVERIFY(journal);
        const Location file = journal->file();
        const Location trash = Location::fromPath(dir.home()).child(QByteArrayLiteral(".local/share/Trash"));
        // What the journal says after each record: the indices of the entries it offers.
        QList<std::pair<qsizetype, QList<quint32>>> steps;
        QList<quint32> offered;
        // Pairs the file size after a record with the indices offered at that point. The offered
        // list must be updated before the call.
        const auto step = [&] { steps.append(std::pair{bytesOf(file).size(), offered}); };
        step();
        for (quint32 index = 0; index < 3; ++index) {
            const TrashBatch::Entry entry{Kind::Trashed,
                                          Location::fromNative("/home/u/f" + QByteArray::number(index)),
                                          QStringLiteral("f"),
                                          10,
                                          {trash, "f" + QByteArray::number(index), {}},
                                          FileIdentity{1, index + 1, 0100000, 10, 1}};
            // The intent adds nothing to the offered list: no file was really moved, so a search
            // of the Trash finds none.
            journal->intent(index, entry, entry.identity);
            step();
            journal->outcome(index, false, entry.record, entry.identity);
            offered.append(index);
            step();
        }
        journal->settled(1);
        offered.removeAll(1);
        step();
        const QByteArray whole = bytesOf(file);
        journal.reset();

        // Tries each length from the bare header up to the full file. The expected list is that of
        // the last step ending at or before the cut: with the settled record torn it is 0, 1, 2,
        // and with it complete 0, 2.
        for (qsizetype cut = steps.first().first; cut <= whole.size(); ++cut) {
            writeBytes(file, whole.left(cut));
            QList<quint32> expected;
            for (const auto &[end, indices] : std::as_const(steps))
                if (end <= cut)
                    expected = indices;
            const std::optional<BatchJournal::Contents> contents = BatchJournal::read(file);
            QVERIFY2(contents, qPrintable(QString::number(cut)));
            QVERIFY2(contents->indices == expected, qPrintable(QString::number(cut)));
        }
        // Cut inside the header, it is no journal at all.
        writeBytes(file, whole.left(steps.first().first - 1));
        // One byte short of a full header gives no contents at all, unlike a torn record, which
        // still gives the ones before it.
        QVERIFY(!BatchJournal::read(file));
    }

    void garbageIsNoJournal_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("empty") << QStringLiteral("empty");
        QTest::newRow("text") << QStringLiteral("text");
        QTest::newRow("other magic") << QStringLiteral("other magic");
        QTest::newRow("record name with a slash") << QStringLiteral("escaping");
        QTest::newRow("outcome without intent") << QStringLiteral("orphan");
        QTest::newRow("relative original") << QStringLiteral("relative");
    }

    // The last three rows are damaged through the journal's own writer, so their format is sound
    // and only the meaning is wrong. The others overwrite the finished file.
    void garbageIsNoJournal()
    {
        QFETCH(QString, damage);
        TestDir dir;
        std::optional<BatchJournal> journal = BatchJournal::create(BatchHistory::folder(), header());
        QVERIFY(journal);
        const Location file = journal->file();
        const PlatformTrash::Record record{Location::fromNative("/home/u/.local/share/Trash"), "x", {}};
        const TrashBatch::Entry entry{
            Kind::Trashed,
            Location::fromNative(damage == QLatin1String("relative") ? "home/x" : "/home/x"),
            QStringLiteral("x"),
            1,
            {},
            {}};
        // Index 7 never had an intent, so nothing says where the item came from.
        if (damage == QLatin1String("orphan")) {
            journal->outcome(7, false, record, {});
        } else {
            journal->intent(0, entry, FileIdentity{1, 2, 0100000, 1, 1});
            // A record name is joined to a Trash folder to find the item, so one with slashes
            // could point outside it.
            journal->outcome(0, false,
                             damage == QLatin1String("escaping")
                                 ? PlatformTrash::Record{record.trash, "../../../etc/x", {}}
                                 : record,
                             {});
        }
        journal.reset();
        if (damage == QLatin1String("empty"))
            writeBytes(file, {});
        else if (damage == QLatin1String("text"))
            writeBytes(file, "[Trash Info]\nPath=/etc\n");
        else if (damage == QLatin1String("other magic"))
            writeBytes(file, bytesOf(file).replace("QRJ1", "XRJ1"));
        // The journal is the only one in the history, so a refusal by the reader must also leave
        // the list empty and nothing to put back.
        QVERIFY(!BatchJournal::read(file));
        QVERIFY(BatchHistory::list().isEmpty());
        QVERIFY(!PutBack::runKept());
    }

    // Planted where the history lives, a FIFO is passed over without blocking anyone.
    void plantedFifosDontHang_data()
    {
        QTest::addColumn<bool>("atFolder");
        QTest::newRow("at the history folder") << true;
        QTest::newRow("at a journal's name") << false;
    }

    // A plain open of a FIFO for reading waits for a writer. None ever comes here, so a blocking
    // open would show as a test that doesn't end.
    void plantedFifosDontHang()
    {
        QFETCH(bool, atFolder);
        TestDir dir;
        const Location folder = BatchHistory::folder();
        QVERIFY(QDir().mkpath(folder.parent().path()));
        const Location fifo =
            atFolder ? folder : folder.child(QByteArrayLiteral("0000000000000001-00.journal"));
        if (!atFolder)
            QVERIFY(QDir().mkpath(folder.path()));
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
        QVERIFY(!BatchJournal::read(fifo));
        QVERIFY(!BatchJournal::isHeld(fifo));
        QVERIFY(!BatchJournal::resume(fifo));
        QVERIFY(BatchHistory::list().isEmpty());
        QVERIFY(!PutBack::runKept());
        // A new journal can still be made beside a FIFO, but not when the FIFO stands where the
        // folder belongs.
        QVERIFY(BatchJournal::create(folder, header()).has_value() == !atFolder);
    }

    // Killed between the rename and the outcome, the item is found in the Trash by its record and
    // its identity; a record of the same path for another item is not ours.
    void intentWithoutOutcomeIsFoundInTheTrash_data()
    {
        QTest::addColumn<QString>("before"); // what the Trash holds before the move
        QTest::addColumn<bool>("moves");
        QTest::addColumn<QByteArray>("expected"); // the name found in files/, empty for none
        QTest::newRow("first name") << QString() << true << QByteArray("clip.mov");
        QTest::newRow("names taken by others")
            << QStringLiteral("others") << true << QByteArray("clip 3.mov");
        QTest::newRow("same path, other item")
            << QStringLiteral("same path") << true << QByteArray("clip 2.mov");
        QTest::newRow("never moved") << QString() << false << QByteArray();
        QTest::newRow("same path, never moved") << QStringLiteral("same path") << false << QByteArray();
    }

    void intentWithoutOutcomeIsFoundInTheTrash()
    {
        QFETCH(QString, before);
        QFETCH(bool, moves);
        QFETCH(QByteArray, expected);
        TestDir dir;
        Location clip = dir.makeFile(QStringLiteral("Movies/clip.mov"), "one");
        QByteArray content = "one";
        if (before == QLatin1String("others")) {
            // These take the names "clip.mov" and "clip 2.mov" in the Trash, which leaves "clip
            // 3.mov" for the item under test.
            for (const QString &other :
                 {QStringLiteral("Desktop/clip.mov"), QStringLiteral("Music/clip.mov")}) {
                const Location file = dir.makeFile(other, "other");
                QVERIFY(PlatformTrash::moveToTrash(file).moved);
            }
        } else if (before == QLatin1String("same path")) {
            // The Trash now holds a record with the very path of the new file. Both contents are
            // three bytes long, so neither path nor size tells the items apart; the identity must.
            QVERIFY(PlatformTrash::moveToTrash(clip).moved);
            clip = dir.makeFile(QStringLiteral("Movies/clip.mov"), "two");
            content = "two";
        }
        std::optional<BatchJournal> journal = BatchJournal::create(BatchHistory::folder(), header());
        QVERIFY(journal);
        const std::optional<FileIdentity> listed = FileIdentity::of(clip);
        QVERIFY(journal->intent(0, {Kind::Trashed, clip, clip.fileName(), 3, {}, {}}, listed));
        if (moves)
            QVERIFY(PlatformTrash::moveToTrash(clip, listed).moved);
        const Location file = journal->file();
        // While its writer runs, nothing is looked for.
        QVERIFY(BatchJournal::read(file, false)->batch.entries.isEmpty());
        // With the writer gone, the next read may search the Trash for the intent that has no
        // outcome.
        journal.reset();

        const std::optional<BatchJournal::Contents> contents = BatchJournal::read(file);
        QVERIFY(contents);
        if (expected.isEmpty()) {
            QVERIFY(contents->batch.entries.isEmpty());
            QCOMPARE(contents->movedCount, 0);
            return;
        }
        QCOMPARE(contents->batch.entries.size(), 1);
        const TrashBatch::Entry &entry = contents->batch.entries.first();
        QCOMPARE(entry.record.name, expected);
        QCOMPARE(entry.record.trash.path(), dir.home() + QStringLiteral("/.local/share/Trash"));
        // The intent carried no deletion date, so this one must come from the Trash's own record.
        QVERIFY(!entry.record.deletionDate.isEmpty());
        QCOMPARE(entry.kind, Kind::Trashed);

        const std::optional<PutBackResult> result = PutBack::runKept();
        QVERIFY(result);
        QCOMPARE(result->failures, QStringList());
        // Had the wrong item been matched in the "same path" row, "one" would come back instead of
        // "two".
        QCOMPARE(bytesOf(clip), content);
        QVERIFY(!QFile::exists(file.path()));
    }

    // Each batch is kept on its own: the newest with something in the Trash comes back first, then
    // the one before it; a batch whose items all left the Trash is forgotten.
    void everyBatchIsKept()
    {
        // Files are appended two per batch, so older has positions 0 and 1, emptied 2 and 3, newer
        // 4 and 5. Their names are all different, so each keeps its own name in the Trash.
        TestDir dir;
        QList<Location> files;
        QList<Location> journals;
        for (const QString &name :
             {QStringLiteral("older"), QStringLiteral("emptied"), QStringLiteral("newer")}) {
            std::optional<BatchJournal> journal = BatchJournal::create(BatchHistory::folder(), header());
            QVERIFY(journal);
            for (int i = 0; i < 2; ++i) {
                files.append(dir.makeFile(name + u'/' + name + QString::number(i), name.toUtf8()));
                QVERIFY(!moveJournaled(*journal, quint32(i), files.last()).record.name.isEmpty());
            }
            journals.append(journal->file());
            QTest::qWait(2); // journals are named by the millisecond they were made in
        }
        // Empties the middle batch behind the journal's back by deleting its items from the Trash.
        for (const Location &file : {files.at(2), files.at(3)})
            QVERIFY(QFile::remove(dir.trashFiles() + u'/' + file.fileName()));

        const QList<BatchHistory::Kept> kept = BatchHistory::list();
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.at(0).file, journals.at(2));
        QCOMPARE(kept.at(1).file, journals.at(0));
        QCOMPARE(kept.at(0).inTrashCount, 2);
        // Once the list has been made, the journal of the emptied batch is gone from disk too.
        QVERIFY(!QFile::exists(journals.at(1).path()));

        // Each number is the position of a batch's first file: 4 for newer, then 0 for older.
        for (const int newest : {4, 0}) {
            const std::optional<PutBackResult> result = PutBack::runKept();
            QVERIFY(result);
            QCOMPARE(result->restoredCount, 2);
            QCOMPARE(result->restored, (QList<Location>{files.at(newest), files.at(newest + 1)}));
        }
        QVERIFY(!PutBack::runKept());
        QVERIFY(BatchHistory::list().isEmpty());
    }

    // A put back that ends half way leaves its journal marked for what came back: the next one
    // brings the rest without claiming the first part again.
    void putBackResumes()
    {
        TestDir dir;
        std::optional<BatchJournal> journal = BatchJournal::create(BatchHistory::folder(), header());
        QVERIFY(journal);
        QList<TrashBatch::Entry> entries;
        for (int i = 0; i < 3; ++i)
            entries.append(
                moveJournaled(*journal, quint32(i), dir.makeFile(QStringLiteral("f%1").arg(i), "f")));
        const Location file = journal->file();
        journal.reset();

        // The first entry came back and was marked, then the process ended.
        std::optional<BatchJournal> resumed = BatchJournal::resume(file);
        QVERIFY(resumed);
        QVERIFY(!PutBack::runKept()); // held by the put back under way
        TrashBatch first{TrashBatch::Origin::Clean, {}, {}, {entries.at(0)}};
        // Puts back entry 0 alone and marks it through the resumed journal. The callback ignores
        // its argument and settles index 0, the entry's place in the journal.
        PutBack::run(first, nullptr, {}, [&](qsizetype) { resumed->settled(0); });
        // Lets go of the journal with entries 1 and 2 unsettled, as an ended process would, so
        // that runKept can take it up.
        resumed.reset();

        const std::optional<PutBackResult> result = PutBack::runKept();
        QVERIFY(result);
        QCOMPARE(result->failures, QStringList());
        QCOMPARE(result->restored, (QList<Location>{entries.at(1).original, entries.at(2).original}));
        // The journal is removed once its last entries are back.
        QVERIFY(!QFile::exists(file.path()));
    }
};

// No display is needed, as this runs on a QCoreApplication. The moc include below belongs to a
// Q_OBJECT class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestBatchJournal)
#include "tst_batchjournal.moc"
