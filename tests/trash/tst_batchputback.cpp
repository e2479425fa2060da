#include "support/TestDir.h"
#include "trash/BatchHistory.h"
#include "trash/BatchJournal.h"
#include "trash/BatchPutBack.h"

#include <QSignalSpy>
#include <QTest>

// The one Put Back the clean and uninstall flows share.
class TestBatchPutBack : public QObject
{
    Q_OBJECT

private:
    using Origin = TrashBatch::Origin;

    // A batch of one file moved to the Trash, as a flow of `origin` keeps it.
    static QByteArray makeBatch(const TestDir &dir, Origin origin, const QString &name)
    {
        const TrashBatch header{origin, name, BatchHistory::newID(), {}};
        std::optional<BatchJournal> journal = BatchJournal::create(BatchHistory::folder(), header);
        if (!journal)
            return {};
        const Location file = dir.makeFile(name, name.toUtf8());
        const std::optional<FileIdentity> listed = FileIdentity::of(file);
        journal->intent(0, {TrashBatch::Entry::Kind::Trashed, file, name, 1, {}, {}}, listed);
        const PlatformTrash::MoveResult move = PlatformTrash::moveToTrash(file, listed);
        if (!move.moved || !journal->outcome(0, false, *move.record, *move.identity))
            return {};
        QTest::qWait(2); // journals are named by the millisecond they were made in
        return header.id;
    }

    static void putBackAndWait(BatchPutBack &putBack, Origin origin)
    {
        QSignalSpy finished(&putBack, &BatchPutBack::finished);
        putBack.putBack(origin);
        QVERIFY(putBack.isPuttingBack(origin));
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().at(0).value<Origin>(), origin);
    }

private Q_SLOTS:
    // Started again, each flow is offered the newest batch of its own kind; a put back of one leaves
    // the other's alone.
    void eachFlowHasItsOwnBatchAcrossRestarts()
    {
        TestDir dir;
        QVERIFY(!makeBatch(dir, Origin::Clean, QStringLiteral("old clean")).isEmpty());
        QVERIFY(!makeBatch(dir, Origin::Uninstall, QStringLiteral("Writer")).isEmpty());
        QVERIFY(!makeBatch(dir, Origin::Clean, QStringLiteral("new clean")).isEmpty());

        BatchPutBack putBack([](const QByteArray &) { return ProcessResult{}; });
        QVERIFY(putBack.canPutBack(Origin::Clean));
        QVERIFY(putBack.canPutBack(Origin::Uninstall));
        putBackAndWait(putBack, Origin::Clean);
        QCOMPARE(putBack.lastPutBack(Origin::Clean)->restored,
                 QList<Location>{dir.path(QStringLiteral("new clean"))});
        QVERIFY(!putBack.canPutBack(Origin::Clean));
        QVERIFY(!putBack.lastPutBack(Origin::Uninstall));
        QVERIFY(putBack.canPutBack(Origin::Uninstall));

        putBackAndWait(putBack, Origin::Uninstall);
        QCOMPARE(putBack.lastPutBack(Origin::Uninstall)->restored,
                 QList<Location>{dir.path(QStringLiteral("Writer"))});
        QVERIFY(!putBack.canPutBack(Origin::Uninstall));
        QVERIFY(FileIdentity::of(dir.path(QStringLiteral("old clean"))) == std::nullopt);
        QCOMPARE(BatchHistory::list().size(), 1);
    }

    // A batch made since the put back started is the one offered once it ends.
    void aNewBatchMeanwhileStaysOffered()
    {
        TestDir dir;
        QVERIFY(!makeBatch(dir, Origin::Clean, QStringLiteral("first")).isEmpty());
        BatchPutBack putBack([](const QByteArray &) { return ProcessResult{}; });
        QSignalSpy finished(&putBack, &BatchPutBack::finished);
        putBack.putBack(Origin::Clean);
        const QByteArray next = makeBatch(dir, Origin::Clean, QStringLiteral("second"));
        putBack.offer(Origin::Clean, next);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QVERIFY(putBack.canPutBack(Origin::Clean));
        putBackAndWait(putBack, Origin::Clean);
        QCOMPARE(putBack.lastPutBack(Origin::Clean)->restored,
                 QList<Location>{dir.path(QStringLiteral("second"))});
    }
};

QTEST_GUILESS_MAIN(TestBatchPutBack)
#include "tst_batchputback.moc"
