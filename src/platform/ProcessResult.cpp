#include "ProcessResult.h"

#include <QCoreApplication>
#include <QStringList>

QString ProcessResult::failureReason(const QString &tool) const
{
    if (!started)
        return QCoreApplication::translate("ProcessResult", "%1 isn’t installed.").arg(tool);
    for (const QString &line : standardError.split(u'\n'))
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    // The tools explain their failures; an empty error output still must not read as nothing.
    return QCoreApplication::translate("ProcessResult", "%1 ended with status %2.").arg(tool).arg(exitStatus);
}
