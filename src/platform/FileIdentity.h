#pragma once

#include "platform/Location.h"

#include <QtGlobal>

#include <optional>

struct stat;

// What a file was when it was looked at: enough to tell, later, that the same file is still at the
// same place. Device, inode and type identify it; a regular file also has to keep its size and
// modification time, since a rewrite in place keeps the inode.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    quint32 type = 0; // the S_IFMT bits of st_mode
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;

    // lstat of the location itself (a final link is the link); nothing when it can't be read.
    static std::optional<FileIdentity> of(const Location &location);
    // From lstat data a caller already holds (a tree walk, fstatat).
    static FileIdentity fromStat(const struct stat &st);

    bool isRegularFile() const;
    bool isDirectory() const;
    bool isSymbolicLink() const;

    // Same device, inode and type, and for regular files the same size and modification time.
    bool matches(const FileIdentity &other) const;

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};
