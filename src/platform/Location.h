#pragma once

#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QString>

// An absolute location on disk, kept as the exact bytes the file system uses, so a name that is not
// valid UTF-8 survives listing, sizing and moving. Convert to QString only to show it or to match text.
class Location
{
public:
    Location() = default;
    static Location fromNative(const QByteArray &nativePath);
    static Location fromPath(const QString &path);

    bool isEmpty() const { return m_path.isEmpty(); }
    const QByteArray &native() const { return m_path; }
    const char *c_str() const { return m_path.constData(); }

    // For showing and text matching; bytes that are not UTF-8 become replacement characters.
    QString path() const;
    QString fileName() const;
    QByteArray nativeFileName() const;
    // The text after the last "." of the name, without the dot; empty when there is none or the
    // name starts with its only dot.
    QString extension() const;
    QString baseName() const;

    Location parent() const;
    Location child(const QByteArray &nativeName) const;
    Location child(const QString &relativePath) const;
    // True when this is `ancestor` itself or lies below it.
    bool isInside(const Location &ancestor) const;
    // The location with "." and ".." resolved by name and repeated slashes dropped, without asking
    // the file system, as the platform standardizes a URL: "/a/./b//../c" is "/a/c".
    Location standardized() const;

    friend bool operator==(const Location &a, const Location &b) { return a.m_path == b.m_path; }
    friend bool operator!=(const Location &a, const Location &b) { return a.m_path != b.m_path; }
    friend bool operator<(const Location &a, const Location &b) { return a.m_path < b.m_path; }
    friend size_t qHash(const Location &l, size_t seed = 0) { return qHash(l.m_path, seed); }

private:
    explicit Location(QByteArray path) : m_path(std::move(path)) {}
    QByteArray m_path;
};

Q_DECLARE_METATYPE(Location)
