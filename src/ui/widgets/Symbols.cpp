/*
 * Turns a symbol name into a picture of a single colour, from either an icon-theme image or a path
 * built here. Painting first asks the cache for a theme icon. A null result leads to the table's
 * shape function, whose 24-unit path is filled with the colour, while a found icon is recoloured
 * through its alpha. Pixmaps and the icon engine end in that same painting call, so both sources
 * look alike to callers. The table, the icon cache and the theme choice are function-local
 * statics, set up on first use and kept until the program ends.
 */
#include "Symbols.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <functional>

namespace {

using Drawer = std::function<void(QPainter *)>;

// Drawn shapes are designed on a 24 × 24 grid; paintDrawn scales them into the target rectangle.
QPainterPath circle(qreal cx, qreal cy, qreal r)
{
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    return p;
}

QPainterPath roundedRect(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), r, r);
    return p;
}

// Returns the stroke's outline as an area, since shapes are filled without a pen and cut from each
// other with subtracted(). simplified() merges the places where the outline overlaps itself.
QPainterPath strokeOf(const QPainterPath &path, qreal width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path).simplified();
}

// The path stays open, so stroking it gives a line and not a closed ring. The first point has to
// be a moveTo: a lineTo there would start the line at (0, 0).
QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    bool first = true;
    for (const QPointF &pt : points) {
        if (first)
            p.moveTo(pt);
        else
            p.lineTo(pt);
        first = false;
    }
    return p;
}

// Each side is a curve whose control point lies just 0.22 r from the centre on both axes, which
// pulls the sides in and leaves four thin tips. With r = 9 that offset is 1.98.
QPainterPath fourPointStar(qreal cx, qreal cy, qreal r)
{
    const qreal k = r * 0.22;
    QPainterPath p;
    p.moveTo(cx, cy - r);
    p.quadTo(cx + k, cy - k, cx + r, cy);
    p.quadTo(cx + k, cy + k, cx, cy + r);
    p.quadTo(cx - k, cy + k, cx - r, cy);
    p.quadTo(cx - k, cy - k, cx, cy - r);
    p.closeSubpath();
    return p;
}

// The offsets are relative to `centre`, and the line width grows with `scale`, so a small tick
// keeps its proportions: 0.55 gives a stroke 1.32 wide.
QPainterPath checkmark(qreal scale, QPointF centre)
{
    const QPainterPath tick =
        polyline({centre + QPointF(-4.2, 0.2) * scale, centre + QPointF(-1.2, 3.2) * scale,
                  centre + QPointF(4.4, -3.6) * scale});
    return strokeOf(tick, 2.4 * scale);
}

QPainterPath arrowArc(qreal cx, qreal cy, qreal r, qreal startDeg, qreal spanDeg, qreal width, bool headAtEnd)
{
    QPainterPath arc;
    const QRectF box(cx - r, cy - r, 2 * r, 2 * r);
    // Without arcMoveTo the arc would begin with a straight line from (0, 0). Angles start at
    // three o'clock, and positive spans run counter-clockwise.
    arc.arcMoveTo(box, startDeg);
    arc.arcTo(box, startDeg, spanDeg);
    QPainterPath shape = strokeOf(arc, width);
    // The head sits on the arc's end, pointing along it.
    const qreal endDeg = headAtEnd ? startDeg + spanDeg : startDeg;
    const qreal rad = qDegreesToRadians(endDeg);
    const QPointF tip(cx + r * std::cos(rad), cy - r * std::sin(rad));
    // With y growing downwards, (-sin, -cos) is the counter-clockwise direction. The sign turns it
    // so that the head points out of the arc at whichever end it sits: with the head at the end, a
    // span of 90 gives 1 and a span of -90 gives -1.
    const qreal dir = (spanDeg < 0) == headAtEnd ? -1 : 1;
    const QPointF tangent(-std::sin(rad) * dir, -std::cos(rad) * dir);
    const QPointF normal(std::cos(rad), -std::sin(rad));
    // The head reaches 0.9 h past the arc's end and 0.35 h behind it, so it overlaps the stroke,
    // and it is 2 h wide. For a width of 2.2, h is 4.62.
    const qreal h = width * 2.1;
    QPainterPath head;
    head.moveTo(tip + tangent * h * 0.9);
    head.lineTo(tip + normal * h - tangent * h * 0.35);
    head.lineTo(tip - normal * h - tangent * h * 0.35);
    head.closeSubpath();
    return shape.united(head);
}

