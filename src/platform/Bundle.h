#pragma once

#include "platform/Location.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// An application (or other) bundle: a folder with Contents/Info.plist. A bundle without a readable
// Info.plist has no identifier and no names.
class Bundle
{
public:
    enum class ActivationPolicy
    {
        Regular,
        Accessory,
        Prohibited
    };

    static std::optional<Bundle> open(const Location &location);

    const Location &location() const { return m_location; }
    const QVariantMap &info() const { return m_info; }

    QString identifier() const;   // CFBundleIdentifier, empty when missing
    QString displayName() const;  // CFBundleDisplayName, else CFBundleName, else the file name without ".app"
    QString shortVersion() const; // CFBundleShortVersionString
    QString executableName() const; // CFBundleExecutable
    QString iconFile() const;       // CFBundleIconFile
    ActivationPolicy activationPolicy() const;

private:
    Location m_location;
    QVariantMap m_info;
};
