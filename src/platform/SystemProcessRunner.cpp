/*
 * Runs a program to its end and reports its exit status, its error text and, for runForOutput(),
 * what it printed. Both entry points lead to the last spawn() overload, where a null input pointer
 * means no input and discarded output. It prepares the child's descriptors, starts it, drains its
 * error pipe, waits for it and only then reads the output file. The calling thread is blocked
 * throughout, with no time limit. One command, Finder's delete, is carried out in this process
 * through PlatformTrash when osascript isn't there to run.
 */
#include "SystemProcessRunner.h"

#include "platform/Location.h"
#include "platform/Trash.h"
#include "trashcore/UniqueFd.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>
#include <utility>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

const QByteArray kOsascript = QByteArrayLiteral("/usr/bin/osascript");
// run() recognises the command by this text, and parseFinderDelete() starts reading right after
// it.
const QByteArray kFinderDeletePrefix = QByteArrayLiteral("tell application \"Finder\" to delete {");

// A memory file holding `bytes`, positioned at its start; -1 with errno set on failure.
int memoryFileHolding(const QByteArray &bytes)
{
    UniqueFd file;
    file.reset(::memfd_create("input", MFD_CLOEXEC));
    if (file.get() < 0)
        return -1;
    // write() may take fewer bytes than offered: after 4 of 10, the next round offers the 6 that
    // are left.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(file.get(), bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        written += n;
    }
    // The child's copy of the descriptor shares this offset; left at the end, it would make the
    // child see an empty input.
    if (::lseek(file.get(), 0, SEEK_SET) != 0)
        return -1;
    return file.release();
}

// The child wrote through the same offset, so it stands at the end of the output until moved back.
// A read error returns what was read so far.
QByteArray readFromStart(int fd)
{
    QByteArray bytes;
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return bytes;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            bytes.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            return bytes;
    }
}

QString decodeUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

// The error number is an argument because posix_spawnp() returns it instead of setting errno. One
// arg() call fills both places, so a "%2" in the file name is not replaced in turn.
QString startErrorText(const QByteArray &executable, int error)
{
    return QStringLiteral("“%1” couldn’t be started: %2.")
        .arg(QString::fromUtf8(Location::fromNative(executable).nativeFileName()),
             QString::fromLocal8Bit(std::strerror(error)));
}

bool isExecutableFile(const QByteArray &path)
{
    struct stat st;
    // Directories can pass the X_OK test too, so the file type is checked first; stat() follows
    // links, so a link to a program counts.
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.constData(), X_OK) == 0;
}

// The paths named by Finder's delete command as the Trash mover writes it: POSIX file terms with
// backslashes and double quotes escaped, joined by ", ", closed by "}".
std::optional<QList<Location>> parseFinderDelete(const QByteArray &script)
{
    // For example, the prefix followed by POSIX file "/a", POSIX file "/b\"c"} gives /a and /b"c.
    // An empty list is refused, since a term must follow the brace.
    if (!script.startsWith(kFinderDeletePrefix))
        return std::nullopt;
    static const QByteArray term = QByteArrayLiteral("POSIX file \"");
    QList<Location> items;
    qsizetype i = kFinderDeletePrefix.size();
    while (true) {
        if (script.mid(i, term.size()) != term)
            return std::nullopt;
        i += term.size();
        QByteArray path;
        while (true) {
            if (i >= script.size())
                return std::nullopt;
            const char c = script.at(i++);
            if (c == '"')
                break;
            if (c == '\\') {
                if (i >= script.size())
                    return std::nullopt;
                path += script.at(i++);
            } else {
                path += c;
            }
        }
        items.append(Location::fromNative(path));
        // The brace must be the very last byte; a script with more after it is refused as a whole.
        if (script.mid(i) == "}")
            return items;
        if (script.mid(i, 2) != ", ")
            return std::nullopt;
        i += 2;
    }
}

