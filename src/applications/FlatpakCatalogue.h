#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

// The names Flatpak's remotes give their apps, from the AppStream catalogue Flatpak keeps of each
// remote (<installation>/appstream/<remote>/<arch>/active/appstream.xml, in the user's and the
// system's installation), so an app that is no longer installed still has a name. Only the IDs
// asked for (lower-cased) are looked up; the answer maps them to the names found.
QHash<QString, QString> flatpakCatalogueNames(const QSet<QString> &lowerCaseIDs);

// The same, from the text of one catalogue. A damaged catalogue gives what it held before the
// damage.
QHash<QString, QString> flatpakCatalogueNames(const QByteArray &catalogue, const QSet<QString> &lowerCaseIDs);
