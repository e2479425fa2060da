#include "ItemIcons.h"

#include "ui/widgets/Symbols.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>

QIcon itemIcon(const Location &location)
{
    static QHash<Location, QIcon> cache;
    const auto it = cache.constFind(location);
    if (it != cache.cend())
        return *it;
    Symbols::ensureIconTheme();
    static QFileIconProvider provider;
    // The provider takes text paths; a name that is not UTF-8 then misses and gets the generic icon,
    // which is what the platform answers for anything it cannot read.
    QIcon icon = provider.icon(QFileInfo(location.path()));
    if (icon.isNull())
        icon = provider.icon(QFileIconProvider::File);
    cache.insert(location, icon);
    return icon;
}