// `shape` is a function, so a path is built only when it is drawn. `themeNames` may be empty,
// which leaves the symbol to its drawn shape.
struct Entry
{
    QStringList themeNames;
    std::function<QPainterPath()> shape;
};

const QHash<QString, Entry> &table()
{
    // Built once, on the first call, and not changed afterwards, so iterators into it stay valid.
    // A new symbol needs a key of its own, as a repeated key keeps a single entry, and a shape
    // that fits the grid from 0 to 24.
    static const QHash<QString, Entry> entries = {
        {QStringLiteral("sparkles"),
         {{},
          [] {
              return fourPointStar(10, 13, 9)
                  .united(fourPointStar(19, 5, 4))
                  .united(fourPointStar(19.5, 19, 3));
          }}},
        {QStringLiteral("archivebox.fill"),
         {{},
          [] {
              QPainterPath lid = roundedRect(2, 3.5, 20, 5, 1.5);
              QPainterPath body = roundedRect(3.5, 9.5, 17, 11.5, 2);
              // The slot is a real hole, so the background shows through it. The lid ends at 8.5
              // and the body starts at 9.5, which keeps the two apart.
              body = body.subtracted(roundedRect(9, 12, 6, 2.2, 1.1));
              return lid.united(body);
          }}},
        {QStringLiteral("shippingbox.fill"),
         {{QStringLiteral("package-x-generic-symbolic")},
          [] {
              QPainterPath box;
              box.moveTo(12, 2);
              box.lineTo(21, 6.5);
              box.lineTo(21, 17.5);
              box.lineTo(12, 22);
              box.lineTo(3, 17.5);
              box.lineTo(3, 6.5);
              box.closeSubpath();
              // The seams are cut out as gaps, because lines in the same colour would vanish on a
              // filled box.
              const QPainterPath seams = strokeOf(polyline({{3.5, 7}, {12, 11.3}, {20.5, 7}}), 1.4)
                                             .united(strokeOf(polyline({{12, 11.3}, {12, 21.5}}), 1.4));
              return box.subtracted(seams);
          }}},
        {QStringLiteral("chart.bar.fill"),
         {{},
          [] {
              // The bars share a baseline at 21: 13 + 8, 8 + 13 and 3 + 18.
              return roundedRect(3, 13, 5, 8, 1.3)
                  .united(roundedRect(9.5, 8, 5, 13, 1.3))
                  .united(roundedRect(16, 3, 5, 18, 1.3));
          }}},
        {QStringLiteral("square.split.treemap"),
         {{},
          [] {
              return roundedRect(2, 3, 11, 18, 1.5)
                  .united(roundedRect(14, 3, 8, 10, 1.5))
                  .united(roundedRect(14, 14, 8, 7, 1.5));
          }}},
        {QStringLiteral("hammer.fill"),
         {{QStringLiteral("applications-engineering-symbolic")},
          [] {
              // QTransform applies the latest call first, so the hammer, drawn upright around the
              // origin, is turned by 45 degrees and then moved to the grid's centre.
              QTransform t;
              t.translate(12, 12);
              t.rotate(-45);
              QPainterPath head = roundedRect(-8, -9, 13, 5.5, 1.3);
              head.addRect(-9.5, -8, 2, 3.5);
              const QPainterPath handle = roundedRect(-1.6, -4, 3.2, 14, 1.6);
              return t.map(head.united(handle).simplified());
          }}},
        {QStringLiteral("plus.square.fill.on.square.fill"),
         {{QStringLiteral("edit-copy-symbolic")},
          [] {
              // The cut starts at 6 while the front square starts at 7.5, which leaves a clear gap
              // of 1.5 between the two.
              QPainterPath back = roundedRect(2, 2, 14, 14, 3).subtracted(roundedRect(6, 6, 16, 16, 4));
              QPainterPath front = roundedRect(7.5, 7.5, 14, 14, 3);
              front = front.subtracted(strokeOf(polyline({{14.5, 11}, {14.5, 18}}), 2))
                          .subtracted(strokeOf(polyline({{11, 14.5}, {18, 14.5}}), 2));
              return back.united(front);
          }}},
        {QStringLiteral("arrow.down.circle.fill"),
         {{},
          [] {
              const QPainterPath arrow =
                  strokeOf(polyline({{12, 6.5}, {12, 17}}), 2.4)
                      .united(strokeOf(polyline({{7.5, 12.8}, {12, 17.3}, {16.5, 12.8}}), 2.4));
              return circle(12, 12, 10.5).subtracted(arrow);
          }}},
        {QStringLiteral("trash.fill"),
         {{QStringLiteral("user-trash-symbolic")},
          [] {
              QPainterPath lid = roundedRect(3, 4.5, 18, 2.6, 1.3);
              // The inner cut runs down to 6.6, past the handle's own bottom at 6, so what remains
              // is an arch with its feet inside the lid.
              QPainterPath handle =
                  roundedRect(8.5, 2, 7, 4, 1.5).subtracted(roundedRect(10.3, 3.6, 3.4, 3, 0.8));
              QPainterPath can;
              can.moveTo(4.6, 8.2);
              can.lineTo(19.4, 8.2);
              can.lineTo(18.2, 20.2);
              can.quadTo(18, 22, 16.2, 22);
              can.lineTo(7.8, 22);
              can.quadTo(6, 22, 5.8, 20.2);
              can.closeSubpath();
              for (qreal x : {9.0, 12.0, 15.0})
                  can = can.subtracted(strokeOf(polyline({{x, 11}, {x, 19}}), 1.3));
              return lid.united(handle).united(can);
          }}},
        {QStringLiteral("internaldrive.fill"),
         {{QStringLiteral("drive-harddisk-symbolic")},
          [] {
              QPainterPath drive = roundedRect(2, 6, 20, 12, 3);
              drive = drive.subtracted(circle(17.5, 14.2, 1.3));
              drive = drive.subtracted(strokeOf(polyline({{5, 14.2}, {12, 14.2}}), 1.4));
              // The groove stops 0.5 short of the body's edges at 2 and 22, so the parts above and
              // below it stay joined. Round caps would eat 0.4 of that at each end.
              drive = drive.subtracted(strokeOf(polyline({{2.5, 10.5}, {21.5, 10.5}}), 0.8, Qt::FlatCap));
              return drive;
          }}},
        {QStringLiteral("lock.shield.fill"),
         {{QStringLiteral("security-high-symbolic")},
          [] {
              QPainterPath shield;
              shield.moveTo(12, 1.5);
              shield.cubicTo(15, 3.5, 18, 4.2, 21, 4.5);
              shield.cubicTo(21, 14, 18, 19.5, 12, 22.5);
              shield.cubicTo(6, 19.5, 3, 14, 3, 4.5);
              shield.cubicTo(6, 4.2, 9, 3.5, 12, 1.5);
              shield.closeSubpath();
              QPainterPath lock = roundedRect(8.2, 10.5, 7.6, 6.5, 1.2);
              QPainterPath shackle;
              shackle.moveTo(9.8, 11);
              shackle.lineTo(9.8, 9);
              // A span of -180 from 180 goes over the top, from (9.8, 9) to (14.2, 9), and so
              // joins the two straight legs.
              shackle.arcTo(QRectF(9.8, 6.8, 4.4, 4.4), 180, -180);
              shackle.lineTo(14.2, 11);
              lock = lock.united(strokeOf(shackle, 1.4));
              return shield.subtracted(lock);
          }}},
        {QStringLiteral("arrow.uturn.backward.circle"),
         {{QStringLiteral("edit-undo-symbolic")},
          [] {
              // The ring is 10.5 - 8.9 = 1.6 thick, the same as the arrow's stroke.
              const QPainterPath ring = circle(12, 12, 10.5).subtracted(circle(12, 12, 8.9));
              QPainterPath turn;
              turn.moveTo(8, 9.5);
              turn.lineTo(13.5, 9.5);
              turn.cubicTo(18, 9.5, 18, 16.5, 13.5, 16.5);
              turn.lineTo(10.5, 16.5);
              QPainterPath arrow = strokeOf(turn, 1.6);
              arrow = arrow.united(strokeOf(polyline({{10.6, 6.9}, {8, 9.5}, {10.6, 12.1}}), 1.6));
              return ring.united(arrow);
          }}},
        {QStringLiteral("arrow.clockwise"),
         {{QStringLiteral("view-refresh-symbolic")},
          [] { return arrowArc(12, 13, 8, 80, -300, 2.2, false); }}},
        {QStringLiteral("checkmark.circle.fill"),
         {{}, [] { return circle(12, 12, 10.5).subtracted(checkmark(1.0, QPointF(12, 12.2))); }}},
        {QStringLiteral("checklist"),
         {{QStringLiteral("view-list-bullet-symbolic")},
          [] {
              QPainterPath p = checkmark(0.55, QPointF(5, 6)).united(checkmark(0.55, QPointF(5, 12)));
              p = p.united(checkmark(0.55, QPointF(5, 18)));
              for (qreal y : {6.0, 12.0, 18.0})
                  p = p.united(strokeOf(polyline({{10.5, y}, {21, y}}), 2));
              return p;
          }}},
        {QStringLiteral("exclamationmark.triangle.fill"),
         {{QStringLiteral("dialog-warning-symbolic")},
          [] {
              QPainterPath tri;
              tri.moveTo(12, 2.5);
              tri.lineTo(22.5, 20.5);
              tri.lineTo(1.5, 20.5);
              tri.closeSubpath();
              // The stroke added around the triangle rounds its corners and moves each side out by
              // 1, so the base ends at 21.5.
              tri = strokeOf(tri, 2).united(tri);
              QPainterPath mark =
                  strokeOf(polyline({{12, 8.5}, {12, 14}}), 2.2).united(circle(12, 17.3, 1.3));
              return tri.subtracted(mark);
          }}},
        {QStringLiteral("minus.circle.fill"),
         {{},
          [] {
              return circle(12, 12, 10.5).subtracted(strokeOf(polyline({{7, 12}, {17, 12}}), 2.4));
          }}},
        {QStringLiteral("gearshape"),
         {{QStringLiteral("emblem-system-symbolic"), QStringLiteral("preferences-system-symbolic")},
          [] {
              QPainterPath gear = circle(12, 12, 7.5);
              // Each tooth spans 5.5 to 10.5 from the centre, so it overlaps the disc of radius
              // 7.5 by about 2 and stands out by 3.
              for (int i = 0; i < 8; ++i) {
                  QTransform t;
                  t.translate(12, 12);
                  t.rotate(i * 45);
                  gear = gear.united(t.map(roundedRect(-1.8, -10.5, 3.6, 5, 1)));
              }
              return gear.subtracted(circle(12, 12, 3.2));
          }}},
        {QStringLiteral("folder"),
         {{QStringLiteral("folder-symbolic")},
          [] {
              QPainterPath tab = roundedRect(2, 4, 8.5, 5, 1.5);
              return tab.united(roundedRect(2, 6.5, 20, 14, 2.2));
          }}},
        {QStringLiteral("magnifyingglass"),
         {{QStringLiteral("edit-find-symbolic")},
          [] {
              // The ring is hollowed before the handle is added. The handle starts 7.07 from the
              // ring's centre, and its round end of radius 1.3 reaches into the ring.
              return circle(10, 10, 7)
                  .subtracted(circle(10, 10, 5))
                  .united(strokeOf(polyline({{15, 15}, {21, 21}}), 2.6));
          }}},
        {QStringLiteral("sidebar.left"),
         {{QStringLiteral("sidebar-show-symbolic")},
          [] {
              QPainterPath frame =
                  roundedRect(2, 4, 20, 16, 3).subtracted(roundedRect(3.6, 5.6, 16.8, 12.8, 1.8));
              QPainterPath bar;
              // The bar runs from 5 to 19 and the opening from 5.6 to 18.4, so both ends of the
              // bar meet the frame.
              bar.addRect(8.4, 5, 1.6, 14);
              return frame.united(bar);
          }}},
        {QStringLiteral("app"),
         {{QStringLiteral("application-x-executable-symbolic")},
          [] {
              // The order matters: the middle square is cut first and the small one is then set
              // into the hole. Cutting last would remove the small one too.
              return roundedRect(3, 3, 18, 18, 4.5)
                  .subtracted(roundedRect(6, 6, 12, 12, 2.5))
                  .united(roundedRect(8.5, 8.5, 7, 7, 1.5));
          }}},
    };
    return entries;
}

