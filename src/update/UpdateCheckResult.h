#pragma once

#include <QString>
#include <QUrl>

// What one update check found.
struct UpdateCheckResult
{
    enum class Kind
    {
        UpToDate,
        UpdateAvailable,
        Failed
    };

    Kind kind = Kind::Failed;
    QString currentVersion;
    // The feed's version; empty when the check failed.
    QString latestVersion;
    QString notes;
    QUrl releaseNotesUrl;
    QUrl downloadUrl;
    // Why the check failed, in words for the user.
    QString error;
};
