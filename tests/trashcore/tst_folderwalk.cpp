/*
 * Drives TrashCore::openFolder over real folder trees built in a TestDir and judges it by the
 * descriptor it returns and by errno. Two table-driven tests settle when a symbolic link on the
 * way is followed and which errno a refused path leaves; a third lets it create what is missing.
 * Paths go in as native bytes together with the home folder, because the link rule depends on
 * which side of home the link lies.
 */
#include "support/TestDir.h"
#include "trashcore/FolderWalk.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Reaching folders from "/" and the one policy for symbolic links on the way.
class TestFolderWalk : public QObject
{
    Q_OBJECT

    static std::string native(const QString &path) { return QFile::encodeName(path).toStdString(); }

private Q_SLOTS:
    // Only the first row is followed. Every later row changes one column of it, so a failing row
    // names the condition that no longer holds.
    void linkPolicy_data()
    {
        QTest::addColumn<uid_t>("linkOwner");
        QTest::addColumn<uid_t>("folderOwner");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("insideHome");
        QTest::addColumn<bool>("followed");

        QTest::newRow("system link outside home") << uid_t(0) << uid_t(0) << 0755 << false << true;
        QTest::newRow("link owned by a user") << uid_t(65534) << uid_t(0) << 0755 << false << false;
        QTest::newRow("in a folder owned by a user") << uid_t(0) << uid_t(65534) << 0755 << false << false;
        QTest::newRow("in a folder its group may write") << uid_t(0) << uid_t(0) << 0775 << false << false;
        // The sticky bit does not make up for write permission: 01777 is refused just like 0775,
        // although root owns both link and folder.
        QTest::newRow("in a folder anyone may write") << uid_t(0) << uid_t(0) << 01777 << false << false;
        QTest::newRow("system link inside home") << uid_t(0) << uid_t(0) << 0755 << true << false;
    }

    void linkPolicy()
    {
        QFETCH(uid_t, linkOwner);
        QFETCH(uid_t, folderOwner);
        QFETCH(int, folderMode);
        QFETCH(bool, insideHome);
        QFETCH(bool, followed);
        if (!TestDir::runningAsRoot())
            QSKIP("links owned by root and by others need root to make");
        TestDir dir;
        // sys/var/home/u is the real home, sys/home -> var/home the system's link to it.
        const Location real = dir.makeDir(QStringLiteral("/sys/var/home/u"));
        const QString sys = dir.systemRoot() + QStringLiteral("/sys");
        const QString link = sys + QStringLiteral("/home");
        // The target is relative and resolves from sys, so sys/home/u leads to sys/var/home/u.
        QVERIFY(QFile::link(QStringLiteral("var/home"), link));
        // lchown changes the link itself; chown would follow it and give away var/home instead.
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), linkOwner, 0), 0);
        QCOMPARE(::chown(QFile::encodeName(sys).constData(), folderOwner, 0), 0);
        QCOMPARE(::chmod(QFile::encodeName(sys).constData(), mode_t(folderMode)), 0);
        // Naming sys as the home puts the link inside home without building another tree.
        const std::string home = insideHome ? native(sys) : native(dir.home());

        errno = 0;
        const UniqueFd fd = TrashCore::openFolder(native(link + QStringLiteral("/u")), home);
        QCOMPARE(bool(fd), followed);
        if (!followed) {
            QCOMPARE(errno, ELOOP);
            return;
        }
        struct stat opened;
        struct stat st;
        QCOMPARE(::fstat(fd.get(), &opened), 0);
        QCOMPARE(::stat(real.c_str(), &st), 0);
        // Equal inodes show that the descriptor is at the folder behind the link, not merely at
        // some folder.
        QCOMPARE(opened.st_ino, st.st_ino);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("error");
        QTest::newRow("relative") << QStringLiteral("a/b") << EINVAL;
        // This resolves to the existing folder a, so EINVAL comes from the form of the path and
        // not from anything missing.
        QTest::newRow("dot dot") << QStringLiteral("%1/a/../a") << EINVAL;
        QTest::newRow("a file on the way") << QStringLiteral("%1/file/b") << ENOTDIR;
        // The link leads to a, which does hold b, so following it would succeed; ELOOP shows it
        // was not followed.
        QTest::newRow("a link in home") << QStringLiteral("%1/link/b") << ELOOP;
        QTest::newRow("missing") << QStringLiteral("%1/none/b") << ENOENT;
    }

    void refusals()
    {
        QFETCH(QString, path);
        QFETCH(int, error);
        TestDir dir;
        dir.makeDir(QStringLiteral("a/b"));
        dir.makeFile(QStringLiteral("file"));
        dir.makeLink(QStringLiteral("link"), "a");
        errno = 0;
        QVERIFY(!TrashCore::openFolder(native(path.arg(dir.home())), native(dir.home())));
        QCOMPARE(errno, error);
    }

    // Missing folders are made with the mode asked, and each one made is reported once.
    void makesMissingFolders()
    {
        TestDir dir;
        dir.makeDir(QStringLiteral("a"));
        QStringList made;
        // The umask is cleared because it cuts the mode of new folders: under 077 the 0710 asked
        // for would arrive as 0700. It belongs to the whole process, so it is put back right after
        // the call.
        const mode_t mask = ::umask(0);
        const UniqueFd fd = TrashCore::openFolder(
            native(dir.home() + QStringLiteral("/a/b/c")), native(dir.home()), TrashCore::Missing::Create,
            0710, [&made](int, const char *name) { made.append(QString::fromUtf8(name)); });
        ::umask(mask);
        QVERIFY(fd);
        QCOMPARE(made, QStringList({QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(QFileInfo(dir.home() + QStringLiteral("/a/b/c")).isDir(), true);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(dir.home() + QStringLiteral("/a/b")).constData(), &st), 0);
        // b is only a step on the way to c, so this shows that the mode is not kept for the last
        // folder alone. The mask drops the file type bits.
        QCOMPARE(st.st_mode & 07777, mode_t(0710));
        // A link is never replaced by a made folder.
        dir.makeLink(QStringLiteral("l"), "a");
        // l points to the existing folder a, so walking through it would make a/x, which the next
        // check looks for.
        QVERIFY(!TrashCore::openFolder(native(dir.home() + QStringLiteral("/l/x")), native(dir.home()),
                                       TrashCore::Missing::Create));
        QVERIFY(!QFileInfo::exists(dir.home() + QStringLiteral("/a/x")));
    }
};

// The main made here starts no GUI, so the test needs no display. The moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestFolderWalk)
#include "tst_folderwalk.moc"
