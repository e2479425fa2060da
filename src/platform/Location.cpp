/*
 * Splits, joins and compares paths as bytes, without touching the file system. The factories and
 * child() go through normalized(), so the paths they make end in a slash only when they are "/"
 * itself. Text forms are decoded from the bytes on each call.
 */
#include "Location.h"

namespace {

QByteArray normalized(QByteArray path)
{
    // The size check keeps the root: "///" shrinks to "/", not to nothing.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

} // namespace

Location Location::fromNative(const QByteArray &nativePath)
{
    return Location(normalized(nativePath));
}

Location Location::fromPath(const QString &path)
{
    return Location(normalized(path.toUtf8()));
}

QString Location::path() const
{
    return QString::fromUtf8(m_path);
}

QByteArray Location::nativeFileName() const
{
    const qsizetype slash = m_path.lastIndexOf('/');
    return slash < 0 ? m_path : m_path.mid(slash + 1);
}

QString Location::fileName() const
{
    return QString::fromUtf8(nativeFileName());
}

QString Location::extension() const
{
    const QString name = fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot <= 0 ? QString() : name.mid(dot + 1);
}

QString Location::baseName() const
{
    const QString name = fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Splits at the same dot as extension(): "a.tar.gz" gives "a.tar" and "gz", while ".profile"
    // stays whole.
    return dot <= 0 ? name : name.left(dot);
}

// "/a/b" gives "/a" and "/a" gives "/". The root is its own parent, so a loop that climbs must
// stop there; a path without a slash gives an empty location.
Location Location::parent() const
{
    const qsizetype slash = m_path.lastIndexOf('/');
    if (slash < 0)
        return {};
    if (slash == 0)
        return Location(QByteArrayLiteral("/"));
    return Location(m_path.left(slash));
}

Location Location::child(const QByteArray &nativeName) const
{
    // The root already ends in a slash, and adding another would give "//name".
    if (m_path.endsWith('/'))
        return Location(normalized(m_path + nativeName));
    return Location(normalized(m_path + '/' + nativeName));
}

Location Location::child(const QString &relativePath) const
{
    return child(relativePath.toUtf8());
}

bool Location::isInside(const Location &ancestor) const
{
    // An empty location names nothing, so nothing lies inside it.
    if (ancestor.m_path.isEmpty() || m_path.isEmpty())
        return false;
    if (ancestor.m_path == "/")
        return m_path.startsWith('/');
    // The slash test keeps "/a/bc" out of "/a/b". Its index is in range, because a path that
    // starts with the ancestor and differs from it must be longer.
    return m_path == ancestor.m_path ||
           (m_path.startsWith(ancestor.m_path) && m_path.at(ancestor.m_path.size()) == '/');
}

Location Location::standardized() const
{
    QByteArrayList kept;
    for (const QByteArray &component : m_path.split('/')) {
        if (component.isEmpty() || component == ".")
            continue;
        if (component == "..") {
            // A ".." at the root has nothing to remove and is dropped: "/../a" becomes "/a".
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(component);
    }
    return Location('/' + kept.join('/'));
}
