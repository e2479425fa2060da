/*
 * Finds display names for a requested set of Flatpak IDs in AppStream XML. The overload that takes
 * just the IDs goes through the remotes and architectures of the user's installation, then the
 * system's, and passes the text of each catalogue it can read to the streaming parser. The parser
 * gets the IDs that are still unnamed, so the first catalogue to name an app decides its name. The
 * search ends as soon as nothing is left to find.
 */
#include "FlatpakCatalogue.h"

#include "fs/FileSystem.h"
#include "platform/SmallFile.h"
#include "platform/SystemPaths.h"

#include <QXmlStreamReader>

namespace {

// Flathub's catalogue is some tens of megabytes.
constexpr qint64 kMaximumCatalogueSize = qint64(256) * 1024 * 1024;

} // namespace

QHash<QString, QString> flatpakCatalogueNames(const QByteArray &catalogue, const QSet<QString> &lowerCaseIDs)
{
    QHash<QString, QString> names;
    QXmlStreamReader xml(catalogue);
    // Depth below <component>: its own <id> and <name> are at 1; a developer's or a
    // translation's <name> lies deeper or carries a language.
    int depth = -1;
    QString id;
    QString name;
    // Only requested IDs enter `names`, so equal sizes mean all were found and the rest of the
    // text needn't be parsed.
    while (!xml.atEnd() && names.size() < lowerCaseIDs.size()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (depth < 0) {
                if (xml.name() == QLatin1String("component")) {
                    depth = 0;
                    id.clear();
                    name.clear();
                }
                break;
            }
            ++depth;
            if (depth == 1 && xml.name() == QLatin1String("id")) {
                id = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
                // readElementText() has already consumed the closing tag, so the EndElement case
                // won't see it. Without this step the next sibling would count as depth 2 and be
                // missed.
                --depth;
            } else if (depth == 1 && xml.name() == QLatin1String("name") &&
                       !xml.attributes().hasAttribute(QLatin1String("xml:lang"))) {
                name = xml.readElementText(QXmlStreamReader::SkipChildElements).simplified();
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            // The component itself closes here, so its ID and name are both known, whichever came
            // first.
            if (depth == 0) {
                // Older catalogues name a component by its desktop file.
                if (id.endsWith(QLatin1String(".desktop")))
                    id.chop(8);
                // An id of "org.example.App.desktop" ends up as the key "org.example.app".
                const QString key = id.toLower();
                if (!name.isEmpty() && lowerCaseIDs.contains(key) && !names.contains(key))
                    names.insert(key, name);
            }
            if (depth >= 0)
                --depth;
            break;
        default:
            break;
        }
    }
    return names;
}

QHash<QString, QString> flatpakCatalogueNames(const QSet<QString> &lowerCaseIDs)
{
    QHash<QString, QString> names;
    if (lowerCaseIDs.isEmpty())
        return names;
    for (const Location &installation : {UserPaths::dataHome().child(QByteArrayLiteral("flatpak")),
                                         SystemPaths::flatpakSystemInstallation()}) {
        for (const Location &remote :
             FileSystem::listDirectory(installation.child(QByteArrayLiteral("appstream")))) {
            for (const Location &arch : FileSystem::listDirectory(remote)) {
                const std::optional<QByteArray> catalogue = readSmallFile(
                    arch.child(QByteArrayLiteral("active/appstream.xml")), kMaximumCatalogueSize);
                if (!catalogue)
                    continue;
                // Inserting one hash into another replaces values of shared keys; asking just for
                // the missing IDs keeps the earlier names.
                QSet<QString> missing = lowerCaseIDs;
                for (auto it = names.cbegin(); it != names.cend(); ++it)
                    missing.remove(it.key());
                names.insert(flatpakCatalogueNames(*catalogue, missing));
                if (names.size() == lowerCaseIDs.size())
                    return names;
            }
        }
    }
    return names;
}
