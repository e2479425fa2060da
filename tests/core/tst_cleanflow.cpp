/*
 * Drives a CleanerStore through scan, clean and put back on a throwaway home, then checks its
 * lists, selection and results against what is really on disk. The store works asynchronously, so
 * the static helpers turn the event loop until a phase or result arrives, and assertions placed
 * right after a call check what must hold before the loop turns. A test first makes its files and
 * preferences, then scans, then changes something behind the store's back if that is its subject,
 * and only then cleans. The TestDir is declared before the store, so the store is destroyed while
 * its home still exists.
 */
#include "core/CleanerStore.h"
#include "core/ScanSettings.h"
#include "fs/FileSystem.h"
#include "platform/Preferences.h"
#include "support/TestDir.h"
#include "trash/FixtureApps.h"
#include "trash/RunningApps.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTest>

#include <dirent.h>

// The clean on fixture homes: real scans, real Trash moves, real processes.
class TestCleanFlow : public QObject
{
    Q_OBJECT

private:
    // Returns at once when the phase is already Done, as it is after an earlier scan or clean.
    // Where a new scan may not have begun yet, callers need a second condition, such as the
    // expected number of items.
    static void waitForPhaseDone(CleanerStore &store, Category category)
    {
        QTRY_VERIFY_WITH_TIMEOUT(store.phase(category) == CleanerStore::Phase::Done, 30000);
    }

    // As a set, the ids compare without regard to the order in which the store lists its items.
    static QSet<Location> ids(const QList<CleanItem> &items)
    {
        QSet<Location> result;
        for (const CleanItem &item : items)
            result.insert(item.id);
        return result;
    }

    // An item counts as trashed only with both halves in place: old-1.zip in the files folder and
    // old-1.zip.trashinfo in the info folder beside it. The name must be the one it got in the
    // Trash, so this fits items that met no name clash there.
    static bool inTrash(const TestDir &dir, const QString &name)
    {
        return QFile::exists(dir.trashFiles() + u'/' + name) &&
               QFile::exists(dir.trashFiles() + QStringLiteral("/../info/") + name +
                             QStringLiteral(".trashinfo"));
    }

    // Cleans with no applications to quit. QTest::qWaitFor is used because the QTRY macros leave
    // with a bare return, which a function with a return value can't do. On a timeout the counts
    // are -1, which no expected result matches, so the caller's own comparison fails.
    static CleanResult cleanAndWait(CleanerStore &store, Category category)
    {
        store.clean(category, {});
        // Both conditions matter: starting a clean clears the last result, so a result together
        // with Done belongs to this run. With nothing selected the store does nothing, and an
        // earlier result would be returned here.
        if (!QTest::qWaitFor(
                [&] { return store.lastResult() && store.phase(category) == CleanerStore::Phase::Done; },
                30000))
            return CleanResult{category, -1, -1, {QStringLiteral("no result")}};
        return *store.lastResult();
    }

    // The counterpart of cleanAndWait for the last batch, with the same -1 counts on a timeout. It
    // waits on the put back itself and not on the scan that follows, so callers wait for the lists
    // separately.
    static PutBackResult putBackAndWait(CleanerStore &store)
    {
        store.putBack();
        if (!QTest::qWaitFor([&] { return store.lastPutBack() && !store.isPuttingBack(); }, 30000))
            return PutBackResult{-1, -1, {QStringLiteral("no result")}, {}};
        return *store.lastPutBack();
    }

