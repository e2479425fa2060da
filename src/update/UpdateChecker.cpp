/*
 * Fetches a JSON feed over the network, compares the version it names with the running one and
 * reports the outcome through a signal. A check goes from start() through the reply's handlers,
 * which gather the body and turn it into a result, to finish(), which frees the checker for the
 * next check and records the time. The pending reply doubles as the busy mark, so one check runs
 * at a time. evaluateFeed() and compareVersions() work on their arguments alone, without the
 * network.
 */
#include "UpdateChecker.h"

#include "platform/Identity.h"
#include "platform/Preferences.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <utility>

namespace {

// Gives the numeric parts of a version, or an empty list when the text isn't one. A leading "v"
// and anything from the first "-" or "+" after the numbers are dropped: "v1.4.2-beta" gives 1, 4,
// 2, so a pre-release compares equal to its release.
QList<qint64> versionParts(const QString &version)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*v?(\\d+(?:\\.\\d+)*)(?:[-+].*)?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(version);
    if (!match.hasMatch())
        return {};
    QList<qint64> parts;
    for (const QString &part : match.captured(1).split(u'.')) {
        bool ok = false;
        const qint64 n = part.toLongLong(&ok);
        // A part too large for 64 bits makes the whole version invalid instead of being cut down
        // to a wrong number.
        if (!ok)
            return {};
        parts.append(n);
    }
    return parts;
}

// A missing or null link is allowed and gives an empty URL. `valid` is only ever set to false
// here, so one flag can gather the verdict of several calls; the caller starts it as true.
QUrl linkFrom(const QJsonObject &feed, const QString &key, bool *valid)
{
    const QJsonValue value = feed.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    QUrl url(value.toString(), QUrl::StrictMode);
    // Links only ever go to a browser; anything but a web address could make the desktop run
    // something the feed chose.
    if (!value.isString() || !UpdateChecker::isUsableFeedUrl(url)) {
        *valid = false;
        return {};
    }
    return url;
}

} // namespace

UpdateChecker::UpdateChecker(QUrl feedUrl, QString currentVersion, QObject *parent)
    : QObject(parent), m_feedUrl(std::move(feedUrl)), m_currentVersion(std::move(currentVersion)),
      m_network(new QNetworkAccessManager(this)), m_deadlineTimer(new QTimer(this))
{
    m_deadlineTimer->setSingleShot(true);
    // The transfer time-out only catches a server that falls silent; one that
    // sends a byte now and then would keep the check running for ever.
    connect(m_deadlineTimer, &QTimer::timeout, this, [this] {
        if (m_reply) {
            // Must be set before the abort, which emits finished() at once; the handler reads the
            // flag to tell a time-out from other errors.
            m_timedOut = true;
            m_reply->abort();
        }
    });
    Preferences::instance().registerDefaults({{automaticChecksKey, true}});
}

bool UpdateChecker::isUsableFeedUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    // Plain HTTP can be read and rewritten on the way; it serves only this machine's own loopback
    // address, where the tests run their feed.
    return scheme == QLatin1String("https") ||
           (scheme == QLatin1String("http") && QHostAddress(url.host()).isLoopback());
}

bool UpdateChecker::canCheckForUpdates() const
{
    return isUsableFeedUrl(m_feedUrl) && !m_reply;
}

bool UpdateChecker::automaticallyChecksForUpdates() const
{
    return Preferences::instance().boolean(automaticChecksKey, true);
}

void UpdateChecker::setAutomaticallyChecksForUpdates(bool enabled)
{
    Preferences::instance().setValue(automaticChecksKey, enabled);
    Q_EMIT automaticallyChecksForUpdatesChanged(enabled);
}

