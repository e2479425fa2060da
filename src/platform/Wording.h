#pragma once

#include <QString>

// The texts that name a macOS facility (Finder, "this Mac", the startup volume), each with the words
// the other desktops use for the same thing. A macOS build shows the first, every other build the
// second; the choice is made when compiling.
namespace Wording {

enum class Text
{
    StartupDiskName,         // the disk's name when the volume reports none
    ShowInFileManager,       // the menu item and button that reveal a file
    ShowNameInFileManager,   // an app's reveal button's accessible name: "Show %1 in Folder"
    AppFilesOnThisComputer,  // the uninstaller's footprint heading
    TidyCorner,              // an empty category
    EmptyTrashHint,          // the Trash row of Downloads
    FileManagerCouldNotMove, // a failure of the file manager's move to the Trash
    FileManagerNotAllowed,   // the file manager refused to take orders from this program
    RestartToQuit,           // "%1" (an app's name) can't be quit
    DeveloperJunkSummary,    // the Developer Junk blurb: what this platform finds
    ChooseAppToUninstall,    // the uninstaller's message before an app is chosen
};

// In the language of the installed translation.
QString text(Text which);

} // namespace Wording
