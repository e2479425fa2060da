/*
 * Runs the real helper program as a child process of a root test and checks both its answers and
 * what is left on disk. Each test builds a Fixture, makes items in a root-owned folder, encodes a
 * request and passes it to Fixture::run, which decodes the output into a HelperRun. A move request
 * carries the identity of its items, so it must be encoded before a test disturbs them. A put-back
 * request carries only names, so it depends on the ledger the helper wrote during an earlier move
 * in the same fixture. Without root the whole suite is skipped.
 */
#include "platform/FileIdentity.h"
#include "platform/SystemProcessRunner.h"
#include "support/TestDir.h"
#include "trash/AdministratorHelper.h"
#include "trash/TrashMover.h"
#include "trashhelper/TrashHelperProtocol.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Direction = TrashHelperProtocol::Direction;
using Status = TrashHelperProtocol::Answer::Status;

// The user whose Trash the helper fills; any uid but root's, it need not exist.
constexpr uid_t kUser = 4242;

// These sentences must match the helper's word for word: the tests compare them whole to tell
// which of its checks refused an item.
const QString kTrashLinked = QStringLiteral(
    "The Trash is reached through a symbolic link, so nothing is moved there with administrator rights.");
const QString kTrashNotYours = QStringLiteral(
    "The Trash folder doesn’t belong to you, so nothing is moved there with administrator rights.");
const QString kParentLinked =
    QStringLiteral("A folder on its path is a symbolic link, so it isn’t moved with administrator rights.");
const QString kChanged = QStringLiteral("It was replaced after it was listed, so it stays where it is.");
const QString kOtherVolume = QStringLiteral(
    "It’s on another volume than the Trash, so it can’t be moved there with administrator rights.");
const QString kNotOurs =
    QStringLiteral("It isn’t the item moved there with administrator rights, so it stays in the Trash.");
// Differs from kTrashNotYours only in its second half, so a test can tell a refused put-back from
// a refused move.
const QString kTrashNotYoursBack = QStringLiteral(
    "The Trash folder doesn’t belong to you, so nothing is put back from it with administrator rights.");

// The outcome of one helper run. The accessors accept an index past the last answer, so a helper
// that stopped early shows up as a failed comparison and not as a read out of range.
struct HelperRun
{
    // Stays -1 when the helper couldn't be started, which no test can mistake for the 0, 1 or 2
    // they expect.
    int exitStatus = -1;
    QString standardError;
    std::vector<TrashHelperProtocol::Answer> answers;

    // No value means that there is no answer for this item, which differs from every real status.
    std::optional<Status> status(size_t i) const
    {
        return i < answers.size() ? std::optional<Status>(answers[i].status) : std::nullopt;
    }
    // Empty for any status but Refused, so comparing it with a sentence proves the refusal as well
    // as its reason.
    QString reason(size_t i) const
    {
        return i < answers.size() && answers[i].status == Status::Refused ? QString::fromUtf8(answers[i].text)
                                                                          : QString();
    }
    // The name the item got in files/, as raw bytes; empty for any status but Moved.
    QByteArray movedAs(size_t i) const
    {
        return i < answers.size() && answers[i].status == Status::Moved
                   ? QByteArray::fromStdString(answers[i].text)
                   : QByteArray();
    }
};

// Follows symbolic links, so callers that care about a link itself use existsNoFollow or lstat. A
// file that can't be opened reads as "(missing)", which lets one comparison cover both absence and
// wrong content; a folder opens but can't be read, and gives empty content.
QByteArray readNative(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "(missing)";
    QByteArray content;
    char buffer[4096];
    ssize_t n;
    // Both the end of the file (0) and an error (-1) end the loop. A file of 5000 bytes takes
    // three calls: 4096, 904, then 0.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, n);
    ::close(fd);
    return content;
}

