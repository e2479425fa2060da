#pragma once

#include "platform/Location.h"

#include <QHash>
#include <QMetaType>
#include <QString>

#include <optional>

// One application found in the application folders. `url` is its identity in lists and in the
// store's sizes.
struct InstalledApp
{
    Location url;
    QString name;                    // the bundle's file name without ".app"
    std::optional<QString> bundleID; // absent when the bundle can't be read or names none

    friend bool operator==(const InstalledApp &, const InstalledApp &) = default;
};

inline size_t qHash(const InstalledApp &app, size_t seed = 0)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, app.url);
    seed = combine(seed, app.name);
    seed = combine(seed, app.bundleID.has_value());
    seed = combine(seed, app.bundleID.value_or(QString()));
    return seed;
}

Q_DECLARE_METATYPE(InstalledApp)
