#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Root reaches folders the user's programs can change, so it opens them one component at a time from
// "/", refusing a symbolic link at every step: a link planted on the way can't lead it elsewhere.
namespace NoLinkFolders {

// The path's components; nothing when it is not absolute or holds "." or "..", which a path the helper
// is handed never does.
std::optional<std::vector<std::string>> components(const std::string &path);

// Opens the folder `name` inside `parent` unless it is a symbolic link; -1 with errno set on failure,
// ELOOP for a link.
int openChild(int parent, const char *name);

// Opens the folder made of the first `count` components. -1 with errno set on failure.
int open(const std::vector<std::string> &parts, std::size_t count);

} // namespace NoLinkFolders
