/*
 * Runs update checks against small HTTP servers on the loopback address and reads the outcome from
 * signals, the message box and the stored preferences. The usual path is a server with a canned
 * feed, an Updater built on its address with a pretend installed version, a check, and a wait for
 * checkFinished. The servers live in the test's own thread, so they answer only while a QTRY macro
 * or qWait runs the event loop. Preferences are shared by the whole process, and each case that
 * builds an Updater or UpdateChecker creates a TestDir first. Address rules and version comparison
 * are tested as plain static functions, without server or window.
 */
#include "platform/Preferences.h"
#include "support/TestDir.h"
#include "ui/shell/Updater.h"
#include "update/UpdateChecker.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

// Lets a QVariant hold the result, which is how QSignalSpy keeps signal arguments and how the
// cases read them back with value<UpdateCheckResult>(). The macro has to stand at global scope,
// outside the namespace below.
Q_DECLARE_METATYPE(UpdateCheckResult)

namespace {

// A one-route HTTP server on 127.0.0.1 that answers every request with the same response.
class FeedServer : public QTcpServer
{
public:
    // The handlers are connected before listen(), so no connection can arrive unseen. The status
    // and body are fixed for the server's lifetime; a case that needs another answer builds
    // another server.
    FeedServer(int status, QByteArray body) : m_status(status), m_body(std::move(body))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Takes each connection that is waiting, because more than one may have queued up by
            // the time the signal is handled.
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive in several pieces, so the bytes are gathered until the
                    // blank line that ends the headers. A GET has no body, so nothing after that
                    // line needs waiting for.
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    ++m_requests;
                    // Only 200 and 404 are used in the cases; another status would also carry the
                    // reason "Not Found".
                    const QByteArray reason = m_status == 200 ? "OK" : "Not Found";
                    // Content-Length is the body's size in bytes, for example 2 for the body {},
                    // so the client knows when it has the whole feed.
                    socket->write("HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reason +
                                  "\r\nContent-Type: application/json\r\nContent-Length: " +
                                  QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" +
                                  m_body);
                    // Closes only after the written bytes have been sent, so the answer is not cut
                    // short.
                    socket->disconnectFromHost();
                });
                // The socket is deleted later, not at once, because the signal comes from the
                // socket's own code, which is still running.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // No port is given, so the system picks a free one and parallel runs don't collide.
        // feedUrl() is right only after this call.
        listen(QHostAddress::LocalHost);
    }

    QUrl feedUrl() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/appcast.json").arg(serverPort()));
    }
    int requests() const { return m_requests; }
    QByteArray request() const { return m_request; }

private:
    int m_status;
    QByteArray m_body;
    QByteArray m_request;
    int m_requests = 0;
};

// Answers with a feed it sends one byte every 100 ms, so the transfer never stalls and never ends.
class TricklingServer : public QTcpServer
{
public:
    // The headers promise 100000 bytes, but after the opening brace only ten bytes a second
    // follow. The full body would take about 10,000 seconds, nearly three hours, so within a
    // test's time only the client can end the transfer.
    TricklingServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                  "100000\r\n\r\n{");
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                // Kept as a QPointer, which turns null once the socket has deleted itself after a
                // disconnect. The list never shrinks, so the timer below has to skip such entries.
                m_sockets.append(socket);
            }
        });
        // A space is legal JSON whitespace, so what has arrived so far is an unfinished feed and
        // not a broken one.
        connect(&m_trickle, &QTimer::timeout, this, [this] {
            for (QTcpSocket *socket : std::as_const(m_sockets))
                if (socket && socket->state() == QAbstractSocket::ConnectedState)
                    socket->write(" ");
        });
        m_trickle.start(100);
        listen(QHostAddress::LocalHost);
    }
    QUrl feedUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(serverPort())); }

private:
    QTimer m_trickle;
    QList<QPointer<QTcpSocket>> m_sockets;
};

// Gives the result box only while it is on screen. A box that exists but is hidden counts as none,
// which lets the quiet cases assert that the user saw nothing.
QMessageBox *shownDialog(const Updater &updater)
{
    QMessageBox *box = updater.resultDialog();
    return box && box->isVisible() ? box : nullptr;
}

} // namespace

