#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The per-user preferences store. Values the user stored live in a QSettings file under the
// XDG config folder (shared by the app and the command line); registered defaults live in memory
// only, are never written, and answer only while the user has stored nothing under a key.
// Safe to call from any thread.
class Preferences : public QObject
{
    Q_OBJECT
public:
    static Preferences &instance();

    void registerDefaults(const QVariantMap &defaults);

    // The user's value, else the registered default, else an invalid QVariant.
    QVariant value(const QString &key) const;
    bool hasUserValue(const QString &key) const;
    // A missing or non-numeric value reads 0.
    qint64 integer(const QString &key) const;
    // A missing value reads as the empty string.
    QString string(const QString &key) const;
    // Missing reads as `fallback`.
    bool boolean(const QString &key, bool fallback = false) const;

    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    // The file the user's values are kept in.
    static QString storagePath();

Q_SIGNALS:
    // Emitted on the thread that changed the value, for every set or remove made in this process.
    void changed(const QString &key);

private:
    Preferences() = default;
};
