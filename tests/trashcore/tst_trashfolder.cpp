/*
 * Takes items through the whole life of a Trash on real folders: chooseTrash or volumeTrash picks
 * and makes the place, a TrashFolder opens its files and info folders, moveToTrash brings an item
 * in and putBack returns it. A move yields the name in the Trash and the deletion date; with the
 * original path and the identity read before the move, these are what isOurs and putBack need to
 * recognise the item later. TrashFolder does not make missing folders, so they have to exist
 * before it is constructed.
 */
#include "support/TestDir.h"
#include "trashcore/SmallFile.h"
#include "trashcore/TrashFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TrashCore;

// One Trash: which one an item goes to, moves into it and putting back out of it.
class TestTrashFolder : public QObject
{
    Q_OBJECT

    static std::string native(const QString &path) { return QFile::encodeName(path).toStdString(); }
    // Built from the test's own home and passed on explicitly, so the Trash of the user running
    // the test is not involved.
    static std::string trashPath(const TestDir &dir)
    {
        return native(dir.home() + QStringLiteral("/.local/share/Trash"));
    }

    // O_NOFOLLOW keeps a link in the file's place from being read through. Whatever can't be read
    // gives nullopt, so two failed reads compare equal.
    static std::optional<QByteArray> contents(const std::string &path)
    {
        const std::optional<std::string> text = readSmallFile(path.c_str(), 1 << 20, O_NOFOLLOW);
        return text ? std::optional(QByteArray::fromStdString(*text)) : std::nullopt;
    }

    // The type bits are kept, so one comparison with S_IFDIR | 0700 checks kind and permissions
    // together. lstat reports a link as a link, and 0 stands for a path that can't be examined.
    static mode_t modeOf(const std::string &path)
    {
        struct stat st;
        return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
    }

    // The home Trash of `dir`, made as an item of its file system gets it.
    static std::string homeTrash(const TestDir &dir)
    {
        // The file only supplies a path and a device number. It lies in home, on the same file
        // system as the home Trash, which is what makes chooseTrash settle on that one. It is left
        // there afterwards.
        const Location anything = dir.makeFile(QStringLiteral("anything"));
        struct stat st;
        ::lstat(anything.c_str(), &st);
        const std::optional<TrashLocation> chosen = chooseTrash(
            anything.native().toStdString(), st.st_dev, trashPath(dir), native(dir.home()), ::getuid());
        return chosen ? chosen->folder : std::string();
    }

    // The outcome tells where the item went, the identity tells which item it was. Both are needed
    // to ask for it back.
    struct Moved
    {
        MoveOutcome outcome;
        ItemIdentity identity;
    };

    // Moves the item under its own name and notes its identity. The lstat has to come before
    // moveToTrash, since after a successful move nothing is left at the old path; it also
    // describes a link itself rather than its target.
    static Moved move(const TrashFolder &trash, const Location &item)
    {
        const UniqueFd parent(::open(item.parent().c_str(), O_PATH | O_DIRECTORY));
        struct stat st
        {
        };
        ::lstat(item.c_str(), &st);
        const std::string name = item.nativeFileName().toStdString();
        return {moveToTrash(trash, parent.get(), name, name, item.native().toStdString()),
                ItemIdentity::fromStat(st)};
    }

private Q_SLOTS:
    void homeTrashIsMadePrivate()
    {
        TestDir dir;
        const std::string trash = homeTrash(dir);
        QCOMPARE(trash, trashPath(dir));
        for (const char *sub : {"", "/files", "/info"})
            QCOMPARE(modeOf(trash + sub), mode_t(S_IFDIR | 0700));
    }

