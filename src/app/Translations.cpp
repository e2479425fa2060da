/*
 * Finds the folder with the program's translation files, in the build tree or relative to the
 * installed program, and loads Qt's texts and the program's own for a locale.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace Translations {

QString folder()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString buildTree = QFileInfo(QString::fromUtf8(REVAV_BUILD_TREE)).canonicalFilePath();
    // Empty when the build tree does not exist. The added slash keeps siblings out: for
    // /src/build, /src/build/bin matches but /src/build2 does not.
    if (!buildTree.isEmpty() &&
        (programFolder == buildTree || programFolder.startsWith(buildTree + QLatin1Char('/'))))
        return QString::fromUtf8(REVAV_TRANSLATIONS_IN_BUILD_TREE);
    return QDir::cleanPath(programFolder + QLatin1Char('/') +
                           QString::fromUtf8(REVAV_TRANSLATIONS_FROM_BINDIR));
}

void install(const QLocale &locale)
{
    const auto load = [&locale](const QString &name, const QString &where) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(locale, name, QStringLiteral("_"), where))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    };
    load(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Installed last because Qt searches the newest translator first.
    load(QStringLiteral("quelm-revav"), folder());
}

} // namespace Translations
