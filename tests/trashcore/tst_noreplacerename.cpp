/*
 * Renames items between folders held as descriptors and checks that either the very same inode
 * arrives under the new name or the call fails and the source stays. One test runs
 * renameWithoutNoReplace over a table of item kinds and occupied targets, comparing inode numbers
 * taken before and after. The other runs renameNoReplace between two mounted file systems. Failure
 * is -1 with the reason in errno, as with the system call.
 */
#include "support/TestDir.h"
#include "trashcore/NoReplaceRename.h"
#include "trashcore/UniqueFd.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

// Renames that never replace anything, including the stand-in for file systems without RENAME_NOREPLACE.
class TestNoReplaceRename : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fallback_data()
    {
        QTest::addColumn<QString>("kind");   // what is moved: file, folder, link
        QTest::addColumn<QString>("target"); // what is at the new name: none, file, folder, link
        QTest::addColumn<int>("error");      // 0: moved
        QTest::newRow("file to a free name") << "file"
                                             << "none" << 0;
        QTest::newRow("folder to a free name") << "folder"
                                               << "none" << 0;
        QTest::newRow("link to a free name") << "link"
                                             << "none" << 0;
        QTest::newRow("file over a file") << "file"
                                          << "file" << EEXIST;
        // A dangling link is a taken name too. A check that follows links would find nothing there
        // and let the link be replaced.
        QTest::newRow("file over a dangling link") << "file"
                                                   << "link" << EEXIST;
        QTest::newRow("folder over a file") << "folder"
                                            << "file" << EEXIST;
        QTest::newRow("folder over a dangling link") << "folder"
                                                     << "link" << EEXIST;
        // Plain rename() puts a folder over an empty folder without an error, so this is the row
        // where refusing takes more than the system call's own rules.
        QTest::newRow("folder over an empty folder") << "folder"
                                                     << "folder" << EEXIST;
    }

    void fallback()
    {
        QFETCH(QString, kind);
        QFETCH(QString, target);
        QFETCH(int, error);
        TestDir dir;
        // The contents come from the name, so from/item and to/item differ. A folder is made
        // through a file inside it and is therefore never empty, and "none" matches no branch and
        // makes nothing.
        const auto make = [&dir](const QString &what, const QString &name) {
            if (what == QLatin1String("file"))
                dir.makeFile(name, name.toUtf8());
            else if (what == QLatin1String("folder"))
                dir.makeFile(name + QStringLiteral("/inside"), name.toUtf8());
            else if (what == QLatin1String("link"))
                dir.makeLink(name, "nowhere-" + name.toUtf8());
        };
        dir.makeDir(QStringLiteral("from"));
        dir.makeDir(QStringLiteral("to"));
        make(kind, QStringLiteral("from/item"));
        // Made directly to stay empty: make() would put a file in it, and rename() refuses a
        // filled folder by itself.
        if (target == QLatin1String("folder"))
            dir.makeDir(QStringLiteral("to/item"));
        else
            make(target, QStringLiteral("to/item"));
        // lstat records the link's own inode; stat would fail on a dangling one.
        struct stat before;
        QCOMPARE(::lstat(dir.path(QStringLiteral("from/item")).c_str(), &before), 0);
        // Zeroed because the lstat below fails when the target is "none". Only the rows that
        // expect an error read it.
        struct stat targetBefore
        {
        };
        ::lstat(dir.path(QStringLiteral("to/item")).c_str(), &targetBefore);

        // O_PATH is enough for a descriptor that only serves as the starting point of a name.
        const UniqueFd from(::open(dir.path(QStringLiteral("from")).c_str(), O_PATH | O_DIRECTORY));
        const UniqueFd to(::open(dir.path(QStringLiteral("to")).c_str(), O_PATH | O_DIRECTORY));
        errno = 0;
        const int result = TrashCore::renameWithoutNoReplace(from.get(), "item", to.get(), "item");
        QCOMPARE(result, error ? -1 : 0);
        if (error)
            QCOMPARE(errno, error);

        struct stat st;
        if (error) {
            // Both stay as they were.
            QCOMPARE(::lstat(dir.path(QStringLiteral("from/item")).c_str(), &st), 0);
            QCOMPARE(st.st_ino, before.st_ino);
            QCOMPARE(::lstat(dir.path(QStringLiteral("to/item")).c_str(), &st), 0);
            QCOMPARE(st.st_ino, targetBefore.st_ino);
            return;
        }
        QVERIFY(::lstat(dir.path(QStringLiteral("from/item")).c_str(), &st) != 0);
        QCOMPARE(::lstat(dir.path(QStringLiteral("to/item")).c_str(), &st), 0);
        QCOMPARE(st.st_ino, before.st_ino);
        // An extra hard link left under some other name would raise the count, for a file from 1
        // to 2.
        QCOMPARE(st.st_nlink, before.st_nlink);
    }

    // Across file systems the item stays where it is: a rename never turns into a copy.
    void otherFileSystem()
    {
        TestDir dir;
        QTemporaryDir other(QStringLiteral("/dev/shm/revav-rename-XXXXXX"));
        struct stat here;
        struct stat there;
        const Location file = dir.makeFile(QStringLiteral("item"), "x");
        // The order matters: the device numbers are compared only after both stat calls have
        // filled them.
        if (!other.isValid() || ::stat(dir.home().toUtf8().constData(), &here) != 0 ||
            ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
            QSKIP("needs a second file system at /dev/shm");
        const UniqueFd from(::open(dir.home().toUtf8().constData(), O_PATH | O_DIRECTORY));
        const UniqueFd to(::open(QFile::encodeName(other.path()).constData(), O_PATH | O_DIRECTORY));
        // The name is free in the other folder, so only the change of file system can make this
        // fail.
        QCOMPARE(TrashCore::renameNoReplace(from.get(), "item", to.get(), "item"), -1);
        QCOMPARE(errno, EXDEV);
        QVERIFY(QFileInfo::exists(file.path()));
        QVERIFY(!QFileInfo::exists(other.path() + QStringLiteral("/item")));
    }
};

QTEST_GUILESS_MAIN(TestNoReplaceRename)
#include "tst_noreplacerename.moc"
