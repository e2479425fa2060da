/*
 * Builds small trees of files, folders, hard links and symbolic links, measures them with
 * SpaceTree, and compares the result with independent figures: FileSystem::totalAllocatedSize,
 * TestDir::allocated and node counts worked out by hand. A shared helper checks a finished tree
 * node by node, while the tests add partial trees handed out during a walk, folders that can't be
 * read, roots that are not folders, and the kind given to a file name. Sizes are allocated bytes,
 * not file lengths, so they are asked of the file system instead of being written as constants.
 * The files must be in place before measure runs.
 */
#include "fs/FileSystem.h"
#include "fs/SpaceTree.h"
#include "support/TestDir.h"

#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every node's size against the figure FileSystem::totalAllocatedSize gives for its location, and
// every folder's children largest first (ties by name), summing to the folder.
void checkAgainstTotals(const SpaceTree &tree)
{
    // Indexes run from 0 to nodeCount - 1, so this reaches each node without recursion. A failing
    // check returns from this helper only: the test is marked as failed, but its caller carries on
    // with the next line.
    for (SpaceTree::Index node = 0; node < tree.nodeCount(); ++node) {
        const Location location = tree.location(node);
        // find has to undo location for each node, including names with quotes, line breaks or
        // bytes that are not UTF-8.
        QCOMPARE(tree.find(location), node);
        QVERIFY2(tree.size(node) == FileSystem::totalAllocatedSize(location), location.c_str());
        const SpaceTree::Children children = tree.children(node);
        qint64 sum = 0;
        quint64 files = 0;
        for (SpaceTree::Index i = 0; i < children.size(); ++i) {
            const SpaceTree::Index child = children[i];
            QCOMPARE(tree.parent(child), node);
            sum += tree.size(child);
            files += tree.files(child);
            // The order is strict, so no two neighbours may compare equal. Where same-a and
            // same-b, both 8192 bytes long, take the same space, the size can't decide and same-a
            // has to come first by its name.
            if (i > 0) {
                const SpaceTree::Index before = children[i - 1];
                QVERIFY(tree.size(before) > tree.size(child) ||
                        (tree.size(before) == tree.size(child) &&
                         tree.nativeName(before) < tree.nativeName(child)));
            }
        }
        // Only folders are sums: a file has bytes but no children, so its sum of 0 would not
        // match. As a folder must equal its children exactly, the blocks of the directory itself
        // are not counted, and an empty folder has 0 bytes and 0 files.
        if (tree.isFolder(node)) {
            QCOMPARE(sum, tree.size(node));
            QCOMPARE(files, tree.files(node));
        }
    }
}

} // namespace

