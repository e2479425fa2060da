#include "AppIcons.h"

#include "platform/Bundle.h"
#include "ui/widgets/ItemIcons.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>

namespace {

// Icons can be large; a file the size of a small photo library is not an icon.
constexpr qint64 kMaximumIconFileSize = 64 * 1024 * 1024;

QIcon iconFromImages(QList<QImage> images)
{
    std::sort(images.begin(), images.end(),
              [](const QImage &a, const QImage &b) { return a.width() > b.width(); });
    QIcon icon;
    for (const QImage &image : std::as_const(images))
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

QIcon bundleOwnIcon(const Location &bundleLocation)
{
    const std::optional<Bundle> bundle = Bundle::open(bundleLocation);
    if (!bundle)
        return {};
    QString name = bundle->iconFile();
    // The name comes from the bundle: it may only name a file inside Resources.
    if (name.isEmpty() || name.contains(u'/') || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const Location resources = bundleLocation.child(QByteArrayLiteral("Contents/Resources"));
    Location file = resources.child(name.toUtf8());
    if (!QFile::exists(file.path()) && !name.contains(u'.'))
        file = resources.child((name + QStringLiteral(".icns")).toUtf8());
    QFile in(file.path());
    if (in.size() > kMaximumIconFileSize || !in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = in.readAll();
    if (data.startsWith("icns"))
        return iconFromImages(AppIcons::icnsImages(data));
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    // SVG and other scalable formats read at a size that looks sharp at 56 points on a 2x screen.
    if (reader.supportsOption(QImageIOHandler::ScaledSize) && reader.format() == "svg")
        reader.setScaledSize(QSize(256, 256));
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : iconFromImages({image});
}

} // namespace

QIcon appIcon(const Location &bundle)
{
    static QHash<Location, QIcon> cache;
    const auto it = cache.constFind(bundle);
    if (it != cache.cend())
        return *it;
    QIcon icon = bundleOwnIcon(bundle);
    if (icon.isNull())
        icon = itemIcon(bundle);
    cache.insert(bundle, icon);
    return icon;
}

namespace AppIcons {

QList<QImage> icnsImages(const QByteArray &data)
{
    QList<QImage> images;
    if (data.size() < 8 || !data.startsWith("icns"))
        return images;
    const qint64 total = std::min<qint64>(qFromBigEndian<quint32>(data.constData() + 4), data.size());
    qint64 offset = 8;
    while (offset + 8 <= total) {
        const quint32 length = qFromBigEndian<quint32>(data.constData() + offset + 4);
        if (length < 8 || offset + length > total)
            break;
        const QByteArray payload = data.mid(offset + 8, length - 8);
        if (payload.startsWith("\x89PNG")) {
            QImage image;
            if (image.loadFromData(payload, "PNG"))
                images.append(image);
        }
        offset += length;
    }
    std::sort(images.begin(), images.end(),
              [](const QImage &a, const QImage &b) { return a.width() > b.width(); });
    return images;
}

} // namespace AppIcons
