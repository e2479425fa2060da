#pragma once

#include "update/UpdateCheckResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// The program's software-update component: reads a small JSON feed over HTTPS,
//   {"version": "1.2.0", "notes": "…", "releaseNotesURL": "https://…", "downloadURL": "https://…"},
// compares its version with the running one and reports the outcome. It only ever reads the feed:
// it downloads nothing else and runs nothing; the links go to the user's browser.
class UpdateChecker : public QObject
{
    Q_OBJECT
public:
    UpdateChecker(QUrl feedUrl, QString currentVersion, QObject *parent = nullptr);

    // A user-started check can begin: a feed is configured and no check is
    // running.
    bool canCheckForUpdates() const;
    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool enabled);
    // When the last check finished, whatever its outcome.
    std::optional<QDateTime> lastCheckTime() const;
    // A scheduled check is due: automatic checks are on and none ran in the last
    // day.
    bool isScheduledCheckDue(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;

    void checkForUpdates();
    void checkInBackground();
    // The longest a whole check may take, however steadily the server sends;
    // tests shorten it.
    void setDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }

    // An HTTPS address, or plain HTTP to the loopback address; the feed and its links must be one.
    static bool isUsableFeedUrl(const QUrl &url);
    // The outcome for a feed body; Failed with a message when it is not a valid feed.
    static UpdateCheckResult evaluateFeed(const QByteArray &body, const QString &currentVersion);
    // <0, 0, >0 like strcmp; nothing when either is not a dotted run of numbers.
    static std::optional<int> compareVersions(const QString &a, const QString &b);

    static inline const QString automaticChecksKey = QStringLiteral("checksForUpdatesAutomatically");
    static inline const QString lastCheckKey = QStringLiteral("lastUpdateCheck");
    static constexpr qint64 maximumFeedBytes = qint64(1024) * 1024;
    static constexpr int timeoutMs = 15000;
    static constexpr std::chrono::milliseconds defaultDeadline{30000};

Q_SIGNALS:
    void canCheckForUpdatesChanged(bool canCheck);
    void automaticallyChecksForUpdatesChanged(bool enabled);
    void checkFinished(const UpdateCheckResult &result, bool userInitiated);

private:
    void start(bool userInitiated);
    void finish(const UpdateCheckResult &result);

    QUrl m_feedUrl;
    QString m_currentVersion;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    bool m_userInitiated = false;
    std::chrono::milliseconds m_deadline = defaultDeadline;
    QTimer *m_deadlineTimer = nullptr;
    bool m_timedOut = false;
};
