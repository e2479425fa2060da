#pragma once

#include "platform/Location.h"

#include <QList>
#include <QString>

struct Toolchain
{
    QString name; // the tool and the version: "Rust stable-x86_64-unknown-linux-gnu", "Node v18.19.0"
    Location folder;
};

// The toolchains that rustup, pyenv and nvm keep installed besides the ones in use, tool by tool,
// each in listing order. A tool whose choice of the toolchain in use is missing, unreadable or not
// understood lists nothing: without it there is no telling which one is still needed.
QList<Toolchain> oldToolchains();

// Where developer tools keep their toolchains and caches: the tool's variable when it holds an
// absolute path (a relative one means nothing to the tool either), else its default in the home.
namespace ToolHomes {
Location rustup();    // RUSTUP_HOME, ~/.rustup
Location cargo();     // CARGO_HOME, ~/.cargo
Location pyenv();     // PYENV_ROOT, ~/.pyenv
Location nvm();       // NVM_DIR, ~/.nvm
Location goModules(); // GOMODCACHE, else pkg/mod in the first GOPATH folder, ~/go/pkg/mod
Location gradle();    // GRADLE_USER_HOME, ~/.gradle
} // namespace ToolHomes
