#include "BuildFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>

namespace {

struct Rule
{
    const char *folder;
    // Generic names (target, build, _build, .build) carry the tool in front; names that already
    // say which tool made them stand for themselves.
    const char *kind;
    std::initializer_list<const char *> markers; // any one of them beside the folder
};

constexpr std::initializer_list<const char *> kPython = {"pyproject.toml", "setup.py", "setup.cfg", "tox.ini",
                                                         "requirements.txt"};
constexpr std::initializer_list<const char *> kGradle = {"build.gradle", "build.gradle.kts"};
// A marker starting with "*" is any file whose name ends in the rest (and has a name before it).
constexpr std::initializer_list<const char *> kCabal = {"*.cabal"};

const Rule kRules[] = {
    {"target", "Rust target", {"Cargo.toml"}},
    {"target", "Maven target", {"pom.xml"}},
    {"build", "Gradle build", kGradle},
    {".gradle", ".gradle", kGradle},
    {".tox", ".tox", kPython},
    {".nox", ".nox", kPython},
    {".mypy_cache", ".mypy_cache", kPython},
    {".pytest_cache", ".pytest_cache", kPython},
    {".ruff_cache", ".ruff_cache", kPython},
    {".venv", ".venv", kPython},
    {".build", "Swift .build", {"Package.swift"}},
    {"zig-cache", "zig-cache", {"build.zig"}},
    {".zig-cache", ".zig-cache", {"build.zig"}},
    {".stack-work", ".stack-work", {"stack.yaml"}},
    {"dist-newstyle", "dist-newstyle", kCabal},
    {"_build", "Elixir _build", {"mix.exs"}},
    {".dart_tool", ".dart_tool", {"pubspec.yaml"}},
};

bool isRegularFileIn(int folderFd, const char *name)
{
    struct stat st;
    return ::fstatat(folderFd, name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

bool hasFileEndingIn(int folderFd, QByteArrayView suffix)
{
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool found = false;
    while (const dirent *d = ::readdir(dir)) {
        const QByteArrayView name(d->d_name);
        if (name.size() > suffix.size() && name.endsWith(suffix) && isRegularFileIn(folderFd, d->d_name)) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool hasMarker(int folderFd, const char *marker)
{
    if (marker[0] == '*')
        return hasFileEndingIn(folderFd, QByteArrayView(marker + 1));
    return isRegularFileIn(folderFd, marker);
}

} // namespace

std::optional<QString> buildFolderKind(const WalkEntry &folder)
{
    if (!folder.isDirectory())
        return std::nullopt;
    // Most folders have none of the names: only those that do cost an open of their parent.
    int parentFd = -1;
    std::optional<QString> kind;
    for (const Rule &rule : kRules) {
        if (folder.nativeName() != QByteArrayView(rule.folder))
            continue;
        if (parentFd < 0) {
            parentFd = ::open(folder.location().parent().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (parentFd < 0)
                return std::nullopt;
        }
        for (const char *marker : rule.markers) {
            if (hasMarker(parentFd, marker)) {
                kind = QString::fromLatin1(rule.kind);
                break;
            }
        }
        if (kind)
            break;
    }
    if (parentFd >= 0)
        ::close(parentFd);
    return kind;
}
