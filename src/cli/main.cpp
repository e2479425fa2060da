#include "cli/CommandLine.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

QList<Command> allCommands()
{
    QList<Command> commands;
    commands += statusCommands();
    commands += scanCommands();
    commands += cleanCommands();
    return commands;
}

QString usage(const QList<Command> &commands)
{
    QString text = QStringLiteral("usage: revav COMMAND [ARGUMENTS] [--json]\n\n"
                                  "Finds reclaimable space in your home folder and moves what you choose to the "
                                  "Trash.\n\ncommands:\n");
    for (const Command &command : commands)
        text += QStringLiteral("  revav ") + command.synopsis + u'\n';
    text += QStringLiteral("\n--json prints one JSON object; exit status 0 done, 1 failed, 2 bad usage.\n");
    return text;
}

void usageError(const QString &message)
{
    std::fprintf(stderr, "revav: %s\n", message.toUtf8().constData());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("revav"));
    const QList<Command> commands = allCommands();
    // Arguments are kept as bytes beside their text: a path that is not UTF-8 must reach the file
    // system unchanged.
    QByteArrayList rawArgs;
    for (int i = 1; i < argc; ++i)
        rawArgs.append(QByteArray(argv[i]));
    QStringList args;
    for (const QByteArray &raw : rawArgs)
        args.append(QString::fromLocal8Bit(raw));

    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(usage(commands).toUtf8().constData(), stdout);
        return ExitDone;
    }
    if (args.isEmpty()) {
        usageError(QStringLiteral("no command given; see 'revav --help'"));
        return ExitUsage;
    }

    const QString name = args.takeFirst();
    rawArgs.removeFirst();
    // Sub-commands ("settings set") are commands whose name has two words.
    const Command *command = nullptr;
    if (!args.isEmpty()) {
        for (const Command &c : commands)
            if (c.name == name + u' ' + args.first())
                command = &c;
        if (command) {
            args.removeFirst();
            rawArgs.removeFirst();
        }
    }
    if (!command)
        for (const Command &c : commands)
            if (c.name == name)
                command = &c;
    if (!command) {
        usageError(QStringLiteral("unknown command '%1'; see 'revav --help'").arg(name));
        return ExitUsage;
    }

    Arguments parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (optionsEnded || !arg.startsWith(QLatin1String("--"))) {
            parsed.positional.append(arg);
            parsed.nativePositional.append(rawArgs.at(i));
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (arg == QLatin1String("--json")) {
            parsed.json = true;
        } else if (command->flags.contains(arg)) {
            parsed.flags.append(arg);
        } else if (command->valueOptions.contains(arg)) {
            if (i + 1 >= args.size()) {
                usageError(QStringLiteral("option %1 needs a value").arg(arg));
                return ExitUsage;
            }
            parsed.values.insert(arg, args.at(++i));
        } else {
            usageError(QStringLiteral("unknown option '%1' for 'revav %2'").arg(arg, command->name));
            return ExitUsage;
        }
    }

    try {
        const int status = command->run(parsed);
        std::fflush(stdout);
        return status;
    } catch (const UsageError &error) {
        usageError(error.message);
        return ExitUsage;
    }
}
