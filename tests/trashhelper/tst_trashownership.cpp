/*
 * Checks TrashOwnership against real files on disk, so it needs root and skips itself otherwise.
 * Each test builds a root-owned Tree, takes a snapshot of it, passes an O_PATH descriptor of its
 * top folder to handOver or takeBack and compares a second snapshot with the first. The manifest
 * string that handOver returns is the one thing carried over to takeBack, which answers nullopt on
 * success and a message on refusal. handOver itself answers nullopt on failure and an empty string
 * when there is nothing to hand over.
 */
#include "support/TestDir.h"
#include "trashcore/UniqueFd.h"
#include "trashhelper/TrashOwnership.h"

#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QTest>

#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user the Trash belongs to: "nobody", so a forked child can act as that user.
constexpr uid_t kUser = 65534;

// Compared letter for letter. A changed tree and an unreadable manifest give this same message, so
// the tests can't tell the two apart by the text.
const std::string kChanged = "It changed in the Trash, so it can’t be put back with administrator rights.";

// What must survive a round trip. The inode shows whether an entry is still the same object and
// not a copy under the old name; the mode includes the file type bits. Link counts and times are
// not compared.
struct Entry
{
    uid_t uid;
    gid_t gid;
    mode_t mode;
    ino_t inode;
    bool operator==(const Entry &) const = default;
};

// Every entry below `top` (itself included, as "."), as lstat sees it.
QMap<QByteArray, Entry> snapshot(const QByteArray &top)
{
    // A QMap is sorted by its keys, so two snapshots compare the same way whatever order the
    // directory walk returned the entries in.
    QMap<QByteArray, Entry> entries;
    const auto add = [&](const std::filesystem::path &path) {
        struct stat st;
        // An entry that lstat can't read is left out, so it shows up as a missing key when
        // snapshots are compared.
        if (::lstat(path.c_str(), &st) == 0)
            entries.insert(QByteArray::fromStdString(path.lexically_relative(top.toStdString()).native()),
                           {st.st_uid, st.st_gid, st.st_mode, st.st_ino});
    };
    add(top.toStdString());
    // symlink_status doesn't follow links, so a link to a folder is recorded as the link and not
    // walked. For a file, link or FIFO the result is the single entry ".".
    if (std::filesystem::is_directory(std::filesystem::symlink_status(top.toStdString())))
        for (const auto &entry : std::filesystem::recursive_directory_iterator(top.toStdString()))
            add(entry.path());
    return entries;
}

// A root-owned tree as the helper leaves it in the user's files/ folder: folders of several modes (one
// the owner can't write, one set-group-id), a set-user-id file, a file linked from elsewhere, a link, a
// FIFO and a name holding a newline.
struct Tree
{
    TestDir dir;
    QByteArray files = QFile::encodeName(dir.home()) + "/files";
    QByteArray item = files + "/item";

    Tree()
    {
        mkdir(files, 0700);
        // Removing an entry takes write permission on the folder holding it, so files/ has to
        // belong to the user before the user can delete item itself.
        QVERIFY(::chown(files.constData(), kUser, kUser) == 0);
        mkdir(item, 0755);
        file(item + "/plain", 0644);
        file(item + "/setuid", 04755);
        // Gives plain a second name outside the tree. Both names share one inode, so a change of
        // owner or mode made through the tree would show on also-plain too.
        QVERIFY(::link((item + "/plain").constData(),
                       QFile::encodeName(dir.home() + "/also-plain").constData()) == 0);
        QVERIFY(::symlink("/etc/passwd", (item + "/link").constData()) == 0);
        QVERIFY(::mkfifo((item + "/fifo").constData(), 0600) == 0);
        mkdir(item + "/sub", 0700);
        file(item + "/sub/line\nbreak", 0600);
        mkdir(item + "/sub/deep", 02750);
        file(item + "/sub/deep/file", 0600);
        mkdir(item + "/sub/readonly", 0555);
        file(item + "/sub/readonly/x", 0444);
        QVERIFY(::chmod((item + "/sub/readonly").constData(), 0555) == 0);
    }

    static void mkdir(const QByteArray &path, mode_t mode)
    {
        QVERIFY(::mkdir(path.constData(), mode) == 0);
        // The umask takes bits away from the mode given to mkdir, and special bits such as
        // set-group-id may be ignored there; chmod sets exactly what was asked for.
        QVERIFY(::chmod(path.constData(), mode) == 0);
    }
    static void file(const QByteArray &path, mode_t mode)
    {
        // O_EXCL fails if the path already exists, so each file starts as a new inode. The final
        // mode comes from fchmod, which the umask doesn't affect.
        const UniqueFd fd(::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        QVERIFY(fd && ::write(fd.get(), "x", 1) == 1 && ::fchmod(fd.get(), mode) == 0);
    }

    // O_PATH with O_NOFOLLOW names the item itself without opening its contents. In a call such as
    // handOver(tree.open().get(), ...) the temporary UniqueFd lives until the full expression
    // ends, so the descriptor stays open during the call.
    UniqueFd open() const { return UniqueFd(::open(item.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC)); }
};

} // namespace

