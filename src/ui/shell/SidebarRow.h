#pragma once

#include "core/Category.h"

#include <QColor>
#include <QString>

#include <optional>

class CleanerStore;
class QPainter;
class QPalette;
class QRect;
class QSize;

// One sidebar row as the sidebar draws it: a 20-point icon tile, the title and an optional trailing
// element (a short text or a spinner). Rows are painted by the sidebar's delegate, never widgets.
struct SidebarRow
{
    struct Trailing
    {
        enum class Kind
        {
            Text,
            Progress
        };
        Kind kind = Kind::Text;
        QString text;

        static Trailing progress() { return {Kind::Progress, {}}; }
        static Trailing textValue(const QString &text) { return {Kind::Text, text}; }
        friend bool operator==(const Trailing &, const Trailing &) = default;
    };

    QString title;
    QString symbol;
    QColor tint;
    std::optional<Trailing> trailing;

    // A spinner while the category scans or cleans, nothing before its first scan, and after a scan
    // the size of everything found in it, or nothing when that is zero.
    static std::optional<Trailing> trailingFor(const CleanerStore &store, Category category);

    static constexpr int height = 28;
    static constexpr int tileSize = 20;
    static constexpr int spacing = 8;
    static constexpr int horizontalInset = 10;
    static constexpr int spinnerSide = 14;
    static constexpr int trailingGap = 4;

    // Where the title goes in a row drawn in `rect`: between the icon tile and the trailing element.
    QRect titleRect(const QRect &rect) const;
    // The narrowest row that shows the title and the trailing element whole.
    int preferredWidth() const;

    void paint(QPainter *painter, const QRect &rect, const QPalette &palette, bool selected,
               int spinnerFrame) const;
    static void paintHeader(QPainter *painter, const QRect &rect, const QPalette &palette,
                            const QString &title);

private:
    int trailingWidth() const;
};
