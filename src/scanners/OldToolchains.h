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
