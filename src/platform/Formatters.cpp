/*
 * Builds the display text for counts, sizes, relative dates and lists. Phrases go through
 * QCoreApplication::translate, which picks the plural form with the help of the English
 * translation installed at startup. count() and byteCount() share locale(), so their grouping and
 * decimal signs agree.
 */
#include "Formatters.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <cmath>

namespace {

// Qt's %n fills in a count but leaves the choice between "1 item" and "2 items" to a translation,
// the English of the source texts included. Every program installs that one, built in, before
// any other, so the command line reads right without loading a translation of the system's language.
void installEnglishPlurals()
{
    // Installing a translator doesn't hand over ownership, so the application object is its parent
    // and deletes it at exit.
    auto *english = new QTranslator(QCoreApplication::instance());
    if (english->load(QStringLiteral(":/i18n/quelm-revav_en.qm")))
        QCoreApplication::installTranslator(english);
    else
        delete english;
}
// Runs while the application object is being constructed. Qt searches the translator installed
// last first, so one added afterwards takes precedence over the English plurals.
Q_COREAPP_STARTUP_FUNCTION(installEnglishPlurals)

const char *const kBytes = QT_TRANSLATE_N_NOOP("Format", "%n bytes");

} // namespace

namespace Format {

QLocale locale()
{
    const QLocale shown;
    // The C locale writes numbers without group separators, "12345", where US English gives
    // "12,345".
    return shown.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : shown;
}

QString count(qint64 n)
{
    return locale().toString(n);
}

QString byteCount(qint64 bytes)
{
    if (bytes == 0)
        return QCoreApplication::translate("Format", "Zero KB");
    const bool negative = bytes < 0;
    // Converted to double before taking the absolute value, because the lowest qint64 has no
    // positive counterpart in 64 bits.
    const double magnitude = std::abs(static_cast<double>(bytes));
    const QString sign = negative ? locale().negativeSign() : QString();
    // Below 1000 the cast to int, the type translate() takes its count in, loses nothing.
    if (magnitude < 1000.0)
        return sign + QCoreApplication::translate("Format", kBytes, nullptr, static_cast<int>(magnitude));

    static const char *const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    double value = magnitude / 1000.0;
    int unit = 0;
    // KB shows whole numbers, larger units one decimal; pick the unit after rounding so 999,999
    // bytes reads "1 MB", not "1,000 KB".
    auto rounded = [&](double v, int u) { return u == 0 ? std::round(v) : std::round(v * 10.0) / 10.0; };
    // Dividing can need a second step after rounding: 999,960,000 bytes is 999.96 MB, which rounds
    // to 1000.0, so it moves on and reads "1 GB". The limit of 5 is the last index of units.
    while (unit < 5 && rounded(value, unit) >= 1000.0) {
        value /= 1000.0;
        ++unit;
    }
    const double shown = rounded(value, unit);
    QString number;
    // A whole result drops its decimal: 2,000,000 bytes reads "2 MB", while 1,250,000 rounds to
    // "1.3 MB".
    if (unit == 0 || shown == std::floor(shown))
        number = count(static_cast<qint64>(shown));
    else
        number = locale().toString(shown, 'f', 1);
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
        const char *past;
        const char *future;
    };
    // Must stay ordered from largest to smallest, since the loop takes the first unit that fits.
    // Months count as 30 days and years as 365, and the division truncates: 13 days is "1 week
    // ago", 364 days is "12 months ago".
    static const Unit units[] = {
        {qint64(365) * 86400, QT_TRANSLATE_N_NOOP("Format", "%n years ago"),
         QT_TRANSLATE_N_NOOP("Format", "in %n years")},
        {qint64(30) * 86400, QT_TRANSLATE_N_NOOP("Format", "%n months ago"),
         QT_TRANSLATE_N_NOOP("Format", "in %n months")},
        {qint64(7) * 86400, QT_TRANSLATE_N_NOOP("Format", "%n weeks ago"),
         QT_TRANSLATE_N_NOOP("Format", "in %n weeks")},
        {86400, QT_TRANSLATE_N_NOOP("Format", "%n days ago"), QT_TRANSLATE_N_NOOP("Format", "in %n days")},
        {3600, QT_TRANSLATE_N_NOOP("Format", "%n hours ago"), QT_TRANSLATE_N_NOOP("Format", "in %n hours")},
        {60, QT_TRANSLATE_N_NOOP("Format", "%n minutes ago"), QT_TRANSLATE_N_NOOP("Format", "in %n minutes")},
        {1, QT_TRANSLATE_N_NOOP("Format", "%n seconds ago"), QT_TRANSLATE_N_NOOP("Format", "in %n seconds")},
    };
    for (const Unit &u : units) {
        if (magnitude >= u.seconds)
            return QCoreApplication::translate("Format", future ? u.future : u.past, nullptr,
                                               static_cast<int>(magnitude / u.seconds));
    }
    // Reached only when the two times are less than a second apart, as the last unit is one
    // second.
    return QCoreApplication::translate("Format", "now");
}

QString list(const QStringList &items)
{
    if (items.isEmpty())
        return {};
    // The text grows from its end: A, B, C, D becomes "C and D", then "B, C and D", then "A, B, C
    // and D". Both values go into one arg() call, so an item that itself contains "%2" isn't
    // filled in as a placeholder.
    QString joined = items.last();
    if (items.size() > 1)
        joined = QCoreApplication::translate("Format", "%1 and %2", "the last two items of a list")
                     .arg(items.at(items.size() - 2), joined);
    for (qsizetype i = items.size() - 3; i >= 0; --i)
        joined = QCoreApplication::translate("Format", "%1, %2", "the items of a list before its last two")
                     .arg(items.at(i), joined);
    return joined;
}

} // namespace Format
