#include "Formatters.h"

#include <QLocale>

#include <cmath>

namespace Format {

QString count(qint64 n)
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale.toString(n);
}

QString byteCount(qint64 bytes)
{
    if (bytes == 0)
        return QStringLiteral("Zero KB");
    const bool negative = bytes < 0;
    const double magnitude = std::abs(static_cast<double>(bytes));
    const QString sign = negative ? QStringLiteral("-") : QString();
    if (magnitude < 1000.0)
        return sign + count(static_cast<qint64>(magnitude)) +
               (magnitude == 1.0 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));

    static const char *const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    double value = magnitude / 1000.0;
    int unit = 0;
    // KB shows whole numbers, larger units one decimal; pick the unit after rounding so 999,999
    // bytes reads "1 MB", not "1,000 KB".
    auto rounded = [&](double v, int u) { return u == 0 ? std::round(v) : std::round(v * 10.0) / 10.0; };
    while (unit < 5 && rounded(value, unit) >= 1000.0) {
        value /= 1000.0;
        ++unit;
    }
    const double shown = rounded(value, unit);
    QString number;
    if (unit == 0 || shown == std::floor(shown))
        number = count(static_cast<qint64>(shown));
    else
        number = QLocale(QLocale::English, QLocale::UnitedStates).toString(shown, 'f', 1);
    return sign + number + u' ' + QLatin1String(units[unit]);
}

QString relativeDate(const QDateTime &date, const QDateTime &now)
{
    const qint64 seconds = now.secsTo(date);
    const qint64 magnitude = std::llabs(seconds);
    const bool future = seconds > 0;

    struct Unit
    {
        qint64 seconds;
        const char *singular;
        const char *plural;
    };
    static const Unit units[] = {
        {qint64(365) * 86400, "year", "years"},
        {qint64(30) * 86400, "month", "months"},
        {qint64(7) * 86400, "week", "weeks"},
        {86400, "day", "days"},
        {3600, "hour", "hours"},
        {60, "minute", "minutes"},
        {1, "second", "seconds"},
    };
    if (magnitude == 0)
        return QStringLiteral("now");
    for (const Unit &u : units) {
        if (magnitude < u.seconds)
            continue;
        const qint64 n = magnitude / u.seconds;
        const QString phrase = QString::number(n) + u' ' + QLatin1String(n == 1 ? u.singular : u.plural);
        return future ? QStringLiteral("in ") + phrase : phrase + QStringLiteral(" ago");
    }
    return QStringLiteral("now");
}

QString list(const QStringList &items)
{
    if (items.isEmpty())
        return {};
    if (items.size() == 1)
        return items.first();
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

} // namespace Format
