/*
 * Turns launchd property lists into `launchctl bootout` calls for the current user's graphical
 * session. The label is read from the file itself, so unload() has to run while the files are
 * still in place.
 */
#include "LaunchAgentUnloader.h"

#include "platform/PropertyList.h"

#include <QVariantMap>

#include <unistd.h>

namespace LaunchAgentUnloader {

// For user ID 501 and the label "com.foo.agent" the arguments are "bootout" and
// "gui/501/com.foo.agent".
std::optional<QByteArrayList> bootoutArguments(const Location &file)
{
    // Tested first, so that files from other folders are never read.
    if (file.parent().nativeFileName() != "LaunchAgents")
        return std::nullopt;
    const QVariant plist = PropertyList::read(file);
    if (plist.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant label = plist.toMap().value(QStringLiteral("Label"));
    if (label.typeId() != QMetaType::QString)
        return std::nullopt;
    // The label travels as one argument of its own; no shell ever reads it.
    return QByteArrayList{QByteArrayLiteral("bootout"),
                          "gui/" + QByteArray::number(::getuid()) + '/' + label.toString().toUtf8()};
}

void unload(const QList<Location> &files, ProcessRunner &runner)
{
    for (const Location &file : files)
        if (const std::optional<QByteArrayList> arguments = bootoutArguments(file))
            runner.run(QStringLiteral("/bin/launchctl"), *arguments);
}

} // namespace LaunchAgentUnloader
