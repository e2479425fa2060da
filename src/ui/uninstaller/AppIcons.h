#pragma once

#include "applications/InstalledApp.h"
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

// The icons of the listed applications. A bundle's own icon (Contents/Resources/ and the
// CFBundleIconFile of its Info.plist, an image format Qt reads or an .icns file), else its file icon;
// a Flatpak's exported icon or the image an AppImage's desktop entry names, else a generic
// application icon. An icon is read and decoded on a pool thread at the one size asked for; until it arrives
// the caller gets the file icon, and iconReady() tells it to paint again. Decoded icons live in a cache of
// bounded size. Main thread only, but for the static readers.
class AppIcons : public QObject
{
    Q_OBJECT
public:
    static AppIcons &instance();

    // The icon for a square of `pixelSize` device pixels.
    QPixmap icon(const InstalledApp &app, int pixelSize);
    // Draws the icon into `rect` at the painter's pixel ratio, faded when not `enabled`.
    void paint(QPainter *painter, const QRect &rect, const InstalledApp &app, bool enabled);
    // Empties the cache; what is on its way still arrives.
    void clear();

    // The application's own icon as a `pixelSize` square, or null when it has none that can be read.
    static QImage readOwnIcon(const InstalledApp &app, int pixelSize);
    // Of the PNG images of an .icns file, the smallest at least `pixelSize` wide, else the largest.
    // Only the entries' headers and the chosen image are read.
    static QImage icnsImage(QIODevice *file, int pixelSize);

    // Several hundred list icons and a few headers at twice the point size.
    static constexpr qint64 cacheBytes = qint64(32) * 1024 * 1024;

Q_SIGNALS:
    // `app` is the application's `url`.
    void iconReady(const Location &app);

private:
    using Key = std::pair<Location, int>;

    AppIcons();
    void deliver(const Key &key, AppKind kind, const QImage &image);
    static QPixmap fallback(const Location &app, AppKind kind, int pixelSize);
    static QImage readImage(QIODevice *file, int pixelSize);

    QCache<Key, QPixmap> m_cache;
    QSet<Key> m_pending;
    QThreadPool m_pool;
};
