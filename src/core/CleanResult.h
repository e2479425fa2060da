#pragma once

#include "core/Category.h"

#include <QStringList>

#include <optional>

// The outcome of one clean: of one category's selection, or of items chosen one by one on the space
// map, which belong to no category.
struct CleanResult
{
    std::optional<Category> category = Category::Caches;
    int movedCount = 0;
    qint64 movedBytes = 0;
    QStringList failures;

    friend bool operator==(const CleanResult &, const CleanResult &) = default;
};