    // A file that can't be opened gives a marker text, so a missing file doesn't compare equal to
    // an empty one.
    static QByteArray contents(const Location &location)
    {
        QFile file(location.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // Every file below a folder with its contents, relative names as keys.
    static QMap<QByteArray, QByteArray> tree(const Location &root)
    {
        QMap<QByteArray, QByteArray> files;
        // A single file becomes one entry with an empty key, so files and folders can be compared
        // before and after in the same way.
        if (!FileSystem::isDirectory(root)) {
            files.insert({}, contents(root));
            return files;
        }
        // Hidden files are included, but folders appear only through the files in them: an empty
        // folder leaves no trace in the map.
        QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The root's own bytes are cut off the front, leaving keys such as "/blob" and
            // "/sub/note".
            files.insert(QFile::encodeName(path).mid(root.native().size()),
                         contents(Location::fromPath(path)));
        }
        return files;
    }

    // Read with readdir: QDir passes over names that are not UTF-8.
    static QByteArrayList entries(const QString &folder)
    {
        // A folder that can't be opened gives an empty list, so an isEmpty() check also passes
        // when the folder doesn't exist.
        QByteArrayList names;
        if (DIR *d = ::opendir(QFile::encodeName(folder).constData())) {
            // The name is copied into a QByteArray at once, since the next readdir call may
            // overwrite the entry.
            while (const dirent *entry = ::readdir(d))
                if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                    names.append(entry->d_name);
            ::closedir(d);
        }
        return names;
    }

    // Counts what the Trash has on record, independent of whether the trashed files themselves are
    // still there.
    static QByteArrayList trashRecords(const TestDir &dir)
    {
        return entries(dir.trashFiles() + QStringLiteral("/../info"));
    }

    // Makes a download that the scan selects by itself. The age is what does it: files dated 90
    // days back are suggested, while a fresh one is listed but left unselected. The times are set
    // last, because writing the file would renew them.
    static Location oldDownload(const TestDir &dir, const QString &name, qint64 bytes)
    {
        const Location file = dir.makeSizedFile(QStringLiteral("Downloads/") + name, bytes, int(bytes));
        TestDir::setTimes(file, QDateTime::currentDateTimeUtc().addDays(-90));
        return file;
    }

    // An item as the space map hands it over: its place, name and size, nothing checked beforehand.
    static CleanItem chosen(const Location &location, qint64 size)
    {
        CleanItem item;
        item.id = location;
        item.name = location.fileName();
        item.size = size;
        return item;
    }

private Q_SLOTS:
    // The plain case from start to end: three old files move, a recent one stays, and the store's
    // figures, signals and lists agree with the disk.
    void movesTheSelectionAndGrowsTheTrash()
    {
        TestDir dir;
        const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-90);
        QList<Location> oldFiles;
        for (int bytes : {1, 2, 4}) {
            oldFiles.append(dir.makeSizedFile(QStringLiteral("Downloads/old-%1.zip").arg(bytes), bytes));
            TestDir::setTimes(oldFiles.last(), old);
        }
        const Location recent = dir.makeSizedFile(QStringLiteral("Downloads/recent.zip"), 8);
        // With something in the Trash already, the later check shows that the moved bytes are
        // added to the earlier size and don't replace it.
        dir.makeSizedFile(QStringLiteral(".local/share/Trash/files/earlier.txt"), 10);

        CleanerStore store;
        store.scan(Category::Downloads);
        waitForPhaseDone(store, Category::Downloads);
        QCOMPARE(store.selection(), QSet<Location>(oldFiles.cbegin(), oldFiles.cend()));
        QVERIFY(store.trashSize());
        const qint64 trashBefore = *store.trashSize();
        // Taken before the clean, because the selection is empty afterwards and its size could no
        // longer be asked for.
        const qint64 selectedBytes = store.selectedSize(Category::Downloads);

        // The spies start after the scan, so they count only the signals of the clean.
        QSignalSpy phases(&store, &CleanerStore::phasesChanged);
        QSignalSpy disk(&store, &CleanerStore::diskChanged);
        store.clean(Category::Downloads, {});
        // Checked before the event loop turns: clean() itself must switch the phase and drop the
        // old result, so that nobody takes an earlier result for this one.
        QCOMPARE(store.phase(Category::Downloads), CleanerStore::Phase::Cleaning);
        QVERIFY(!store.lastResult());
        waitForPhaseDone(store, Category::Downloads);

        QVERIFY(store.lastResult());
        QCOMPARE(*store.lastResult(), (CleanResult{Category::Downloads, 3, selectedBytes, {}}));
        QCOMPARE(*store.trashSize(), trashBefore + selectedBytes);
        QCOMPARE(ids(store.items(Category::Downloads)), QSet<Location>{recent});
        QVERIFY(store.selection().isEmpty());
        // Two phase changes are expected, Done to Cleaning and Cleaning to Done, and a single disk
        // change for the whole batch instead of one for each of the three files.
        QCOMPARE(phases.size(), 2);
        QCOMPARE(disk.size(), 1);
        for (int bytes : {1, 2, 4})
            QVERIFY(inTrash(dir, QStringLiteral("old-%1.zip").arg(bytes)));
        QVERIFY(FileSystem::existsNoFollow(recent));
    }

