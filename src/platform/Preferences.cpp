#include "Preferences.h"

#include "trashcore/UniqueFd.h"

#include <QFile>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

QMutex s_mutex;
QVariantMap s_defaults;

// Far more than any preferences file holds.
constexpr off_t kMaximumBytes = off_t(1024) * 1024;

// QSettings opens its file with a blocking open and reads all of it: a FIFO or a device planted under
// the name would hang the program, a huge file would fill its memory. It is handed only a regular file
// of a sane size, or one that does not exist yet; anything else reads as nothing stored and is left
// alone.
bool storageIsSafe(const QString &path)
{
    const UniqueFd fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd)
        return errno == ENOENT;
    struct stat st;
    return ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaximumBytes;
}

} // namespace

Preferences &Preferences::instance()
{
    static Preferences preferences;
    return preferences;
}

QString Preferences::storagePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quelm-revav/preferences.conf");
}

void Preferences::registerDefaults(const QVariantMap &defaults)
{
    QMutexLocker lock(&s_mutex);
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        s_defaults.insert(it.key(), it.value());
}

// QSettings is opened per call: the location follows HOME / XDG_CONFIG_HOME as they are now, and
// another process (the command line beside the app) may have written the file since.
QVariant Preferences::value(const QString &key) const
{
    QMutexLocker lock(&s_mutex);
    const QString path = storagePath();
    if (storageIsSafe(path)) {
        QSettings settings(path, QSettings::IniFormat);
        if (settings.contains(key))
            return settings.value(key);
    }
    return s_defaults.value(key);
}

bool Preferences::hasUserValue(const QString &key) const
{
    QMutexLocker lock(&s_mutex);
    const QString path = storagePath();
    return storageIsSafe(path) && QSettings(path, QSettings::IniFormat).contains(key);
}

qint64 Preferences::integer(const QString &key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    // The file keeps text: a hand-edited "3.5" reads as 3, anything that is not a number as 0.
    bool ok = false;
    double real = 0;
    if (v.typeId() == QMetaType::Double) {
        real = v.toDouble();
        ok = true;
    } else {
        const QString text = v.toString().trimmed();
        const qint64 n = text.toLongLong(&ok);
        if (ok)
            return n;
        real = text.toDouble(&ok);
    }
    if (ok && std::isfinite(real) && std::abs(real) < 9.2e18)
        return qint64(real);
    return 0;
}

QString Preferences::string(const QString &key) const
{
    const QVariant v = value(key);
    if (!v.isValid() || !v.canConvert<QString>())
        return {};
    return v.toString();
}

bool Preferences::boolean(const QString &key, bool fallback) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return fallback;
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("no"))
        return false;
    return fallback;
}

void Preferences::setValue(const QString &key, const QVariant &value)
{
    {
        QMutexLocker lock(&s_mutex);
        const QString path = storagePath();
        if (!storageIsSafe(path))
            return;
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(key, value);
        settings.sync();
    }
    Q_EMIT changed(key);
}

void Preferences::remove(const QString &key)
{
    {
        QMutexLocker lock(&s_mutex);
        const QString path = storagePath();
        if (!storageIsSafe(path))
            return;
        QSettings settings(path, QSettings::IniFormat);
        settings.remove(key);
        settings.sync();
    }
    Q_EMIT changed(key);
}
