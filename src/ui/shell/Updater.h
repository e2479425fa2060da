#pragma once

#include "update/UpdateCheckResult.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QUrl>

class UpdateChecker;

// The update control the menus, the sidebar footer and Settings observe. Wraps the update checker:
// `canCheck` follows whether a user-started check can begin now (false while one runs or when the
// build configured no feed), `checksAutomatically` is the checker's preference, and a user-started
// check ends in a dialog with the outcome.
class Updater : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)
    Q_PROPERTY(bool checksAutomatically READ checksAutomatically WRITE setChecksAutomatically NOTIFY
                   checksAutomaticallyChanged)
public:
    // The feed and version set at build time.
    explicit Updater(QObject *parent = nullptr);
    Updater(const QUrl &feedUrl, const QString &currentVersion, QObject *parent = nullptr);

    bool canCheck() const { return m_canCheck; }
    bool checksAutomatically() const { return m_checksAutomatically; }
    // Writes the preference on every assignment, also when the value does not change.
    void setChecksAutomatically(bool enabled);

    void checkForUpdates();
    // At launch: checks quietly when automatic checks are on and the last check is a day old. Only a
    // newer version is shown.
    void checkIfDue();

    // The dialog of the last check, while it is open.
    QMessageBox *resultDialog() const { return m_dialog; }

Q_SIGNALS:
    void canCheckChanged(bool canCheck);
    void checksAutomaticallyChanged(bool enabled);
    void checkFinished(const UpdateCheckResult &result);

private:
    void setCanCheck(bool canCheck);
    void present(const UpdateCheckResult &result);

    UpdateChecker *m_controller = nullptr;
    bool m_canCheck = false;
    bool m_checksAutomatically = false;
    QPointer<QMessageBox> m_dialog;
};