// QTest runs a slot once for each row that the slot of the same name ending in _data adds, so the
// columns there and the QFETCH names and types here must agree.
class TestSpaceTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agreesWithTotalSizes()
    {
        TestDir dir;
        const Location root = dir.makeDir("m");
        dir.makeSizedFile("m/big.bin", 300'000, 1);
        dir.makeSizedFile("m/docs/report.pdf", 40'000, 2);
        dir.makeSizedFile("m/docs/.hidden/notes.txt", 9000, 3);
        dir.makeSizedFile("m/docs/deep/er/still/photo.jpg", 70'000, 4);
        dir.makeDir("m/empty");
        dir.makeFile("m/zero");
        dir.makeSizedFile("m/same-a", 8192, 5);
        dir.makeSizedFile("m/same-b", 8192, 6);
        dir.makeSizedFile(QString::fromUtf8("m/quote\"s \\ and\nline"), 5000, 7);
        // The bytes 0xff and 0xfe never occur in valid UTF-8, so this path is joined from native
        // bytes instead of passing through a QString.
        dir.makeFileNative(dir.path("m").native() + "/bad-\xff\xfe.bin", QByteArray(20'000, 'x'));
        // Hard links count in full wherever they stand; links count nothing and are not followed.
        const Location linked = dir.makeSizedFile("m/docs/linked.bin", 120'000, 8);
        // linked.bin, hard.bin and hard2.bin become three names for one inode. A measure that
        // counted each inode once would come out two copies short at the root.
        QVERIFY(::link(linked.c_str(), dir.path("m/hard.bin").c_str()) == 0);
        QVERIFY(::link(linked.c_str(), dir.path("m/docs/deep/hard2.bin").c_str()) == 0);
        dir.makeLink("m/to-big", dir.path("m/big.bin").native());
        dir.makeLink("m/to-docs", dir.path("m/docs").native());
        dir.makeLink("m/dangling", "/nonexistent");
        // Lengths run from 0 to 3900 bytes. Where files end up with the same allocated size, the
        // order by name applies, and it is by characters, not numbers: f1.c, f10.c, f11.c, then
        // f2.c.
        for (int i = 0; i < 40; ++i)
            dir.makeSizedFile(QStringLiteral("m/many/f%1.c").arg(i), 100 * i, i);

        const SpaceTree tree = SpaceTree::measure(root);
        // 22 nodes are the root and everything outside "many", with links and hard links counted
        // one by one; 40 are the files in "many" and 1 is that folder itself.
        QCOMPARE(tree.nodeCount(), size_t(22 + 40 + 1));
        QCOMPARE(tree.size(tree.root()), FileSystem::totalAllocatedSize(root));
        // 12 regular files outside "many", where the inode with three names counts as three, then
        // the 40 inside it, then the 3 symbolic links, which count as files although they add no
        // bytes.
        QCOMPARE(tree.files(tree.root()), quint64(12 + 40 + 3));
        QCOMPARE(tree.nativeName(tree.root()), QByteArrayView("m"));
        QCOMPARE(tree.location(tree.root()), root);
        checkAgainstTotals(tree);
        const SpaceTree::Index hard = tree.find(dir.path("m/hard.bin"));
        QCOMPARE(tree.size(hard), TestDir::allocated(linked));
        QCOMPARE(tree.size(tree.find(dir.path("m/to-docs"))), 0);
        // A link to a folder stays a leaf. Treating it as a folder would bring the contents of
        // docs in twice.
        QVERIFY(!tree.isFolder(tree.find(dir.path("m/to-docs"))));
        QCOMPARE(tree.files(tree.find(dir.path("m/empty"))), quint64(0));
        // kNone answers both a name that is missing inside the measured tree and a path that lies
        // outside its root.
        QCOMPARE(tree.find(dir.path("m/missing")), SpaceTree::kNone);
        QCOMPARE(tree.find(dir.path("elsewhere")), SpaceTree::kNone);
        QCOMPARE(tree.kind(tree.find(dir.path("m/docs/report.pdf"))), SpaceTree::Kind::Documents);
        QCOMPARE(tree.kind(tree.find(dir.path("m/docs"))), SpaceTree::Kind::Folder);
    }

    void partialTreesDuringTheWalk()
    {
        TestDir dir;
        // 30 folders with 10 subfolders each, one file in each subfolder: 300 files of 1000 to
        // 10,000 bytes, spread over 331 folders counting the root.
        for (int i = 0; i < 30; ++i)
            for (int j = 0; j < 10; ++j)
                dir.makeSizedFile(QStringLiteral("p/d%1/e%2/f.bin").arg(i).arg(j), 1000 * (j + 1), j);
        // Beside a big file, empty ones are too small for a partial map, and count all the same.
        dir.makeSizedFile(QStringLiteral("p/big.bin"), 5'000'000, 1);
        for (int i = 0; i < 50; ++i)
            dir.makeSizedFile(QStringLiteral("p/d0/empty%1").arg(i), 0, 0);
        int partials = 0;
        qint64 last = 0;
        const SpaceTree tree = SpaceTree::measure(
            dir.path("p"),
            [&](SpaceTree &&partial) {
                ++partials;
                // A partial tree is a whole tree of what it holds: each folder sums its children, and
                // the files too small to show, which count in its bytes and files without nodes.
                for (SpaceTree::Index node = 0; node < partial.nodeCount(); ++node) {
                    qint64 sum = 0;
                    quint64 files = 0;
                    const SpaceTree::Children children = partial.children(node);
                    for (SpaceTree::Index i = 0; i < children.size(); ++i) {
                        sum += partial.size(children[i]);
                        files += partial.files(children[i]);
                    }
                    if (partial.isFolder(node)) {
                        // Not an equality, as it is for the finished tree. If the 50 empty files
                        // in d0 have no nodes yet, files(d0) may be up to 50 more than its
                        // children add up to. A failure here leaves the callback only, so the
                        // measure still runs to its end.
                        QVERIFY(sum <= partial.size(node));
                        QVERIFY(files <= partial.files(node));
                    }
                }
                last = partial.size(partial.root());
            },
            0);
        // Without this, a measure that never called back would pass, because the checks above
        // would not have run at all.
        QVERIFY(partials > 0);
        // The files don't change during the walk, so what a partial tree has counted can't exceed
        // the final total.
        QVERIFY(last <= tree.size(tree.root()));
        QCOMPARE(tree.size(tree.root()), FileSystem::totalAllocatedSize(dir.path("p")));
        // Root, 30 d folders, 300 e folders, 300 f.bin files, big.bin and 50 empty files make 682
        // nodes: the finished tree leaves out nothing for being small.
        QCOMPARE(tree.nodeCount(), size_t(1 + 30 + 300 + 300 + 1 + 50));
        QCOMPARE(tree.files(tree.root()), quint64(300 + 1 + 50));
    }

    // Root ignores permission bits, so the measure runs in a child that has become "nobody".
    void unreadableFoldersCountAsEmpty()
    {
        TestDir dir;
        const Location root = dir.makeDir("u");
        dir.makeSizedFile("u/a.bin", 12'000, 1);
        dir.makeSizedFile("u/open/b.bin", 8000, 2);
        dir.makeSizedFile("u/locked/c.bin", 50'000, 3);
        dir.makeSizedFile("u/noexec/e.bin", 30'000, 5);
        // Mode 0 forbids listing the folder. Mode 0644 on noexec still lets its names be read, but
        // without the search bit nothing inside can be looked up, so both ways of failing are
        // covered.
        QVERIFY(::chmod(dir.path("u/locked").c_str(), 0) == 0);
        QVERIFY(::chmod(dir.path("u/noexec").c_str(), 0644) == 0);
        const std::optional<QByteArray> answer = dir.callUnprivileged([&] {
            const SpaceTree tree = SpaceTree::measure(root);
            QByteArray out =
                QByteArray::number(tree.size(tree.root()) == FileSystem::totalAllocatedSize(root));
            for (const char *name : {"u/locked", "u/noexec"}) {
                const SpaceTree::Index node = tree.find(dir.path(QLatin1String(name)));
                // Three figures run together for each folder: found and a folder, its bytes, its
                // number of children. "100" therefore means a folder that is present, with 0 bytes
                // and no children.
                out += ' ' + QByteArray::number(node != SpaceTree::kNone && tree.isFolder(node)) +
                       QByteArray::number(tree.size(node)) + QByteArray::number(tree.children(node).size());
            }
            return out;
        });
        if (!answer)
            QSKIP("could not run the check as an unprivileged user (setuid to 65534 failed)");
        // The leading 1 says that the root's total equals totalAllocatedSize, which ran with the
        // same reduced rights.
        QCOMPARE(*answer, QByteArray("1 100 100"));
    }

    void roots_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("nodes");
        QTest::addColumn<bool>("counted"); // holds the file's bytes

        QTest::newRow("file") << "f.mp3" << 1 << true;
        QTest::newRow("link to a file") << "to-file" << 1 << false;
        QTest::newRow("link to a folder") << "to-folder" << 1 << false;
        QTest::newRow("missing") << "missing" << 0 << false;
        QTest::newRow("folder") << "folder" << 2 << true;
    }
    void roots()
    {
        QFETCH(QString, root);
        QFETCH(int, nodes);
        QFETCH(bool, counted);
        TestDir dir;
        const qint64 bytes = TestDir::allocated(dir.makeSizedFile("folder/f.mp3", 30'000, 1));
        // A second name for the same inode, placed outside the folder, so one figure fits both the
        // row that measures the file and the row that measures the folder.
        QVERIFY(::link(dir.path("folder/f.mp3").c_str(), dir.path("f.mp3").c_str()) == 0);
        dir.makeLink("to-file", dir.path("f.mp3").native());
        dir.makeLink("to-folder", dir.path("folder").native());
        const SpaceTree tree = SpaceTree::measure(dir.path(root));
        QCOMPARE(int(tree.nodeCount()), nodes);
        // A missing root gives a tree with no nodes, so there is no root node to ask about below.
        if (nodes == 0)
            return;
        QCOMPARE(tree.size(tree.root()), counted ? bytes : 0);
        QCOMPARE(tree.size(tree.root()), FileSystem::totalAllocatedSize(dir.path(root)));
        QCOMPARE(tree.location(tree.root()), dir.path(root));
    }

    void kinds_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<SpaceTree::Kind>("kind");

        QTest::newRow("document") << QByteArray("Report.PDF") << SpaceTree::Kind::Documents;
        // What follows the last dot decides: "a.b.jpeg" is judged by "jpeg", and "backup.tar.gz"
        // below by "gz".
        QTest::newRow("picture") << QByteArray("a.b.jpeg") << SpaceTree::Kind::Pictures;
        QTest::newRow("video") << QByteArray("clip.mkv") << SpaceTree::Kind::Video;
        QTest::newRow("audio") << QByteArray("song.flac") << SpaceTree::Kind::Audio;
        QTest::newRow("archive") << QByteArray("backup.tar.gz") << SpaceTree::Kind::Archives;
        QTest::newRow("code") << QByteArray("main.cpp") << SpaceTree::Kind::Code;
        // A dot at the very start marks a hidden name and begins no extension, so this is not an
        // archive.
        QTest::newRow("hidden name, no extension") << QByteArray(".zip") << SpaceTree::Kind::Other;
        QTest::newRow("trailing dot") << QByteArray("file.") << SpaceTree::Kind::Other;
        QTest::newRow("no dot") << QByteArray("Makefile") << SpaceTree::Kind::Other;
        QTest::newRow("long extension")
            << QByteArray("x.abcdefghijklmnopqrstuvwxyz") << SpaceTree::Kind::Other;
        QTest::newRow("not UTF-8") << QByteArray("x.\xff\xfe") << SpaceTree::Kind::Other;
    }
    void kinds()
    {
        QFETCH(QByteArray, name);
        QFETCH(SpaceTree::Kind, kind);
        QCOMPARE(SpaceTree::kindOfName(name), kind);
    }
};

QTEST_GUILESS_MAIN(TestSpaceTree)
#include "tst_spacetree.moc"