// Returns the first theme name's icon that gives a usable picture. An unknown symbol, an empty
// name list or no match gives a null icon, which tells the callers to use the drawn shape.
QIcon themeIcon(const QString &symbol)
{
    Symbols::ensureIconTheme();
    const auto it = table().constFind(symbol);
    if (it == table().cend())
        return {};
    for (const QString &name : it->themeNames) {
        QIcon icon = QIcon::fromTheme(name);
        if (!icon.isNull() && !icon.availableSizes().isEmpty())
            return icon;
        // An icon may list no sizes and still render, so a 16-pixel pixmap serves as the second
        // test.
        if (!icon.isNull() && !icon.pixmap(16).isNull())
            return icon;
    }
    return {};
}

// Themed icons looked up once per symbol: fromTheme walks the theme folders.
const QIcon &cachedThemeIcon(const QString &symbol)
{
    // The returned reference points into this hash, which may move its values when it grows, so
    // finish with it before looking up another symbol.
    static QHash<QString, QIcon> cache;
    auto it = cache.find(symbol);
    // Null results are stored as well, so a symbol that the theme lacks is searched for once and
    // not at each paint.
    if (it == cache.end())
        it = cache.insert(symbol, themeIcon(symbol));
    return *it;
}

// Lets QIcon draw a symbol at the size and in the mode it asks for, instead of storing ready
// images. It keeps just the name and the colour and reads the application palette at each paint,
// so an icon without a colour of its own picks up a palette change when it is next painted.
class SymbolIconEngine : public QIconEngine
{
public:
    SymbolIconEngine(QString symbol, QColor color) : m_symbol(std::move(symbol)), m_color(color) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = QApplication::palette();
        QColor c = m_color.isValid() ? m_color : palette.color(QPalette::ButtonText);
        // The alpha is scaled, not set, so a half-transparent colour fades further: 0.5 becomes
        // 0.175. Selected drops even a given colour in favour of the palette's highlighted text.
        // Active is painted like Normal.
        if (mode == QIcon::Disabled)
            c.setAlphaF(c.alphaF() * 0.35F);
        else if (mode == QIcon::Selected)
            c = palette.color(QPalette::HighlightedText);
        Symbols::paint(painter, rect, m_symbol, c);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the symbol covers only part of them, so the
        // rest has to be cleared first.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, QRect(QPoint(), size), mode, state);
        painter.end();
        return QPixmap::fromImage(image);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // A size of 16 × 16 at scale 2 gives 32 × 32 pixels, which the ratio set below makes count
        // as 16 × 16 again.
        QPixmap pm = pixmap(size * scale, mode, state);
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    // The caller owns the new engine.
    QIconEngine *clone() const override { return new SymbolIconEngine(m_symbol, m_color); }
    QString key() const override { return QStringLiteral("RevavSymbol"); }

private:
    QString m_symbol;
    QColor m_color;
};

} // namespace

