/*
 * Gives a test a throwaway home and system root, points the process environment at them, and puts
 * everything back when the object ends. File helpers turn short paths into places below these two
 * roots, while others write property lists by hand, run work without root's rights or build folder
 * chains too deep for a path. The environment belongs to the whole process, so when two objects
 * overlap they must end in reverse order of creation. Child processes started here get the same
 * roots through environment().
 */
#include "TestDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <span>

namespace {

// Saved and restored as a whole. Those starting with XDG_ are unset for the test; another name
// added here also needs a value set in the constructor.
const char *const kManagedVariables[] = {
    "HOME",           "REVAV_SYSTEM_ROOT", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
    "XDG_CACHE_HOME", "XDG_STATE_HOME",    "XDG_DATA_DIRS", "REVAV_TRASH_LEDGER_DIR"};
// Variables that move a developer tool's folders away from the fixture home.
const char *const kToolVariables[] = {"RUSTUP_HOME", "CARGO_HOME", "PYENV_ROOT",      "NVM_DIR",
                                      "GOPATH",      "GOMODCACHE", "GRADLE_USER_HOME"};

void makeParents(const QString &file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
}

// The HTML escapes for <, >, & and the double quote are also predefined in XML, so "a<b&c" becomes
// "a&lt;b&amp;c" in both.
QString escapeXml(const QString &text)
{
    return text.toHtmlEscaped();
}

// The element follows the type stored in the variant, not the look of the value: the number 1
// gives <integer>1</integer>, the text "1" gives <string>1</string>. Maps and lists call this
// again for their contents.
void appendValue(QByteArray &out, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        out += value.toBool() ? "<true/>" : "<false/>";
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        out += "<integer>" + QByteArray::number(value.toLongLong()) + "</integer>";
        break;
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        out += "<dict>";
        for (auto it = map.begin(); it != map.end(); ++it) {
            out += "<key>" + escapeXml(it.key()).toUtf8() + "</key>";
            appendValue(out, it.value());
        }
        out += "</dict>";
        break;
    }
    case QMetaType::QVariantList:
    // toList() also converts a QStringList, so its strings take the same way through the
    // recursion.
    case QMetaType::QStringList: {
        out += "<array>";
        for (const QVariant &v : value.toList())
            appendValue(out, v);
        out += "</array>";
        break;
    }
    // Other types are written as their text: a double of 1.5 becomes <string>1.5</string>.
    default:
        out += "<string>" + escapeXml(value.toString()).toUtf8() + "</string>";
    }
}

} // namespace

TestDir::TestDir()
{
    // Must come before the first change below. nullopt marks a variable that was not set, which is
    // different from one set to an empty text, and the destructor restores the two differently.
    for (const auto &names :
         {std::span<const char *const>(kManagedVariables), std::span<const char *const>(kToolVariables)})
        for (const char *name : names)
            m_savedEnvironment.insert(name, qEnvironmentVariableIsSet(name)
                                                ? std::optional<QByteArray>(qgetenv(name))
                                                : std::nullopt);
    QDir().mkpath(home());
    QDir().mkpath(systemRoot());
    qputenv("HOME", QFile::encodeName(home()));
    qputenv("REVAV_SYSTEM_ROOT", QFile::encodeName(systemRoot()));
    // The administrator helper keeps its ledger of moves here, not in the system's.
    qputenv("REVAV_TRASH_LEDGER_DIR", QFile::encodeName(root() + QStringLiteral("/trash-ledger")));
    // The XDG folders take their defaults below the fixture home (and the system root).
    for (const char *name : kManagedVariables)
        if (qstrncmp(name, "XDG_", 4) == 0)
            qunsetenv(name);
    // Unset rather than redirected, so that the tools' default folders below the fixture home
    // apply.
    for (const char *name : kToolVariables)
        qunsetenv(name);
}

TestDir::~TestDir()
{
    // Make everything removable again, in case a test took permissions away.
    QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwx"), root()});
    // QTemporaryDir removes by QString paths and leaves names that are not UTF-8 behind.
    QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), QStringLiteral("--"), root()});
    for (auto it = m_savedEnvironment.begin(); it != m_savedEnvironment.end(); ++it) {
        if (it.value())
            qputenv(it.key().constData(), *it.value());
        else
            qunsetenv(it.key().constData());
    }
}

// A leading slash means the fixture's system root, not the machine's: "/var/log/syslog" becomes
// systemRoot() + "/var/log/syslog". An empty text is the home itself, and "a/b" lies below it.
Location TestDir::path(const QString &relative) const
{
    if (relative.startsWith(u'/'))
        return Location::fromPath(systemRoot() + relative);
    if (relative.isEmpty())
        return Location::fromPath(home());
    return Location::fromPath(home() + u'/' + relative);
}

