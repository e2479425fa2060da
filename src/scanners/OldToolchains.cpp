#include "OldToolchains.h"

#include "fs/FileSystem.h"
#include "platform/SmallFile.h"
#include "platform/SystemPaths.h"

#include <QSet>
#include <QStringDecoder>
#include <QVersionNumber>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace {

constexpr qint64 kMaxNameFileBytes = 4096;
// rustup's settings also hold one line per directory override.
constexpr qint64 kMaxSettingsBytes = qint64(256) * 1024;
// nvm aliases point at each other ("default" -> "lts/*" -> "lts/iron" -> "v20.11.0"); a loop ends here.
constexpr int kMaxAliasHops = 8;

struct Installed
{
    QString name;
    Location folder;
};

// The text of a small settings file; nothing when it is missing, too large or not text.
std::optional<QString> readTextFile(const Location &file, qint64 maxBytes)
{
    const std::optional<QByteArray> bytes = readSmallFile(file, maxBytes);
    if (!bytes || bytes->contains('\0'))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(*bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool isSpace(QChar c)
{
    return c.isSpace();
}

bool isNameCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
           c == u'_' || c == u'-' || c == u'+';
}

// A version or alias name as the tools make them: safe to use as one component of a path.
bool isPlainName(QStringView name, QStringView extraCharacters = {})
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (!isNameCharacter(c) && !extraCharacters.contains(c))
            return false;
    }
    return true;
}

// The folders directly inside `folder`. Links are left out: a linked toolchain is the user's own
// build (rustup toolchain link) or a virtualenv alias (pyenv), not an installation to remove.
QList<Installed> installedFolders(const Location &folder)
{
    QList<Installed> installed;
    for (const Location &entry : FileSystem::listDirectory(folder)) {
        struct stat st;
        if (::lstat(entry.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            installed.append({entry.fileName(), entry});
    }
    return installed;
}

// A dotted number with nothing after it ("3.11.4", "20"), or nothing.
std::optional<QVersionNumber> plainVersion(QStringView text)
{
    qsizetype suffix = 0;
    const QVersionNumber version = QVersionNumber::fromString(text, &suffix);
    if (version.isNull() || suffix != text.size())
        return std::nullopt;
    return version;
}

QList<Toolchain> listExcept(const QString &tool, const QList<Installed> &installed,
                            const QSet<QString> &inUse)
{
    QList<Toolchain> old;
    for (const Installed &entry : installed) {
        if (!inUse.contains(entry.name))
            old.append({tool + u' ' + entry.name, entry.folder});
    }
    return old;
}

// --- rustup: settings.toml ------------------------------------------------------------------

// A TOML string starting at `pos` ("basic" with escapes or 'literal'); `pos` ends past it.
std::optional<QString> tomlString(QStringView line, qsizetype &pos)
{
    if (pos >= line.size() || (line[pos] != u'"' && line[pos] != u'\''))
        return std::nullopt;
    const QChar quote = line[pos++];
    QString value;
    while (pos < line.size()) {
        const QChar c = line[pos++];
        if (c == quote)
            return value;
        if (c != u'\\' || quote == u'\'') {
            value += c;
            continue;
        }
        if (pos >= line.size())
            return std::nullopt;
        const QChar escaped = line[pos++];
        static constexpr char16_t kSimple[][2] = {{u'"', u'"'},  {u'\\', u'\\'}, {u'b', u'\b'}, {u't', u'\t'},
                                                  {u'n', u'\n'}, {u'f', u'\f'},  {u'r', u'\r'}};
        bool simple = false;
        for (const auto &pair : kSimple) {
            if (escaped == pair[0]) {
                value += QChar(pair[1]);
                simple = true;
            }
        }
        if (simple)
            continue;
        const qsizetype digits = escaped == u'u' ? 4 : escaped == u'U' ? 8 : 0;
        if (digits == 0 || pos + digits > line.size())
            return std::nullopt;
        bool ok = false;
        const uint code = line.mid(pos, digits).toUInt(&ok, 16);
        if (!ok || code > 0x10FFFF)
            return std::nullopt;
        value += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        pos += digits;
    }
    return std::nullopt;
}

void skipBlanks(QStringView line, qsizetype &pos)
{
    while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t'))
        ++pos;
}

struct TomlPair
{
    QString key;
    QString value;
};

// `key = "value"` with an optional comment after it; nothing for anything else.
std::optional<TomlPair> tomlStringPair(QStringView line)
{
    qsizetype pos = 0;
    skipBlanks(line, pos);
    TomlPair pair;
    if (pos < line.size() && (line[pos] == u'"' || line[pos] == u'\'')) {
        std::optional<QString> key = tomlString(line, pos);
        if (!key)
            return std::nullopt;
        pair.key = *std::move(key);
    } else {
        while (pos < line.size() && (isNameCharacter(line[pos]) && line[pos] != u'.' && line[pos] != u'+'))
            pair.key += line[pos++];
        if (pair.key.isEmpty())
            return std::nullopt;
    }
    skipBlanks(line, pos);
    if (pos >= line.size() || line[pos] != u'=')
        return std::nullopt;
    ++pos;
    skipBlanks(line, pos);
    std::optional<QString> value = tomlString(line, pos);
    if (!value)
        return std::nullopt;
    skipBlanks(line, pos);
    if (pos < line.size() && line[pos] != u'#')
        return std::nullopt;
    pair.value = *std::move(value);
    return pair;
}

struct RustupSettings
{
    QString defaultToolchain;
    QSet<QString> overrides; // toolchains pinned to project folders with `rustup override`
};

std::optional<RustupSettings> parseRustupSettings(const QString &text)
{
    RustupSettings settings;
    QString table;
    bool haveDefault = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype end = line.indexOf(u']');
            table = end < 0 ? QString() : line.sliced(1, end - 1).trimmed().toString();
            continue;
        }
        const std::optional<TomlPair> pair = tomlStringPair(line);
        if (table.isEmpty() && pair && pair->key == u"default_toolchain") {
            if (haveDefault)
                return std::nullopt;
            settings.defaultToolchain = pair->value;
            haveDefault = true;
        } else if (table == u"overrides") {
            if (!pair)
                return std::nullopt;
            settings.overrides.insert(pair->value);
        }
    }
    if (!haveDefault || settings.defaultToolchain.isEmpty())
        return std::nullopt;
    return settings;
}