namespace Symbols {

void ensureIconTheme()
{
    // The static's initialiser is what makes the search run once. Its value is true on each path
    // and carries no result.
    static const bool done = [] {
        const QString current = QIcon::themeName();
        // hicolor is the standard fallback theme, so having it as the current theme counts as
        // having none. Any other name is left alone.
        if (!current.isEmpty() && current != QLatin1String("hicolor"))
            return true;
        for (const QString &dir : QIcon::themeSearchPaths()) {
            // The name is set only when the theme's index file exists in a search path. If no path
            // has it, the theme name stays as it was and symbols without an icon are drawn.
            if (QFileInfo::exists(dir + QStringLiteral("/Adwaita/index.theme"))) {
                QIcon::setThemeName(QStringLiteral("Adwaita"));
                break;
            }
        }
        return true;
    }();
    Q_UNUSED(done);
}

QStringList knownSymbols()
{
    // QHash keeps no fixed order, so the names are sorted to give the same list on each run.
    QStringList names = table().keys();
    names.sort();
    return names;
}

QStringList themeNames(const QString &symbol)
{
    // value() returns an empty Entry for an unknown name, so callers can't tell it from a symbol
    // that is only drawn.
    return table().value(symbol).themeNames;
}

bool hasThemeIcon(const QString &symbol)
{
    // Asks the same cache as paint(), so the answer matches what paint() will use.
    return !cachedThemeIcon(symbol).isNull();
}

void paintDrawn(QPainter *painter, const QRectF &rect, const QString &symbol, const QColor &color)
{
    const auto it = table().constFind(symbol);
    // An unknown name still shows something of the right size rather than a hole.
    const QPainterPath path = it != table().cend() ? it->shape() : circle(12, 12, 7);
    const qreal side = std::min(rect.width(), rect.height());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The translation comes before the scaling, or its offsets would be scaled too. For a 32 × 16
    // rectangle at (0, 0) the side is 16, the grid's origin moves to (8, 0), and a grid unit
    // becomes 2/3.
    painter->translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter->scale(side / 24.0, side / 24.0);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawPath(path);
    painter->restore();
}

void paint(QPainter *painter, const QRectF &rect, const QString &symbol, const QColor &color)
{
    const QIcon &icon = cachedThemeIcon(symbol);
    if (icon.isNull()) {
        paintDrawn(painter, rect, symbol, color);
        return;
    }
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Rounded down so that the icon fits the rectangle: a side of 16.7 asks for 16. A side below 1
    // paints nothing.
    const int side = int(std::floor(std::min(rect.width(), rect.height())));
    if (side <= 0)
        return;
    // Theme icons are symbolic (one colour on transparent): recolour them by keeping their alpha.
    QImage image =
        icon.pixmap(QSize(side, side), dpr).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // SourceIn replaces the colour and multiplies its alpha by the image's, so soft edges
        // survive. The inner block ends this painter before the image is drawn below.
        QPainter tint(&image);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), color);
    }
    // The theme may return a smaller image than was asked for, so its real size is centred and not
    // stretched. In a 24 × 24 rectangle, a 32 × 32 image with ratio 2 counts as 16 × 16 and sits 4
    // in from each side.
    const QSizeF logical = QSizeF(image.size()) / image.devicePixelRatio();
    const QRectF target(rect.center().x() - logical.width() / 2, rect.center().y() - logical.height() / 2,
                        logical.width(), logical.height());
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image);
    painter->restore();
}

QPixmap pixmap(const QString &symbol, int size, const QColor &color, qreal devicePixelRatio)
{
    // The pixel size includes the ratio while painting stays in logical units: size 20 at ratio
    // 1.5 gives 30 × 30 pixels, still painted as 0 to 20.
    QPixmap pm(QSize(size, size) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    paint(&painter, QRectF(0, 0, size, size), symbol, color);
    return pm;
}

QIcon icon(const QString &symbol, const QColor &color)
{
    // QIcon takes ownership of the engine, so nothing here deletes it.
    return QIcon(new SymbolIconEngine(symbol, color));
}

} // namespace Symbols