class TestTrashOwnership : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase skips all the tests of the class.
        if (!TestDir::runningAsRoot())
            QSKIP("handing folders to another user needs the root user");
    }

    // Only folders change hands, each with every right for its new owner; the user can then empty the
    // Trash of the whole tree, which the root-owned tree does not allow.
    void handOverLetsTheUserEmptyTheTree()
    {
        Tree tree;
        const auto before = snapshot(tree.item);
        const std::optional<std::string> manifest = TrashOwnership::handOver(tree.open().get(), kUser, kUser);
        QVERIFY(manifest && !manifest->empty());
        // The tree has a file name with a newline in it, yet the manifest stays on one line, as
        // names are written in hex.
        QVERIFY(manifest->find('\n') == std::string::npos);
        const auto after = snapshot(tree.item);
        QCOMPARE(after.keys(), before.keys());
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const Entry &was = before[it.key()];
            if (!S_ISDIR(was.mode)) {
                // Anything but a folder must be untouched: same owner, group, mode and inode.
                QVERIFY2(*it == was, it.key().constData());
                continue;
            }
            QVERIFY2(it->uid == kUser && it->gid == kUser && it->inode == was.inode, it.key().constData());
            // Group bits: the new group's members get no more than others had.
            const mode_t expected = (was.mode | 0700) & ~mode_t(070 & ~((was.mode & 07) << 3));
            // Traced for sub/deep, 02750: others have 0, so the whole group part is cleared,
            // giving 02700. For sub/readonly, 0555: the owner part becomes 7 and others have 5, so
            // the group keeps 5, giving 0755.
            QVERIFY2(it->mode == expected, it.key().constData());
        }
        // The callback returns the error text instead of a flag, so a failed removal shows its
        // reason in the comparison below.
        const std::optional<QByteArray> emptied = tree.dir.callUnprivileged([&] {
            std::error_code error;
            std::filesystem::remove_all(tree.item.toStdString(), error);
            return QByteArray::fromStdString(error ? error.message() : "emptied");
        });
        QCOMPARE(emptied, std::optional<QByteArray>("emptied"));
        struct stat st;
        QVERIFY(::lstat(tree.item.constData(), &st) != 0);
        // The second name of plain must outlive the emptied tree with its mode unchanged.
        QVERIFY(::lstat(QFile::encodeName(tree.dir.home() + "/also-plain").constData(), &st) == 0);
        QCOMPARE(st.st_mode, mode_t(S_IFREG | 0644));
    }

    void takeBackRestoresOwnersAndModes()
    {
        Tree tree;
        const auto before = snapshot(tree.item);
        const std::optional<std::string> manifest = TrashOwnership::handOver(tree.open().get(), kUser, kUser);
        QVERIFY(manifest);
        // The user may change what is its own meanwhile: the folders' modes.
        QVERIFY(::chmod((tree.item + "/sub").constData(), 0777) == 0);
        QCOMPARE(TrashOwnership::takeBack(tree.open().get(), *manifest), std::nullopt);
        // This covers the 0777 set on sub as well: it has to be back at the 0700 recorded in the
        // manifest.
        QCOMPARE(snapshot(tree.item), before);
    }

    void takeBackRefusesAChangedTree_data()
    {
        QTest::addColumn<QByteArray>("change");
        QTest::newRow("a file replaced") << QByteArray("replace");
        QTest::newRow("a file added") << QByteArray("add");
        QTest::newRow("a file renamed") << QByteArray("rename");
        QTest::newRow("a subfolder swapped for a link") << QByteArray("link");
        QTest::newRow("a file's mode changed") << QByteArray("chmod");
        QTest::newRow("a file's owner changed") << QByteArray("chown");
        QTest::newRow("a file linked from elsewhere") << QByteArray("hardlink");
    }
    void takeBackRefusesAChangedTree()
    {
        QFETCH(QByteArray, change);
        Tree tree;
        const std::optional<std::string> manifest = TrashOwnership::handOver(tree.open().get(), kUser, kUser);
        QVERIFY(manifest);
        const std::string item = tree.item.toStdString();
        const std::string outside = QFile::encodeName(tree.dir.home()).toStdString() + "/outside";
        const auto at = [&](const char *relative) { return item + relative; };
        // The keys must match the rows of the data function. A row without an entry here would
        // yield an empty std::function, and calling that throws.
        const QMap<QByteArray, std::function<bool()>> changes = {
            {"replace",
             [&] {
                 return ::unlink(at("/plain").c_str()) == 0 && ::mkfifo(at("/plain").c_str(), 0644) == 0;
             }},
            {"add", [&] { return ::mkdir(at("/sub/deep/new").c_str(), 0700) == 0; }},
            {"rename",
             [&] { return ::rename(at("/sub/deep/file").c_str(), at("/sub/deep/elif").c_str()) == 0; }},
            {"link",
             [&] {
                 return ::rename(at("/sub/readonly").c_str(), outside.c_str()) == 0 &&
                        ::symlink(outside.c_str(), at("/sub/readonly").c_str()) == 0;
             }},
            {"chmod", [&] { return ::chmod(at("/setuid").c_str(), 0755) == 0; }},
            {"chown", [&] { return ::lchown(at("/link").c_str(), kUser, kUser) == 0; }},
            {"hardlink", [&] { return ::link(at("/sub/deep/file").c_str(), outside.c_str()) == 0; }},
        };
        QVERIFY(changes[change]());
        // Each change alters something other than a folder's mode: the set of names, a file's
        // type, its mode, its owner or its link count, which goes from 1 to 2 for sub/deep/file.
        QCOMPARE(TrashOwnership::takeBack(tree.open().get(), *manifest),
                 std::optional<std::string>(kChanged));
        // The caller then hands the tree over again, as it now is.
        QVERIFY(TrashOwnership::handOver(tree.open().get(), kUser, kUser));
    }

    void takeBackRefusesABadManifest()
    {
        Tree tree;
        const std::string manifest = TrashOwnership::handOver(tree.open().get(), kUser, kUser).value_or("");
        QVERIFY(!manifest.empty());
        const auto handed = snapshot(tree.item);
        // The form a name takes inside the manifest: an x, the bytes in hex and a space on either
        // side, here " x706c61696e ".
        const std::string nameOfPlain = " x" + QByteArray("plain").toHex().toStdString() + " ";
        const QList<std::pair<const char *, std::string>> bad = {
            {"empty", ""},
            {"garbage", "garbage"},
            {"header only", "RVO1"},
            {"cut short", manifest.substr(0, manifest.size() / 2)},
            {"one more entry", manifest + " x41 1 33188 0 0 1"},
            {"a count beyond the entries",
             [&] {
                 // Cuts off the last field before the first child entry and puts 4000000000 in its
                 // place, leaving the entries that follow as they were.
                 const size_t firstChild = manifest.find(" x", 6);
                 return manifest.substr(0, manifest.rfind(' ', firstChild - 1)) + " 4000000000" +
                        manifest.substr(firstChild);
             }()},
            {"a name with a slash",
             [&] {
                 std::string changed = manifest;
                 // 2f is the hex form of a slash, so the name becomes "//". If the search text
                 // were not found, replace would throw instead of passing the manifest on
                 // unchanged.
                 changed.replace(changed.find(nameOfPlain), nameOfPlain.size(), " x2f2f ");
                 return changed;
             }()},
            {"a name with a NUL",
             [&] {
                 std::string changed = manifest;
                 changed.replace(changed.find(nameOfPlain), nameOfPlain.size(), " x00 ");
                 return changed;
             }()},
        };
        for (const auto &[name, text] : bad)
            QVERIFY2(TrashOwnership::takeBack(tree.open().get(), text) == kChanged, name);
        // Nothing was restored from a manifest that could not be read.
        QCOMPARE(snapshot(tree.item), handed);
    }

    // A file, a link or a device keeps its owner: there is nothing to hand over or take back.
    void itemsThatAreNotFolders()
    {
        Tree tree;
        for (const QByteArray &name : {QByteArray("/plain"), QByteArray("/link"), QByteArray("/fifo")}) {
            const QByteArray path = tree.item + name;
            // O_PATH lets the link itself be opened, and the FIFO without waiting for a writer.
            const UniqueFd fd(::open(path.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
            const auto before = snapshot(path);
            QCOMPARE(TrashOwnership::handOver(fd.get(), kUser, kUser), std::optional<std::string>(""));
            QCOMPARE(snapshot(path), before);
            QCOMPARE(TrashOwnership::takeBack(fd.get(), ""), std::nullopt);
        }
        // The empty manifest accepted for the items above is refused for a folder.
        QCOMPARE(TrashOwnership::takeBack(tree.open().get(), ""), std::optional<std::string>(kChanged));
    }

    // A tree that can't be handed over whole (here a folder on another file system inside it) is left as
    // it was, not half handed over.
    void aFailedHandOverChangesNothing()
    {
        Tree tree;
        const QByteArray mountPoint = tree.item + "/sub/deep/mnt";
        Tree::mkdir(mountPoint, 0755);
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no tmpfs can be mounted here");
        // Declared after the tree, so it runs before the tree is destroyed and the tmpfs is gone
        // by then. MNT_DETACH detaches the mount even while something still uses it.
        const auto unmount = qScopeGuard([&] { ::umount2(mountPoint.constData(), MNT_DETACH); });
        // Taken after mounting, so the root of the tmpfs, not the folder it covers, is what gets
        // compared.
        const auto before = snapshot(tree.item);
        QCOMPARE(TrashOwnership::handOver(tree.open().get(), kUser, kUser), std::nullopt);
        QCOMPARE(snapshot(tree.item), before);
    }
};

QTEST_GUILESS_MAIN(TestTrashOwnership)
#include "tst_trashownership.moc"