Location TestDir::makeDir(const QString &relative) const
{
    const Location location = path(relative);
    QDir().mkpath(location.path());
    return location;
}

// Creates missing parent folders and empties an existing file first, so a test can overwrite what
// a fixture laid out.
Location TestDir::makeFile(const QString &relative, const QByteArray &content) const
{
    const Location location = path(relative);
    makeParents(location.path());
    QFile file(location.path());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return location;
}

// Fills the file with bytes that depend only on `seed`: the same seed and size give identical
// files, and another seed starts a different sequence. For 100000 bytes the loop writes 65536 and
// then 34464.
Location TestDir::makeSizedFile(const QString &relative, qint64 bytes, int seed) const
{
    const Location location = path(relative);
    makeParents(location.path());
    QFile file(location.path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return location;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    quint32 state = 2166136261u ^ quint32(seed);
    qint64 left = bytes;
    while (left > 0) {
        // `state` carries on from one chunk to the next, so the chunks don't simply repeat.
        for (char &c : chunk) {
            state = state * 1664525u + 1013904223u;
            // Takes the top byte, because the low bits of such a generator repeat in short cycles.
            c = char(state >> 24);
        }
        const qint64 n = std::min<qint64>(left, chunk.size());
        file.write(chunk.constData(), n);
        left -= n;
    }
    return location;
}

// Takes the path as raw bytes, for names that are not valid UTF-8 and wouldn't survive a QString.
// It is used as it stands: not moved below a root, and without creating parent folders.
Location TestDir::makeFileNative(const QByteArray &absoluteNativePath, const QByteArray &content) const
{
    const int fd = ::open(absoluteNativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        if (!content.isEmpty() && ::write(fd, content.constData(), size_t(content.size())) < 0)
            qWarning("short write");
        ::close(fd);
    }
    return Location::fromNative(absoluteNativePath);
}

// Only the link's own place is moved into the fixture. `target` is stored unchanged, so an
// absolute one leads to the real machine, a relative one starts at the link's folder, and it need
// not exist.
Location TestDir::makeLink(const QString &relative, const QByteArray &target) const
{
    const Location location = path(relative);
    makeParents(location.path());
    if (::symlink(target.constData(), location.c_str()) != 0)
        qWarning("symlink failed");
    return location;
}

// The map becomes the top <dict>: a single entry A with the value true gives
// <dict><key>A</key><true/></dict>.
QByteArray TestDir::xmlPropertyList(const QVariantMap &map)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">";
    appendValue(out, map);
    out += "</plist>\n";
    return out;
}

// Writes a binary property list made of arrays alone. A reference is an index into `arrays`, and
// object 0 is the top. The indices aren't checked, so a caller can also build a cycle or a
// reference past the end.
QByteArray TestDir::binaryArrays(const QList<QList<quint32>> &arrays)
{
    // Four-byte offsets and references; a count of 15 or more follows as a two-byte integer object.
    const auto bigEndian = [](QByteArray &out, quint64 value, int width) {
        // Highest byte first: the value 258 in two bytes gives 01 02.
        for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
            out += char((value >> shift) & 0xff);
    };
    QByteArray out = "bplist00";
    QList<quint64> offsets;
    for (const QList<quint32> &references : arrays) {
        // Taken before the object is written, so it marks its first byte. The first offset is 8,
        // just after the header.
        offsets.append(quint64(out.size()));
        if (references.size() < 15) {
            // The low half of the byte holds the count: three references give 0xa3.
            out += char(0xa0 | references.size());
        } else {
            // A low half of 0xf says that the count follows as an integer, here of two bytes. 20
            // references give af 11 00 14.
            out += char(0xaf);
            out += char(0x11);
            bigEndian(out, quint64(references.size()), 2);
        }
        for (const quint32 reference : references)
            bigEndian(out, reference, 4);
    }
    const quint64 tableStart = quint64(out.size());
    for (const quint64 offset : offsets)
        bigEndian(out, offset, 4);
    // Starts the trailer, which readers look for at the very end. It has to be 32 bytes long: six
    // zeros, two widths and three numbers of eight bytes.
    out += QByteArray(6, '\0');
    out += char(4); // offset width
    out += char(4); // reference width
    bigEndian(out, quint64(arrays.size()), 8);
    bigEndian(out, 0, 8); // the top object
    bigEndian(out, tableStart, 8);
    return out;
}

// Each array holds only the next one and the last is empty: a depth of 3 gives {1}, {2}, {}. The
// nesting lies in the references, so writing it needs no recursion.
QByteArray TestDir::nestedBinaryArrays(int depth)
{
    QList<QList<quint32>> arrays(depth);
    for (int i = 0; i + 1 < depth; ++i)
        arrays[i] = {quint32(i + 1)};
    return binaryArrays(arrays);
}