std::optional<QDateTime> UpdateChecker::lastCheckTime() const
{
    // A missing or unreadable time gives no value, which makes a scheduled check due.
    const QDateTime time = QDateTime::fromString(Preferences::instance().string(lastCheckKey), Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    return time.toUTC();
}

bool UpdateChecker::isScheduledCheckDue(const QDateTime &now) const
{
    if (!automaticallyChecksForUpdates() || !isUsableFeedUrl(m_feedUrl))
        return false;
    const std::optional<QDateTime> last = lastCheckTime();
    // A time in the future (a clock set back) does not hold checks off for ever.
    return !last || *last > now || last->secsTo(now) >= qint64(24) * 60 * 60;
}

void UpdateChecker::checkForUpdates()
{
    start(true);
}

void UpdateChecker::checkInBackground()
{
    start(false);
}

void UpdateChecker::start(bool userInitiated)
{
    // A call during a running check is dropped; that check keeps its own `m_userInitiated`.
    if (!canCheckForUpdates())
        return;
    m_userInitiated = userInitiated;
    m_body.clear();
    m_timedOut = false;
    QNetworkRequest request(m_feedUrl);
    request.setTransferTimeout(timeoutMs);
    request.setHeader(
        QNetworkRequest::UserAgentHeader,
        QStringLiteral("%1/%2").arg(QString::fromUtf8(Identity::displayName).remove(u' '), m_currentVersion));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_reply = m_network->get(request);
    QNetworkReply *reply = m_reply;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        m_body += reply->readAll();
        // Stops an oversized download early. The body stays over the limit, which is how the
        // finished handler recognises this case.
        if (m_body.size() > maximumFeedBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        m_deadlineTimer->stop();
        reply->deleteLater();
        m_body += reply->readAll();
        UpdateCheckResult result;
        result.currentVersion = m_currentVersion;
        // An abort also sets a reply error, so the time-out and the size are tested first;
        // otherwise both would be reported as an unreachable server.
        if (m_timedOut) {
            result.error = tr("The update server didn’t answer in time.");
        } else if (m_body.size() > maximumFeedBytes) {
            result.error = tr("The update feed is larger than an update feed can be.");
        } else if (reply->error() != QNetworkReply::NoError) {
            result.error = tr("The update server couldn’t be reached: %1").arg(reply->errorString());
        } else {
            result = evaluateFeed(m_body, m_currentVersion);
        }
        m_body.clear();
        finish(result);
    });
    m_deadlineTimer->start(m_deadline);
    Q_EMIT canCheckForUpdatesChanged(false);
}

void UpdateChecker::finish(const UpdateCheckResult &result)
{
    // Cleared first, because canCheckForUpdates() answers false while a reply is held. The time is
    // stored for failed checks too, so the next scheduled one waits a day after those as well.
    m_reply.clear();
    Preferences::instance().setValue(lastCheckKey, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    Q_EMIT canCheckForUpdatesChanged(canCheckForUpdates());
    Q_EMIT checkFinished(result, m_userInitiated);
}

UpdateCheckResult UpdateChecker::evaluateFeed(const QByteArray &body, const QString &currentVersion)
{
    // The kind starts as Failed, so the early returns only need to fill in the error.
    UpdateCheckResult result;
    result.currentVersion = currentVersion;
    const QString invalid = tr("The update feed isn’t valid.");
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        result.error = invalid;
        return result;
    }
    const QJsonObject feed = document.object();
    const QString latest = feed.value(QStringLiteral("version")).toString();
    // A version that is missing or not a string becomes empty text and so has no order, which
    // rejects the feed below.
    const std::optional<int> order = compareVersions(latest, currentVersion);
    bool linksValid = true;
    const QUrl notesUrl = linkFrom(feed, QStringLiteral("releaseNotesURL"), &linksValid);
    const QUrl downloadUrl = linkFrom(feed, QStringLiteral("downloadURL"), &linksValid);
    const QJsonValue notes = feed.value(QStringLiteral("notes"));
    if (!order || !linksValid || !(notes.isUndefined() || notes.isNull() || notes.isString())) {
        result.error = invalid;
        return result;
    }
    result.latestVersion = latest.trimmed();
    result.notes = notes.toString().trimmed();
    result.releaseNotesUrl = notesUrl;
    result.downloadUrl = downloadUrl;
    result.kind = *order > 0 ? UpdateCheckResult::Kind::UpdateAvailable : UpdateCheckResult::Kind::UpToDate;
    return result;
}

// Returns -1, 0 or 1, or nothing when either text isn't a version. Parts compare as numbers, so
// 1.10 is above 1.9 (10 against 9).
std::optional<int> UpdateChecker::compareVersions(const QString &a, const QString &b)
{
    const QList<qint64> left = versionParts(a);
    const QList<qint64> right = versionParts(b);
    if (left.isEmpty() || right.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        // The shorter version is filled up with zeros: 1.2 equals 1.2.0 and is below 1.2.1.
        const qint64 l = left.value(i, 0);
        const qint64 r = right.value(i, 0);
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}