QList<Toolchain> oldRustToolchains()
{
    const Location rustup = ToolHomes::rustup();
    const std::optional<QString> text =
        readTextFile(rustup.child(QByteArrayLiteral("settings.toml")), kMaxSettingsBytes);
    const std::optional<RustupSettings> settings = text ? parseRustupSettings(*text) : std::nullopt;
    if (!settings)
        return {};
    const QList<Installed> installed = installedFolders(rustup.child(QByteArrayLiteral("toolchains")));
    // A default that names no installed toolchain is a setting we do not understand.
    if (std::none_of(installed.cbegin(), installed.cend(),
                     [&](const Installed &entry) { return entry.name == settings->defaultToolchain; }))
        return {};
    QSet<QString> inUse = settings->overrides;
    inUse.insert(settings->defaultToolchain);
    return listExcept(QStringLiteral("Rust"), installed, inUse);
}

// --- pyenv: version -------------------------------------------------------------------------

// The installed version a name in pyenv's version file stands for: the folder of that name (for a
// virtualenv alias, the version folder holding the virtualenv), or else the latest installed
// release it is a prefix of ("3.11" for 3.11.9), as pyenv resolves it.
std::optional<QString> resolvePythonVersion(const QString &name, const Location &versionsFolder,
                                            const QList<Installed> &installed)
{
    const Location named = versionsFolder.child(name);
    struct stat st;
    if (::lstat(named.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode))
            return name;
        char target[PATH_MAX];
        char versions[PATH_MAX];
        if (::realpath(named.c_str(), target) && ::realpath(versionsFolder.c_str(), versions)) {
            const QByteArray inside = QByteArray(target);
            const QByteArray prefix = QByteArray(versions) + '/';
            if (inside.startsWith(prefix)) {
                const QByteArray below = inside.sliced(prefix.size());
                return QString::fromUtf8(
                    below.left(below.indexOf('/') < 0 ? below.size() : below.indexOf('/')));
            }
        }
        return name;
    }
    const std::optional<QVersionNumber> prefix = plainVersion(name);
    if (!prefix)
        return std::nullopt;
    std::optional<QVersionNumber> best;
    QString bestName;
    for (const Installed &entry : installed) {
        const std::optional<QVersionNumber> version = plainVersion(entry.name);
        if (version && version->segmentCount() > prefix->segmentCount() && prefix->isPrefixOf(*version) &&
            (!best || *best < *version)) {
            best = version;
            bestName = entry.name;
        }
    }
    if (!best)
        return std::nullopt;
    return bestName;
}