// A given `identifier` replaces a CFBundleIdentifier in `info`. An empty one leaves `info` as it
// is, which also allows a bundle without an identifier.
Location TestDir::makeBundle(const QString &relative, const QString &identifier,
                             const QVariantMap &info) const
{
    QVariantMap plist = info;
    if (!identifier.isEmpty())
        plist.insert(QStringLiteral("CFBundleIdentifier"), identifier);
    const Location bundle = makeDir(relative);
    makeFile(relative + QStringLiteral("/Contents/Info.plist"), xmlPropertyList(plist));
    return bundle;
}

// Without a valid `accessed`, both times become `modified`. Times are cut to whole seconds, and
// for a link its own times change, not those of its target.
void TestDir::setTimes(const Location &location, const QDateTime &modified, const QDateTime &accessed)
{
    const QDateTime access = accessed.isValid() ? accessed : modified;
    // utimensat expects the access time first and the modification time second.
    timespec times[2];
    times[0].tv_sec = access.toSecsSinceEpoch();
    times[0].tv_nsec = 0;
    times[1].tv_sec = modified.toSecsSinceEpoch();
    times[1].tv_nsec = 0;
    ::utimensat(AT_FDCWD, location.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Counts the space taken on disk: st_blocks is in units of 512 bytes whatever the file system's
// block size, so 16 blocks are 8192 bytes. A link is measured itself, and a missing file gives -1.
qint64 TestDir::allocated(const Location &location)
{
    struct stat st;
    if (::lstat(location.c_str(), &st) != 0)
        return -1;
    return qint64(st.st_blocks) * 512;
}

bool TestDir::runningAsRoot()
{
    return ::geteuid() == 0;
}

// Only root needs setpriv to give up its rights; other users run the program directly in
// runUnprivileged().
bool TestDir::canRunUnprivileged()
{
    return !runningAsRoot() || !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

// Sets the two roots again, so a child gets the fixture even if the test has changed the variables
// since.
QProcessEnvironment TestDir::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home());
    env.insert(QStringLiteral("REVAV_SYSTEM_ROOT"), systemRoot());
    for (const char *name : kManagedVariables)
        if (qstrncmp(name, "XDG_", 4) == 0)
            env.remove(QString::fromLatin1(name));
    return env;
}

QProcess::ExitStatus TestDir::runUnprivileged(const QString &program, const QStringList &arguments,
                                              QByteArray *out, int *exitCode) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    if (runningAsRoot()) {
        // "nobody" must be able to reach the fixture: the temporary folder itself is private.
        ::chmod(QFile::encodeName(root()).constData(), 0755);
        // Clearing the groups matters because changing the two ids alone would leave root's
        // supplementary groups in force. The "--" keeps setpriv from reading the program's
        // arguments as its own options.
        QStringList wrapped = {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                               QStringLiteral("--clear-groups"), QStringLiteral("--"), program};
        wrapped += arguments;
        process.start(QStringLiteral("setpriv"), wrapped);
    } else {
        process.start(program, arguments);
    }
    // A program that never started must not look like one that exited with status 0.
    if (!process.waitForStarted(30000) || !process.waitForFinished(120000)) {
        // Reached after a failed start or after two minutes without an end. The second wait lets
        // the killed process finish before `process` is destroyed.
        process.kill();
        process.waitForFinished(5000);
        if (out)
            out->clear();
        if (exitCode)
            *exitCode = -1;
        return QProcess::CrashExit;
    }
    if (out)
        *out = process.readAllStandardOutput();
    if (exitCode)
        *exitCode = process.exitCode();
    return process.exitStatus();
}

// Runs `work` in a forked child and carries its bytes back through a pipe; other changes it makes
// in memory are lost with the child. nullopt means that the pipe, the fork, the drop of rights or
// the child itself failed, while an empty result is a valid answer.
std::optional<QByteArray> TestDir::callUnprivileged(const std::function<QByteArray()> &work) const
{
    if (runningAsRoot())
        ::chmod(QFile::encodeName(root()).constData(), 0755);
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    // Output still in the buffers would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // The order is essential: once the user id is given up, the process may no longer change
        // its groups. The last test makes sure that root's rights are really gone before `work`
        // runs.
        if (runningAsRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 ||
                                ::setuid(65534) != 0 || ::geteuid() == 0))
            ::_exit(3);
        const QByteArray result = work();
        qsizetype written = 0;
        // One write may take only part of a long result, so the rest is sent in further rounds.
        while (written < result.size()) {
            const ssize_t n = ::write(fds[1], result.constData() + written, size_t(result.size() - written));
            if (n <= 0)
                ::_exit(4);
            written += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray result;
    char buffer[4096];
    // Reads to the end before waiting for the child. The other way round, a result larger than the
    // pipe holds would block the child's write while the parent waited for its exit.
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.append(buffer, n);
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Bytes that arrived before a failure are dropped rather than returned as a shortened result.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return result;
}

