/*
 * Tests the file system helpers on real files inside a TestDir: display paths, containment,
 * allocated sizes, listing, dates and cancellation. Expected sizes come from TestDir::allocated()
 * and not from file lengths, because the space a file takes depends on the file system. The tree
 * tests add up those sizes while making files and compare the sum with a single walk. Names are
 * handled as bytes in several places, since a file name needn't be valid text.
 */
#include "fs/FileSystem.h"
#include "platform/Cancellation.h"
#include "support/TestDir.h"

#include <QSet>
#include <QTest>

#include <sys/stat.h>

namespace {

// A directory has no promised order, so names are compared as a set. Raw bytes keep apart names
// that would look the same once decoded.
QSet<QByteArray> names(const QList<Location> &locations)
{
    QSet<QByteArray> result;
    for (const Location &l : locations)
        result.insert(l.nativeFileName());
    return result;
}

} // namespace

class TestFileSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void homeAndLibraryFollowHome()
    {
        TestDir dir;
        QCOMPARE(FileSystem::homeDirectory(), dir.homeLocation());
        QCOMPARE(FileSystem::libraryDirectory().path(), dir.home() + "/Library");
    }

    void displayPath_data()
    {
        QTest::addColumn<QString>("relative"); // "@" stands for the home folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("home itself") << "@"
                                     << "~";
        QTest::newRow("caches") << "@/Library/Caches"
                                << "~/Library/Caches";
        QTest::newRow("system application") << "/Applications/Safari.app"
                                            << "/Applications/Safari.app";
        // The text starts with the home path, but the next character isn't a slash, so this is a
        // neighbour and must not be shortened to "~-other/file".
        QTest::newRow("sibling sharing the prefix") << "@-other/file"
                                                    << "@-other/file";
        QTest::newRow("sibling folder exactly") << "@x"
                                                << "@x";
        QTest::newRow("root") << "/"
                              << "/";
    }
    void displayPath()
    {
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        // The home path isn't known until this object exists, so the rows carry "@" and it is
        // filled in here.
        TestDir dir;
        relative.replace(u'@', dir.home());
        expected.replace(u'@', dir.home());
        QCOMPARE(FileSystem::displayPath(Location::fromPath(relative)), expected);
    }

    void locationsAsBytes_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("ancestor");
        QTest::addColumn<bool>("inside");
        QTest::newRow("itself") << QByteArray("/a/b") << QByteArray("/a/b") << true;
        QTest::newRow("below") << QByteArray("/a/b/c") << QByteArray("/a/b") << true;
        // "/a/bc" starts with "/a/b", yet the next byte is "c" and not a slash. Comparing the
        // beginning alone would wrongly call it inside.
        QTest::newRow("sibling with the prefix") << QByteArray("/a/bc") << QByteArray("/a/b") << false;
        // The root already ends in a slash, so adding another before comparing would match
        // nothing.
        QTest::newRow("root") << QByteArray("/x") << QByteArray("/") << true;
        QTest::newRow("empty ancestor") << QByteArray("/x") << QByteArray() << false;
        QTest::newRow("trailing slash") << QByteArray("/a/b/c") << QByteArray("/a/b/") << true;
        // Neither byte is valid UTF-8, and both would decode to the same replacement character.
        // Compared as text, the first path would seem to lie inside the second.
        QTest::newRow("bytes, not text") << QByteArray("/d\xff/e") << QByteArray("/d\xfe") << false;
    }
    void locationsAsBytes()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, ancestor);
        QFETCH(bool, inside);
        QCOMPARE(Location::fromNative(path).isInside(Location::fromNative(ancestor)), inside);
    }

    void allocatedSizeOfOneObject()
    {
        TestDir dir;
        const Location file = dir.makeSizedFile("file.bin", 10'000);
        const Location folder = dir.makeDir("folder");
        const Location link = dir.makeLink("link", file.native());
        // Makes sure the reference value isn't 0, or the comparison below could pass without
        // measuring anything.
        QVERIFY(TestDir::allocated(file) >= 10'000);
        QCOMPARE(FileSystem::allocatedSize(file), TestDir::allocated(file));
        // A folder's own blocks are not counted, just the files in it.
        QCOMPARE(FileSystem::allocatedSize(folder), 0);
        QCOMPARE(FileSystem::allocatedSize(link), 0);
        QCOMPARE(FileSystem::allocatedSize(dir.path("missing")), 0);
        // A file and a link to it measured as trees: the link counts nothing either.
        QCOMPARE(FileSystem::totalAllocatedSize(file), TestDir::allocated(file));
        QCOMPARE(FileSystem::totalAllocatedSize(link), 0);
        // A link to a folder given directly is not walked: moving it frees only the link.
        dir.makeSizedFile("tree/inside.bin", 10'000);
        QCOMPARE(FileSystem::totalAllocatedSize(dir.makeLink("tree-link", dir.path("tree").native())), 0);
        QCOMPARE(FileSystem::totalAllocatedSize(dir.path("missing/deeper")), 0);
        // A location that was never set must give 0 and not measure some default place.
        QCOMPARE(FileSystem::totalAllocatedSize(Location()), 0);
    }

    void treeCountsRegularFilesOnly()
    {
        TestDir dir;
        qint64 expected = 0;
        expected += TestDir::allocated(dir.makeSizedFile("t/a.bin", 5000, 1));
        // Hidden folders and application bundles are walked like ordinary folders, so their files
        // belong in the sum.
        expected += TestDir::allocated(dir.makeSizedFile("t/.hidden/b.bin", 70'000, 2));
        expected += TestDir::allocated(dir.makeSizedFile("t/Foo.app/Contents/MacOS/Foo", 9000, 3));
        expected += TestDir::allocated(dir.makeFile("t/empty"));
        dir.makeDir("t/empty folder");
        // Links are counted as nothing and never followed: to a big file, to a folder, to the
        // tree's own root (a loop), dangling.
        const Location outside = dir.makeSizedFile("outside.bin", 200'000, 4);
        dir.makeLink("t/to-file", outside.native());
        dir.makeLink("t/to-folder", dir.home().toUtf8());
        dir.makeLink("t/.hidden/loop", "..");
        dir.makeLink("t/dangling", "/nonexistent");
        // Opening a pipe for reading can block until a writer appears, so the walk has to go by
        // the file type and leave it alone.
        QVERIFY(::mkfifo(dir.path("t/fifo").c_str(), 0644) == 0);
        QCOMPARE(FileSystem::totalAllocatedSize(dir.path("t")), expected);
    }

    void oddNamesAreSized()
    {
        TestDir dir;
        const Location folder = dir.makeDir("odd");
        // Quotes, line feeds and backslashes upset code that goes through a shell or splits by
        // lines, and the latin1 and bad names are lost if turned into text and back.
        const QList<QByteArray> oddNames = {"quote's \"double\"", "new\nline",    "back\\slash",
                                            "latin1-\xe9t\xe9",   "bad-\xff\xfe", " spaces "};
        qint64 expected = 0;
        for (const QByteArray &name : oddNames) {
            const Location file = dir.makeFileNative(folder.native() + '/' + name, QByteArray(3000, 'x'));
            QVERIFY(TestDir::allocated(file) > 0);
            QCOMPARE(FileSystem::allocatedSize(file), TestDir::allocated(file));
            expected += TestDir::allocated(file);
        }
        // A second folder, so that the listing of the first holds exactly the names in oddNames.
        const Location badFolder = dir.makeDir("odd2");
        QVERIFY(::mkdir((badFolder.native() + "/dir-\xff").constData(), 0755) == 0);
        expected += TestDir::allocated(
            dir.makeFileNative(badFolder.native() + "/dir-\xff/inner", QByteArray(5000, 'y')));
        QCOMPARE(FileSystem::totalAllocatedSize(folder) + FileSystem::totalAllocatedSize(badFolder),
                 expected);
        QCOMPARE(names(FileSystem::listDirectory(folder)),
                 QSet<QByteArray>(oddNames.begin(), oddNames.end()));
        // value(0) gives an empty location if the list is empty, so a failure shows as a mismatch
        // and not as a crash.
        QCOMPARE(FileSystem::listDirectory(badFolder).value(0).native(), badFolder.native() + "/dir-\xff");
    }

    void listDirectorySkipsBookkeeping()
    {
        TestDir dir;
        dir.makeFile("l/.DS_Store");
        dir.makeFile("l/.localized");
        dir.makeFile("l/.other");
        dir.makeDir("l/sub/.DS_Store");
        dir.makeLink("l/link", "/nonexistent");
        // Just the two bookkeeping names are left out. Another hidden file stays, and so does a
        // link whose target is missing.
        QCOMPARE(names(FileSystem::listDirectory(dir.path("l"))),
                 QSet<QByteArray>({".other", "sub", "link"}));
        QCOMPARE(FileSystem::listDirectory(dir.path("l")).value(0).parent(), dir.path("l"));
        QVERIFY(FileSystem::listDirectory(dir.path("missing")).isEmpty());
        QVERIFY(FileSystem::listDirectory(dir.path("l/.other")).isEmpty());
        // An empty listing can also mean a missing folder or a plain file, so this separate
        // question is what tells them apart.
        QVERIFY(FileSystem::canListDirectory(dir.path("l")));
        QVERIFY(!FileSystem::canListDirectory(dir.path("missing")));
    }

    // Root ignores permission bits, so the reading runs in a child that has become "nobody".
    void unreadableFolders()
    {
        TestDir dir;
        const Location root = dir.makeDir("u");
        const qint64 readable = TestDir::allocated(dir.makeSizedFile("u/a.bin", 12'000, 1)) +
                                TestDir::allocated(dir.makeSizedFile("u/open/b.bin", 8000, 2));
        dir.makeSizedFile("u/locked/c.bin", 50'000, 3);
        dir.makeSizedFile("u/locked/deeper/d.bin", 50'000, 4);
        dir.makeSizedFile("u/noexec/e.bin", 30'000, 5);
        // The permissions are taken away after the files are made, because an ordinary user
        // couldn't create anything in the folder afterwards.
        QVERIFY(::chmod(dir.path("u/locked").c_str(), 0) == 0);
        QVERIFY(::chmod(dir.path("u/noexec").c_str(), 0644) == 0); // listable, not enterable
        // The results are packed into one line of text, as this byte array is what the call hands
        // back to the test.
        const std::optional<QByteArray> answer = dir.callUnprivileged([&] {
            return QByteArray::number(FileSystem::totalAllocatedSize(root)) + ' ' +
                   QByteArray::number(FileSystem::listDirectory(dir.path("u/locked")).size()) + ' ' +
                   QByteArray::number(FileSystem::totalAllocatedSize(dir.path("u/locked"))) + ' ' +
                   QByteArray::number(FileSystem::canListDirectory(dir.path("u/locked")));
        });
        if (!answer)
            QSKIP("could not run the check as an unprivileged user (setuid to 65534 failed)");
        // The size covers a.bin and open/b.bin alone. In "noexec" the name e.bin can be read but
        // the file can't be examined, so it adds nothing. The zeros are the locked folder's entry
        // count, its size and "cannot list".
        QCOMPARE(*answer, QByteArray::number(readable) + " 0 0 0");
    }

    void dates()
    {
        TestDir dir;
        const Location file = dir.makeFile("dated.txt", "x");
        const QDateTime past(QDate(2020, 5, 17), QTime(8, 30, 15), Qt::UTC);
        TestDir::setTimes(file, past);
        QCOMPARE(FileSystem::modificationDate(file), std::optional<QDateTime>(past));
        QVERIFY(!FileSystem::modificationDate(dir.path("missing")));
        QVERIFY(!FileSystem::creationDate(dir.path("missing")));
        const std::optional<QDateTime> created = FileSystem::creationDate(file);
        QVERIFY(created);
        // Birth time where the file system keeps one (just now), else the modification time.
        QVERIFY(*created == past || qAbs(created->secsTo(QDateTime::currentDateTimeUtc())) < 300);
        // QDateTime compares moments in time, so the equality above would also accept a local
        // time. This check makes sure the value itself is in UTC.
        QCOMPARE(FileSystem::modificationDate(file)->timeSpec(), Qt::UTC);
    }

    void cancellation()
    {
        TestDir dir;
        for (int i = 0; i < 50; ++i)
            dir.makeSizedFile(QStringLiteral("c/sub%1/f.bin").arg(i % 5) + QString::number(i), 4096, i);
        const qint64 full = FileSystem::totalAllocatedSize(dir.path("c"));
        QVERIFY(full > 0);
        QVERIFY(!CurrentTask::isCancelled());

        CancellationFlag flag;
        {
            // Makes the flag the current one for as long as this object lives; before it, the walk
            // had no flag to obey.
            CurrentTask::Scope scope(flag);
            QVERIFY(!CurrentTask::isCancelled());
            QCOMPARE(FileSystem::totalAllocatedSize(dir.path("c")), full);
            flag.cancel();
            QVERIFY(CurrentTask::isCancelled());
            // A cancelled task stops before the next element: nothing more is summed.
            QCOMPARE(FileSystem::totalAllocatedSize(dir.path("c")), 0);
            {
                // The inner flag replaces the outer one and isn't combined with it, so work in the
                // inner scope runs although the outer task is cancelled. Leaving the scope brings
                // the cancelled flag back.
                CancellationFlag other;
                CurrentTask::Scope inner(other);
                QVERIFY(!CurrentTask::isCancelled());
            }
            QVERIFY(CurrentTask::isCancelled());
        }
        // The flag is still cancelled, but with its scope gone it no longer applies, and the walk
        // gives the full size again.
        QVERIFY(!CurrentTask::isCancelled());
        QCOMPARE(FileSystem::totalAllocatedSize(dir.path("c")), full);
    }
};

QTEST_GUILESS_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
