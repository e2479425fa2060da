/*
 * Runs the revav executable as root on a fixture whose home folder, data folder or HOME link
 * belongs to uid 65534, and checks whether it refuses. Each data row names what the other user
 * owns, the arguments and the expected verdict; the test body builds the same fixture for every
 * row, then changes owners, then starts the process. A refusal has to show three things together:
 * the sentence on standard error, exit code 2 and both fixture items still in place. For the other
 * rows only the absence of that sentence is checked.
 */
#include "support/TestDir.h"

#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Commands that move files, run as root with another user's home or XDG folders (as `sudo -E` leaves
// them), refuse before they touch anything.
class TestHomeOwner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (revavExecutable().isEmpty())
            QSKIP("REVAV_CLI is set by ctest");
        // Without root the chown calls in the test would fail as well, and rows would stop before
        // the process starts.
        if (!TestDir::runningAsRoot())
            QSKIP("the refusal is for the root user");
    }

    void rootRefusesAnotherUsersHome_data()
    {
        QTest::addColumn<QString>(
            "owner"); // what belongs to the other user: "home", "data", "link" or nothing
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("refused");
        const QStringList clean = {QStringLiteral("clean"), QStringLiteral("downloads"),
                                   QStringLiteral("--all"), QStringLiteral("--yes")};
        const QStringList putBack = {QStringLiteral("putback"), QStringLiteral("--yes")};
        const QStringList uninstall = {QStringLiteral("uninstall"), QStringLiteral("Applications/Old.app"),
                                       QStringLiteral("--yes")};
        QTest::newRow("clean, the home folder") << QStringLiteral("home") << clean << true;
        QTest::newRow("put back, the home folder") << QStringLiteral("home") << putBack << true;
        QTest::newRow("uninstall, the home folder") << QStringLiteral("home") << uninstall << true;
        QTest::newRow("put back, XDG_DATA_HOME in it") << QStringLiteral("data") << putBack << true;
        QTest::newRow("clean, HOME a link of the user's") << QStringLiteral("link") << clean << true;
        // An empty owner leaves the home folder with root. Together with the scan row below it
        // guards against a check that refuses too much.
        QTest::newRow("clean, root's own home") << QString() << clean << false;
        QTest::newRow("scan, the home folder")
            << QStringLiteral("home") << QStringList{QStringLiteral("scan")} << false;
    }
    void rootRefusesAnotherUsersHome()
    {
        QFETCH(QString, owner);
        QFETCH(QStringList, arguments);
        QFETCH(bool, refused);
        TestDir dir;
        const Location download = dir.makeSizedFile(QStringLiteral("Downloads/old.zip"), 5000);
        TestDir::setTimes(download, QDateTime::currentDateTimeUtc().addDays(-90));
        dir.makeBundle(QStringLiteral("Applications/Old.app"), QStringLiteral("com.example.old"));
        QProcessEnvironment environment = dir.environment();
        const QByteArray other = QFile::encodeName(dir.root() + QStringLiteral("/other"));
        // Made for every row, though only the "data" and "link" rows use it. chown takes the bare
        // number, so no account with that id has to exist.
        QVERIFY(::mkdir(other.constData(), 0755) == 0 && ::chown(other.constData(), 65534, 65534) == 0);
        if (owner == QLatin1String("home")) {
            // Only the folder itself changes hands, what is inside stays root's, so the refusal
            // has to come from the owner of the home folder.
            QVERIFY(::chown(QFile::encodeName(dir.home()).constData(), 65534, 65534) == 0);
        } else if (owner == QLatin1String("data")) {
            // This folder doesn't exist; only its ancestor `other` does, and that belongs to the
            // user. The home folder is still root's here, so the row passes only if the program
            // looks at the parents of a missing folder.
            environment.insert(QStringLiteral("XDG_DATA_HOME"), QFile::decodeName(other) + "/.local/share");
        } else if (owner == QLatin1String("link")) {
            // The user can point the link anywhere later, even where it now leads to root's home.
            const QByteArray link = other + "/home";
            QVERIFY(::symlink(QFile::encodeName(dir.home()).constData(), link.constData()) == 0);
            // lchown changes the link itself. chown would follow it and give away the home folder,
            // which is the "home" row again.
            QVERIFY(::lchown(link.constData(), 65534, 65534) == 0);
            environment.insert(QStringLiteral("HOME"), QFile::decodeName(link));
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.home());
        process.start(revavExecutable(), arguments);
        QVERIFY(process.waitForFinished(60000));
        // Exit code 2 alone would not tell a refusal from a put back that finds nothing to
        // restore, so the sentence decides.
        const bool saidSo =
            process.readAllStandardError().contains("Run revav as the owner of this home folder.");
        QCOMPARE(saidSo, refused);
        // Only a refusal promises untouched files: the clean on root's own home is free to move
        // the download.
        if (refused) {
            QCOMPARE(process.exitCode(), 2);
            QVERIFY(QFile::exists(download.path()));
            QVERIFY(QFile::exists(dir.home() + QStringLiteral("/Applications/Old.app")));
        }
    }
};

QTEST_GUILESS_MAIN(TestHomeOwner)
#include "tst_homeowner.moc"
