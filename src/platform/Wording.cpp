#include "Wording.h"

#include <QtGlobal>

namespace Wording {

namespace {

struct Row
{
    Text which;
    const char *macOS;
    const char *otherDesktops;
};

constexpr Row kRows[] = {
    {Text::StartupDiskName, "Macintosh HD", "Computer"},
    {Text::ShowInFileManager, "Show in Finder", "Show in Folder"},
    {Text::ShowNameInFileManager, " in Finder", " in Folder"},
    {Text::AppFilesOnThisComputer, "The app and the files it keeps on this Mac",
     "The app and the files it keeps on this computer"},
    {Text::TidyCorner, "Your Mac is tidy in this corner.", "Your computer is tidy in this corner."},
    {Text::EmptyTrashHint, "Empty it in Finder when you’re sure you won’t need those files back.",
     "Empty it in the file manager when you’re sure you won’t need those files back."},
    {Text::FileManagerCouldNotMove, "Finder couldn’t move it to the Trash.",
     "The file manager couldn’t move it to the Trash."},
    {Text::FileManagerNotAllowed,
     "Quelm Revav isn’t allowed to ask Finder. Allow it in System Settings › Privacy & Security › "
     "Automation.",
     "Quelm Revav isn’t allowed to ask the file manager."},
    {Text::RestartToQuit, " couldn’t be quit, even by force. Restart your Mac and try again.",
     " couldn’t be quit, even by force. Restart your computer and try again."},
    {Text::DeveloperJunkSummary, "Xcode DerivedData, package caches and node_modules, project by project.",
     "Package caches, build caches and node_modules, project by project."},
    {Text::ChooseAppToUninstall,
     "Quelm Revav shows the app together with the files it keeps in your Library, so nothing is left behind.",
     "Quelm Revav shows the app together with the files it keeps on this computer, so nothing is left "
     "behind."},
};

} // namespace

QString text(Text which)
{
    for (const Row &row : kRows) {
        if (row.which == which) {
#ifdef Q_OS_MACOS
            return QString::fromUtf8(row.macOS);
#else
            return QString::fromUtf8(row.otherDesktops);
#endif
        }
    }
    return {};
}

} // namespace Wording
