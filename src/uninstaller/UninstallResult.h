#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// The outcome of one uninstall, as the screen reports it.
struct UninstallResult
{
    QString appName;
    int movedCount = 0;
    qint64 movedBytes = 0;
    QStringList failures;

    friend bool operator==(const UninstallResult &, const UninstallResult &) = default;
};

Q_DECLARE_METATYPE(UninstallResult)