    // What the scan listed is what moves: an item that changed in between stays where it is.
    void changedItemsStay_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("replaced by another file") << QStringLiteral("replaced");
        QTest::newRow("grown") << QStringLiteral("grown");
        QTest::newRow("parent folder swapped for a link") << QStringLiteral("parent link");
    }

    // Each row changes the scanned file in a different way, yet all three must end alike: nothing
    // moved, one failure, the item still selected and nothing to put back.
    void changedItemsStay()
    {
        QFETCH(QString, change);
        TestDir dir;
        const Location file = oldDownload(dir, QStringLiteral("a.zip"), 3000);
        CleanerStore store;
        store.scan(Category::Downloads);
        waitForPhaseDone(store, Category::Downloads);
        QCOMPARE(store.selection(), QSet<Location>{file});

        const QByteArray before = contents(file);
        if (change == QLatin1String("replaced")) {
            // The replacement has the same bytes and about the same age, so size and contents
            // don't give it away. The rename puts a different file at the scanned path.
            const Location other = dir.makeFile(QStringLiteral("Downloads/a.zip.new"), before);
            TestDir::setTimes(other, QDateTime::currentDateTimeUtc().addDays(-90));
            QVERIFY(::rename(other.c_str(), file.c_str()) == 0);
        } else if (change == QLatin1String("grown")) {
            // Four more bytes turn 3000 into 3004. The QFile closes at the end of this block, so
            // the bytes are on disk before the clean looks.
            QFile grow(file.path());
            QVERIFY(grow.open(QIODevice::Append));
            grow.write("more");
        } else {
            // The file itself is untouched and its old path still leads to it, but now through a
            // link. Only a check of the folders on the way can notice that.
            const Location downloads = file.parent();
            const Location moved = dir.path(QStringLiteral("Elsewhere"));
            QVERIFY(::rename(downloads.c_str(), moved.c_str()) == 0);
            QVERIFY(::symlink(moved.c_str(), downloads.c_str()) == 0);
        }

        const CleanResult result = cleanAndWait(store, Category::Downloads);
        QCOMPARE(result.movedCount, 0);
        QCOMPARE(result.failures,
                 QStringList{QStringLiteral("a.zip: it changed since the scan. Scan again to review it.")});
        QVERIFY(FileSystem::existsNoFollow(file));
        // No record may be left behind either, or the Trash would list an item that never arrived.
        QVERIFY(trashRecords(dir).isEmpty());
        QCOMPARE(store.selection(), QSet<Location>{file});
        QVERIFY(!store.canPutBack());
    }

    void duplicatesNeverLoseTheLastCopy_data()
    {
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<bool>("changeKept");
        QTest::newRow("every copy selected") << true << false;
        QTest::newRow("kept copy changed") << false << true;
    }

    // Two ways to lose the last copy: the user selects all of them, or the copy that was to be
    // kept is no longer identical. In both rows the first file must survive.
    void duplicatesNeverLoseTheLastCopy()
    {
        QFETCH(bool, selectAll);
        QFETCH(bool, changeKept);
        TestDir dir;
        // Limits the duplicate search to a folder of this home. It has to be set before the scan.
        Preferences::instance().setValue(PreferenceKeys::duplicateFolders,
                                         dir.home() + QStringLiteral("/Dups"));
        QList<Location> copies;
        for (const char *name : {"first.bin", "second.bin", "third.bin"}) {
            // Same size and same last argument for all three, so the scan finds them to be copies
            // of one another.
            copies.append(dir.makeSizedFile(QStringLiteral("Dups/") + QLatin1String(name), 1'200'000, 7));
            QTest::qWait(20); // distinct birth times: the first is the oldest, the kept copy
        }
        CleanerStore store;
        store.scan(Category::Duplicates);
        waitForPhaseDone(store, Category::Duplicates);
        QCOMPARE(store.items(Category::Duplicates).size(), 3);
        QCOMPARE(store.items(Category::Duplicates).first().id, copies.first());
        // Without this the suggested selection stands, which is the second and third copy but not
        // the first.
        if (selectAll)
            store.selectAll(Category::Duplicates);
        // The appended byte makes the kept file 1,200,001 bytes long, so it no longer stands in
        // for the two others. It is closed before the clean starts.
        if (changeKept) {
            QFile kept(copies.first().path());
            QVERIFY(kept.open(QIODevice::Append));
            kept.write("x");
        }

        const CleanResult result = cleanAndWait(store, Category::Duplicates);
        QVERIFY(FileSystem::existsNoFollow(copies.first()));
        if (selectAll) {
            // Three are selected and two may go. The one held back is reported by name, so the
            // count of 2 is explained to the user.
            QCOMPARE(result.movedCount, 2);
            QCOMPARE(result.failures, QStringList{QStringLiteral("first.bin: kept, it’s the last copy.")});
            QVERIFY(!FileSystem::existsNoFollow(copies.at(1)) && !FileSystem::existsNoFollow(copies.at(2)));
        } else {
            // Neither spare copy moves, since each relied on the changed file. The failure is
            // reported once for each of them, in list order.
            QCOMPARE(result.movedCount, 0);
            QCOMPARE(result.failures,
                     (QStringList{QStringLiteral("second.bin: its other copy changed since the scan."),
                                  QStringLiteral("third.bin: its other copy changed since the scan.")}));
            QVERIFY(FileSystem::existsNoFollow(copies.at(1)) && FileSystem::existsNoFollow(copies.at(2)));
        }
    }

    void referenceCopyIsCheckedBeforeTheMove_data()
    {
        QTest::addColumn<QString>("change");
        // The control row: with the reference left alone the copy must move, which shows that the
        // other rows fail because of the change and not for another reason.
        QTest::newRow("unchanged") << QString();
        QTest::newRow("rewritten") << QStringLiteral("rewritten");
        QTest::newRow("removed") << QStringLiteral("removed");
    }

    // The copy in the reference folder never moves, and the copy outside moves only while the
    // reference copy is still what the scan compared.
    void referenceCopyIsCheckedBeforeTheMove()
    {
        QFETCH(QString, change);
        TestDir dir;
        Preferences::instance().setValue(PreferenceKeys::duplicateFolders,
                                         dir.home() + QStringLiteral("/Dups"));
        Preferences::instance().setValue(PreferenceKeys::duplicateReferenceFolders,
                                         dir.home() + QStringLiteral("/Photos"));
        // The reference lies outside the searched folder, and the scan still has to compare the
        // two. It then lists only the copy in Dups and names the folder of the other in the item's
        // detail.
        const Location reference = dir.makeSizedFile(QStringLiteral("Photos/pic.jpg"), 1'200'000, 7);
        const Location copy = dir.makeSizedFile(QStringLiteral("Dups/pic.jpg"), 1'200'000, 7);
        CleanerStore store;
        store.scan(Category::Duplicates);
        waitForPhaseDone(store, Category::Duplicates);
        QCOMPARE(ids(store.items(Category::Duplicates)), QSet<Location>{copy});
        QCOMPARE(store.selection(), QSet<Location>{copy});
        QCOMPARE(store.items(Category::Duplicates).first().detail,
                 QStringLiteral("~/Dups · kept in ~/Photos"));
        if (change == QLatin1String("rewritten")) {
            QFile file(reference.path());
            // ReadWrite keeps the existing contents, and the seven bytes written at offset 1000
            // lie inside the file. The size stays 1,200,000, so comparing sizes would miss the
            // change.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(1000));
            file.write("changed");
        } else if (change == QLatin1String("removed")) {
            QVERIFY(QFile::remove(reference.path()));
        }

        const CleanResult result = cleanAndWait(store, Category::Duplicates);
        // The reference is there at the end unless the test itself removed it; the clean must not
        // touch it in any row.
        QCOMPARE(FileSystem::existsNoFollow(reference), change != QLatin1String("removed"));
        if (change.isEmpty()) {
            QCOMPARE(result.movedCount, 1);
            QVERIFY(result.failures.isEmpty());
            QVERIFY(inTrash(dir, QStringLiteral("pic.jpg")));
        } else {
            QCOMPARE(result.movedCount, 0);
            QCOMPARE(result.failures,
                     QStringList{QStringLiteral("pic.jpg: its other copy changed since the scan.")});
            QVERIFY(FileSystem::existsNoFollow(copy));
        }
    }

    void putBackBringsEverythingBack_data()
    {
        QTest::addColumn<Category>("category");
        QTest::addColumn<QByteArray>("relative");
        QTest::newRow("file") << Category::Downloads << QByteArray("Downloads/old.zip");
        QTest::newRow("folder") << Category::Caches << QByteArray("Library/Caches/com.example.a");
        // A lone \xe9 byte is not valid UTF-8, so the name can't pass through a QString and back
        // unharmed. That is why this column holds bytes. The space after it also ends the hex
        // escape.
        QTest::newRow("name that is not UTF-8")
            << Category::Downloads << QByteArray("Downloads/caf\xe9 \"1\".zip");
    }

    // Takes one item to the Trash and back across a restart of the store, comparing the contents
    // byte for byte.
    void putBackBringsEverythingBack()
    {
        QFETCH(Category, category);
        QFETCH(QByteArray, relative);
        TestDir dir;
        // Built from bytes and not from a QString, so the third row's name reaches the disk as it
        // is written.
        const Location item = Location::fromNative(QFile::encodeName(dir.home()) + '/' + relative);
        QDir().mkpath(item.parent().path());
        if (category == Category::Caches) {
            dir.makeDir(QStringLiteral("Library/Caches/com.example.a"));
            dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.a/blob"), 200000, 3);
            dir.makeFile(QStringLiteral("Library/Caches/com.example.a/sub/note"), "note");
        } else {
            // The native variant takes the raw bytes of the name. The date is set after writing so
            // that the file is old enough to be suggested.
            dir.makeFileNative(item.native(), QByteArray(5000, 'z'));
            TestDir::setTimes(item, QDateTime::currentDateTimeUtc().addDays(-90));
        }
        const QMap<QByteArray, QByteArray> before = tree(item);

        // Held in an optional so that the store can be destroyed and made anew within one test.
        std::optional<CleanerStore> store(std::in_place);
        store->scan(category);
        waitForPhaseDone(*store, category);
        QCOMPARE(store->selection(), QSet<Location>{item});
        QCOMPARE(cleanAndWait(*store, category).movedCount, 1);
        QVERIFY(!FileSystem::existsNoFollow(item));
        // The records are counted instead of looked up with inTrash, which takes a QString and
        // couldn't name the third row's file.
        QCOMPARE(trashRecords(dir).size(), 1);
        QVERIFY(store->canPutBack());

        // A new store, as after a restart, finds the kept batch.
        store.reset();
        store.emplace();
        // Asked right after construction, with no scan and no turn of the event loop: the batch
        // must be known as soon as the store exists.
        QVERIFY(store->canPutBack());
        const PutBackResult result = putBackAndWait(*store);
        QCOMPARE(result.failures, QStringList());
        QCOMPARE(result.restoredCount, 1);
        QCOMPARE(result.restored, QList<Location>{item});
        QCOMPARE(tree(item), before);
        // Both halves of the Trash entry must be gone. A leftover record or file would show up as
        // a broken item.
        QVERIFY(trashRecords(dir).isEmpty());
        QVERIFY(entries(dir.trashFiles()).isEmpty());
        QVERIFY(!store->canPutBack());
        // The category is scanned again and lists it once more.
        waitForPhaseDone(*store, category);
        // Done alone doesn't say what was found, so the list itself is awaited too.
        QTRY_VERIFY(store->items(category).size() == 1);
    }

    // A put back scans the category again; what was listed before keeps the user's marks, and only
    // what came back or is new is suggested.
    void putBackKeepsTheUsersChoices()
    {
        TestDir dir;
        const Location kept = oldDownload(dir, QStringLiteral("kept.zip"), 3000);
        const Location moved = oldDownload(dir, QStringLiteral("moved.zip"), 4000);
        CleanerStore store;
        store.scan(Category::Downloads);
        waitForPhaseDone(store, Category::Downloads);
        QCOMPARE(store.selection(), (QSet<Location>{kept, moved}));
        // Unchecks whichever item comes first. The order of the list isn't assumed, so the next
        // lines find out by name which of the two it was.
        store.setSelected({store.items(Category::Downloads).at(0)}, false);
        QCOMPARE(store.selection().size(), 1);
        const Location unchecked =
            kept.fileName() == store.items(Category::Downloads).at(0).name ? kept : moved;
        const Location checked = unchecked == kept ? moved : kept;
        QCOMPARE(cleanAndWait(store, Category::Downloads).movedCount, 1);
        // Made after the clean, so no scan has seen it yet and it counts as new in the scan that
        // follows the put back.
        const Location added = oldDownload(dir, QStringLiteral("added.zip"), 5000);

        QCOMPARE(putBackAndWait(store).restoredCount, 1);
        // The clean left one item and the phase at Done, so waiting for Done alone could end
        // before the new scan starts. Three items, one left, one restored and one added, show that
        // its list is in.
        QTRY_VERIFY_WITH_TIMEOUT(store.items(Category::Downloads).size() == 3, 30000);
        waitForPhaseDone(store, Category::Downloads);
        QCOMPARE(store.selection(), (QSet<Location>{checked, added}));

        // Scanning again by hand suggests afresh, as the first scan did.
        store.scan(Category::Downloads);
        waitForPhaseDone(store, Category::Downloads);
        QCOMPARE(store.selection(), (QSet<Location>{kept, moved, added}));
    }

    // One batch with two obstacles: the old place of one item is taken, and the other has vanished
    // from the Trash. Both are reported, and only the first can be tried again.
    void putBackLeavesWhatItCantBring()
    {
        TestDir dir;
        const Location taken = oldDownload(dir, QStringLiteral("taken.zip"), 3000);
        const Location gone = oldDownload(dir, QStringLiteral("gone.zip"), 4000);
        CleanerStore store;
        store.scan(Category::Downloads);
        waitForPhaseDone(store, Category::Downloads);
        QCOMPARE(cleanAndWait(store, Category::Downloads).movedCount, 2);

        dir.makeFile(QStringLiteral("Downloads/taken.zip"), "new one");
        // Removes only the trashed file. The batch still names it, so the put back has to find out
        // for itself that it is gone.
        QVERIFY(QFile::remove(dir.trashFiles() + QStringLiteral("/gone.zip")));
        const PutBackResult result = putBackAndWait(store);
        QCOMPARE(result.restoredCount, 0);
        // Sorted because the order in which the two failures are reported is not part of what is
        // tested.
        QStringList failures = result.failures;
        failures.sort();
        QCOMPARE(failures, (QStringList{QStringLiteral("gone.zip: it’s no longer in the Trash."),
                                        QStringLiteral("taken.zip: something else is there now.")}));
        // The new file must win: a put back doesn't overwrite, and the trashed original stays
        // where it was.
        QCOMPARE(contents(taken), QByteArray("new one"));
        QVERIFY(QFile::exists(dir.trashFiles() + QStringLiteral("/taken.zip")));
        QVERIFY(!FileSystem::existsNoFollow(gone));

        // Once the place is free again, the item that is still in the Trash can come back.
        QVERIFY(store.canPutBack());
        QVERIFY(QFile::remove(taken.path()));
        const PutBackResult again = putBackAndWait(store);
        QCOMPARE(again.restoredCount, 1);
        // No failure for gone.zip this time: the first attempt dropped it from the batch, and only
        // taken.zip was kept for another try.
        QCOMPARE(again.failures, QStringList());
        QCOMPARE(TestDir::allocated(taken) > 0, true);
        QVERIFY(!store.canPutBack());
    }

    // Cleaning with nothing selected must be a complete no-op, down to keeping the result of the
    // clean before it.
    void emptySelectionChangesNothing()
    {
        TestDir dir;
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.a/blob"), 200000);
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.b/blob"), 200000);
        CleanerStore store;
        store.scan(Category::Caches);
        waitForPhaseDone(store, Category::Caches);
        QCOMPARE(store.items(Category::Caches).size(), 2);
        // One of two items is unchecked, so the first clean moves the other and leaves a listed
        // item with an empty selection, which is the state under test.
        store.setSelected({store.items(Category::Caches).first()}, false);
        store.clean(Category::Caches, {});
        waitForPhaseDone(store, Category::Caches);
        QTRY_VERIFY(store.lastResult());
        const CleanResult first = *store.lastResult();
        QCOMPARE(first.movedCount, 1);

        QSignalSpy changed(&store, &CleanerStore::changed);
        store.clean(Category::Caches, {});
        // Developer was never scanned, so its phase must stay Idle and not jump to Cleaning or
        // Done.
        store.clean(Category::Developer, {});
        QVERIFY(changed.isEmpty());
        QCOMPARE(store.phase(Category::Caches), CleanerStore::Phase::Done);
        QCOMPARE(store.phase(Category::Developer), CleanerStore::Phase::Idle);
        // A clean that really starts clears the last result, so finding the first one here shows
        // that neither call started.
        QCOMPARE(*store.lastResult(), first);
        QCOMPARE(store.items(Category::Caches).size(), 1);
    }

    // Items chosen one by one (the space map's) go through the same flow as one batch: what the
    // categories list of them, or inside them, leaves the lists and the selection, the result has
    // no category, and Put Back brings all of it back for those categories to list again.
    void chosenItemsGoAsOneBatch()
    {
        TestDir dir;
        // This whole folder is trashed later, while the scan lists only com.example.a inside it.
        // The item has to leave the list although it was not itself chosen.
        const Location caches = dir.makeDir(QStringLiteral("Library/Caches"));
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.a/blob"), 200000);
        const Location video = dir.makeSizedFile(QStringLiteral("Movies/trip \"1\".mov"), 30000);
        const Location old = oldDownload(dir, QStringLiteral("old.zip"), 3000);
        const QMap<QByteArray, QByteArray> before = tree(caches);

        CleanerStore store;
        store.scan(Category::Caches);
        store.scan(Category::Downloads);
        waitForPhaseDone(store, Category::Caches);
        waitForPhaseDone(store, Category::Downloads);
        QCOMPARE(store.items(Category::Caches).size(), 1);
        QCOMPARE(store.selection().size(), 2);
        const qint64 trashBefore = store.trashSize().value_or(-1);

        // The sizes are taken as given: the folder is passed as 250000 although its blob has
        // 200000 bytes, and both the result and the growth of the Trash are expected to be 250000
        // + 30000 = 280000.
        store.trash({chosen(caches, 250000), chosen(video, 30000)}, {});
        QVERIFY(store.isTrashingItems());
        QTRY_VERIFY_WITH_TIMEOUT(!store.isTrashingItems(), 30000);

        QCOMPARE(*store.lastResult(), (CleanResult{std::nullopt, 2, 280000, {}}));
        QVERIFY(inTrash(dir, QStringLiteral("Caches")));
        QVERIFY(!FileSystem::existsNoFollow(video));
        QVERIFY(store.items(Category::Caches).isEmpty());
        QCOMPARE(ids(store.items(Category::Downloads)), QSet<Location>{old});
        // Only the mark on the item inside the trashed folder goes; old.zip, in another category,
        // keeps its own.
        QCOMPARE(store.selection(), QSet<Location>{old});
        QCOMPARE(store.phase(Category::Caches), CleanerStore::Phase::Done);
        QCOMPARE(store.trashSize().value_or(-1), trashBefore + 280000);
        QVERIFY(store.canPutBack());

        const PutBackResult back = putBackAndWait(store);
        QCOMPARE(back.failures, QStringList());
        QCOMPARE(back.restoredCount, 2);
        QCOMPARE(tree(caches), before);
        QVERIFY(FileSystem::existsNoFollow(video));
        // The put back is finished before the new scan is, so the list is awaited instead of
        // compared at once.
        QTRY_COMPARE_WITH_TIMEOUT(store.items(Category::Caches).size(), 1, 30000);
        QCOMPARE(store.phase(Category::Downloads), CleanerStore::Phase::Done);
    }

    // An application that won't quit holds back only its own files; the rest of the batch still
    // goes.
    void chosenItemsOfAnAppThatStaysOpenStay()
    {
        TestDir dir;
        const Location stubborn = FixtureApps::make(dir, QStringLiteral("/Applications/Stubborn.app"),
                                                    QStringLiteral("com.example.Stubborn"));
        // The fixture started with true stays open when asked to quit. Its cache folder below is
        // tied to it by the app's name.
        const auto process = FixtureApps::start(stubborn, true);
        const Location held = dir.makeSizedFile(QStringLiteral("Library/Caches/Stubborn/blob"), 20000);
        const Location free = dir.makeSizedFile(QStringLiteral("Documents/free.txt"), 2000);
        const QList<CleanItem> items{chosen(held.parent(), 20000), chosen(free, 2000)};

        CleanerStore store;
        // Asks for the applications from the items alone, without a scan or a selection. The
        // document belongs to none, so one holder is expected.
        const QList<RunningApplication> holders = CleanerStore::appsUsing(items);
        QCOMPARE(holders.size(), 1);
        store.trash(items, holders);
        QTRY_VERIFY_WITH_TIMEOUT(store.lastResult(), 30000);

        QCOMPARE(store.lastResult()->failures,
                 QStringList{QStringLiteral("Stubborn didn’t quit, so its files were left alone.")});
        QCOMPARE(store.lastResult()->movedCount, 1);
        QVERIFY(FileSystem::existsNoFollow(held));
        QVERIFY(!FileSystem::existsNoFollow(free));
    }

    // Four caches with three outcomes: two belong to apps that stay open, one to an app that
    // quits, and one disappears before the clean. Only the cache of the app that quits may move.
    void appsThatStayOpenKeepTheirFiles()
    {
        TestDir dir;
        const Location stubborn = FixtureApps::make(dir, QStringLiteral("/Applications/Stubborn.app"),
                                                    QStringLiteral("com.example.Stubborn"));
        const Location silent = FixtureApps::make(dir, QStringLiteral("/Applications/Silent.app"),
                                                  QStringLiteral("com.example.silent"));
        const Location polite = FixtureApps::make(dir, QStringLiteral("/Applications/Polite.app"),
                                                  QStringLiteral("com.example.polite"));
        const auto stubbornProcess = FixtureApps::start(stubborn, true);
        const auto silentProcess = FixtureApps::start(silent, true);
        const auto politeProcess = FixtureApps::start(polite);

        // One held by name, one by identifier.
        const Location stubbornCache = dir.makeDir(QStringLiteral("Library/Caches/Stubborn"));
        dir.makeSizedFile(QStringLiteral("Library/Caches/Stubborn/blob"), 200000);
        const Location silentCache = dir.makeDir(QStringLiteral("Library/Caches/com.example.silent"));
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.silent/blob"), 200000);
        const Location politeCache = dir.makeDir(QStringLiteral("Library/Caches/com.example.polite"));
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.polite/blob"), 200000);
        const Location vanishing = dir.makeDir(QStringLiteral("Library/Caches/vanishing"));
        dir.makeSizedFile(QStringLiteral("Library/Caches/vanishing/blob"), 200000);

        CleanerStore store;
        store.scan(Category::Caches);
        waitForPhaseDone(store, Category::Caches);
        QCOMPARE(store.selectedItems(Category::Caches).size(), 4);

        // The identifier is asked for in lower case although the app was made as
        // com.example.Stubborn, and all three must be found, so the match ignores case. The
        // entries returned keep the app's own spelling, which the comparison further down relies
        // on.
        QList<RunningApplication> quitting = RunningApps::instances({QStringLiteral("com.example.stubborn"),
                                                                     QStringLiteral("com.example.silent"),
                                                                     QStringLiteral("com.example.polite")},
                                                                    {});
        QCOMPARE(quitting.size(), 3);
        // The guard's answer lists exactly these three, in the platform's order; an app without a name
        // is reported as "An app".
        for (RunningApplication &application : quitting)
            if (application.bundleIdentifier == QStringLiteral("com.example.silent"))
                application.localizedName.reset();
        // Removed after the scan, so the store still lists and selects it and meets the gap only
        // when it tries to move it.
        QVERIFY(QDir(vanishing.path()).removeRecursively());

        store.clean(Category::Caches, quitting);
        QTRY_VERIFY_WITH_TIMEOUT(store.lastResult(), 30000);

        QStringList expected;
        // Walks the same list that is passed to the clean, so the expected messages come in its
        // order, whatever that is. The polite app adds none.
        for (const RunningApplication &application : quitting) {
            if (application.bundleIdentifier == QStringLiteral("com.example.Stubborn"))
                expected.append(QStringLiteral("Stubborn didn’t quit, so its files were left alone."));
            else if (application.bundleIdentifier == QStringLiteral("com.example.silent"))
                expected.append(QStringLiteral("An app didn’t quit, so its files were left alone."));
        }
        const QStringList failures = store.lastResult()->failures;
        QCOMPARE(failures.size(), 3);
        // Failures of applications come first, then those of single items. For the vanished folder
        // only the start of the message is checked.
        QCOMPARE(failures.mid(0, 2), expected);
        QVERIFY2(failures.at(2).startsWith(QLatin1String("vanishing: ")), qPrintable(failures.at(2)));
        QCOMPARE(store.lastResult()->movedCount, 1);

        QVERIFY(FileSystem::existsNoFollow(stubbornCache));
        QVERIFY(FileSystem::existsNoFollow(silentCache));
        QVERIFY(!FileSystem::existsNoFollow(politeCache));
        QVERIFY(inTrash(dir, QStringLiteral("com.example.polite")));
        // What failed stays listed and selected, even the folder that no longer exists, until
        // another scan looks again.
        QCOMPARE(ids(store.items(Category::Caches)), (QSet<Location>{stubbornCache, silentCache, vanishing}));
        QCOMPARE(store.selection(), (QSet<Location>{stubbornCache, silentCache, vanishing}));
        // The guard saw the process end in /proc; its QProcess learns it from an event of its own.
        QVERIFY(politeProcess->state() == QProcess::NotRunning || politeProcess->waitForFinished(30000));
    }

    // The answer follows the selection and not the list: unchecking the one folder the app holds
    // takes the app out, although the folder is still listed and the other stays selected.
    void appsUsingTheSelection()
    {
        TestDir dir;
        const Location app = FixtureApps::make(dir, QStringLiteral("/Applications/Holder.app"),
                                               QStringLiteral("com.example.holder"));
        const auto process = FixtureApps::start(app);
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.holder/blob"), 200000);
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.other/blob"), 200000);
        CleanerStore store;
        store.scan(Category::Caches);
        waitForPhaseDone(store, Category::Caches);

        // Asks the store anew on each call and compares process ids, so another process with the
        // same identifier wouldn't count.
        const auto holds = [&] {
            for (const RunningApplication &application : store.appsUsingSelection(Category::Caches))
                if (application.processIdentifier == pid_t(process->processId()))
                    return true;
            return false;
        };
        QVERIFY(holds());
        for (const CleanItem &item : store.items(Category::Caches))
            if (item.id.fileName() == QLatin1String("com.example.holder"))
                store.setSelected({item}, false);
        QVERIFY(!holds());
    }
};

// Runs with an event loop but no display. The moc output is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCleanFlow)
#include "tst_cleanflow.moc"