ProcessResult standInFinderDelete(const QByteArray &script)
{
    ProcessResult result;
    result.started = true;
    // The whole script is parsed before the first item moves, so a malformed one moves nothing.
    const std::optional<QList<Location>> items = parseFinderDelete(script);
    if (!items) {
        result.exitStatus = 1;
        result.standardError = QStringLiteral("syntax error: The script isn’t a Finder delete command.\n");
        return result;
    }
    bool allMoved = true;
    // moveToTrash() stands left of &&, so the remaining items are still tried after one fails.
    for (const Location &item : *items)
        allMoved = PlatformTrash::moveToTrash(item).moved && allMoved;
    // The file names stay out of the error text: the caller looks for error numbers in it.
    result.exitStatus = allMoved ? 0 : 1;
    if (!allMoved)
        result.standardError =
            QStringLiteral("execution error: Finder couldn’t move every item to the Trash.\n");
    return result;
}

} // namespace

ProcessResult SystemProcessRunner::run(const QString &executable, const QByteArrayList &arguments)
{
    const QByteArray program = QFile::encodeName(executable);
    if (program == kOsascript && !isExecutableFile(program) && arguments.size() == 2 &&
        arguments.at(0) == "-e" && arguments.at(1).startsWith(kFinderDeletePrefix))
        return standInFinderDelete(arguments.at(1));
    return spawn(program, arguments);
}

ProcessResult SystemProcessRunner::runForOutput(const QString &executable, const QByteArrayList &arguments)
{
    // Even an empty input gives spawn() a pointer that isn't null, and with it the captured
    // output.
    return spawn(QFile::encodeName(executable), arguments, QByteArray());
}

ProcessResult SystemProcessRunner::spawn(const QByteArray &executable, const QByteArrayList &arguments)
{
    return spawn(executable, arguments, nullptr);
}

ProcessResult SystemProcessRunner::spawn(const QByteArray &executable, const QByteArrayList &arguments,
                                         const QByteArray &input)
{
    return spawn(executable, arguments, &input);
}

ProcessResult SystemProcessRunner::spawn(const QByteArray &executable, const QByteArrayList &arguments,
                                         const QByteArray *input)
{
    ProcessResult result;
    // Standard input and output go through memory files rather than pipes: the child reads all of its
    // input and writes all of its output without this thread having to interleave the two.
    UniqueFd inputFile;
    UniqueFd outputFile;
    if (input) {
        inputFile.reset(memoryFileHolding(*input));
        outputFile.reset(::memfd_create("output", MFD_CLOEXEC));
        if (inputFile.get() < 0 || outputFile.get() < 0) {
            result.startError = startErrorText(executable, errno);
            return result;
        }
    }
    int pipeEnds[2];
    // The copies made by dup2 in the child stay open across exec, while the originals close.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        result.startError = startErrorText(executable, errno);
        return result;
    }
    const UniqueFd errorRead(pipeEnds[0]);
    UniqueFd errorWrite(pipeEnds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input) {
        posix_spawn_file_actions_adddup2(&actions, inputFile.get(), STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, outputFile.get(), STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, errorWrite.get(), STDERR_FILENO);

    // The calling thread may block or ignore signals (an event loop's choices); the child starts
    // with the defaults.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    // SIGKILL and SIGSTOP always keep their default action, so they are left out of the set.
    sigfillset(&signals);
    sigdelset(&signals, SIGKILL);
    sigdelset(&signals, SIGSTOP);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    QByteArrayList argumentBytes = {executable};
    argumentBytes += arguments;
    // These pointers lead into argumentBytes, which must stay alive and unchanged until the
    // program has started; a null pointer ends the array.
    std::vector<char *> argv;
    for (QByteArray &argument : argumentBytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawnError =
        ::posix_spawnp(&pid, executable.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // Only the child may hold the writing end now, so the reads below end when it exits.
    errorWrite.reset();
    if (spawnError != 0) {
        result.startError = startErrorText(executable, spawnError);
        return result;
    }
    result.started = true;

    // Reading comes before waiting: a child that fills the pipe blocks until someone reads, and
    // would never exit.
    QByteArray errorBytes;
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(errorRead.get(), buffer, sizeof buffer);
        if (n > 0)
            errorBytes.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            // A negative status fails both tests below, so exitStatus keeps its default.
            status = -1;
            break;
        }
    }
    // Death by a signal is reported as shells do it: SIGKILL, number 9, gives 137.
    if (status >= 0 && WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    else if (status >= 0 && WIFSIGNALED(status))
        result.exitStatus = 128 + WTERMSIG(status);
    result.standardError = decodeUtf8(errorBytes);
    if (input)
        result.standardOutput = readFromStart(outputFile.get());
    return result;
}
