#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// The seven scan categories, in the order they are listed and processed everywhere.
enum class Category
{
    Caches,
    Leftovers,
    LargeFiles,
    Developer,
    Duplicates,
    Downloads,
    System
};

// The system colours the categories are tinted with; the screens map them to concrete colours.
enum class Tint
{
    Orange,
    Purple,
    Blue,
    Gray,
    Teal,
    Green,
    Indigo
};

namespace Categories {

const QList<Category> &allCases();
std::optional<Category> fromRawValue(const QString &rawValue);
QString rawValue(Category category);
QString title(Category category);
QString symbol(Category category);
Tint tint(Category category);
QString summary(Category category);

} // namespace Categories

inline size_t qHash(Category category, size_t seed = 0)
{
    return qHash(Categories::rawValue(category), seed);
}

Q_DECLARE_METATYPE(Category)
