/*
 * Finds the helper program that belongs to this copy of the application and starts it through
 * pkexec with a request on its standard input. The checks come before the process is spawned, so a
 * missing program or a malformed request is reported as a start error without a password dialog.
 */
#include "AdministratorHelper.h"

#include "platform/SystemProcessRunner.h"
#include "trashhelper/TrashHelperProtocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kPkexec = QByteArrayLiteral("/usr/bin/pkexec");

// A folder can also pass the X_OK test, hence the check for a regular file. stat follows links, so
// a link to a program is accepted.
bool isExecutableFile(const QByteArray &path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.constData(), X_OK) == 0;
}

} // namespace

namespace AdministratorHelper {

QString executable()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Gives an empty path when the build folder doesn't exist, and the installed helper is then
    // used.
    const QString buildTree = QFileInfo(QString::fromUtf8(REVAV_BUILD_TREE)).canonicalFilePath();
    // The added slash keeps "/src/build2" from passing as part of "/src/build".
    if (!buildTree.isEmpty() &&
        (programFolder == buildTree || programFolder.startsWith(buildTree + QLatin1Char('/'))))
        return QString::fromUtf8(REVAV_TRASH_HELPER_IN_BUILD_TREE);
    return QDir::cleanPath(programFolder + QLatin1Char('/') +
                           QString::fromUtf8(REVAV_TRASH_HELPER_FROM_BINDIR));
}

ProcessResult runWithPkexec(const QByteArray &request)
{
    ProcessResult result;
    const QByteArray helper = QFile::encodeName(executable());
    if (!isExecutableFile(helper)) {
        result.startError = QCoreApplication::translate("AdministratorHelper",
                                                        "The administrator helper “%1” isn’t installed.")
                                .arg(QString::fromUtf8(helper));
        return result;
    }
    if (!isExecutableFile(kPkexec)) {
        result.startError = QCoreApplication::translate(
            "AdministratorHelper", "Administrator rights can’t be asked for: pkexec isn’t installed.");
        return result;
    }
    // The view borrows the request's bytes, so nothing is copied.
    const std::optional<TrashHelperProtocol::Direction> direction = TrashHelperProtocol::requestDirection(
        std::string_view(request.constData(), std::size_t(request.size())));
    if (!direction) {
        result.startError = QCoreApplication::translate(
            "AdministratorHelper", "The request for the administrator helper is malformed.");
        return result;
    }
    // The direction read from the request becomes the helper's only argument.
    const std::string_view word = TrashHelperProtocol::commandWord(*direction);
    return SystemProcessRunner::spawn(kPkexec, {helper, QByteArray(word.data(), qsizetype(word.size()))},
                                      request);
}

QString cancelledReason()
{
    return QCoreApplication::translate("AdministratorHelper", "Cancelled in the password prompt.");
}

} // namespace AdministratorHelper
