#pragma once

#include "platform/Location.h"

#include <QByteArray>
#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <optional>

// A throw-away Mac-style machine for one test: a home folder and a system root in a temporary
// folder, with HOME, REVAV_SYSTEM_ROOT and the XDG folders pointed there while it lives, so no test
// touches the real home, /Applications, /Library, preferences or Trash.
class TestDir
{
public:
    TestDir();
    ~TestDir();
    TestDir(const TestDir &) = delete;
    TestDir &operator=(const TestDir &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    QString home() const { return m_dir.path() + QStringLiteral("/home"); }
    QString systemRoot() const { return m_dir.path() + QStringLiteral("/system"); }
    // The freedesktop.org Trash folder moved items land in.
    QString trashFiles() const { return home() + QStringLiteral("/.local/share/Trash/files"); }
    Location homeLocation() const { return Location::fromPath(home()); }

    // Paths are relative to the home folder unless they start with "/", which means the system
    // root. Parent folders are created as needed. Each returns the absolute location.
    Location path(const QString &relative) const;
    Location makeDir(const QString &relative) const;
    Location makeFile(const QString &relative, const QByteArray &content = {}) const;
    // A file of `bytes` bytes of a deterministic pattern seeded by `seed`.
    Location makeSizedFile(const QString &relative, qint64 bytes, int seed = 0) const;
    Location makeFileNative(const QByteArray &absoluteNativePath, const QByteArray &content = {}) const;
    Location makeLink(const QString &relative, const QByteArray &target) const;
    // An application bundle with Contents/Info.plist (XML) holding `info`; a non-empty identifier
    // sets CFBundleIdentifier.
    Location makeBundle(const QString &relative, const QString &identifier,
                        const QVariantMap &info = {}) const;
    static QByteArray xmlPropertyList(const QVariantMap &map);
    // A binary property list of arrays written by hand, as libplist won't write a hostile one:
    // object i is an array holding the objects whose numbers `arrays[i]` lists; object 0 is the top.
    static QByteArray binaryArrays(const QList<QList<quint32>> &arrays);
    // `depth` arrays, each holding the next.
    static QByteArray nestedBinaryArrays(int depth);
    static void setTimes(const Location &location, const QDateTime &modified, const QDateTime &accessed = {});
    // Allocated bytes as the file system reports them (st_blocks * 512).
    static qint64 allocated(const Location &location);

    // A chain of `depth` nested folders named "d" in `folder`, made relative to each parent so that
    // its paths grow far beyond PATH_MAX. Every 500th folder (from `folder` itself on) also holds 20
    // small files named "f<depth>_<k>". It must be taken apart with removeNestedChain: its paths are
    // too long for the temporary folder's own removal.
    struct NestedChain
    {
        int files = 0;
        qint64 allocated = 0;
    };
    static NestedChain makeNestedChain(const Location &folder, int depth);
    static void removeNestedChain(const Location &folder, int depth);
    // Descriptors this process holds now.
    static int openDescriptors();

    // Unprivileged runs: tests of unreadable folders need them because root ignores permission bits.
    static bool runningAsRoot();
    static bool canRunUnprivileged();
    // Runs `program` as the "nobody" user (through setpriv) when root, else as is. Makes the test
    // folder traversable first.
    QProcess::ExitStatus runUnprivileged(const QString &program, const QStringList &arguments,
                                         QByteArray *out, int *exitCode) const;
    // Runs `work` in a forked child that has become the "nobody" user (when root; as is otherwise)
    // and returns what it returned, or nothing when the child could not drop its rights or failed.
    // For in-process tests of unreadable folders; `work` must only use the file system.
    std::optional<QByteArray> callUnprivileged(const std::function<QByteArray()> &work) const;
    // `program` if the unprivileged user can run it (it answers --help), else a copy of it inside the
    // fixture that it can run, else an empty string.
    QString unprivilegedExecutable(const QString &program) const;
    // Environment for child processes: HOME and the system root of this TestDir.
    QProcessEnvironment environment() const;

private:
    QTemporaryDir m_dir;
    QHash<QByteArray, std::optional<QByteArray>> m_savedEnvironment;
};

// The `revav` executable built beside the tests.
QString revavExecutable();
