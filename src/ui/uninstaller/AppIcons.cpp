#include "AppIcons.h"

#include "platform/Bundle.h"
#include "platform/SmallFile.h"
#include "ui/widgets/ItemIcons.h"
#include "ui/widgets/Symbols.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <cmath>

namespace {

// An .icns file or an image bigger than this is not an icon.
constexpr qint64 kMaximumIconFileSize = qint64(64) * 1024 * 1024;

QImage scaledTo(const QImage &image, int pixelSize)
{
    if (image.isNull() || (image.width() == pixelSize && image.height() == pixelSize))
        return image;
    return image.scaled(pixelSize, pixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The width in an image's PNG header (its IHDR chunk comes first), or 0 when it is not PNG.
int pngWidth(const QByteArray &head)
{
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return 0;
    return int(std::min<quint32>(qFromBigEndian<quint32>(head.constData() + 16), 1 << 16));
}

} // namespace

AppIcons &AppIcons::instance()
{
    static AppIcons icons;
    return icons;
}

AppIcons::AppIcons() : m_cache(cacheBytes)
{
    // Icons are decoded one or two at a time: a scroll through the list queues them in order.
    m_pool.setMaxThreadCount(2);
}

QPixmap AppIcons::icon(const InstalledApp &app, int pixelSize)
{
    const Key key{app.url, pixelSize};
    if (const QPixmap *cached = m_cache.object(key))
        return *cached;
    if (!m_pending.contains(key)) {
        m_pending.insert(key);
        m_pool.start([this, key, app] {
            const QImage image = readOwnIcon(app, key.second);
            QMetaObject::invokeMethod(
                this, [this, key, kind = app.kind, image] { deliver(key, kind, image); },
                Qt::QueuedConnection);
        });
    }
    return fallback(app.url, app.kind, pixelSize);
}

QPixmap AppIcons::fallback(const Location &app, AppKind kind, int pixelSize)
{
    // Asked at a ratio of 1: the size is already in device pixels, and QIcon would otherwise multiply
    // it by the screen's ratio once more.
    const QSize size(pixelSize, pixelSize);
    if (kind == AppKind::Bundle)
        return itemIcon(app).pixmap(size, 1.0);
    Symbols::ensureIconTheme();
    return QIcon::fromTheme(QStringLiteral("application-x-executable"), Symbols::icon(QStringLiteral("app")))
        .pixmap(size, 1.0);
}

void AppIcons::deliver(const Key &key, AppKind kind, const QImage &image)
{
    m_pending.remove(key);
    // An application without an icon of its own shows the fallback from then on.
    auto *pixmap =
        new QPixmap(image.isNull() ? fallback(key.first, kind, key.second) : QPixmap::fromImage(image));
    m_cache.insert(key, pixmap, std::max<qint64>(1, qint64(pixmap->width()) * pixmap->height() * 4));
    Q_EMIT iconReady(key.first);
}

void AppIcons::paint(QPainter *painter, const QRect &rect, const InstalledApp &app, bool enabled)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const int pixelSize = int(std::ceil(std::max(rect.width(), rect.height()) * ratio));
    QPixmap pixmap = icon(app, pixelSize);
    pixmap.setDevicePixelRatio(ratio);
    if (!enabled) {
        painter->save();
        painter->setOpacity(painter->opacity() * 0.5);
    }
    const QSizeF size = pixmap.deviceIndependentSize();
    painter->drawPixmap(
        QPointF(rect.x() + (rect.width() - size.width()) / 2, rect.y() + (rect.height() - size.height()) / 2),
        pixmap);
    if (!enabled)
        painter->restore();
}

void AppIcons::clear()
{
    m_cache.clear();
}

QImage AppIcons::readOwnIcon(const InstalledApp &app, int pixelSize)
{
    Location location = app.icon;
    if (app.kind == AppKind::Bundle) {
        const std::optional<Bundle> bundle = Bundle::open(app.url);
        if (!bundle)
            return {};
        const QString name = bundle->iconFile();
        // The name comes from the bundle: it may only name a file inside Resources.
        if (name.isEmpty() || name.contains(u'/') || name == QLatin1String(".") ||
            name == QLatin1String(".."))
            return {};
        const Location resources = app.url.child(QByteArrayLiteral("Contents/Resources"));
        location = resources.child(name.toUtf8());
        if (!QFile::exists(location.path()) && !name.contains(u'.'))
            location = resources.child((name + QStringLiteral(".icns")).toUtf8());
    }
    if (location.isEmpty())
        return {};
    // Read whole through the one reader of planted files: an icon named by an app may be a FIFO or a
    // device, which the image readers would block on or read without end.
    std::optional<QByteArray> bytes = readSmallFile(location, kMaximumIconFileSize);
    if (!bytes)
        return {};
    QBuffer file(&*bytes);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.peek(4) == "icns")
        return scaledTo(icnsImage(&file, pixelSize), pixelSize);
    return readImage(&file, pixelSize);
}

QImage AppIcons::readImage(QIODevice *file, int pixelSize)
{
    QImageReader reader(file);
    const QSize full = reader.size();
    // Scalable formats and large images are read straight at the size needed.
    if (reader.supportsOption(QImageIOHandler::ScaledSize) && full.isValid() &&
        (full.width() > pixelSize || full.height() > pixelSize || reader.format() == "svg"))
        reader.setScaledSize(full.scaled(pixelSize, pixelSize, Qt::KeepAspectRatio));
    return scaledTo(reader.read(), pixelSize);
}

QImage AppIcons::icnsImage(QIODevice *file, int pixelSize)
{
    const QByteArray header = file->read(8);
    if (header.size() < 8 || !header.startsWith("icns"))
        return {};
    const qint64 total = std::min<qint64>(qFromBigEndian<quint32>(header.constData() + 4), file->size());
    qint64 best = -1;
    qint64 bestLength = 0;
    int bestWidth = 0;
    for (qint64 offset = 8; offset + 8 <= total;) {
        if (!file->seek(offset))
            break;
        const QByteArray head = file->read(8 + 24);
        if (head.size() < 8)
            break;
        const auto length = qFromBigEndian<quint32>(head.constData() + 4);
        if (length < 8 || offset + length > total)
            break;
        const int width = pngWidth(head.mid(8));
        // The smallest at or above the size, else the largest.
        const bool better =
            width > 0 && (best < 0 || (bestWidth < pixelSize ? width > bestWidth
                                                             : width >= pixelSize && width < bestWidth));
        if (better) {
            best = offset + 8;
            bestLength = length - 8;
            bestWidth = width;
        }
        offset += length;
    }
    if (best < 0 || !file->seek(best))
        return {};
    QImage image;
    image.loadFromData(file->read(bestLength), "PNG");
    return image;
}