// Looks at the name itself, so a dangling link counts as existing where a check that follows links
// would call the name free.
bool existsNoFollow(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// A home whose Trash (files/ and info/) belongs to kUser, and a root-owned system folder of items
// that user may not move.
class Fixture
{
public:
    // The test runs as root, so the folders it makes are root's at first; the ones of the user are
    // handed over afterwards.
    Fixture()
    {
        QDir().mkpath(dir.trashFiles());
        QDir().mkpath(QFile::decodeName(info()));
        // As in a real home, every folder from the home down to the Trash is the user's.
        const QByteArray home = QFile::encodeName(dir.home());
        // chown isn't recursive, so each level is named here. Leaving one out would leave a folder
        // of root's on the way to the Trash and change what the helper's owner checks see.
        for (const QByteArray &folder :
             {home, home + "/.local", home + "/.local/share", trash(), files(), info()})
            QVERIFY(::chown(folder.constData(), kUser, kUser) == 0);
        // Not handed over: it stays root's, which is what makes moving its items a job for the
        // helper.
        QDir().mkpath(QFile::decodeName(system()));
    }

    TestDir dir;
    QByteArray trash() const { return QFile::encodeName(dir.home()) + "/.local/share/Trash"; }
    QByteArray files() const { return trash() + "/files"; }
    QByteArray info() const { return trash() + "/info"; }
    QByteArray system() const { return QFile::encodeName(dir.systemRoot()) + "/Library/Stuff"; }

    // Makes a file of root's in the system folder. The name is joined on as bytes, so it may hold
    // line breaks or bytes that aren't UTF-8.
    Location item(const QByteArray &name, const QByteArray &content) const
    {
        return dir.makeFileNative(system() + '/' + name, content);
    }

    // Identities are taken now, as a listing would.
    QByteArray request(const QList<Location> &items) const
    {
        QList<Trash::Item> batch;
        for (const Location &item : items)
            batch.append({item, FileIdentity::of(item)});
        // An empty list gives a valid request without items; killedRunIsSettled uses that to have
        // the helper tidy its ledger and do nothing else.
        return TrashMover::helperRequest(Location::fromNative(trash()), batch);
    }

    // Runs the helper once and waits for its result. The direction given here only tells how to
    // read the answers; what the helper does is decided by the request, so the two must agree. The
    // user variable says how the helper learns whose Trash it serves: its own variable for a
    // direct run, or PKEXEC_UID as pkexec sets it.
    HelperRun run(const QByteArray &request, Direction direction = Direction::ToTrash,
                  const QByteArrayList &arguments = {},
                  const QByteArray &userVariable = "REVAV_TRASH_HELPER_UID") const
    {
        // The child inherits the environment of this process. The variable is removed right after
        // the run, so that a later run with the other variable doesn't see both.
        qputenv(userVariable.constData(), QByteArray::number(kUser));
        const ProcessResult result = SystemProcessRunner::spawn(
            QFile::encodeName(AdministratorHelper::executable()), arguments, request);
        qunsetenv(userVariable.constData());
        HelperRun run;
        run.exitStatus = result.started ? result.exitStatus : -1;
        run.standardError = result.started ? result.standardError : result.startError;
        // Built from pointer and length, so zero bytes in the output don't cut it short.
        run.answers = TrashHelperProtocol::decodeAnswers(
            std::string_view(result.standardOutput.constData(), size_t(result.standardOutput.size())),
            direction);
        return run;
    }

    // What the put-back request needs of an item the helper moved.
    struct Moved
    {
        QByteArray name; // in files/
        Location original;
        FileIdentity identity;
    };

    // Moves the item with the helper, as a batch with administrator rights does; an empty name when
    // it didn't move.
    Moved moveToTrash(const Location &item) const
    {
        // Read before the move, because afterwards nothing is left at this path. A rename keeps
        // the inode, so putBackChecksAsTheMoveDoes can compare it once the item is back.
        const FileIdentity identity = FileIdentity::of(item).value_or(FileIdentity());
        return {run(request({item})).movedAs(0), item, identity};
    }

    // Only the names in files/ travel; the helper knows the rest.
    QByteArray putBackRequest(const QByteArrayList &names) const
    {
        // The remaining fields of each item stay empty or zero, and only its name in files/ is
        // filled in.
        TrashHelperProtocol::Request request{Direction::BackFromTrash, trash().toStdString(), {}};
        for (const QByteArray &name : names)
            request.items.push_back({{}, 0, 0, 0, name.toStdString()});
        return QByteArray::fromStdString(TrashHelperProtocol::encodeRequest(request));
    }
    HelperRun putBack(const QByteArrayList &names) const
    {
        return run(putBackRequest(names), Direction::BackFromTrash);
    }

    // Lies in the fixture's root beside the home, not in a folder handed to the user.
    QByteArray ledger() const { return QFile::encodeName(dir.root()) + "/trash-ledger"; }
    // One file for each user, named by the uid, here trash-ledger/4242.
    QByteArray ledgerFile() const { return ledger() + '/' + QByteArray::number(kUser); }

    // The record of a moved item: it belongs to the user and names the original path byte for byte.
    void verifyRecord(const QByteArray &trashName, const Location &original) const
    {
        // The record carries the name the item got in the Trash, while its Path line names where
        // it came from; the two differ when the name was taken.
        const QByteArray record = info() + '/' + trashName + ".trashinfo";
        struct stat st;
        // lstat together with S_ISREG makes sure the record is a regular file and not a link to
        // one.
        QVERIFY2(::lstat(record.constData(), &st) == 0, record.constData());
        QCOMPARE(st.st_uid, kUser);
        QVERIFY(S_ISREG(st.st_mode));
        // The text ends with a line break, so its three lines split into four pieces, the last of
        // them empty.
        const QList<QByteArray> lines = readNative(record).split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QByteArray("[Trash Info]"));
        QVERIFY(lines.at(1).startsWith("Path="));
        // Skips the five characters of "Path=" and compares decoded bytes, not text, so a name
        // that isn't UTF-8 must survive unchanged.
        QCOMPARE(QByteArray::fromPercentEncoding(lines.at(1).mid(5)), original.native());
        QVERIFY(!lines.at(1).contains('\n'));
        // Checks only the form of the date, such as 2024-03-01T09:08:07 with no time zone; the
        // value depends on when the test runs.
        static const QRegularExpression date(
            QStringLiteral("^DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
        QVERIFY2(date.match(QString::fromLatin1(lines.at(2))).hasMatch(), lines.at(2).constData());
        QCOMPARE(lines.at(3), QByteArray());
    }
};

// Unmounts what a test mounted, whatever way the test ends.
struct Mount
{
    QByteArray target;
    // Set only when mounting worked, so that the destructor doesn't try to unmount a plain folder.
    bool mounted = false;
    // Runs as well when a failed check or a skip returns from the test early. MNT_DETACH takes the
    // mount out of the tree at once, even while something still uses it.
    ~Mount()
    {
        if (mounted)
            ::umount2(target.constData(), MNT_DETACH);
    }
};

} // namespace

// The administrator helper run directly as root (pkexec is only the way to become root) on a
// fixture Trash that belongs to an ordinary user.
class TestTrashHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the tests, and a skip here skips all of them. The check for
    // the program gives one clear failure instead of one for every run that can't start.
    void initTestCase()
    {
        if (!TestDir::runningAsRoot())
            QSKIP("the helper's owner checks and moves of files the user may not touch need the root user");
        QVERIFY2(QFile::exists(AdministratorHelper::executable()),
                 qPrintable(AdministratorHelper::executable()));
    }

    // Moves a batch of names that would go wrong if any of them passed through a shell, an option
    // parser, a line-based format or a text conversion. Each file holds its own name as content,
    // so two items mixed up would show.
    void hostileNamesMoveWithTheirRecords()
    {
        Fixture fixture;
        // Quotes and backslashes, a line break, command substitutions, bytes that aren't UTF-8,
        // names that look like options, a wildcard, and a "%0A" that must not come back as a line
        // break.
        const QList<QByteArray> names = {
            "Bob's App.app",  "say \"hi\".txt", "back\\slash",      "line\nbreak.log",
            "$(touch pwned)", "`touch pwned2`", "caf\xe9\xff.bin",  "-rf",
            "--help",         "star *.txt",     "100% done%0A.txt",
        };
        QList<Location> items;
        for (const QByteArray &name : names)
            items.append(fixture.item(name, name));
        // A folder and a symbolic link move as themselves; the link's target stays.
        const Location folder = Location::fromNative(fixture.system() + "/Folder");
        QCOMPARE(::mkdir(folder.c_str(), 0755), 0);
        fixture.dir.makeFileNative(folder.native() + "/inside", "inside");
        const Location target = fixture.item("target", "target");
        const Location link = Location::fromNative(fixture.system() + "/link");
        QCOMPARE(::symlink(target.c_str(), link.c_str()), 0);
        items += {folder, link};

        // The names with "touch" would leave their files in the working directory if a shell ever
        // ran them, so the helper starts in the folder where the test looks for them at the end.
        // The old directory is restored before the first check, because a failing QCOMPARE returns
        // at once.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(fixture.dir.root());
        const HelperRun run = fixture.run(fixture.request(items));
        QDir::setCurrent(previous);

        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.answers.size(), size_t(items.size()));
        // Answers come in the order of the request, so index i is the same item in both. The Trash
        // was empty and the names differ, so each item keeps its own.
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QByteArray name = items.at(i).nativeFileName();
            QCOMPARE(run.movedAs(i), name);
            QVERIFY(!existsNoFollow(items.at(i).native()));
            fixture.verifyRecord(name, items.at(i));
        }
        for (const QByteArray &name : names)
            QCOMPARE(readNative(fixture.files() + '/' + name), name);
        QCOMPARE(readNative(fixture.files() + "/Folder/inside"), QByteArray("inside"));
        char linkTarget[4096];
        // readlink doesn't end the text with a zero byte, so the length it returns is needed to
        // build the name.
        const ssize_t length =
            ::readlink((fixture.files() + "/link").constData(), linkTarget, sizeof linkTarget);
        QCOMPARE(QByteArray(linkTarget, int(length)), target.native());
        // The target still has its content at its old place, so it was the link that moved.
        QCOMPARE(readNative(target.native()), QByteArray("target"));
        QVERIFY(!QFile::exists(fixture.dir.root() + QStringLiteral("/pwned")));
        QVERIFY(!QFile::exists(fixture.dir.root() + QStringLiteral("/pwned2")));
    }

    void linkedTrashIsRefused_data()
    {
        // Which folder of the Trash's path becomes a link to a folder of the same shape elsewhere.
        QTest::addColumn<QByteArray>("linked");
        QTest::newRow("files") << QByteArray("/.local/share/Trash/files");
        QTest::newRow("info") << QByteArray("/.local/share/Trash/info");
        QTest::newRow("the Trash") << QByteArray("/.local/share/Trash");
        QTest::newRow("a folder above") << QByteArray("/.local");
    }

    void linkedTrashIsRefused()
    {
        // The value is a path below the home and begins with a slash, so it can be appended to the
        // home as it is.
        QFETCH(QByteArray, linked);
        Fixture fixture;
        // The place the link leads to belongs to the user too, so only the link itself can stop root.
        const QByteArray home = QFile::encodeName(fixture.dir.home());
        const QByteArray elsewhere = QFile::encodeName(fixture.dir.root()) + "/elsewhere";
        // Renaming takes the folder along with everything in it and its owner, so a complete Trash
        // folder of the right owner waits behind the link.
        QVERIFY(QDir().rename(QFile::decodeName(home + linked), QFile::decodeName(elsewhere)));
        // The link is made by this test and so belongs to root, yet it lies in a folder of the
        // user's and must be refused all the same.
        QCOMPARE(::symlink(elsewhere.constData(), (home + linked).constData()), 0);
        const Location item = fixture.item("profile.sh", "echo owned");

        const HelperRun run = fixture.run(fixture.request({item}));

        // An exit status of 1 goes with answers that refuse something; 2 is for a request that
        // wasn't carried out at all, as in malformedRequestDoesNothing.
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(run.reason(0), kTrashLinked);
        QCOMPARE(readNative(item.native()), QByteArray("echo owned"));
        // Searches everything below the link's target, since neither the item nor a record may
        // have arrived there. The script succeeds when find prints nothing, and the folder is
        // passed as its first argument, so its name needs no quoting.
        QCOMPARE(QProcess::execute(QStringLiteral("sh"),
                                   {QStringLiteral("-c"), QStringLiteral("[ -z \"$(find \"$1\" -type f)\" ]"),
                                    QStringLiteral("sh"), QFile::decodeName(elsewhere)}),
                 0);
    }

    void trashOfAnotherOwnerIsRefused_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::newRow("files") << QByteArray("files");
        QTest::newRow("info") << QByteArray("info");
    }

    void trashOfAnotherOwnerIsRefused()
    {
        QFETCH(QByteArray, folder);
        Fixture fixture;
        // Only one of the two folders changes hands and the other stays the user's, so each row
        // proves that this folder is checked by itself. Even root as the owner is refused.
        QCOMPARE(::chown((fixture.trash() + '/' + folder).constData(), 0, 0), 0);
        const Location item = fixture.item("data", "data");
        const HelperRun run = fixture.run(fixture.request({item}));
        QCOMPARE(run.reason(0), kTrashNotYours);
        QVERIFY(existsNoFollow(item.native()));
        // Hidden and System are needed to see names that begin with a dot and dangling links,
        // which a plain listing leaves out.
        QVERIFY(QDir(QFile::decodeName(fixture.files()))
                    .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden));
    }

    void linkOnItsPath_data()
    {
        // Who owns /Library/Link, the mode of /Library that holds it, and whether root follows it.
        QTest::addColumn<uid_t>("linkOwner");
        QTest::addColumn<mode_t>("folderMode");
        QTest::addColumn<bool>("followed");
        QTest::newRow("the system's link") << uid_t(0) << mode_t(0755) << true;
        QTest::newRow("the user's link") << kUser << mode_t(0755) << false;
        // The link is root's and the sticky bit keeps others from replacing it, but in a folder
        // open to all that isn't enough for it to be followed.
        QTest::newRow("root's link in a folder anyone may write") << uid_t(0) << mode_t(01777) << false;
    }

    void linkOnItsPath()
    {
        // /Library/Link leads to the item's real folder: only a link nobody but root could have placed
        // leads root there.
        QFETCH(uid_t, linkOwner);
        QFETCH(mode_t, folderMode);
        QFETCH(bool, followed);
        Fixture fixture;
        const Location item = fixture.item("secret", "secret");
        const QByteArray library = QFile::encodeName(fixture.dir.systemRoot()) + "/Library";
        const QByteArray linkedFolder = library + "/Link";
        QCOMPARE(::symlink(fixture.system().constData(), linkedFolder.constData()), 0);
        // lchown changes the link itself; chown would follow it and hand the system folder to the
        // user.
        QCOMPARE(::lchown(linkedFolder.constData(), linkOwner, linkOwner), 0);
        QCOMPARE(::chmod(library.constData(), folderMode), 0);
        // The request names the item through the link, although the file was made by its real
        // path.
        const QByteArray throughLink = linkedFolder + "/secret";

        const HelperRun run = fixture.run(fixture.request({Location::fromNative(throughLink)}));

        if (followed) {
            QCOMPARE(run.movedAs(0), QByteArray("secret"));
            QVERIFY(!existsNoFollow(item.native()));
            QCOMPARE(readNative(fixture.files() + "/secret"), QByteArray("secret"));
            // The record keeps the path as it was requested, with the link in it. It is compared
            // unescaped, which works as long as the fixture's own path holds nothing that gets
            // percent-encoded.
            QVERIFY(
                readNative(fixture.info() + "/secret.trashinfo").contains("\nPath=" + throughLink + '\n'));
        } else {
            QCOMPARE(run.reason(0), kParentLinked);
            QCOMPARE(readNative(item.native()), QByteArray("secret"));
            QVERIFY(!existsNoFollow(fixture.info() + "/secret.trashinfo"));
        }
    }

    void replacedItemIsRefused_data()
    {
        QTest::addColumn<bool>("byFolder");
        QTest::newRow("another file") << false;
        QTest::newRow("a folder") << true;
    }

    void replacedItemIsRefused()
    {
        QFETCH(bool, byFolder);
        Fixture fixture;
        const Location item = fixture.item("listed", "listed");
        // Encoded before the swap below, so it carries the identity of the listed file and not
        // that of its replacement.
        const QByteArray request = fixture.request({item});
        // Something else takes the name after the listing. It is made while the listed file still
        // exists, so it can't get that file's inode number back.
        const QByteArray impostor = fixture.system() + "/impostor";
        if (byFolder)
            QCOMPARE(::mkdir(impostor.constData(), 0755), 0);
        else
            fixture.item("impostor", "impostor");
        // Removed first because rename can't put a folder in the place of a file.
        QCOMPARE(::unlink(item.c_str()), 0);
        QCOMPARE(::rename(impostor.constData(), item.c_str()), 0);

        const HelperRun run = fixture.run(request);

        QCOMPARE(run.reason(0), kChanged);
        QVERIFY(existsNoFollow(item.native()));
        // A refusal must not leave a record behind for an item that never reached the Trash.
        QVERIFY(!existsNoFollow(fixture.info() + "/listed.trashinfo"));
    }

    void takenNamesAreNeverReplaced_data()
    {
        // What the Trash already holds: names in files/ (with the content each keeps) and records in
        // info/ without an item; the item's name; the name it must get.
        QTest::addColumn<QByteArrayList>("taken");
        QTest::addColumn<QByteArrayList>("records");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("expected");
        // Both "Foo.app" and "Foo 2.app" are taken, so the third attempt is the first free one.
        QTest::newRow("item and record")
            << QByteArrayList{"Foo.app", "Foo 2.app"} << QByteArrayList{"Foo.app", "Foo 2.app"}
            << QByteArray("Foo.app") << QByteArray("Foo 3.app");
        QTest::newRow("item without record")
            << QByteArrayList{"a.txt"} << QByteArrayList{} << QByteArray("a.txt") << QByteArray("a 2.txt");
        // A record alone takes its name as well. Using "a.txt" here would overwrite a record that
        // isn't this item's.
        QTest::newRow("record without item") << QByteArrayList{} << QByteArrayList{"a.txt", "a 2.txt"}
                                             << QByteArray("a.txt") << QByteArray("a 3.txt");
        QTest::newRow("last extension") << QByteArrayList{"archive.tar.gz"} << QByteArrayList{}
                                        << QByteArray("archive.tar.gz") << QByteArray("archive.tar 2.gz");
        QTest::newRow("no extension") << QByteArrayList{"README"} << QByteArrayList{"README"}
                                      << QByteArray("README") << QByteArray("README 2");
        QTest::newRow("leading dot") << QByteArrayList{".config"} << QByteArrayList{} << QByteArray(".config")
                                     << QByteArray(".config 2");
    }

    void takenNamesAreNeverReplaced()
    {
        QFETCH(QByteArrayList, taken);
        QFETCH(QByteArrayList, records);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, expected);
        Fixture fixture;
        // The old content includes the name, so an overwritten or exchanged file shows in the
        // checks at the end.
        for (const QByteArray &existing : taken)
            fixture.dir.makeFileNative(fixture.files() + '/' + existing, "old " + existing);
        for (const QByteArray &record : records)
            fixture.dir.makeFileNative(fixture.info() + '/' + record + ".trashinfo", "record " + record);
        const Location item = fixture.item(name, "new");

        const HelperRun run = fixture.run(fixture.request({item}));

        QCOMPARE(run.movedAs(0), expected);
        QCOMPARE(readNative(fixture.files() + '/' + expected), QByteArray("new"));
        // The record lies under the new name, but its Path still gives the original one, which a
        // put-back by hand would need.
        fixture.verifyRecord(expected, item);
        for (const QByteArray &existing : taken)
            QCOMPARE(readNative(fixture.files() + '/' + existing), "old " + existing);
        for (const QByteArray &record : records)
            QCOMPARE(readNative(fixture.info() + '/' + record + ".trashinfo"), "record " + record);
    }

    void plantedLinksAtTheDestinationStay()
    {
        // Links planted in files/ under the item's name, one to a root-owned file and one dangling,
        // and two items of the same name in one batch.
        Fixture fixture;
        const Location victim = fixture.item("victim", "victim");
        QCOMPARE(::symlink(victim.c_str(), (fixture.files() + "/notes.txt").constData()), 0);
        // A check that follows links would find nothing here and call "notes 2.txt" free.
        QCOMPARE(::symlink("/nonexistent", (fixture.files() + "/notes 2.txt").constData()), 0);
        const Location first = fixture.item("notes.txt", "first");
        // Two files of one name need two folders; the second must get a number past the one given
        // to the first in the same run.
        const QByteArray otherFolder = fixture.system() + "/Other";
        QCOMPARE(::mkdir(otherFolder.constData(), 0755), 0);
        const Location second = fixture.dir.makeFileNative(otherFolder + "/notes.txt", "second");

        const HelperRun run = fixture.run(fixture.request({first, second}));

        // "notes.txt" and "notes 2.txt" are taken by the links, so the first item gets 3 and the
        // second, finding that taken too, gets 4.
        QCOMPARE(run.movedAs(0), QByteArray("notes 3.txt"));
        QCOMPARE(run.movedAs(1), QByteArray("notes 4.txt"));
        QCOMPARE(readNative(fixture.files() + "/notes 3.txt"), QByteArray("first"));
        QCOMPARE(readNative(fixture.files() + "/notes 4.txt"), QByteArray("second"));
        fixture.verifyRecord("notes 4.txt", second);
        QCOMPARE(readNative(victim.native()), QByteArray("victim"));
        // Reads through the planted link, so this shows that the link still leads to the untouched
        // file.
        QCOMPARE(readNative(fixture.files() + "/notes.txt"), QByteArray("victim"));
        struct stat st;
        QVERIFY(::lstat((fixture.files() + "/notes 2.txt").constData(), &st) == 0 && S_ISLNK(st.st_mode));
    }

    void anotherFileSystemIsNeverCopied_data()
    {
        QTest::addColumn<bool>("bind");
        QTest::newRow("tmpfs") << false;
        // Both sides report the same device number here, yet rename still fails across the mount,
        // so comparing device numbers wouldn't be enough to notice it.
        QTest::newRow("bind mount of the same file system") << true;
    }

    void anotherFileSystemIsNeverCopied()
    {
        QFETCH(bool, bind);
        Fixture fixture;
        // Declared after the fixture and therefore destroyed before it, so the mount is gone by
        // the time the fixture's own folders are cleaned up.
        Mount mount{QFile::encodeName(fixture.dir.systemRoot()) + "/Volumes/Other"};
        QVERIFY(QDir().mkpath(QFile::decodeName(mount.target)));
        if (bind) {
            const QByteArray source = QFile::encodeName(fixture.dir.root()) + "/bound";
            QVERIFY(QDir().mkpath(QFile::decodeName(source)));
            mount.mounted =
                ::mount(source.constData(), mount.target.constData(), nullptr, MS_BIND, nullptr) == 0;
        } else {
            mount.mounted = ::mount("revav-test", mount.target.constData(), "tmpfs", 0, "size=1m") == 0;
        }
        // Even root may lack the right to mount, for example in a container, and that says nothing
        // about the helper.
        if (!mount.mounted)
            QSKIP(qPrintable(
                QStringLiteral("mounting failed here: %1").arg(QString::fromLocal8Bit(strerror(errno)))));
        // Made only after mounting; made earlier, it would lie hidden under the mount and on the
        // wrong volume.
        const Location item = fixture.dir.makeFileNative(mount.target + "/far.log", "far");

        const HelperRun run = fixture.run(fixture.request({item}));

        QCOMPARE(run.reason(0), kOtherVolume);
        QCOMPARE(readNative(item.native()), QByteArray("far"));
        QVERIFY(!existsNoFollow(fixture.files() + "/far.log"));
        QVERIFY(!existsNoFollow(fixture.info() + "/far.log.trashinfo"));
    }

    // Each row starts with a successful move, changes one thing while the item lies in the Trash,
    // and then asks for it back.
    void putBackChecksAsTheMoveDoes_data()
    {
        // The item (a file, or a folder holding one), what happens while it is in the Trash, and the
        // helper's answer.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("expected");
        const int restored = int(Status::Restored);
        const int taken = int(Status::PlaceTaken);
        QTest::newRow("a file") << QByteArray("notes.txt") << false << QString() << restored;
        QTest::newRow("a folder, its name not UTF-8")
            << QByteArray("caf\xe9\nfolder") << true << QString() << restored;
        QTest::newRow("place taken") << QByteArray("notes.txt") << false
                                     << QStringLiteral("file at the place") << taken;
        QTest::newRow("place taken by a dangling link")
            << QByteArray("notes.txt") << false << QStringLiteral("link at the place") << taken;
        // A link of the user's in the path answers as a taken place, not as a refusal with a
        // reason.
        QTest::newRow("folder on the way swapped for a link")
            << QByteArray("notes.txt") << false << QStringLiteral("parent is a link") << taken;
        QTest::newRow("replaced in the Trash")
            << QByteArray("notes.txt") << false << QStringLiteral("replaced in the Trash")
            << int(Status::NotInTrash);
        QTest::newRow("Trash of another owner")
            << QByteArray("notes.txt") << false << QStringLiteral("Trash not owned") << int(Status::Refused);
    }

    void putBackChecksAsTheMoveDoes()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, folder);
        QFETCH(QString, meanwhile);
        QFETCH(int, expected);
        Fixture fixture;
        const QByteArray place = fixture.system() + "/Place";
        QCOMPARE(::mkdir(place.constData(), 0755), 0);
        const Location item = Location::fromNative(place + '/' + name);
        if (folder) {
            // The mode differs from the usual 0755 so that the check after the put-back can tell
            // whether it was kept.
            QCOMPARE(::mkdir(item.c_str(), 0700), 0);
            fixture.dir.makeFileNative(item.native() + "/inside", "inside");
        } else {
            fixture.dir.makeFileNative(item.native(), "payload");
        }
        const Fixture::Moved moved = fixture.moveToTrash(item);
        QCOMPARE(moved.name, name);
        const QByteArray inTrash = fixture.files() + '/' + name;
        const QByteArray record = fixture.info() + '/' + name + ".trashinfo";
        // Appended to a path to reach the file that holds the payload: "/inside" for a folder,
        // nothing for a file.
        const QByteArray content = folder ? "/inside" : "";
        const QByteArray payload = folder ? "inside" : "payload";
        // The user can empty a root-owned folder from the Trash; it comes back as it was.
        struct stat st;
        QVERIFY(::lstat(inTrash.constData(), &st) == 0);
        // A plain file stays root's because deleting it takes only write access to files/, which
        // the user owns. Emptying a folder takes write access to that folder itself.
        QCOMPARE(st.st_uid, folder ? kUser : uid_t(0));

        // An empty value matches none of these branches, so the first two rows put the item back
        // with nothing changed.
        if (meanwhile == QLatin1String("file at the place"))
            fixture.dir.makeFileNative(item.native(), "newcomer");
        else if (meanwhile == QLatin1String("link at the place"))
            QCOMPARE(::symlink("/nonexistent", item.c_str()), 0);
        else if (meanwhile == QLatin1String("parent is a link")) {
            // The real folder still exists under another name and the link leads to it, so a
            // helper that followed the link would drop the item into Elsewhere, where it is looked
            // for below.
            QCOMPARE(::rename(place.constData(), (fixture.system() + "/Elsewhere").constData()), 0);
            QCOMPARE(::symlink((fixture.system() + "/Elsewhere").constData(), place.constData()), 0);
            // Planted by the user: a link of the administrator's own would be part of the system.
            QCOMPARE(::lchown(place.constData(), kUser, kUser), 0);
        } else if (meanwhile == QLatin1String("replaced in the Trash")) {
            // The impostor is made while the moved item still exists, so it can't receive the same
            // inode number. The item itself survives beside it under ".old".
            fixture.dir.makeFileNative(inTrash + ".new", "impostor");
            QCOMPARE(::rename(inTrash.constData(), (inTrash + ".old").constData()), 0);
            QCOMPARE(::rename((inTrash + ".new").constData(), inTrash.constData()), 0);
        } else if (meanwhile == QLatin1String("Trash not owned")) {
            QCOMPARE(::chown(fixture.files().constData(), 0, 0), 0);
        }

        const HelperRun run = fixture.putBack({moved.name});

        // Checked before the status is dereferenced in the next line, which needs an answer to be
        // there.
        QCOMPARE(run.answers.size(), size_t(1));
        QCOMPARE(int(*run.status(0)), expected);
        QCOMPARE(run.exitStatus, expected == int(Status::Restored) ? 0 : 1);
        switch (Status(expected)) {
        case Status::Restored:
            QCOMPARE(readNative(item.native() + content), payload);
            // The same inode shows that the item was moved back and not copied.
            QCOMPARE(FileIdentity::of(item)->inode, moved.identity.inode);
            QVERIFY(::lstat(item.c_str(), &st) == 0);
            QCOMPARE(st.st_uid, uid_t(0));
            // The mask drops the bits for the file type. A folder has its 0700 again and a file
            // the 0644 it was made with, and both are root's as before the move.
            QCOMPARE(int(st.st_mode & 07777), folder ? 0700 : 0644);
            QVERIFY(!existsNoFollow(inTrash));
            QVERIFY(!existsNoFollow(record));
            break;
        case Status::NotInTrash:
            // The impostor stays where it is and isn't carried to the item's place; the record
            // stays too, since nothing was put back.
            QCOMPARE(readNative(inTrash), QByteArray("impostor"));
            QVERIFY(!existsNoFollow(item.native()));
            QVERIFY(existsNoFollow(record));
            break;
        // Covers PlaceTaken and Refused: the item stays in the Trash with its record, so that it
        // can still be put back later.
        default:
            QCOMPARE(readNative(inTrash + content), payload);
            QVERIFY(existsNoFollow(record));
            QVERIFY(!existsNoFollow(fixture.system() + "/Elsewhere/" + name));
            if (meanwhile == QLatin1String("file at the place"))
                QCOMPARE(readNative(item.native()), QByteArray("newcomer"));
            if (meanwhile == QLatin1String("Trash not owned"))
                QCOMPARE(run.reason(0), kTrashNotYoursBack);
            break;
        }
    }

    void goneFolderIsNeverMade_data()
    {
        // How much of the item's path is gone: its folder, or the folders above it too.
        QTest::addColumn<QByteArray>("removed");
        QTest::newRow("its folder") << QByteArray("/a/b");
        QTest::newRow("two folders") << QByteArray("/a");
    }

    // A put-back must not create folders, since the helper would have to invent their owner and
    // mode. It refuses and keeps the item until the folder exists again.
    void goneFolderIsNeverMade()
    {
        QFETCH(QByteArray, removed);
        Fixture fixture;
        const QByteArray above = fixture.system() + "/Shared";
        QVERIFY(QDir().mkpath(QFile::decodeName(above + "/a/b")));
        const Fixture::Moved moved =
            fixture.moveToTrash(fixture.dir.makeFileNative(above + "/a/b/item.log", "log"));
        QCOMPARE(moved.name, QByteArray("item.log"));
        // Shared itself stays in both rows; removing "/a" takes "/a/b" along with it.
        QVERIFY(QDir(QFile::decodeName(above + removed)).removeRecursively());

        const HelperRun run = fixture.putBack({moved.name});

        QCOMPARE(run.reason(0), QStringLiteral("its folder is gone."));
        QVERIFY(!existsNoFollow(above + removed));
        QCOMPARE(readNative(fixture.files() + "/item.log"), QByteArray("log"));
        QVERIFY(existsNoFollow(fixture.info() + "/item.log.trashinfo"));
        // Made again by someone who may, the folder takes it back.
        QVERIFY(QDir().mkpath(QFile::decodeName(above + "/a/b")));
        // The refused attempt must not have used up the ledger's entry, or this second request
        // would find nothing to put back.
        QCOMPARE(fixture.putBack({moved.name}).status(0), std::optional<Status>(Status::Restored));
        QCOMPARE(readNative(moved.original.native()), QByteArray("log"));
    }

    // What the user's processes can write (files/, info/, the request) never decides what root moves
    // where: only the helper's own ledger does.
    void putBackTrustsOnlyTheLedger_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<int>("expected");
        QTest::newRow("a file of the user's with a record naming a system folder")
            << QStringLiteral("planted file") << int(Status::NotInTrash);
        QTest::newRow("the record of a moved item rewritten to another place")
            << QStringLiteral("rewritten record") << int(Status::Restored);
        QTest::newRow("a moved item's name taken by a file of the user's")
            << QStringLiteral("user's file under its name") << int(Status::Refused);
    }

    void putBackTrustsOnlyTheLedger()
    {
        QFETCH(QString, planted);
        QFETCH(int, expected);
        Fixture fixture;
        const Location item = fixture.item("zz.sh", "root's");
        // This folder is never made by the test, so finding it afterwards would mean that the
        // helper had followed the forged record.
        const QByteArray target = fixture.system() + "/profile.d/zz.sh";
        const QByteArray record = fixture.info() + "/zz.sh.trashinfo";
        const QByteArray inTrash = fixture.files() + "/zz.sh";
        // Slashes are left unescaped, so the forged record has the same shape as a real one.
        const QByteArray forged =
            "[Trash Info]\nPath=" + target.toPercentEncoding("/") + "\nDeletionDate=2024-01-01T00:00:00\n";
        // In the first row nothing goes through the helper, so the ledger has no entry for the
        // name and the answer is NotInTrash, however good the forged record looks.
        if (planted != QLatin1String("planted file"))
            QCOMPARE(fixture.moveToTrash(item).name, QByteArray("zz.sh"));
        if (planted != QLatin1String("rewritten record")) {
            // In the first row the name is still free and there is nothing to unlink; in the last
            // row the item that was moved is deleted to make room for the user's file.
            QVERIFY(!existsNoFollow(inTrash) || ::unlink(inTrash.constData()) == 0);
            fixture.dir.makeFileNative(inTrash, "user's");
            QCOMPARE(::chown(inTrash.constData(), kUser, kUser), 0);
        }
        fixture.dir.makeFileNative(record, forged);

        const HelperRun run = fixture.putBack({"zz.sh"});

        QCOMPARE(run.answers.size(), size_t(1));
        QCOMPARE(int(*run.status(0)), expected);
        QVERIFY(!existsNoFollow(fixture.system() + "/profile.d"));
        if (expected == int(Status::Restored)) {
            // The item returned to the place it was taken from, although the record named another
            // one.
            QCOMPARE(readNative(item.native()), QByteArray("root's"));
            return;
        }
        if (expected == int(Status::Refused))
            QCOMPARE(run.reason(0), kNotOurs);
        QCOMPARE(readNative(inTrash), QByteArray("user's"));
        // In the first row the item never left its place. In the last row it was deleted from the
        // Trash above, so its place must stay empty and not receive the user's file.
        QCOMPARE(readNative(item.native()),
                 planted == QLatin1String("planted file") ? "root's" : "(missing)");
    }

    // A helper killed between writing an entry and completing it leaves the item in its place, in
    // the staging folder or in files/; the next run, whatever it is asked, settles it.
    void killedRunIsSettled_data()
    {
        QTest::addColumn<QString>("leftAt");
        QTest::addColumn<bool>("moving");  // killed while moving it to the Trash, else putting it back
        QTest::addColumn<bool>("inTrash"); // where the next run leaves it
        // An unfinished move is undone unless the item had already reached files/, in which case
        // it is completed. An unfinished put-back goes back to the Trash. So a staged item ends up
        // on the side it came from.
        QTest::newRow("moving, still at its place") << QStringLiteral("place") << true << false;
        QTest::newRow("moving, staged") << QStringLiteral("staging") << true << false;
        QTest::newRow("moving, in files/") << QStringLiteral("files") << true << true;
        QTest::newRow("putting back, staged") << QStringLiteral("staging") << false << true;
    }

    void killedRunIsSettled()
    {
        QFETCH(QString, leftAt);
        QFETCH(bool, moving);
        QFETCH(bool, inTrash);
        Fixture fixture;
        const Location item = fixture.item("data.bin", "data");
        // A finished move leaves a genuine entry in the ledger, which is then edited into the
        // state a killed run would have left.
        QCOMPARE(fixture.moveToTrash(item).name, QByteArray("data.bin"));
        const QByteArray staging = fixture.trash() + "/.revav-staging-killed";
        // Each run starts by rewriting the ledger as one line per entry.
        QCOMPARE(fixture.run(fixture.request({})).exitStatus, 0);
        QList<QByteArray> fields = readNative(fixture.ledgerFile()).trimmed().split(' ');
        // The edits below go by position, so a change in the number of fields has to stop the test
        // here and not damage the wrong one.
        QCOMPARE(fields.size(), 16);
        // "begun" in the first field marks a move that wasn't completed. For a put-back the entry
        // keeps the state the finished move gave it.
        if (moving)
            fields[0] = "begun";
        if (leftAt == QLatin1String("place"))
            QCOMPARE(::rename((fixture.files() + "/data.bin").constData(), item.c_str()), 0);
        if (leftAt == QLatin1String("staging")) {
            QCOMPARE(::mkdir(staging.constData(), 0700), 0);
            QCOMPARE(
                ::rename((fixture.files() + "/data.bin").constData(), (staging + "/data.bin").constData()),
                0);
            // Tells the next run which staging folder to look in; the other rows leave this field
            // as the helper wrote it.
            fields[14] = ".revav-staging-killed";
        }
        QFile ledger(QFile::decodeName(fixture.ledgerFile()));
        // Truncating the existing file keeps its owner and mode, and only the one line of the
        // entry changes.
        QVERIFY(ledger.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ledger.write(fields.join(' ') + '\n');
        ledger.close();

        // The request names no items, so whatever is settled here happens merely because the
        // helper ran.
        const HelperRun settling = fixture.run(fixture.request({}));

        QCOMPARE(settling.exitStatus, 0);
        QVERIFY(!existsNoFollow(staging));
        QCOMPARE(readNative(fixture.files() + "/data.bin"),
                 inTrash ? QByteArray("data") : QByteArray("(missing)"));
        // The record must share the item's fate: present when it ends in the Trash, gone when it
        // ends at its place.
        QCOMPARE(existsNoFollow(fixture.info() + "/data.bin.trashinfo"), inTrash);
        QCOMPARE(readNative(item.native()), inTrash ? QByteArray("(missing)") : QByteArray("data"));
        // Shows that the ledger was settled along with the files: an item in the Trash can be put
        // back, while one already at its place is no longer known.
        QCOMPARE(fixture.putBack({"data.bin"}).status(0),
                 std::optional<Status>(inTrash ? Status::Restored : Status::NotInTrash));
        QCOMPARE(readNative(item.native()), QByteArray("data"));
    }

    // A process of the user's swapping the item's name in files/ with a file of its own over and over
    // never gets its file put in the item's place.
    void swappedNamesNeverBringTheUsersFile()
    {
        Fixture fixture;
        const Location item = fixture.item("config", "root's");
        QCOMPARE(fixture.moveToTrash(item).name, QByteArray("config"));
        const QByteArray decoy = fixture.files() + "/decoy";
        fixture.dir.makeFileNative(decoy, "user's");
        QCOMPARE(::chown(decoy.constData(), kUser, kUser), 0);
        // The child loops until it is killed and never returns into the test code.
        const pid_t swapper = ::fork();
        if (swapper == 0) {
            const QByteArray inTrash = fixture.files() + "/config";
            // RENAME_EXCHANGE swaps the two names in one step, so neither is missing in between.
            // While "config" is out of files/ the call simply fails and is tried again.
            for (;;)
                ::renameat2(AT_FDCWD, inTrash.constData(), AT_FDCWD, decoy.constData(), RENAME_EXCHANGE);
        }
        // A failed check in the loop returns from the test, and without this guard the child would
        // go on swapping.
        auto stopSwapping = qScopeGuard([swapper] {
            ::kill(swapper, SIGKILL);
            ::waitpid(swapper, nullptr, 0);
        });
        std::optional<Status> status;
        // An attempt may hit the moment when the user's file bears the name and be turned down, so
        // several are made. None has to succeed; after each one the item's place must be empty or
        // hold root's file.
        for (int attempt = 0; attempt < 40 && status != Status::Restored; ++attempt) {
            status = fixture.putBack({"config"}).status(0);
            QVERIFY(!existsNoFollow(item.native()) || readNative(item.native()) == "root's");
        }
        ::kill(swapper, SIGKILL);
        ::waitpid(swapper, nullptr, 0);
        // The child is already stopped and waited for, and its process number may be reused, so
        // the guard must not signal it again.
        stopSwapping.dismiss();
        QVERIFY(status);
        QVERIFY(readNative(item.native()) == "root's" || readNative(item.native()) == "(missing)");
        // Whatever happened, both files are still there.
        QCOMPARE(QDir(QFile::decodeName(fixture.files())).entryList(QDir::Files).size(),
                 readNative(item.native()) == "root's" ? 1 : 2);
    }

    void untrustworthyLedgerIsNeverUsed_data()
    {
        QTest::addColumn<QString>("flaw");
        QTest::newRow("open to others") << QStringLiteral("mode");
        QTest::newRow("someone else's") << QStringLiteral("owner");
        QTest::newRow("a symbolic link") << QStringLiteral("link");
    }

    void untrustworthyLedgerIsNeverUsed()
    {
        QFETCH(QString, flaw);
        Fixture fixture;
        const QByteArray ledger = fixture.ledger();
        const QByteArray real = QFile::encodeName(fixture.dir.root()) + "/real-ledger";
        // Made before the helper runs and with mode 0700, so that each row adds just one flaw. In
        // the link row the folder behind the link is in order and only the link stands in the way.
        QCOMPARE(::mkdir(flaw == QLatin1String("link") ? real.constData() : ledger.constData(), 0700), 0);
        if (flaw == QLatin1String("mode"))
            QCOMPARE(::chmod(ledger.constData(), 0755), 0);
        else if (flaw == QLatin1String("owner"))
            QCOMPARE(::chown(ledger.constData(), kUser, kUser), 0);
        else
            QCOMPARE(::symlink(real.constData(), ledger.constData()), 0);
        const Location item = fixture.item("data", "data");

        const HelperRun run = fixture.run(fixture.request({item}));

        QCOMPARE(run.exitStatus, 1);
        // Only the start is compared, as the sentence goes on after it.
        QVERIFY(run.reason(0).startsWith(
            QStringLiteral("The administrator’s record of the Trash can’t be used")));
        QCOMPARE(readNative(item.native()), QByteArray("data"));
        QVERIFY(!existsNoFollow(fixture.info() + "/data.trashinfo"));
    }

    // Every row must be turned down as a whole, before anything is moved.
    void malformedRequestDoesNothing_data()
    {
        // A request to put back "data", cut short or naming it otherwise; or a move request cut short.
        QTest::addColumn<bool>("back");
        QTest::addColumn<QByteArray>("trashName");
        QTest::addColumn<bool>("cut");
        QTest::newRow("move cut short") << false << QByteArray() << true;
        QTest::newRow("put back cut short") << true << QByteArray("data") << true;
        QTest::newRow("put back by a path") << true << QByteArray("../files/data") << false;
        QTest::newRow("put back of no name") << true << QByteArray() << false;
        QTest::newRow("put back in the first version, which carried the place")
            << true << QByteArray("version 1") << false;
    }

    void malformedRequestDoesNothing()
    {
        QFETCH(bool, back);
        QFETCH(QByteArray, trashName);
        QFETCH(bool, cut);
        Fixture fixture;
        const Location item = fixture.item("data", "data");
        // Built while the item is still at its place. The put-back rows replace it once the item
        // has been moved.
        QByteArray request = fixture.request({item});
        if (back) {
            const Fixture::Moved moved = fixture.moveToTrash(item);
            QCOMPARE(moved.name, QByteArray("data"));
            request = fixture.putBackRequest({trashName});
            if (trashName == "version 1") {
                // Turns a valid request into the older form: the header says 1, and the item is
                // followed by its place, device, inode and kind, each ended by a zero byte.
                request = fixture.putBackRequest({"data"}).replace("request 2", "request 1");
                request += item.native() + '\0' + QByteArray::number(moved.identity.device) + '\0' +
                           QByteArray::number(moved.identity.inode) + '\0' + "f" + '\0';
            }
        }

        // Drops a single byte, the smallest cut there is, so the helper has to notice that the
        // last field isn't ended.
        const HelperRun run = fixture.run(cut ? request.chopped(1) : request,
                                          back ? Direction::BackFromTrash : Direction::ToTrash);

        // No answers at all, since none of the items was looked at. The item stays where the
        // request found it: in the Trash for a put-back, at its place for a move.
        QCOMPARE(run.exitStatus, 2);
        QVERIFY(run.answers.empty());
        QCOMPARE(existsNoFollow(item.native()), !back);
        QCOMPARE(existsNoFollow(fixture.files() + "/data"), back);
    }

    void commandWordMustMatchTheRequest_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("userVariable");
        QTest::addColumn<bool>("moves");
        const QByteArray direct = "REVAV_TRASH_HELPER_UID";
        // Without pkexec there is no password dialog whose text could mislead, so the word may be
        // left out.
        QTest::newRow("run directly, no word") << QByteArrayList() << direct << true;
        QTest::newRow("its own word") << QByteArrayList{"move"} << direct << true;
        QTest::newRow("through pkexec with its word")
            << QByteArrayList{"move"} << QByteArray("PKEXEC_UID") << true;
        // The request still asks for a move, so the word for a put-back contradicts it.
        QTest::newRow("the other word") << QByteArrayList{"put-back"} << direct << false;
        QTest::newRow("a second argument") << QByteArrayList{"move", "move"} << direct << false;
        // The same call without a word is accepted when run directly; only under pkexec is the
        // word required.
        QTest::newRow("through pkexec without a word")
            << QByteArrayList() << QByteArray("PKEXEC_UID") << false;
    }

    // The password dialog names what happens by the helper's argument; a request that does
    // something else must not run on it.
    void commandWordMustMatchTheRequest()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, userVariable);
        QFETCH(bool, moves);
        Fixture fixture;
        const Location item = fixture.item("data", "data");

        const HelperRun run =
            fixture.run(fixture.request({item}), Direction::ToTrash, arguments, userVariable);

        // A mismatch is answered like a malformed request, with 2 and nothing moved.
        QCOMPARE(run.exitStatus, moves ? 0 : 2);
        QCOMPARE(existsNoFollow(item.native()), !moves);
        QCOMPARE(existsNoFollow(fixture.files() + "/data"), moves);
    }
};

// Runs without a GUI application, so the test also works as root on a machine without a display.
QTEST_GUILESS_MAIN(TestTrashHelper)
#include "tst_trashhelper.moc"
