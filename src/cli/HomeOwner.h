#pragma once

namespace Cli {

// Whether the folders this run would take the user's files from (the home folder and the XDG base
// folders it is given) are root's alone. Run as root with another user's environment (`sudo -E`), the
// commands that move files would take that user's planted files and names for root's: they must refuse.
// Always true when not run as root.
bool homeBelongsToRunner();

} // namespace Cli
