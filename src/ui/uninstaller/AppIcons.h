#pragma once

#include "platform/Location.h"

#include <QCache>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QThreadPool>

#include <utility>

class QIODevice;
class QPainter;
class QRect;

// The icons of application bundles: the bundle's own icon (Contents/Resources/ and the
// CFBundleIconFile of its Info.plist, an image format Qt reads or an .icns file), else its file
// icon. An icon is read and decoded on a pool thread at the one size asked for; until it arrives the
// caller gets the file icon, and iconReady() tells it to paint again. Decoded icons live in a cache
// of bounded size. Main thread only, but for the static readers.
class AppIcons : public QObject
{
    Q_OBJECT
public:
    static AppIcons &instance();

    // The icon for a square of `pixelSize` device pixels.
    QPixmap icon(const Location &bundle, int pixelSize);
    // Draws the icon into `rect` at the painter's pixel ratio, faded when not `enabled`.
    void paint(QPainter *painter, const QRect &rect, const Location &bundle, bool enabled);
    // Empties the cache; what is on its way still arrives.
    void clear();

    // The bundle's own icon as a `pixelSize` square, or null when it has none that can be read.
    static QImage readOwnIcon(const Location &bundle, int pixelSize);
    // Of the PNG images of an .icns file, the smallest at least `pixelSize` wide, else the largest.
    // Only the entries' headers and the chosen image are read.
    static QImage icnsImage(QIODevice *file, int pixelSize);

    // Several hundred list icons and a few headers at twice the point size.
    static constexpr qint64 cacheBytes = 32 * 1024 * 1024;

Q_SIGNALS:
    void iconReady(const Location &bundle);

private:
    using Key = std::pair<Location, int>;

    AppIcons();
    void deliver(const Key &key, const QImage &image);

    QCache<Key, QPixmap> m_cache;
    QSet<Key> m_pending;
    QThreadPool m_pool;
};