QList<Toolchain> oldPythonVersions()
{
    const Location pyenv = ToolHomes::pyenv();
    const std::optional<QString> text =
        readTextFile(pyenv.child(QByteArrayLiteral("version")), kMaxNameFileBytes);
    if (!text)
        return {};
    const Location versionsFolder = pyenv.child(QByteArrayLiteral("versions"));
    const QList<Installed> installed = installedFolders(versionsFolder);
    QSet<QString> inUse;
    bool namesAny = false;
    // One version per line (pyenv reads the first word of each); blank lines and "#" comments are
    // passed over. "system" is the Python outside pyenv.
    for (QStringView line : QStringView(*text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QString name =
            line.left(std::find_if(line.cbegin(), line.cend(), isSpace) - line.cbegin()).toString();
        if (!isPlainName(name))
            return {};
        namesAny = true;
        if (name == u"system")
            continue;
        const std::optional<QString> version = resolvePythonVersion(name, versionsFolder, installed);
        if (!version)
            return {};
        inUse.insert(*version);
    }
    if (!namesAny)
        return {};
    return listExcept(QStringLiteral("Python"), installed, inUse);
}

// --- nvm: alias/default ---------------------------------------------------------------------

// The installed version an nvm alias resolves to: through other alias files ("lts/*"), then
// "node"/"stable" for the latest installed, or a version or its prefix ("20", "v20.1") for the
// latest installed that matches. Nothing when it leads nowhere.
std::optional<QString> resolveNodeDefault(const Location &aliasFolder, const QList<Installed> &installed)
{
    auto latest = [&](const std::optional<QVersionNumber> &prefix) -> std::optional<QString> {
        std::optional<QVersionNumber> best;
        QString bestName;
        for (const Installed &entry : installed) {
            const std::optional<QVersionNumber> version = plainVersion(QStringView(entry.name).sliced(1));
            if ((!prefix || prefix->isPrefixOf(*version)) && (!best || *best < *version)) {
                best = version;
                bestName = entry.name;
            }
        }
        return best ? std::optional<QString>(bestName) : std::nullopt;
    };

    QString alias = QStringLiteral("default");
    for (int hop = 0; hop < kMaxAliasHops; ++hop) {
        const QList<QStringView> parts = QStringView(alias).split(u'/');
        if (parts.size() > 2 || std::any_of(parts.cbegin(), parts.cend(),
                                            [](QStringView part) { return !isPlainName(part, u"*"); }))
            return std::nullopt;
        const std::optional<QString> text = readTextFile(aliasFolder.child(alias), kMaxNameFileBytes);
        if (!text)
            return std::nullopt;
        const QString target = text->trimmed();
        if (target.isEmpty() || std::any_of(target.cbegin(), target.cend(), isSpace))
            return std::nullopt;
        if (target == u"node" || target == u"stable")
            return latest(std::nullopt);
        const QStringView number =
            target.startsWith(u'v') ? QStringView(target).sliced(1) : QStringView(target);
        if (const std::optional<QVersionNumber> version = plainVersion(number))
            return version->segmentCount() <= 3 ? latest(version) : std::nullopt;
        alias = target;
    }
    return std::nullopt;
}

QList<Toolchain> oldNodeVersions()
{
    const Location nvm = ToolHomes::nvm();
    QList<Installed> installed;
    for (const Installed &entry : installedFolders(nvm.child(QStringLiteral("versions/node")))) {
        const std::optional<QVersionNumber> version =
            entry.name.startsWith(u'v') ? plainVersion(QStringView(entry.name).sliced(1)) : std::nullopt;
        if (version && version->segmentCount() == 3)
            installed.append(entry);
    }
    const std::optional<QString> inUse = resolveNodeDefault(nvm.child(QByteArrayLiteral("alias")), installed);
    if (!inUse)
        return {};
    return listExcept(QStringLiteral("Node"), installed, {*inUse});
}

} // namespace

QList<Toolchain> oldToolchains()
{
    return oldRustToolchains() + oldPythonVersions() + oldNodeVersions();
}

namespace ToolHomes {

namespace {

std::optional<Location> absoluteVariable(const char *variable)
{
    const QByteArray value = qgetenv(variable);
    if (!value.startsWith('/'))
        return std::nullopt;
    return Location::fromNative(value);
}

Location variableOrHome(const char *variable, const char *defaultBelowHome)
{
    return absoluteVariable(variable).value_or(UserPaths::home().child(QByteArray(defaultBelowHome)));
}

} // namespace

Location rustup()
{
    return variableOrHome("RUSTUP_HOME", ".rustup");
}
Location cargo()
{
    return variableOrHome("CARGO_HOME", ".cargo");
}
Location pyenv()
{
    return variableOrHome("PYENV_ROOT", ".pyenv");
}
Location nvm()
{
    return variableOrHome("NVM_DIR", ".nvm");
}
Location gradle()
{
    return variableOrHome("GRADLE_USER_HOME", ".gradle");
}

Location goModules()
{
    if (std::optional<Location> cache = absoluteVariable("GOMODCACHE"))
        return *cache;
    // GOPATH is a list like PATH; Go keeps its module cache in the first folder.
    const QByteArray first = qgetenv("GOPATH").split(':').value(0);
    const Location gopath = first.startsWith('/') ? Location::fromNative(first)
                                                  : UserPaths::home().child(QByteArrayLiteral("go"));
    return gopath.child(QByteArrayLiteral("pkg/mod"));
}

} // namespace ToolHomes
