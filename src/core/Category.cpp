/*
 * Gives each scan category its fixed facts: a raw name for code, a translated title and summary
 * for people, and a symbol name and tint for display. Nothing here holds changing state, so each
 * answer depends on the category and, for translated text, on the translators installed at the
 * moment of the call. The raw name is the category's identity outside the enum: the hash is built
 * from it, a trash batch carries it as its subject, and it is turned back into a category after a
 * put back.
 */
#include "Category.h"

#include "platform/Wording.h"

#include <QCoreApplication>

namespace Categories {

// The list is written by hand, so a new enumerator must be added here too. Without that,
// fromRawValue can't find it and "Scan Everything" passes it over. The static list is built on
// first use and lives until exit, so the returned reference stays valid.
const QList<Category> &allCases()
{
    static const QList<Category> cases = {Category::Caches,    Category::Leftovers,  Category::LargeFiles,
                                          Category::Developer, Category::Duplicates, Category::Downloads,
                                          Category::System};
    return cases;
}

// Compares against rawValue instead of keeping a second table, so the two directions can't drift
// apart. The match is exact: "largeFiles" gives LargeFiles, while "largefiles" or an empty string
// gives nullopt.
std::optional<Category> fromRawValue(const QString &rawValue)
{
    for (Category c : allCases())
        if (Categories::rawValue(c) == rawValue)
            return c;
    return std::nullopt;
}

// These names must stay distinct and unchanged: a batch recorded under an old name would no longer
// lead back to its category.
QString rawValue(Category category)
{
    switch (category) {
    case Category::Caches:
        return QStringLiteral("caches");
    case Category::Leftovers:
        return QStringLiteral("leftovers");
    case Category::LargeFiles:
        return QStringLiteral("largeFiles");
    case Category::Developer:
        return QStringLiteral("developer");
    case Category::Duplicates:
        return QStringLiteral("duplicates");
    case Category::Downloads:
        return QStringLiteral("downloads");
    case Category::System:
        return QStringLiteral("system");
    }
    // Reached only by a value outside the enum. With no default label above, a compiler can warn
    // when an enumerator has no case.
    return {};
}

// The context "Categories" and the English text together are the lookup key, so editing either one
// loses the existing translation and the English text is shown.
QString title(Category category)
{
    switch (category) {
    case Category::Caches:
        return QCoreApplication::translate("Categories", "Caches & Logs");
    case Category::Leftovers:
        return QCoreApplication::translate("Categories", "App Leftovers");
    case Category::LargeFiles:
        return QCoreApplication::translate("Categories", "Large Files");
    case Category::Developer:
        return QCoreApplication::translate("Categories", "Developer Junk");
    case Category::Duplicates:
        return QCoreApplication::translate("Categories", "Duplicates");
    case Category::Downloads:
        return QCoreApplication::translate("Categories", "Downloads");
    case Category::System:
        return QCoreApplication::translate("Categories", "System Junk");
    }
    return {};
}

QString symbol(Category category)
{
    switch (category) {
    case Category::Caches:
        return QStringLiteral("archivebox.fill");
    case Category::Leftovers:
        return QStringLiteral("shippingbox.fill");
    case Category::LargeFiles:
        return QStringLiteral("chart.bar.fill");
    case Category::Developer:
        return QStringLiteral("hammer.fill");
    case Category::Duplicates:
        return QStringLiteral("plus.square.fill.on.square.fill");
    case Category::Downloads:
        return QStringLiteral("arrow.down.circle.fill");
    case Category::System:
        return QStringLiteral("internaldrive.fill");
    }
    return {};
}

Tint tint(Category category)
{
    switch (category) {
    case Category::Caches:
        return Tint::Orange;
    case Category::Leftovers:
        return Tint::Purple;
    case Category::LargeFiles:
        return Tint::Blue;
    case Category::Developer:
        return Tint::Gray;
    case Category::Duplicates:
        return Tint::Teal;
    case Category::Downloads:
        return Tint::Green;
    case Category::System:
        return Tint::Indigo;
    }
    // Developer's tint doubles as the fallback, since Tint has no empty value.
    return Tint::Gray;
}

QString summary(Category category)
{
    switch (category) {
    case Category::Caches:
        return QCoreApplication::translate(
            "Categories", "App caches, old logs and crash reports that are safe to rebuild.");
    case Category::Leftovers:
        return QCoreApplication::translate(
            "Categories", "Files left behind by apps you’ve removed. To remove an app, use the Uninstaller.");
    case Category::LargeFiles:
        return QCoreApplication::translate("Categories",
                                           "The biggest files in your home folder, largest first.");
    case Category::Developer:
        return Wording::text(Wording::Text::DeveloperJunkSummary);
    case Category::Duplicates:
        return QCoreApplication::translate(
            "Categories", "Files that are byte-for-byte the same. Keep one, let the rest go.");
    case Category::Downloads:
        return QCoreApplication::translate("Categories",
                                           "Old installers, disk images and archives sitting in Downloads.");
    case Category::System:
        return QCoreApplication::translate(
            "Categories",
            "Package downloads, old system logs and crash dumps kept outside your home folder.");
    }
    return {};
}

} // namespace Categories
