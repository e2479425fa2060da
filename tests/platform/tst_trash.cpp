#include "platform/Trash.h"
#include "support/TestDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// The user's Trash as the application uses it: a move keeps what tells its record and item apart from
// whatever another program puts in the Trash under the same name later.
class TestTrash : public QObject
{
    Q_OBJECT

    static QByteArray readAll(const Location &file)
    {
        QFile input(file.path());
        return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray("(missing)");
    }

    // Our item emptied out of the Trash, and another program's put there under the same name: by hand,
    // as the file system reusing our item's inode for it would leave it, or by a real program.
    static void replaceByAnotherProgram(const TestDir &dir, const Location &item,
                                        const PlatformTrash::Record &record, const QString &program)
    {
        if (program.isEmpty()) {
            QFile file(record.file().path());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("theirs, longer");
            QFile info(record.info().path());
            QVERIFY(info.open(QIODevice::WriteOnly | QIODevice::Truncate));
            info.write("[Trash Info]\nPath=" + item.native().toPercentEncoding("/") +
                       "\nDeletionDate=2001-02-03T04:05:06\n");
            return;
        }
        QVERIFY(QFile::remove(record.file().path()));
        QVERIFY(QFile::remove(record.info().path()));
        QFile file(item.path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("theirs, longer");
        file.close();
        QProcess process;
        process.setProcessEnvironment(dir.environment());
        process.start(QStandardPaths::findExecutable(program),
                      program == QLatin1String("gio") ? QStringList{QStringLiteral("trash"), item.path()}
                                                      : QStringList{item.path()});
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(QFileInfo::exists(record.file().path()));
    }

private Q_SLOTS:
    void moveKeepsItsRecord()
    {
        TestDir dir;
        const Location item = dir.makeFile(QStringLiteral("a.txt"), "ours");
        const PlatformTrash::MoveResult moved = PlatformTrash::moveToTrash(item, FileIdentity::of(item));
        QVERIFY(moved.moved);
        QVERIFY(moved.record && moved.identity);
        QCOMPARE(moved.record->trash, PlatformTrash::homeTrash());
        QVERIFY(!moved.record->deletionDate.isEmpty());
        QCOMPARE(readAll(moved.record->info()), "[Trash Info]\nPath=" + item.native().toPercentEncoding("/") +
                                                    "\nDeletionDate=" + moved.record->deletionDate + '\n');
        QCOMPARE(PlatformTrash::putBack(*moved.record, *moved.identity, item).status,
                 PlatformTrash::PutBackStatus::Restored);
        QCOMPARE(readAll(item), QByteArray("ours"));
        QVERIFY(!QFileInfo::exists(moved.record->info().path()));
    }

    // Another program's record under our name, from our item's place, is not ours: its item stays in the
    // Trash with its record.
    void putBackLeavesAnotherProgramsItem_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("same inode, record by hand") << QString();
        QTest::newRow("gio trash") << QStringLiteral("gio");
        QTest::newRow("trash-put") << QStringLiteral("trash-put");
    }

    void putBackLeavesAnotherProgramsItem()
    {
        QFETCH(QString, program);
        if (!program.isEmpty() && QStandardPaths::findExecutable(program).isEmpty())
            QSKIP("the program is not installed");
        TestDir dir;
        const Location item = dir.makeFile(QStringLiteral("report.txt"), "ours");
        const PlatformTrash::MoveResult moved = PlatformTrash::moveToTrash(item, FileIdentity::of(item));
        QVERIFY(moved.moved);
        const PlatformTrash::Record &record = *moved.record;
        replaceByAnotherProgram(dir, item, record, program);
        const QByteArray theirRecord = readAll(record.info());

        QCOMPARE(PlatformTrash::putBack(record, *moved.identity, item).status,
                 PlatformTrash::PutBackStatus::NotInTrash);
        QVERIFY(!QFileInfo::exists(item.path()));
        QCOMPARE(readAll(record.file()), QByteArray("theirs, longer"));
        QCOMPARE(readAll(record.info()), theirRecord);
    }
};

QTEST_GUILESS_MAIN(TestTrash)
#include "tst_trash.moc"
