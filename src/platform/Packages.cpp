/*
 * Answers from a fixed set of extensions whether a folder counts as a package.
 */
#include "Packages.h"

#include <QSet>

// Expects the extension without its dot, the form Location::extension() returns: "App" is lowered
// to "app" and found, ".app" is not.
bool isPackageExtension(const QString &extension)
{
    // Built once, on the first call, and shared by later ones. Entries must be written in lower
    // case, since only the argument is lowered before the lookup; an entry "App" would never
    // match.
    static const QSet<QString> extensions = {
        QStringLiteral("app"),          QStringLiteral("bundle"),       QStringLiteral("framework"),
        QStringLiteral("plugin"),       QStringLiteral("kext"),         QStringLiteral("xpc"),
        QStringLiteral("appex"),        QStringLiteral("xcarchive"),    QStringLiteral("xcodeproj"),
        QStringLiteral("xcworkspace"),  QStringLiteral("playground"),   QStringLiteral("photoslibrary"),
        QStringLiteral("rtfd"),         QStringLiteral("pkg"),          QStringLiteral("mpkg"),
        QStringLiteral("prefpane"),     QStringLiteral("qlgenerator"),  QStringLiteral("mdimporter"),
        QStringLiteral("saver"),        QStringLiteral("wdgt"),         QStringLiteral("key"),
        QStringLiteral("pages"),        QStringLiteral("numbers"),      QStringLiteral("musiclibrary"),
        QStringLiteral("tvlibrary"),    QStringLiteral("photolibrary"), QStringLiteral("aplibrary"),
        QStringLiteral("logicx"),       QStringLiteral("band"),         QStringLiteral("imovielibrary"),
        QStringLiteral("fcpbundle"),    QStringLiteral("xcassets"),     QStringLiteral("docarchive"),
        QStringLiteral("sparsebundle"), QStringLiteral("scptd"),        QStringLiteral("systemextension"),
        QStringLiteral("driverkit"),    QStringLiteral("dext"),         QStringLiteral("component"),
        QStringLiteral("vst"),          QStringLiteral("vst3"),         QStringLiteral("mlpackage"),
        QStringLiteral("mlmodelc")};
    // Whole strings are compared, so "apps" doesn't match "app".
    return !extension.isEmpty() && extensions.contains(extension.toLower());
}
