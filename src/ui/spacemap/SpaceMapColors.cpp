/*
 * Derives the tile colours by mixing tints or the text colour with the background of the palette
 * passed in, and gives the kinds their translated names and their order. No colour is cached, so a
 * changed palette shows at the next call. textOn() takes a finished tile colour and picks the text
 * to go on it.
 */
#include "SpaceMapColors.h"

#include "ui/widgets/Tints.h"

#include <QCoreApplication>

namespace SpaceMapColors {

namespace {

QColor tintOf(SpaceTree::Kind kind)
{
    using Kind = SpaceTree::Kind;
    switch (kind) {
    case Kind::Documents:
        return Tints::color(Tints::Named::Blue);
    case Kind::Pictures:
        return Tints::color(Tints::Named::Green);
    case Kind::Video:
        return Tints::color(Tints::Named::Purple);
    case Kind::Audio:
        return Tints::color(Tints::Named::Red);
    case Kind::Archives:
        return Tints::color(Tints::Named::Yellow);
    case Kind::Code:
        return Tints::color(Tints::Named::Teal);
    // Named instead of left to a default, so a compiler that warns about unhandled enum values
    // points here when a kind is added.
    case Kind::Folder:
    case Kind::Other:
        break;
    }
    return Tints::color(Tints::Named::Gray);
}

} // namespace

// Works channel by channel: 0 gives `a`, 1 gives `b`, and black moved toward white by 0.12 gives
// 0.12 in each channel, about 31 of 255. The alpha of both is ignored.
QColor mix(const QColor &a, const QColor &b, qreal amountOfB)
{
    return QColor::fromRgbF(float(a.redF() * (1 - amountOfB) + b.redF() * amountOfB),
                            float(a.greenF() * (1 - amountOfB) + b.greenF() * amountOfB),
                            float(a.blueF() * (1 - amountOfB) + b.blueF() * amountOfB));
}

QColor kind(SpaceTree::Kind kind, const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Base);
    // Half way to the background keeps the hues apart while black or white text stays above 4.5:1.
    return mix(tintOf(kind), base, Tints::isDark(palette) ? 0.45 : 0.5);
}

QColor folder(const QPalette &palette)
{
    return mix(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.12);
}

QColor rest(const QPalette &palette)
{
    // A stronger step than folder(), so the two stay distinct: with black text on white, each
    // channel is 0.78 here and 0.88 there.
    return mix(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.22);
}

QColor textOn(const QColor &background)
{
    // A tie goes to black.
    return Tints::contrast(Qt::black, background) >= Tints::contrast(Qt::white, background)
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

QString title(SpaceTree::Kind kind)
{
    using Kind = SpaceTree::Kind;
    switch (kind) {
    case Kind::Folder:
        return QCoreApplication::translate("SpaceMap", "Folders");
    case Kind::Documents:
        return QCoreApplication::translate("SpaceMap", "Documents");
    case Kind::Pictures:
        return QCoreApplication::translate("SpaceMap", "Pictures");
    case Kind::Video:
        return QCoreApplication::translate("SpaceMap", "Video");
    case Kind::Audio:
        return QCoreApplication::translate("SpaceMap", "Audio");
    case Kind::Archives:
        return QCoreApplication::translate("SpaceMap", "Archives");
    case Kind::Code:
        return QCoreApplication::translate("SpaceMap", "Code");
    case Kind::Other:
        break;
    }
    return QCoreApplication::translate("SpaceMap", "Other");
}

const QList<SpaceTree::Kind> &fileKinds()
{
    using Kind = SpaceTree::Kind;
    // Built once, at the first call, so the returned reference stays valid. The legend stores
    // positions in this list and looks its colours up by them.
    static const QList<Kind> kinds{Kind::Documents, Kind::Pictures, Kind::Video, Kind::Audio,
                                   Kind::Archives,  Kind::Code,     Kind::Other};
    return kinds;
}

} // namespace SpaceMapColors
