/*
 * Reads a bundle's Info.plist once, in `open()`, and answers every later query from the map kept
 * in `m_info`. The accessors go through `stringEntry()` and `boolEntry()`, which treat a missing
 * key or an unsuitable type as empty or false, so callers get no error.
 */
#include "Bundle.h"

#include "platform/PropertyList.h"

#include <sys/stat.h>

namespace {

// The type is checked first because `toString()` would also turn a number into text.
QString stringEntry(const QVariantMap &info, const char *key)
{
    const QVariant v = info.value(QLatin1String(key));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

// Takes a real boolean, the strings "1", "true" and "yes" (the words in any case), or a nonzero
// number.
bool boolEntry(const QVariantMap &info, const char *key)
{
    const QVariant v = info.value(QLatin1String(key));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString)
        return v.toString() == QLatin1String("1") ||
               v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
               v.toString().compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
        return v.toDouble() != 0;
    return false;
}

} // namespace

std::optional<Bundle> Bundle::open(const Location &location)
{
    struct stat st;
    // `stat()` follows links, so a link to a bundle folder opens as well.
    if (::stat(location.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    Bundle bundle;
    bundle.m_location = location;
    const QVariant info = PropertyList::read(location.child(QByteArrayLiteral("Contents/Info.plist")));
    // Otherwise `m_info` stays empty and the bundle is still returned.
    if (info.typeId() == QMetaType::QVariantMap)
        bundle.m_info = info.toMap();
    return bundle;
}

QString Bundle::identifier() const
{
    return stringEntry(m_info, "CFBundleIdentifier");
}
QString Bundle::shortVersion() const
{
    return stringEntry(m_info, "CFBundleShortVersionString");
}
QString Bundle::executableName() const
{
    return stringEntry(m_info, "CFBundleExecutable");
}
QString Bundle::iconFile() const
{
    return stringEntry(m_info, "CFBundleIconFile");
}

QString Bundle::displayName() const
{
    QString name = stringEntry(m_info, "CFBundleDisplayName");
    if (name.isEmpty())
        name = stringEntry(m_info, "CFBundleName");
    if (name.isEmpty()) {
        name = m_location.fileName();
        // Case-sensitive: "Foo.app" becomes "Foo", "Foo.APP" stays whole.
        if (name.endsWith(QLatin1String(".app")))
            name.chop(4);
    }
    return name;
}

Bundle::ActivationPolicy Bundle::activationPolicy() const
{
    // Tested first, so it wins when both keys are set.
    if (boolEntry(m_info, "LSBackgroundOnly"))
        return ActivationPolicy::Prohibited;
    if (boolEntry(m_info, "LSUIElement"))
        return ActivationPolicy::Accessory;
    return ActivationPolicy::Regular;
}
