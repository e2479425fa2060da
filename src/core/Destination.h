/*
 * Pairs a kind of screen with a category, as a small value that can be compared and used as a hash
 * key. The constructor is private, so callers go through the four factories. Equality and hashing
 * both disregard the category unless the kind is Category, and must change together.
 */
#pragma once

#include "core/Category.h"

#include <QHash>

// What the main window shows.
class Destination
{
public:
    enum class Kind
    {
        Overview,
        SpaceMap,
        Category,
        Uninstaller
    };

    // Caches only fills the field here; comparison and hashing skip it for this kind.
    static Destination overview() { return {Kind::Overview, Category::Caches}; }
    static Destination spaceMap() { return {Kind::SpaceMap, Category::Caches}; }
    static Destination category(Category c) { return {Kind::Category, c}; }
    static Destination uninstaller() { return {Kind::Uninstaller, Category::Caches}; }

    Kind kind() const { return m_kind; }
    // Meaningful only for Kind::Category.
    Category categoryValue() const { return m_category; }

    friend bool operator==(const Destination &a, const Destination &b)
    {
        return a.m_kind == b.m_kind && (a.m_kind != Kind::Category || a.m_category == b.m_category);
    }
    friend bool operator!=(const Destination &a, const Destination &b) { return !(a == b); }
    friend size_t qHash(const Destination &d, size_t seed = 0)
    {
        seed = qHashMulti(seed, int(d.m_kind));
        return d.m_kind == Kind::Category ? qHashMulti(seed, Categories::rawValue(d.m_category)) : seed;
    }

private:
    Destination(Kind kind, Category category) : m_kind(kind), m_category(category) {}
    Kind m_kind;
    Category m_category;
};
