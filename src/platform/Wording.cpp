/*
 * Looks up a user-facing text by its enum value in a constant table that holds the macOS words and
 * those for other desktops side by side. The table keeps the English sources, and text()
 * translates them at each call, so the result follows the translator installed at that moment.
 * Without one, the English comes back.
 */
#include "Wording.h"

#include <QCoreApplication>

namespace Wording {

namespace {

struct Row
{
    Text which;
    const char *macOS;
    const char *otherDesktops;
};

// QT_TRANSLATE_NOOP only marks a literal for extraction and leaves it unchanged. Its context has
// to equal the one text() passes to translate(), or no translation is found. Rows are matched by
// `which`, so their order is free. A %1 is left for the caller to fill, so both columns of a row
// need it.
constexpr Row kRows[] = {
    {Text::StartupDiskName, QT_TRANSLATE_NOOP("Wording", "Macintosh HD"),
     QT_TRANSLATE_NOOP("Wording", "Computer")},
    {Text::ShowInFileManager, QT_TRANSLATE_NOOP("Wording", "Show in Finder"),
     QT_TRANSLATE_NOOP("Wording", "Show in Folder")},
    {Text::ShowNameInFileManager, QT_TRANSLATE_NOOP("Wording", "Show %1 in Finder"),
     QT_TRANSLATE_NOOP("Wording", "Show %1 in Folder")},
    {Text::AppFilesOnThisComputer, QT_TRANSLATE_NOOP("Wording", "The app and the files it keeps on this Mac"),
     QT_TRANSLATE_NOOP("Wording", "The app and the files it keeps on this computer")},
    {Text::TidyCorner, QT_TRANSLATE_NOOP("Wording", "Your Mac is tidy in this corner."),
     QT_TRANSLATE_NOOP("Wording", "Your computer is tidy in this corner.")},
    {Text::EmptyTrashHint,
     QT_TRANSLATE_NOOP("Wording", "Empty it in Finder when you’re sure you won’t need those files back."),
     QT_TRANSLATE_NOOP("Wording",
                       "Empty it in the file manager when you’re sure you won’t need those files back.")},
    {Text::FileManagerCouldNotMove, QT_TRANSLATE_NOOP("Wording", "Finder couldn’t move it to the Trash."),
     QT_TRANSLATE_NOOP("Wording", "The file manager couldn’t move it to the Trash.")},
    {Text::FileManagerNotAllowed,
     QT_TRANSLATE_NOOP(
         "Wording",
         "Quelm Revav isn’t allowed to ask Finder. Allow it in System Settings › Privacy & Security › "
         "Automation."),
     QT_TRANSLATE_NOOP("Wording", "Quelm Revav isn’t allowed to ask the file manager.")},
    {Text::RestartToQuit,
     QT_TRANSLATE_NOOP("Wording", "%1 couldn’t be quit, even by force. Restart your Mac and try again."),
     QT_TRANSLATE_NOOP("Wording",
                       "%1 couldn’t be quit, even by force. Restart your computer and try again.")},
    {Text::DeveloperJunkSummary,
     QT_TRANSLATE_NOOP("Wording", "Xcode DerivedData, package caches and node_modules, project by project."),
     QT_TRANSLATE_NOOP("Wording", "Package caches, build caches and node_modules, project by project.")},
    {Text::ChooseAppToUninstall,
     QT_TRANSLATE_NOOP("Wording", "Quelm Revav shows the app together with the files it keeps in your "
                                  "Library, so nothing is left behind."),
     QT_TRANSLATE_NOOP(
         "Wording",
         "Quelm Revav shows the app together with the files it keeps on this computer, so nothing is left "
         "behind.")},
};

} // namespace

QString text(Text which)
{
    for (const Row &row : kRows) {
        if (row.which == which) {
#ifdef Q_OS_MACOS
            return QCoreApplication::translate("Wording", row.macOS);
#else
            return QCoreApplication::translate("Wording", row.otherDesktops);
#endif
        }
    }
    // Reached only for a value without a row. The caller then gets a null string and no error, so
    // a new Text value needs its row in kRows too.
    return {};
}

} // namespace Wording
