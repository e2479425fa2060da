#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

// Texts in the style of the macOS formatters the screens were designed around, in the language of the
// installed translation and the number format of the default locale (English where that is C; the
// command line pins it to English).
namespace Format {

// The locale numbers are written in.
QLocale locale();

// Decimal, file style: "Zero KB", "1 byte", "532 bytes", "12 KB", "310.2 MB", "1.3 GB".
QString byteCount(qint64 bytes);
// Full-unit relative date of `date` seen from `now`: "2 days ago", "in 3 weeks", "now".
QString relativeDate(const QDateTime &date, const QDateTime &now = QDateTime::currentDateTimeUtc());
// "Mail", "Mail and Notes", "Mail, Notes and Preview".
QString list(const QStringList &items);
// A decimal count with grouping: "12,345".
QString count(qint64 n);

} // namespace Format
