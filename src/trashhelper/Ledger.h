#pragma once

#include "trashcore/UniqueFd.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

// The administrator helper's own account of every item it moved into one user's Trash: the only thing
// a put back trusts, since everything the user's programs hand it could be forged. It lives in a
// folder only root can read or write, one file per user id, and is locked for the whole run of the
// helper. Each change is appended and flushed to the disk before the helper goes on, so an entry
// written before a rename and completed after it tells the next run what a killed one left half done.
class Ledger
{
public:
    // What an item was when the helper moved it; what it must still be to come back.
    struct Identity
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        mode_t mode = 0; // type and permission bits
        std::uint64_t size = 0;
        std::int64_t modifiedSeconds = 0;
        std::int64_t modifiedNanoseconds = 0;
        std::int64_t changedSeconds = 0;
        std::int64_t changedNanoseconds = 0;
        uid_t owner = 0;
        gid_t group = 0;

        static Identity of(const struct stat &st);
        // The same file (device, inode, type), whatever happened to it.
        bool isSameFile(const struct stat &st) const;
        // The same file, unchanged: its size and modification time (a file's), owner and mode too. The
        // change time is kept but not compared: every rename sets it.
        bool isUnchanged(const struct stat &st) const;
    };

    struct Entry
    {
        std::string trash;    // the Trash folder holding files/ and info/
        std::string name;     // the item's name in files/
        std::string original; // where it was, and the only place it goes back to
        Identity identity;
        std::string manifest;  // the owners and modes its tree had, to give them back
        std::string staging;   // the folder in the Trash it sits in while it is checked, else empty
        bool complete = false; // false from the entry's start until the item reached files/
    };

    // The calling user's ledger, locked for this process; nothing and `error` set when its folder or
    // file can't be trusted or read.
    static std::optional<Ledger> open(uid_t user, std::string *error);

    std::vector<Entry> entries(const std::string &trash) const;
    const Entry *find(const std::string &trash, const std::string &name) const;

    // Each returns whether the change reached the disk.
    bool begin(const Entry &entry);
    bool complete(const std::string &trash, const std::string &name);
    bool stage(const std::string &trash, const std::string &name, const std::string &staging);
    bool drop(const std::string &trash, const std::string &name);
    // Rewrites the file with the entries there are now, so that it does not grow with every move.
    bool compact();

private:
    using Key = std::pair<std::string, std::string>;

    Ledger(UniqueFd folder, std::string fileName)
        : m_folder(std::move(folder)), m_fileName(std::move(fileName))
    {
    }
    bool load(std::string *error);
    bool append(const std::string &line);
    void apply(const std::vector<std::string> &fields);

    UniqueFd m_folder;
    std::string m_fileName;
    UniqueFd m_file; // opened for appending
    std::map<Key, Entry> m_entries;
};
