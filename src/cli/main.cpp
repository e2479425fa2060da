#include "cli/CommandLine.h"
#include "cli/HomeOwner.h"
#include "platform/Identity.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

namespace {

QList<Command> allCommands()
{
    QList<Command> commands;
    commands += statusCommands();
    commands += scanCommands();
    commands += cleanCommands();
    commands += uninstallCommands();
    commands += putBackCommands();
    commands += keepCommands();
    commands += mapCommands();
    return commands;
}

QString usage(const QList<Command> &commands)
{
    QString text =
        QStringLiteral("usage: revav COMMAND [ARGUMENTS] [--json]\n\n"
                       "Finds reclaimable space in your home folder and moves what you choose to the "
                       "Trash.\n\ncommands:\n");
    for (const Command &command : commands)
        text += QStringLiteral("  revav ") + command.synopsis + u'\n';
    text += QStringLiteral("\n--json prints one JSON object; exit status 0 done, 1 failed, 2 bad usage.\n"
                           "--version prints the version. See revav(1) for the whole manual.\n");
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("revav"));
    // Scripts read what this prints: the same English numbers whatever the user's locale, as no
    // translation of the window's texts is loaded here either.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QList<Command> commands = allCommands();
    // Arguments are kept as bytes beside their text: a path that is not UTF-8 must reach the file
    // system unchanged.
    QByteArrayList rawArgs;
    for (int i = 1; i < argc; ++i)
        rawArgs.append(QByteArray(argv[i]));
    QStringList args;
    for (const QByteArray &raw : rawArgs)
        args.append(QString::fromLocal8Bit(raw));

    // Only what stands before "--" can be an option; after it, "--help" is a file name.
    const qsizetype doubleDash = args.indexOf(QStringLiteral("--"));
    const qsizetype optionsEnd = doubleDash < 0 ? args.size() : doubleDash;
    const auto isOption = [&](qsizetype i) {
        return i < optionsEnd && args.at(i).startsWith(QLatin1String("--"));
    };
    for (qsizetype i = 0; i < optionsEnd; ++i) {
        if (args.at(i) == QLatin1String("--help") || args.at(i) == QLatin1String("-h")) {
            std::fputs(usage(commands).toUtf8().constData(), stdout);
            return ExitDone;
        }
        if (args.at(i) == QLatin1String("--version")) {
            std::printf("revav %s\n", Identity::version);
            return ExitDone;
        }
    }

    // The command is the first word that is not an option, so options may also stand before it.
    qsizetype nameIndex = 0;
    while (nameIndex < optionsEnd && isOption(nameIndex))
        ++nameIndex;
    if (nameIndex >= optionsEnd) {
        Cli::complain(QStringLiteral("no command given; see 'revav --help'"));
        return ExitUsage;
    }
    const QString name = args.at(nameIndex);
    const Command *command = nullptr;
    for (const Command &c : commands)
        if (c.name == name)
            command = &c;

    // Sub-commands ("settings set") are commands whose name has two words; the second is the next
    // word that is not an option (or the value of one of the first command's options).
    qsizetype subIndex = nameIndex + 1;
    while (subIndex < optionsEnd && isOption(subIndex))
        subIndex += command && command->valueOptions.contains(args.at(subIndex)) ? 2 : 1;
    if (subIndex < optionsEnd) {
        for (const Command &c : commands) {
            if (c.name == name + u' ' + args.at(subIndex)) {
                command = &c;
                args.removeAt(subIndex);
                rawArgs.removeAt(subIndex);
                break;
            }
        }
    }
    if (!command) {
        Cli::complain(QStringLiteral("unknown command '%1'; see 'revav --help'").arg(name));
        return ExitUsage;
    }
    args.removeAt(nameIndex);
    rawArgs.removeAt(nameIndex);
    // Commands that move the user's files, as root in another user's home, would act with root's
    // rights on what that user's processes planted.
    static const QStringList movingCommands = {QStringLiteral("clean"), QStringLiteral("uninstall"),
                                               QStringLiteral("putback")};
    if (movingCommands.contains(name) && !Cli::homeBelongsToRunner()) {
        Cli::complain(QStringLiteral("Run revav as the owner of this home folder."));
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
                Cli::complain(QStringLiteral("option %1 needs a value").arg(arg));
                return ExitUsage;
            }
            parsed.values.insert(arg, args.at(++i));
        } else {
            Cli::complain(QStringLiteral("unknown option '%1' for 'revav %2'").arg(arg, command->name));
            return ExitUsage;
        }
    }

    try {
        const int status = command->run(parsed);
        std::fflush(stdout);
        return status;
    } catch (const UsageError &error) {
        Cli::complain(error.message);
        return ExitUsage;
    }
}
