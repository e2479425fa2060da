/*
 * Runs the walker over real temporary trees and compares what it reports with what was put on
 * disk: paths, levels, lstat data, descriptor use and its reaction to cancellation. A walk is a
 * loop on next() until it returns null, and skipDescendants() acts on the entry just returned, so
 * it has to come before the following next(). The walk() helper wraps that loop for tests that
 * need only paths and levels; the others drive a walker themselves to look at entries or disturb
 * the walk midway.
 */
#include "fs/TreeWalker.h"
#include "platform/Cancellation.h"
#include "support/TestDir.h"

#include <QMap>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>

namespace {

// Relative path (from the walk's root) -> level, for every entry the walk reports.
QMap<QByteArray, int> walk(const Location &root, TreeWalker::Options options, int maxLevel = 1000)
{
    QMap<QByteArray, int> seen;
    TreeWalker walker(root, options);
    while (const WalkEntry *entry = walker.next()) {
        // Cuts the root and the slash after it, so "/t/w/a/b" under "/t/w" becomes "a/b". The map
        // keeps one entry per path, so its size counts distinct paths and would not show a repeat.
        seen.insert(entry->location().native().mid(root.native().size() + 1), entry->level());
        // The entry at the limit is already recorded; only what lies below it is left out.
        if (entry->level() >= maxLevel)
            walker.skipDescendants();
    }
    return seen;
}

} // namespace