    // The wanted name is clip.mov each time. The first round gets it; the second finds it taken,
    // passes over the planted clip 2.mov and gets clip 3.mov; the third gets clip 4.mov. The
    // reservation at the end then skips 5, which the callback holds, and gets 6.
    void namesAndRecords()
    {
        TestDir dir;
        const TrashFolder trash(homeTrash(dir), {}, native(dir.home()), ::getuid());
        QCOMPARE(trash.problem(), TrashFolder::Problem::None);
        // A name taken in files/ without a record is skipped as well.
        dir.makeFile(QStringLiteral(".local/share/Trash/files/clip 2.mov"));
        const QByteArray odd("clip.mov");
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            // The previous round moved the file away, so the same path can be made again and asks
            // for the same name.
            const Location item = dir.makeFile(QStringLiteral("sub/clip.mov"), QByteArray::number(i));
            const Moved moved = move(trash, item);
            QCOMPARE(moved.outcome.status, MoveOutcome::Status::Moved);
            QVERIFY(!QFileInfo::exists(item.path()));
            names.append(QString::fromStdString(moved.outcome.name));
            const std::string record = trashPath(dir) + "/info/" + moved.outcome.name + ".trashinfo";
            // The record is compared byte for byte. Path is where the item came from, not its name
            // in the Trash: the record of clip 3.mov still ends in sub/clip.mov. The date must be
            // the one the outcome reports, as it is used later to recognise the record.
            QCOMPARE(contents(record).value_or("(missing)"),
                     "[Trash Info]\nPath=" +
                         QByteArray::fromStdString(percentEncoded(item.native().toStdString())) +
                         "\nDeletionDate=" + QByteArray::fromStdString(moved.outcome.deletionDate) + "\n");
            // The record tells where the item used to be, so only its owner may read it.
            QCOMPARE(modeOf(record), mode_t(S_IFREG | 0600));
            QVERIFY(isOurs(trash, moved.outcome.name, item.native().toStdString(), moved.outcome.deletionDate,
                           moved.identity));
        }
        QCOMPARE(names, QStringList({QStringLiteral("clip.mov"), QStringLiteral("clip 3.mov"),
                                     QStringLiteral("clip 4.mov")}));
        // A name its caller holds elsewhere is passed over as a taken one; the record alone reserves one.
        MoveOptions options;
        options.nameHeld = [](const std::string &name) { return name == "clip 5.mov"; };
        // Nothing exists at /elsewhere/clip.mov: a reservation needs the path only as text for the
        // record and moves no item.
        const Reservation reserved = reserveName(trash, "clip.mov", "/elsewhere/clip.mov", options);
        QCOMPARE(reserved.status, Reservation::Status::Reserved);
        QCOMPARE(reserved.name, std::string("clip 6.mov"));
        QVERIFY(contents(trashPath(dir) + "/info/clip 6.mov.trashinfo")
                    .value_or("")
                    .contains("Path=/elsewhere/clip.mov\n"));
    }

    // Past the last name tried nothing moves and no record is left behind.
    void nameLimit()
    {
        TestDir dir;
        // A hundred thousand names are made quicker in memory than on a disk, where there is one.
        QTemporaryDir memory(QStringLiteral("/dev/shm/revav-names-XXXXXX"));
        const QString folder = memory.isValid() ? memory.path() : dir.root() + QStringLiteral("/names");
        // Made by hand because chooseTrash is not used here and TrashFolder reports a problem when
        // one of them is missing.
        for (const char *sub : {"/files", "/info"})
            QVERIFY(QDir().mkpath(folder + QLatin1String(sub)));
        const TrashFolder trash(native(folder), {}, native(dir.home()), ::getuid());
        // Takes every name that may be tried, in files/ only, since a file without a record is
        // enough to block a name. Each temporary UniqueFd closes its descriptor at once; keeping
        // them would run into the limit on open files.
        for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt)
            QVERIFY(UniqueFd(
                ::openat(trash.files(), candidateName("n", attempt).c_str(), O_CREAT | O_WRONLY, 0600)));
        // The item lies beside files/ and info/ on the same file system, so nothing but the names
        // can stop the move.
        const Location item = dir.makeFileNative(QFile::encodeName(folder + QStringLiteral("/n")));
        const UniqueFd parent(::open(item.parent().c_str(), O_PATH | O_DIRECTORY));
        const auto moveItem = [&] {
            return moveToTrash(trash, parent.get(), "n", "n", item.native().toStdString());
        };
        QCOMPARE(moveItem().status, MoveOutcome::Status::NoFreeName);
        QVERIFY(QFileInfo::exists(item.path()));
        // Hidden entries count as well, so a leftover whose name begins with a dot would also be
        // noticed.
        QVERIFY(QDir(folder + QStringLiteral("/info"))
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

        // Freeing just the last name shows that the limit is inclusive: attempt 100000 is still
        // made, and the item left by the failed move can go there.
        QCOMPARE(::unlinkat(trash.files(), "n 100000", 0), 0);
        const MoveOutcome last = moveItem();
        QCOMPARE(last.status, MoveOutcome::Status::Moved);
        QCOMPARE(last.name, std::string("n 100000"));
    }

    // Only a real .Trash folder with the sticky bit is shared; in the other rows the user gets a
    // folder beside it. For user id 1000 that is .Trash/1000 against .Trash-1000.
    void volumeTrash_data()
    {
        QTest::addColumn<QString>("shared"); // what $topdir/.Trash is: none, sticky, plain, link
        QTest::addColumn<QString>("expected");
        QTest::newRow("no shared folder") << "none"
                                          << ".Trash-%1";
        QTest::newRow("sticky shared folder") << "sticky"
                                              << ".Trash/%1";
        QTest::newRow("shared folder not sticky") << "plain"
                                                  << ".Trash-%1";
        QTest::newRow("shared folder is a link") << "link"
                                                 << ".Trash-%1";
    }

    void volumeTrash()
    {
        QFETCH(QString, shared);
        QFETCH(QString, expected);
        TestDir dir;
        const QString top = dir.systemRoot() + QStringLiteral("/volume");
        // This folder has the mode a shared Trash needs but another name. In the link row .Trash
        // points to it, so the link is the only thing wrong there. The mode is set by chmod
        // because the umask would cut it at creation.
        QDir().mkpath(top + QStringLiteral("/sticky"));
        ::chmod(QFile::encodeName(top + QStringLiteral("/sticky")).constData(), 01777);
        if (shared == QLatin1String("sticky") || shared == QLatin1String("plain")) {
            QDir().mkpath(top + QStringLiteral("/.Trash"));
            ::chmod(QFile::encodeName(top + QStringLiteral("/.Trash")).constData(),
                    shared == QLatin1String("sticky") ? 01777 : 0777);
        } else if (shared == QLatin1String("link")) {
            QVERIFY(QFile::link(QStringLiteral("sticky"), top + QStringLiteral("/.Trash")));
        }
        // The qualifier is needed: inside this class the plain name finds the test method instead
        // of the function.
        const std::optional<TrashLocation> chosen =
            TrashCore::volumeTrash(native(top), native(dir.home()), ::getuid());
        QVERIFY(chosen);
        QCOMPARE(QString::fromStdString(chosen->folder), top + u'/' + expected.arg(::getuid()));
        QCOMPARE(chosen->topdir, native(top));
        // The top has to be found again from the Trash path alone in both layouts, two levels up
        // from .Trash/1000 and one level up from .Trash-1000.
        QCOMPARE(topdirOfVolumeTrash(chosen->folder), native(top));
        QCOMPARE(modeOf(chosen->folder), mode_t(S_IFDIR | 0700));
        QVERIFY(QFileInfo(QString::fromStdString(chosen->folder) + QStringLiteral("/info")).isDir());
        // Had the link been followed, the user's folder would have been made in here.
        QVERIFY(QDir(top + QStringLiteral("/sticky"))
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // An item on another file system than the home Trash goes to its volume's Trash, with its path in the
    // record relative to the volume, and comes back from there.
    void otherFileSystemGoesToItsVolume()
    {
        TestDir dir;
        const Location item = dir.makeFile(QStringLiteral("/volume/sub/item"), "x");
        // Stands for a second file system without mounting one; the item's real device number is
        // not used for the choice.
        const dev_t otherDevice = dev_t(-1);
        // No folder above the item is on that device, so the item's own folder is its volume's top.
        const std::optional<TrashLocation> chosen = chooseTrash(
            item.native().toStdString(), otherDevice, trashPath(dir), native(dir.home()), ::getuid());
        QVERIFY(chosen);
        const std::string top = item.parent().native().toStdString();
        QCOMPARE(chosen->folder, top + "/.Trash-" + std::to_string(::getuid()));
        QCOMPARE(chosen->topdir, top);

        // Handing over the topdir is what makes the record relative. The tests that pass none get
        // the full path in it.
        const TrashFolder trash(chosen->folder, chosen->topdir, native(dir.home()), ::getuid());
        const Moved moved = move(trash, item);
        QCOMPARE(moved.outcome.status, MoveOutcome::Status::Moved);
        const std::optional<TrashRecord> record = readRecord(trash, moved.outcome.name);
        QVERIFY(record);
        QCOMPARE(record->path, std::string("item"));
        // The caller still names the item by its full path while the record says only "item", so
        // the two have to be matched through the topdir.
        const PutBackOutcome back =
            putBack(trash, moved.outcome.name, item.native().toStdString(), moved.outcome.deletionDate,
                    moved.identity, native(dir.home()), Missing::Create, 0700);
        QCOMPARE(back.status, PutBackStatus::Restored);
        QVERIFY(QFileInfo::exists(item.path()));
    }

    void unusableTrash_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<TrashFolder::Problem>("problem");
        QTest::newRow("files is a link") << "files link" << TrashFolder::Problem::Linked;
        QTest::newRow("reached through a link") << "trash link" << TrashFolder::Problem::Linked;
        QTest::newRow("info missing") << "no info" << TrashFolder::Problem::CantOpen;
        QTest::newRow("info owned by another user") << "info chown" << TrashFolder::Problem::NotYours;
    }

    void unusableTrash()
    {
        QFETCH(QString, change);
        QFETCH(TrashFolder::Problem, problem);
        if (change == QLatin1String("info chown") && !TestDir::runningAsRoot())
            QSKIP("giving a folder away needs root");
        TestDir dir;
        const QString trash = QString::fromStdString(homeTrash(dir));
        QString opened = trash;
        // The real folder has to go first, since a link can't be made over it. The link leads to a
        // folder the user owns, so being a link is all that is wrong with it.
        if (change == QLatin1String("files link")) {
            QVERIFY(QDir(trash + QStringLiteral("/files")).removeRecursively());
            QVERIFY(QFile::link(dir.home(), trash + QStringLiteral("/files")));
        } else if (change == QLatin1String("trash link")) {
            // The Trash itself stays intact; only the way to it now passes through a link in home.
            QVERIFY(QFile::link(trash, dir.home() + QStringLiteral("/linked")));
            opened = dir.home() + QStringLiteral("/linked");
        } else if (change == QLatin1String("no info")) {
            QVERIFY(QDir(trash + QStringLiteral("/info")).removeRecursively());
        } else {
            QCOMPARE(::chown(QFile::encodeName(trash + QStringLiteral("/info")).constData(), 65534, 65534),
                     0);
        }
        const TrashFolder folder(native(opened), {}, native(dir.home()), ::getuid());
        QCOMPARE(folder.problem(), problem);
        // One bad folder closes both: in the rows that change only info, files/ is in order and
        // still not handed out.
        QCOMPARE(folder.files(), -1);
        QCOMPARE(folder.info(), -1);
    }

    // What another program (or anyone) did to the item or its record since it was moved. Nothing of
    // ours comes back then: the item stays, its record stays as it is, and no folder is made for it.
    void putBackOnlyOurs_data()
    {
        QTest::addColumn<QString>("tampering");
        QTest::addColumn<bool>("restored");
        QTest::newRow("untouched") << "" << true;
        QTest::newRow("record with another date") << "date" << false;
        QTest::newRow("record with another path") << "path" << false;
        QTest::newRow("record gone") << "no record" << false;
        QTest::newRow("record is a link to ours") << "record link" << false;
        QTest::newRow("same inode, other size") << "size" << false;
        QTest::newRow("same inode, other time") << "time" << false;
        QTest::newRow("another item in its place") << "other item" << false;
    }

    void putBackOnlyOurs()
    {
        QFETCH(QString, tampering);
        QFETCH(bool, restored);
        TestDir dir;
        const TrashFolder trash(homeTrash(dir), {}, native(dir.home()), ::getuid());
        // The two folders above the item are removed after the move, so putting it back has to
        // make them. If gone exists after a refusal, folders were made before the item was
        // checked.
        const Location item = dir.makeFile(QStringLiteral("gone/deeper/report.txt"), "ours");
        const Moved moved = move(trash, item);
        QCOMPARE(moved.outcome.status, MoveOutcome::Status::Moved);
        QVERIFY(QDir(dir.home() + QStringLiteral("/gone")).removeRecursively());

        // The Trash is new, so the item keeps its own name and both paths can be written out in
        // advance.
        const std::string infoPath = trashPath(dir) + "/info/report.txt.trashinfo";
        const std::string filePath = trashPath(dir) + "/files/report.txt";
        // Rewrites the record in its proper format, so a refusal comes from the changed value and
        // not from text that can't be parsed. A QVERIFY failing in here leaves only the lambda,
        // not the test.
        const auto writeRecord = [&](const std::string &path, const std::string &date) {
            QFile file(QString::fromStdString(infoPath));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray::fromStdString(recordText({path, date})));
        };
        if (tampering == QLatin1String("date")) {
            writeRecord(item.native().toStdString(), "1999-01-01T00:00:00");
        } else if (tampering == QLatin1String("path")) {
            writeRecord(native(dir.home() + QStringLiteral("/elsewhere.txt")), moved.outcome.deletionDate);
        } else if (tampering == QLatin1String("no record")) {
            QCOMPARE(::unlink(infoPath.c_str()), 0);
        } else if (tampering == QLatin1String("record link")) {
            // The record's text is unchanged and can be reached through the link, as ../ours leads
            // from info/ to the Trash folder. Being a link is the only reason to refuse it.
            QCOMPARE(::rename(infoPath.c_str(), (trashPath(dir) + "/ours").c_str()), 0);
            QCOMPARE(::symlink("../ours", infoPath.c_str()), 0);
        } else if (tampering == QLatin1String("size")) {
            // Appending keeps the inode while the size grows from 4 bytes to 10.
            QFile file(QString::fromStdString(filePath));
            QVERIFY(file.open(QIODevice::Append));
            file.write("theirs");
        } else if (tampering == QLatin1String("time")) {
            // Inode, size and text stay the same, so only the time gives the change away.
            TestDir::setTimes(Location::fromNative(QByteArray::fromStdString(filePath)),
                              QDateTime::currentDateTime().addDays(-3));
        } else if (tampering == QLatin1String("other item")) {
            // The new file has the same name, text and size, and the record still matches, so only
            // the item's identity can tell the two apart.
            QCOMPARE(::unlink(filePath.c_str()), 0);
            dir.makeFile(QStringLiteral(".local/share/Trash/files/report.txt"), "ours");
        }
        // Read after the tampering, because a refusal must leave the record as it was found, not
        // as it was first written.
        const std::optional<QByteArray> recordBefore = contents(infoPath);

        const PutBackOutcome back =
            putBack(trash, "report.txt", item.native().toStdString(), moved.outcome.deletionDate,
                    moved.identity, native(dir.home()), Missing::Create, 0700);
        // Every mismatch gives the same status, whether the record or the item differs.
        QCOMPARE(back.status, restored ? PutBackStatus::Restored : PutBackStatus::NotInTrash);
        QCOMPARE(QFileInfo::exists(item.path()), restored);
        QCOMPARE(QFileInfo::exists(QString::fromStdString(filePath)), !restored);
        // Also shows that a refusal makes no folders on the way to the old place.
        QCOMPARE(QFileInfo::exists(dir.home() + QStringLiteral("/gone")), restored);
        if (restored)
            QVERIFY(!QFileInfo::exists(QString::fromStdString(infoPath)));
        else
            QCOMPARE(contents(infoPath), recordBefore);
    }

    // A place taken since keeps both: the item stays in the Trash with its record for another try.
    void placeTaken()
    {
        TestDir dir;
        const TrashFolder trash(homeTrash(dir), {}, native(dir.home()), ::getuid());
        const Location item = dir.makeFile(QStringLiteral("a.txt"), "ours");
        const Moved moved = move(trash, item);
        // The move freed the path, so another file can take it before the item is put back.
        dir.makeFile(QStringLiteral("a.txt"), "new");
        const PutBackOutcome back =
            putBack(trash, moved.outcome.name, item.native().toStdString(), moved.outcome.deletionDate,
                    moved.identity, native(dir.home()), Missing::Create, 0700);
        QCOMPARE(back.status, PutBackStatus::PlaceTaken);
        QCOMPARE(contents(item.native().toStdString()), std::optional<QByteArray>("new"));
        // Item and record must both still match after the refusal; otherwise a second putBack,
        // once the place is free, would no longer accept them.
        QVERIFY(isOurs(trash, moved.outcome.name, item.native().toStdString(), moved.outcome.deletionDate,
                       moved.identity));
    }
};

QTEST_GUILESS_MAIN(TestTrashFolder)
#include "tst_trashfolder.moc"
