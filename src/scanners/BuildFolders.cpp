#include "BuildFolders.h"

#include "trashcore/UniqueFd.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <initializer_list>

namespace {

using Markers = std::initializer_list<const char *>;

struct Rule
{
    const char *folder;
    // Generic names (target, build, bin, Library...) carry the tool in front; names that already
    // say which tool made them stand for themselves.
    const char *kind;
    Markers markers; // any one of them beside the folder
    // The product is this child of the folder rather than the folder itself.
    const char *child = nullptr;
};

// A marker starting with "*" is any regular file whose name ends in the rest (and has a name before
// it); one with a slash is a path below the project.
constexpr Markers kPython = {"pyproject.toml", "setup.py", "setup.cfg", "tox.ini", "requirements.txt"};
constexpr Markers kGradle = {"build.gradle", "build.gradle.kts", "settings.gradle", "settings.gradle.kts"};
constexpr Markers kCabal = {"*.cabal", "cabal.project"};
constexpr Markers kDotNet = {"*.csproj", "*.fsproj", "*.vbproj"};
constexpr Markers kUnreal = {"*.uproject"};
constexpr Markers kUnity = {"ProjectSettings/ProjectVersion.txt"};
constexpr Markers kZig = {"build.zig", "build.zig.zon"};
constexpr Markers kNode = {"package.json"};

const Rule kRules[] = {
    {"target", "Rust target", {"Cargo.toml"}},
    {"target", "Maven target", {"pom.xml"}},
    {"target", "SBT target", {"build.sbt"}},
    {"build", "Gradle build", kGradle},
    {"build", "Flutter build", {"pubspec.yaml"}},
    {".gradle", ".gradle", kGradle},
    {".tox", ".tox", kPython},
    {".nox",
     ".nox",
     {"noxfile.py", "pyproject.toml", "setup.py", "setup.cfg", "tox.ini", "requirements.txt"}},
    {".mypy_cache", ".mypy_cache", kPython},
    {".pytest_cache", ".pytest_cache", kPython},
    {".ruff_cache", ".ruff_cache", kPython},
    {".venv", ".venv", kPython},
    {".build", "Swift .build", {"Package.swift"}},
    {"zig-cache", "zig-cache", kZig},
    {".zig-cache", ".zig-cache", kZig},
    {".stack-work", ".stack-work", {"stack.yaml"}},
    {"dist-newstyle", "dist-newstyle", kCabal},
    {"_build", "Elixir _build", {"mix.exs"}},
    {"deps", "Elixir deps", {"mix.exs"}},
    {".dart_tool", ".dart_tool", {"pubspec.yaml"}},
    {"bin", ".NET bin", kDotNet},
    {"obj", ".NET obj", kDotNet},
    {"Intermediate", "Unreal Intermediate", kUnreal},
    {"Saved", "Unreal Saved", kUnreal},
    {"Binaries", "Unreal Binaries", kUnreal},
    {"Library", "Unity Library", kUnity},
    {"Temp", "Unity Temp", kUnity},
    {"Obj", "Unity Obj", kUnity},
    {"obj", "Unity obj", kUnity},
    {".godot", ".godot", {"project.godot"}},
    {".ipynb_checkpoints", ".ipynb_checkpoints", {"*.ipynb"}},
    {".next", "Next.js .next", kNode},
    {".nuxt", "Nuxt .nuxt", kNode},
    {".turbo", "Turborepo .turbo", {"turbo.json", "package.json"}},
    {".parcel-cache", ".parcel-cache", kNode},
    {".svelte-kit", ".svelte-kit", kNode},
    {".angular", "Angular cache", {"angular.json"}, "cache"},
    {".terraform", ".terraform", {"*.tf"}},
};

struct InnerRule
{
    const char *file;
    const char *kind;
    // A folder holding one of these is the project itself (an in-place virtual environment, an
    // in-source CMake build), never a product to take.
    Markers sources;
};

const InnerRule kInnerRules[] = {
    {"pyvenv.cfg", "Python venv", kPython},
    {"CMakeCache.txt", "CMake build", {"CMakeLists.txt"}},
};

bool isRegularFileIn(int folderFd, const char *name)
{
    struct stat st;
    return ::fstatat(folderFd, name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

bool isFolderIn(int folderFd, const char *name)
{
    struct stat st;
    return ::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

bool hasFileEndingIn(int folderFd, QByteArrayView suffix)
{
    UniqueFd listing(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing)
        return false;
    DIR *dir = ::fdopendir(listing.get());
    if (!dir)
        return false;
    listing.release(); // closedir closes it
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

bool hasAnyMarker(int folderFd, Markers markers)
{
    for (const char *marker : markers)
        if (hasMarker(folderFd, marker))
            return true;
    return false;
}

UniqueFd openFolder(const Location &folder)
{
    return UniqueFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// A product that proves itself from inside: every folder is asked, so the common answer (none of the
// files) costs one open and a failed lookup per file.
std::optional<BuildFolder> innerProduct(const Location &folder)
{
    const UniqueFd fd = openFolder(folder);
    if (!fd)
        return std::nullopt;
    for (const InnerRule &rule : kInnerRules) {
        if (isRegularFileIn(fd.get(), rule.file) && !hasAnyMarker(fd.get(), rule.sources))
            return BuildFolder{folder, folder.parent(), QString::fromLatin1(rule.kind)};
    }
    return std::nullopt;
}

} // namespace

std::optional<BuildFolder> buildFolderAt(const WalkEntry &entry)
{
    if (!entry.isDirectory())
        return std::nullopt;
    const Location folder = entry.location();
    if (std::optional<BuildFolder> inner = innerProduct(folder))
        return inner;
    // Most folders have none of the names: only those that do cost an open of their parent.
    UniqueFd parentFd;
    for (const Rule &rule : kRules) {
        if (entry.nativeName() != QByteArrayView(rule.folder))
            continue;
        if (!parentFd) {
            parentFd = openFolder(folder.parent());
            if (!parentFd)
                return std::nullopt;
        }
        if (!hasAnyMarker(parentFd.get(), rule.markers))
            continue;
        if (!rule.child)
            return BuildFolder{folder, folder.parent(), QString::fromLatin1(rule.kind)};
        const UniqueFd fd = openFolder(folder);
        if (fd && isFolderIn(fd.get(), rule.child))
            return BuildFolder{folder.child(QByteArray(rule.child)), folder.parent(),
                               QString::fromLatin1(rule.kind)};
    }
    return std::nullopt;
}