// Tries the program where it is, then a copy in the fixture, and returns an empty text if neither
// runs.
QString TestDir::unprivilegedExecutable(const QString &program) const
{
    // The exit code counts too: as root it is setpriv that starts, so a program it can't reach
    // still ends as a normal exit, but with a code other than 0.
    const auto runs = [this](const QString &candidate) {
        int exitCode = -1;
        return runUnprivileged(candidate, {QStringLiteral("--help")}, nullptr, &exitCode) ==
                   QProcess::NormalExit &&
               exitCode == 0;
    };
    if (program.isEmpty())
        return {};
    if (runs(program))
        return program;
    // The build folder may lie where "nobody" can't go; a copy in the fixture is reachable.
    const QString copy = root() + QStringLiteral("/bin/") + QFileInfo(program).fileName();
    QDir().mkpath(QFileInfo(copy).absolutePath());
    // QFile::copy doesn't overwrite, so a copy from an earlier call has to go first.
    QFile::remove(copy);
    if (!QFile::copy(program, copy))
        return {};
    ::chmod(QFile::encodeName(QFileInfo(copy).absolutePath()).constData(), 0755);
    ::chmod(QFile::encodeName(copy).constData(), 0755);
    return runs(copy) ? copy : QString();
}

// REVAV_CLI wins and is returned unchecked. Otherwise the result is empty unless an executable is
// found.
QString revavExecutable()
{
    const QString fromEnvironment = qEnvironmentVariable("REVAV_CLI");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Run by hand rather than through CTest: the build folder puts it at src/cli beside tests/.
    const QString besideTests = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/cli/revav");
    return QFileInfo(besideTests).isExecutable() ? QFileInfo(besideTests).canonicalFilePath() : QString();
}

namespace {

// makeNestedChain and removeNestedChain both get their names here and must agree: level 500 and
// number 3 give "f500_3".
QByteArray chainFileName(int depth, int k)
{
    return "f" + QByteArray::number(depth) + "_" + QByteArray::number(k);
}

} // namespace

// Goes down by descriptor, one folder at a time, because a path would grow too long: 3000 levels
// of "/d" alone are 6000 bytes. `folder` must exist. The result counts only files that were
// written in full, with the space they take.
TestDir::NestedChain TestDir::makeNestedChain(const Location &folder, int depth)
{
    NestedChain chain;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < depth && fd >= 0; ++i) {
        // Files lie on every 500th level only. A depth of 1200 puts 20 each on levels 0, 500 and
        // 1000, 60 in all, with sizes from 100 to 2000 bytes.
        if (i % 500 == 0) {
            for (int k = 0; k < 20; ++k) {
                const int file =
                    ::openat(fd, chainFileName(i, k).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                const QByteArray bytes(100 * (k + 1), 'x');
                struct stat st;
                if (::write(file, bytes.constData(), size_t(bytes.size())) == bytes.size() &&
                    ::fstat(file, &st) == 0) {
                    ++chain.files;
                    chain.allocated += qint64(st.st_blocks) * 512;
                }
                ::close(file);
            }
        }
        ::mkdirat(fd, "d", 0755);
        // The child is opened while its parent is still open, as it is found relative to it. If
        // that fails, `fd` becomes -1 and the loop ends.
        const int child = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = child;
    }
    if (fd >= 0)
        ::close(fd);
    return chain;
}

// `depth` must be at least the one the chain was made with, or its lower part remains. `folder`
// itself stays.
void TestDir::removeNestedChain(const Location &folder, int depth)
{
    // From the top: each folder's child is lifted into `folder` before the emptied folder goes, so
    // neither a long path nor more than two descriptors are needed.
    const int rootFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int k = 0; k < 20; ++k)
        ::unlinkat(rootFd, chainFileName(0, k).constData(), 0);
    for (int i = 1; i <= depth; ++i) {
        // Fails once the chain has come to its end, which stops the loop early.
        const int fd = ::openat(rootFd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            break;
        // Tried on each level, although most have no such files; there the calls simply fail.
        for (int k = 0; k < 20; ++k)
            ::unlinkat(fd, chainFileName(i, k).constData(), 0);
        ::renameat(fd, "d", rootFd, "next");
        ::close(fd);
        ::unlinkat(rootFd, "d", AT_REMOVEDIR);
        ::renameat(rootFd, "next", rootFd, "d");
    }
    ::close(rootFd);
}

// The count includes "." and ".." and the descriptor opened for the listing itself, so only the
// difference between two calls has a meaning. Without /proc it is 0.
int TestDir::openDescriptors()
{
    int count = 0;
    DIR *fds = ::opendir("/proc/self/fd");
    while (fds && ::readdir(fds))
        ++count;
    if (fds)
        ::closedir(fds);
    return count;
}