// The update control against a local feed: what the user sees for each outcome, and the can-check
// and automatic-check state the menus and Settings follow.
class TestUpdater : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first case, so the type is known by the time a spy records a signal
    // that carries it.
    void initTestCase() { qRegisterMetaType<UpdateCheckResult>(); }

    // Each row gives the server's status and body, then the outcome, headline, detail text and
    // button captions expected in the box. The installed version is 1.4.0 throughout.
    void userCheck_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("informative");
        QTest::addColumn<QStringList>("buttons");

        QTest::newRow("up to date") << 200 << QByteArray("{\"version\": \"1.4.0\"}")
                                    << int(UpdateCheckResult::Kind::UpToDate) << "You’re up to date!"
                                    << "Quelm Revav 1.4.0 is currently the newest version available."
                                    << QStringList{"OK"};
        // A feed behind the installed version counts as up to date, and the text names the
        // installed 1.4.0, not the feed's 1.3.9.
        QTest::newRow("older feed") << 200 << QByteArray("{\"version\": \"1.3.9\"}")
                                    << int(UpdateCheckResult::Kind::UpToDate) << "You’re up to date!"
                                    << "Quelm Revav 1.4.0 is currently the newest version available."
                                    << QStringList{"OK"};
        // 1.10.0 is newer than 1.4.0 only when the parts are compared as numbers, 10 against 4; as
        // text it would sort before. The notes follow the version sentence after a blank line.
        QTest::newRow("newer")
            << 200
            << QByteArray(
                   "{\"version\": \"1.10.0\", \"notes\": \"Faster duplicate search.\",\n                     "
                   "         \"releaseNotesURL\": \"https://example.com/notes\",\n                           "
                   "   \"downloadURL\": \"https://example.com/QuelmRevav-1.10.0.tar.gz\"}")
            << int(UpdateCheckResult::Kind::UpdateAvailable) << "A new version of Quelm Revav is available!"
            << "Quelm Revav 1.10.0 is now available — you have 1.4.0.\n\nFaster duplicate search."
            << QStringList{"Download…", "Release Notes", "Later"};
        QTest::newRow("not json") << 200 << QByteArray("<html>oops</html>")
                                  << int(UpdateCheckResult::Kind::Failed) << "Update Error"
                                  << "The update feed isn’t valid." << QStringList{"OK"};
        // Well-formed JSON without a version ends in the same message as a body that isn't JSON.
        QTest::newRow("no version") << 200 << QByteArray("{\"notes\": \"x\"}")
                                    << int(UpdateCheckResult::Kind::Failed) << "Update Error"
                                    << "The update feed isn’t valid." << QStringList{"OK"};
        // Version 2.0 is newer than 1.4.0, so only the link can make this fail: an http download
        // address rejects the whole feed and the update isn't offered without it.
        QTest::newRow("plain http link")
            << 200
            << QByteArray("{\"version\": \"2.0\", \"downloadURL\": \"http://example.com/QuelmRevav.tar.gz\"}")
            << int(UpdateCheckResult::Kind::Failed) << "Update Error"
            << "The update feed isn’t valid." << QStringList{"OK"};
        // A file address as the download link rejects the feed in the same way, again despite the
        // newer version.
        QTest::newRow("script link")
            << 200 << QByteArray("{\"version\": \"2.0\", \"downloadURL\": \"file:///tmp/evil.sh\"}")
            << int(UpdateCheckResult::Kind::Failed) << "Update Error"
            << "The update feed isn’t valid." << QStringList{"OK"};
        // The empty detail text is never compared. For a status other than 200, userCheck() tests
        // only the fixed beginning of the message, since the rest is the wording of the error.
        QTest::newRow("http error") << 404 << QByteArray("{}") << int(UpdateCheckResult::Kind::Failed)
                                    << "Update Error"
                                    << "" << QStringList{"OK"};
    }

    void userCheck()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, informative);
        QFETCH(QStringList, buttons);
        // Declared before the server and the updater, so it is destroyed after both: locals go in
        // reverse order.
        TestDir dir;
        FeedServer server(status, body);
        QVERIFY(server.isListening());
        Updater updater(server.feedUrl(), QStringLiteral("1.4.0"));
        QVERIFY(updater.canCheck());
        // The spies must be in place before the check starts, or the first change of canCheck
        // would be missed.
        QSignalSpy canCheck(&updater, &Updater::canCheckChanged);
        QSignalSpy finished(&updater, &Updater::checkFinished);

        updater.checkForUpdates();
        // Checked before the event loop runs again, when the server can't have answered yet: a
        // running check blocks a second one.
        QVERIFY(!updater.canCheck());
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(updater.canCheck());
        // Two changes: off when the check starts, on again when it ends.
        QCOMPARE(canCheck.size(), 2);
        QCOMPARE(server.requests(), 1);
        QVERIFY(server.request().contains("User-Agent: QuelmRevav/1.4.0"));

        const auto result = finished.first().first().value<UpdateCheckResult>();
        QCOMPARE(int(result.kind), kind);
        QMessageBox *box = shownDialog(updater);
        QVERIFY(box);
        QFETCH(QString, text);
        QCOMPARE(box->text(), text);
        if (status == 200)
            QCOMPARE(box->informativeText(), informative);
        else
            QVERIFY(box->informativeText().startsWith("The update server couldn’t be reached: "));
        // Ampersands mark keyboard shortcuts and may be added to captions. The order of buttons
        // depends on the platform's dialog layout, so both lists are sorted and only the set of
        // captions counts.
        QStringList shownButtons;
        for (QAbstractButton *button : box->buttons())
            shownButtons.append(button->text().remove(u'&'));
        shownButtons.sort();
        buttons.sort();
        QCOMPARE(shownButtons, buttons);
        box->close();
    }

    void unreachableServer()
    {
        TestDir dir;
        quint16 port = 0;
        {
            // Borrows a free port from the system and gives it back at the end of the block.
            // Nothing listens there afterwards, so the connection is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            port = closed.serverPort();
        }
        Updater updater(QUrl(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(port)),
                        QStringLiteral("1.0.0"));
        QSignalSpy finished(&updater, &Updater::checkFinished);
        updater.checkForUpdates();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().value<UpdateCheckResult>().kind, UpdateCheckResult::Kind::Failed);
        QVERIFY(shownDialog(updater));
        // A failed check must free the control again, or the user could not retry.
        QVERIFY(updater.canCheck());
        shownDialog(updater)->close();
    }

    void noFeedNeverChecks_data()
    {
        QTest::addColumn<QUrl>("feed");
        QTest::newRow("empty") << QUrl();
        QTest::newRow("file") << QUrl("file:///etc/passwd");
        QTest::newRow("ftp") << QUrl("ftp://127.0.0.1/feed.json");
        QTest::newRow("plain http elsewhere") << QUrl("http://example.com/feed.json");
    }

    // Tries both ways to start a check, the user's and the automatic one, with an address that
    // can't be used; neither may report anything.
    void noFeedNeverChecks()
    {
        QFETCH(QUrl, feed);
        TestDir dir;
        Updater updater(feed, QStringLiteral("1.0.0"));
        QVERIFY(!updater.canCheck());
        QSignalSpy finished(&updater, &Updater::checkFinished);
        updater.checkForUpdates();
        updater.checkIfDue();
        // A signal that must not come can't be waited for, so the loop runs for a moment to let a
        // wrongly started check show itself.
        QTest::qWait(50);
        QCOMPARE(finished.size(), 0);
        // Stricter than shownDialog(): not even a hidden box may exist.
        QVERIFY(!updater.resultDialog());
    }

    // Plain HTTP only reaches this machine's loopback address, for tests.
    void usableAddresses_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("usable");
        QTest::newRow("https") << QUrl("https://example.com/feed.json") << true;
        // Schemes are case-insensitive, and QUrl stores them in lower case.
        QTest::newRow("HTTPS") << QUrl("HTTPS://example.com/feed.json") << true;
        QTest::newRow("http") << QUrl("http://example.com/feed.json") << false;
        QTest::newRow("http, loopback") << QUrl("http://127.0.0.1:8080/feed.json") << true;
        QTest::newRow("http, IPv6 loopback") << QUrl("http://[::1]:8080/feed.json") << true;
        // The host merely begins with "localhost" and is a different machine, so a comparison of
        // prefixes would wrongly accept it.
        QTest::newRow("http, a name") << QUrl("http://localhost.example.com/feed.json") << false;
        QTest::newRow("http, another address") << QUrl("http://10.0.0.1/feed.json") << false;
        // With three slashes the host is empty and /feed.json is the path; the right scheme alone
        // is not enough.
        QTest::newRow("https without host") << QUrl("https:///feed.json") << false;
        QTest::newRow("file") << QUrl("file:///etc/passwd") << false;
    }
    void usableAddresses()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, usable);
        QCOMPARE(UpdateChecker::isUsableFeedUrl(url), usable);
    }

    // A server that keeps the connection busy but never finishes ends the check at the deadline.
    void slowServerMeetsTheDeadline()
    {
        TestDir dir;
        TricklingServer server;
        QVERIFY(server.isListening());
        UpdateChecker checker(server.feedUrl(), QStringLiteral("1.0.0"));
        // In 500 ms about five of the 100000 bytes trickle in after the brace, so the check is far
        // from finished when the deadline ends it.
        checker.setDeadline(std::chrono::milliseconds(500));
        QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
        checker.checkForUpdates();
        // The 20 seconds are only an upper bound for a busy machine; the wait ends as soon as the
        // signal arrives.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        const auto result = finished.first().first().value<UpdateCheckResult>();
        QCOMPARE(result.kind, UpdateCheckResult::Kind::Failed);
        QCOMPARE(result.error, QStringLiteral("The update server didn’t answer in time."));
        QVERIFY(checker.canCheckForUpdates());
    }

    // The feed's texts are shown as they are: markup in them must not become links or images.
    void feedTextsArePlainText()
    {
        TestDir dir;
        // The version carries markup too. It must still compare as newer than 1.0.0, or the box
        // would not show the notes at all.
        FeedServer server(200, "{\"version\": \"2.0-<b>beta</b>\", "
                               "\"notes\": \"<a href='file:///etc/passwd'>Details</a><img src='x'>\"}");
        Updater updater(server.feedUrl(), QStringLiteral("1.0.0"));
        QSignalSpy finished(&updater, &Updater::checkFinished);
        updater.checkForUpdates();
        QTRY_COMPARE(finished.size(), 1);
        QMessageBox *box = shownDialog(updater);
        QVERIFY(box);
        QVERIFY(box->informativeText().contains(QStringLiteral("<a href='file:///etc/passwd'>Details</a>")));
        // These are the object names QMessageBox gives its two text labels. The text read back
        // above is the same whatever the format, so the labels themselves are asked: in automatic
        // format a QLabel would render such tags.
        for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
            const auto *label = box->findChild<QLabel *>(QLatin1String(name));
            QVERIFY2(label, name);
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        box->close();
    }

    // Every assignment is written to the preferences, also the value already there.
    void checksAutomaticallyIsWrittenOnEveryAssignment()
    {
        TestDir dir;
        // The setting works without a usable feed, so an empty address will do. With nothing
        // stored, automatic checks are on.
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        QVERIFY(updater.checksAutomatically());
        QSignalSpy written(&Preferences::instance(), &Preferences::changed);
        QSignalSpy changed(&updater, &Updater::checksAutomaticallyChanged);
        // Assigns the value already in force: the preferences report a write, the updater reports
        // no change. The later switch to false raises both counts, to 2 and 1.
        updater.setChecksAutomatically(true);
        QCOMPARE(written.size(), 1);
        QVERIFY(Preferences::instance().hasUserValue(UpdateChecker::automaticChecksKey));
        QCOMPARE(changed.size(), 0);
        updater.setChecksAutomatically(false);
        QCOMPARE(written.size(), 2);
        QCOMPARE(changed.size(), 1);
        // The fallback is true, so a missing entry would read as true and fail here.
        QCOMPARE(Preferences::instance().boolean(UpdateChecker::automaticChecksKey, true), false);
        // A second updater has only the stored value to go by, which shows that the choice
        // outlasts the object that made it.
        Updater again(QUrl(), QStringLiteral("1.0.0"));
        QVERIFY(!again.checksAutomatically());
    }

    // At launch: once a day at most, only with automatic checks on, and quiet unless there is news.
    void automaticCheckAtLaunch()
    {
        TestDir dir;
        // The feed's version equals the installed one, so the check succeeds without news.
        FeedServer server(200, "{\"version\": \"1.0.0\"}");
        {
            Updater updater(server.feedUrl(), QStringLiteral("1.0.0"));
            QSignalSpy finished(&updater, &Updater::checkFinished);
            updater.checkIfDue();
            QTRY_COMPARE(finished.size(), 1);
            QVERIFY(!shownDialog(updater));
            // The first check has just been recorded, so this one must not reach the server; the
            // request count stays at 1.
            updater.checkIfDue();
            QTest::qWait(100);
            QCOMPARE(server.requests(), 1);
        }
        // A day later it is due again, unless automatic checks are off.
        Preferences::instance().setValue(UpdateChecker::lastCheckKey,
                                         QDateTime::currentDateTimeUtc().addDays(-1).toString(Qt::ISODate));
        // The stored time is at least 24 hours old: UTC has no clock changes, and the ISO format
        // drops the milliseconds, which can only make it earlier. A full day is therefore enough
        // to be due.
        UpdateChecker checker(server.feedUrl(), QStringLiteral("1.0.0"));
        QVERIFY(checker.isScheduledCheckDue());
        checker.setAutomaticallyChecksForUpdates(false);
        QVERIFY(!checker.isScheduledCheckDue());
        checker.setAutomaticallyChecksForUpdates(true);
        // An unreadable time counts as no earlier check, so a damaged entry can't keep automatic
        // checks from running.
        Preferences::instance().setValue(UpdateChecker::lastCheckKey, QStringLiteral("garbage"));
        QVERIFY(checker.isScheduledCheckDue());
    }

    void automaticCheckShowsNews()
    {
        TestDir dir;
        FeedServer server(200, "{\"version\": \"9.0\"}");
        Updater updater(server.feedUrl(), QStringLiteral("1.0.0"));
        QSignalSpy finished(&updater, &Updater::checkFinished);
        updater.checkIfDue();
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(shownDialog(updater));
        QCOMPARE(shownDialog(updater)->text(), QStringLiteral("A new version of Quelm Revav is available!"));
        shownDialog(updater)->close();
    }

    // The order is that of a relative to b: -1, 0 or 1. Where valid is false no order exists, and
    // the 0 in the row is not compared.
    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("valid");
        QTest::newRow("equal") << "1.0.0"
                               << "1.0.0" << 0 << true;
        // A missing part counts as zero.
        QTest::newRow("trailing zero") << "1.0"
                                       << "1.0.0" << 0 << true;
        QTest::newRow("numeric not text") << "1.10"
                                          << "1.9" << 1 << true;
        QTest::newRow("older") << "0.9.9"
                               << "1.0" << -1 << true;
        // The leading v and the part after the hyphen are ignored, which leaves 2.0.1 against
        // 2.0.0.
        QTest::newRow("prefix and suffix") << "v2.0.1-beta"
                                           << "2.0.0" << 1 << true;
        QTest::newRow("words") << "latest"
                               << "1.0" << 0 << false;
        QTest::newRow("empty") << ""
                               << "1.0" << 0 << false;
        // The first part has more digits than a 64-bit integer holds; the result is no order, not
        // one from an overflowed number.
        QTest::newRow("huge") << "99999999999999999999999.0"
                              << "1.0" << 0 << false;
    }

    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        const std::optional<int> result = UpdateChecker::compareVersions(a, b);
        QFETCH(bool, valid);
        QCOMPARE(result.has_value(), valid);
        // An empty optional must not be dereferenced, so the order is compared only where there is
        // one.
        if (result)
            QCOMPARE(*result, order);
    }
};

// The include that follows is needed because the class with Q_OBJECT is defined in a source file,
// so its generated code has to be compiled in here.
QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
