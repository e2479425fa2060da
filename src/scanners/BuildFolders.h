#pragma once

#include "fs/TreeWalker.h"

#include <QString>

#include <optional>

// What kind of build product a folder met during a walk is ("Rust target", ".venv"), or nothing
// when it is not one. A folder counts only when a file beside it proves which tool made it: a
// `target` folder without a Cargo.toml or pom.xml next to it may well hold the user's own files.
std::optional<QString> buildFolderKind(const WalkEntry &folder);
