#pragma once

#include <QObject>
#include <QString>

// The process's in-process notifications by name ("showUninstaller"): posted by menu commands,
// observed by windows. Main thread only.
class NotificationCenter : public QObject
{
    Q_OBJECT
public:
    static NotificationCenter &defaultCenter();

    void post(const QString &name) { Q_EMIT posted(name); }

    static inline const QString showUninstaller = QStringLiteral("showUninstaller");

Q_SIGNALS:
    void posted(const QString &name);

private:
    NotificationCenter() = default;
};
