#pragma once

#include "platform/Location.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The parsed arguments of one `revav` command. Options may stand before or after the positional
// arguments; "--" ends the options.
struct Arguments
{
    QStringList positional;
    QByteArrayList nativePositional; // the same arguments as the bytes given, for paths
    QHash<QString, QString> values;  // options that take a value
    QStringList flags;               // options without a value
    bool json = false;

    bool has(const QString &flag) const { return flags.contains(flag); }
    std::optional<QString> value(const QString &option) const
    {
        const auto it = values.constFind(option);
        return it == values.cend() ? std::nullopt : std::optional<QString>(*it);
    }
};

// Thrown by a command for bad usage; main prints "revav: <message>" and exits 2.
struct UsageError
{
    QString message;
};

enum ExitStatus
{
    ExitDone = 0,
    ExitFailed = 1,
    ExitUsage = 2
};

struct Command
{
    QString name;
    QString synopsis;
    QStringList flags;        // e.g. "--yes"
    QStringList valueOptions; // e.g. "--filter"
    // Runs inside a QCoreApplication; returns the exit status.
    std::function<int(const Arguments &)> run;
};

namespace Cli {

void printJson(const QJsonObject &object);
// Text lines never break inside a value: control characters are escaped C-style ("\n", "\x1b"),
// but the tab, the column separator; a value that may hold a tab goes through field().
void printLine(const QString &line);
// A line of bytes as they are, for file names that are not UTF-8, escaped as printLine does.
void printNativeLine(const QByteArray &line);
// A value for a tab-separated column: its own tabs are escaped too.
QString field(const QString &value);
QByteArray nativeField(const QByteArray &value);
// A location in JSON. A path that is valid UTF-8 is a string; any other path is the array of its
// bytes as numbers (0–255), the convention journalctl's JSON output uses for fields that are not
// UTF-8, so a script gets the exact bytes back with bytes(value) and never mistakes a
// replacement character for the name.
QJsonValue jsonLocation(const Location &location);
QJsonArray jsonLocations(const QList<Location> &locations);
// "1 item", "2 items", "1,234 items".
QString counted(qint64 n, const QString &singular, const QString &plural);
inline QString items(qint64 n)
{
    return counted(n, QStringLiteral("item"), QStringLiteral("items"));
}
// "revav: <message>" on standard error, on one line.
void complain(const QString &message);
// Progress for a person watching: only when standard error is a terminal.
void progress(const QString &line);
QString readableSize(qint64 bytes);
// An absolute form of a path argument, as bytes: relative to the working folder, with "." and empty
// components dropped. ".." is kept: resolving it by text could name another folder when a link
// leads there.
QByteArray absoluteNative(const QByteArray &argument);

} // namespace Cli

// Each group of commands registers itself here from its own source file.
QList<Command> statusCommands();
QList<Command> scanCommands();
QList<Command> cleanCommands();
QList<Command> uninstallCommands();
QList<Command> putBackCommands();
QList<Command> keepCommands();
QList<Command> mapCommands();
