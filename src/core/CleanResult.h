#pragma once

#include "core/Category.h"

#include <QStringList>

// The outcome of one clean of one category.
struct CleanResult
{
    Category category = Category::Caches;
    int movedCount = 0;
    qint64 movedBytes = 0;
    QStringList failures;

    friend bool operator==(const CleanResult &, const CleanResult &) = default;
};