class TestTreeWalker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void options_data()
    {
        QTest::addColumn<bool>("skipHidden");
        QTest::addColumn<bool>("skipPackages");
        QTest::addColumn<int>("maxLevel");
        QTest::addColumn<QStringList>("expected");
        const QStringList all = {"Foo.app",
                                 "Foo.app/Contents",
                                 "Foo.app/Contents/Info.plist",
                                 "Notes.RTFD",
                                 "Notes.RTFD/TXT.rtf",
                                 "a",
                                 "a/b",
                                 "a/b/c.txt",
                                 "a/.git",
                                 "a/.git/config",
                                 ".hidden",
                                 ".hidden/x"};
        QTest::newRow("everything") << false << false << 1000 << all;
        // A hidden folder takes its contents along: "a/.git/config" goes although its own name has
        // no leading dot.
        QTest::newRow("skip hidden") << true << false << 1000
                                     << QStringList{
                                            "Foo.app",    "Foo.app/Contents",   "Foo.app/Contents/Info.plist",
                                            "Notes.RTFD", "Notes.RTFD/TXT.rtf", "a",
                                            "a/b",        "a/b/c.txt"};
        // The package itself is still reported, only its contents are not. "Notes.RTFD" covers the
        // upper-case extension.
        QTest::newRow("skip package contents, any case")
            << false << true << 1000
            << QStringList{"Foo.app", "Notes.RTFD",    "a",       "a/b",      "a/b/c.txt",
                           "a/.git",  "a/.git/config", ".hidden", ".hidden/x"};
        QTest::newRow("skip descendants below level 1")
            << false << false << 1 << QStringList{"Foo.app", "Notes.RTFD", "a", ".hidden"};
    }
    void options()
    {
        QFETCH(bool, skipHidden);
        QFETCH(bool, skipPackages);
        QFETCH(int, maxLevel);
        QFETCH(QStringList, expected);
        TestDir dir;
        dir.makeFile("w/Foo.app/Contents/Info.plist");
        dir.makeFile("w/Notes.RTFD/TXT.rtf");
        dir.makeFile("w/a/b/c.txt");
        dir.makeFile("w/a/.git/config");
        dir.makeFile("w/.hidden/x");
        const QMap<QByteArray, int> seen = walk(dir.path("w"), {skipHidden, skipPackages, false}, maxLevel);
        QStringList got;
        for (auto it = seen.begin(); it != seen.end(); ++it)
            got.append(QString::fromUtf8(it.key()));
        // The map is ordered by path bytes and the expected lists by hand, so both are sorted
        // before comparing.
        expected.sort();
        got.sort();
        QCOMPARE(got, expected);
        // Levels start at 1 for the root's direct children: "a/b/c.txt" has two slashes and is at
        // level 3.
        for (auto it = seen.begin(); it != seen.end(); ++it)
            QCOMPARE(it.value(), int(it.key().count('/')) + 1);
    }

    void entriesCarryTheirLstatData()
    {
        TestDir dir;
        const Location file = dir.makeSizedFile("s/file.bin", 20'000);
        dir.makeLink("s/link", file.native());
        // This link points at its own folder, so a walker that followed links would go round in
        // it.
        dir.makeLink("s/loop", ".");
        dir.makeDir("s/folder");
        TreeWalker walker(dir.path("s"));
        QVERIFY(walker.isValid());
        int count = 0;
        while (const WalkEntry *entry = walker.next()) {
            ++count;
            struct stat expected;
            // lstat rather than stat, because a link must be described by its own data and not by
            // its target's.
            QVERIFY(::lstat(entry->location().c_str(), &expected) == 0);
            QCOMPARE(entry->stat().st_ino, expected.st_ino);
            QCOMPARE(entry->stat().st_mode, expected.st_mode);
            QCOMPARE(entry->stat().st_blocks, expected.st_blocks);
            QCOMPARE(entry->nativeName(), QByteArrayView(entry->location().nativeFileName()));
            if (entry->nativeName() == "file.bin") {
                QVERIFY(entry->isRegularFile());
                QCOMPARE(entry->allocatedSize(), TestDir::allocated(file));
                QCOMPARE(entry->logicalSize(), 20'000);
            } else if (entry->nativeName() == "link" || entry->nativeName() == "loop") {
                QVERIFY(entry->isSymbolicLink());
                // Links and folders, unlike regular files, must report no allocated size, so
                // adding up a whole walk counts file contents only.
                QCOMPARE(entry->allocatedSize(), 0);
            } else {
                QVERIFY(entry->isDirectory());
                QCOMPARE(entry->allocatedSize(), 0);
            }
        }
        // The loop is reported once and never entered.
        QCOMPARE(count, 4);
    }

    void manyEntriesAndDeepFolders()
    {
        TestDir dir;
        // More names than one directory read returns, with long names, and a chain of folders deeper
        // than any real home, so buffers refill and depth frames are reused.
        const QByteArray longStem(180, 'n');
        const Location wide = dir.makeDir("wide");
        // Each name has up to 184 bytes, about 275 KB of names in all, while staying below the
        // usual limit of 255 bytes for one name.
        for (int i = 0; i < 1500; ++i)
            dir.makeFileNative(wide.native() + '/' + longStem + QByteArray::number(i));
        QString deep = "deep";
        for (int i = 0; i < 60; ++i)
            deep += QStringLiteral("/level%1").arg(i);
        dir.makeFile(deep + "/bottom.txt", "x");
        // A file beside the long chain shows that its level is right whether it is reported before
        // or after the descent.
        dir.makeFile("deep/level0/side.txt", "y");

        QSet<QByteArray> names;
        TreeWalker wideWalker(wide);
        while (const WalkEntry *entry = wideWalker.next())
            names.insert(entry->nativeName().toByteArray());
        QCOMPARE(names.size(), 1500);

        const QMap<QByteArray, int> seen = walk(dir.path("deep"), {});
        // The 60 level folders and the two files; "deep" is the root of the walk and is not
        // reported itself.
        QCOMPARE(seen.size(), 60 + 2);
        // mid(5) drops "deep/". Below 60 folders the file is at level 61.
        QCOMPARE(seen.value(deep.mid(5).toUtf8() + "/bottom.txt"), 61);
        QCOMPARE(seen.value("level0/side.txt"), 2);
    }

    // A chain of folders far deeper than PATH_MAX allows is walked whole, every file once with its
    // own size, while the walk never holds more than its fixed number of descriptors.
    void deepTreesKeepDescriptorsBounded()
    {
        constexpr int depth = 5000;
        TestDir dir;
        const Location root = dir.makeDir("chain");
        const TestDir::NestedChain chain = TestDir::makeNestedChain(root, depth);
        // Counted before the walker exists, so that later differences are the walker's own
        // descriptors.
        const int baseline = TestDir::openDescriptors();
        int most = 0;
        int folders = 0;
        int deepest = 0;
        QSet<QByteArray> files;
        qint64 allocated = 0;
        {
            TreeWalker walker(root);
            while (const WalkEntry *entry = walker.next()) {
                // Sampled at every entry, since the peak may come anywhere on the way down or up.
                most = std::max(most, TestDir::openDescriptors() - baseline);
                deepest = std::max(deepest, entry->level());
                if (entry->isDirectory()) {
                    ++folders;
                    continue;
                }
                // File names carry the depth of their folder: one directly in the root is at level
                // 1 and starts with "f0_". A wrong level or a file read from the wrong folder
                // shows up here.
                QVERIFY(entry->nativeName().startsWith("f" + QByteArray::number(entry->level() - 1) + "_"));
                QVERIFY(!files.contains(entry->nativeName().toByteArray()));
                files.insert(entry->nativeName().toByteArray());
                allocated += entry->allocatedSize();
            }
        }
        // The inner block has ended and destroyed the walker, so everything it opened must be
        // closed by now.
        const int after = TestDir::openDescriptors();
        // Comes before the comparisons below, because a failing QCOMPARE returns from the test at
        // once and would skip the removal.
        TestDir::removeNestedChain(root, depth);
        QCOMPARE(folders, depth);
        // A file in the last folder would be at level 5001, so this also means the chain ends in
        // an empty folder.
        QCOMPARE(deepest, depth);
        QCOMPARE(files.size(), chain.files);
        QCOMPARE(allocated, chain.allocated);
        QVERIFY2(most <= TreeWalker::kMaxOpenLevels, QByteArray::number(most).constData());
        QCOMPARE(after, baseline);
    }

    void oddNamesAndRoots()
    {
        TestDir dir;
        const Location root = dir.makeDir("odd");
        // Made with mkdir on raw bytes: 0xff is never valid in UTF-8, so the name would not
        // survive a trip through QString.
        QVERIFY(::mkdir((root.native() + "/f\xff\n\"'\\").constData(), 0755) == 0);
        dir.makeFileNative(root.native() + "/f\xff\n\"'\\/inner\xe9", "abc");
        const QMap<QByteArray, int> seen = walk(root, {});
        // Compared byte for byte. The map sorts the folder before its content, since its path is a
        // prefix of the other.
        QCOMPARE(seen.keys(), QList<QByteArray>({"f\xff\n\"'\\", "f\xff\n\"'\\/inner\xe9"}));

        // A root given with a trailing slash, a root that is a link (followed: it is where the caller
        // points), a root that is a file or missing (nothing to walk).
        QCOMPARE(walk(Location::fromNative(root.native() + "/"), {}).size(), 2);
        const Location linkRoot = dir.makeLink("linkroot", root.native());
        QCOMPARE(walk(linkRoot, {}).size(), 2);
        TreeWalker missing(dir.path("missing"));
        QVERIFY(!missing.isValid());
        // next() on an invalid walker returns null, so a plain loop ends at once even if the
        // caller never asked isValid().
        QVERIFY(!missing.next());
        TreeWalker file(dir.makeFile("plain"));
        QVERIFY(!file.isValid());
        QVERIFY(!file.next());
    }

    void vanishedEntriesAreSkipped()
    {
        TestDir dir;
        for (int i = 0; i < 20; ++i)
            dir.makeFile(QStringLiteral("v/f%1").arg(i));
        TreeWalker walker(dir.path("v"));
        // The first next() gets the listing under way; removing the files before it would only
        // test an empty folder.
        const WalkEntry *first = walker.next();
        QVERIFY(first);
        // Remove everything else after the folder was opened: whatever the listing still holds is
        // either reported with real data or passed over.
        for (int i = 0; i < 20; ++i)
            QFile::remove(dir.path(QStringLiteral("v/f%1").arg(i)).path());
        // No count is checked, as it depends on how many names had already been read when the
        // files went.
        while (const WalkEntry *entry = walker.next())
            QVERIFY(entry->isRegularFile());
    }

    void cancelledTaskStopsWithinOneEntry()
    {
        TestDir dir;
        for (int i = 0; i < 30; ++i)
            dir.makeFile(QStringLiteral("k/d%1/f").arg(i));
        // The walker is never handed the flag. It finds it through the current task, so the scope
        // has to stay alive during the walk.
        CancellationFlag flag;
        CurrentTask::Scope scope(flag);
        TreeWalker walker(dir.path("k"));
        int seen = 0;
        // After the cancel at the fifth entry the very next call must return null, which leaves
        // the count at 5.
        while (walker.next()) {
            if (++seen == 5)
                flag.cancel();
        }
        QCOMPARE(seen, 5);

        // A walk that does not stop for cancellation (index building) goes on.
        TreeWalker uncancellable(dir.path("k"), {.stopWhenCancelled = false});
        int all = 0;
        while (uncancellable.next())
            ++all;
        // The flag is still set and in scope, yet all 30 folders and their 30 files must come.
        QCOMPARE(all, 60);
    }
};

QTEST_GUILESS_MAIN(TestTreeWalker)
#include "tst_treewalker.moc"
