#include "support/PlantedFiles.h"
#include "support/TestDir.h"
#include "ui/uninstaller/AppIcons.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

namespace {

QByteArray png(int size, QColor color)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

QByteArray entry(const QByteArray &type, const QByteArray &payload)
{
    QByteArray length(4, 0);
    qToBigEndian<quint32>(quint32(8 + payload.size()), length.data());
    return type + length + payload;
}

QByteArray icns(const QList<QByteArray> &entries)
{
    QByteArray body = entries.join();
    QByteArray length(4, 0);
    qToBigEndian<quint32>(quint32(8 + body.size()), length.data());
    return "icns" + length + body;
}

// Sizes told apart by colour, so a test sees which entry was decoded.
QColor colorOf(int size)
{
    switch (size) {
    case 16:
        return Qt::red;
    case 64:
        return Qt::green;
    case 256:
        return Qt::blue;
    }
    return Qt::black;
}

// An .icns with 256, 16 and 64 pixel images, in that order, an old run-length entry between them.
QByteArray threeSizes()
{
    return icns({entry("ic08", png(256, colorOf(256))), entry("is32", QByteArray(300, 'x')),
                 entry("icp4", png(16, colorOf(16))), entry("icp6", png(64, colorOf(64)))});
}

} // namespace

// Application icons: only the image nearest at or above the size needed is decoded, off the GUI
// thread, with the file icon in its place until it arrives.
class TestAppIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picksTheNearestSizeAtOrAbove_data()
    {
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("decoded");
        QTest::newRow("smaller than every image") << 8 << 16;
        QTest::newRow("exactly one of them") << 64 << 64;
        QTest::newRow("twice a 28-point row") << 56 << 64;
        QTest::newRow("between two") << 100 << 256;
        QTest::newRow("larger than every image: the largest") << 512 << 256;
    }

    void picksTheNearestSizeAtOrAbove()
    {
        QFETCH(int, wanted);
        QFETCH(int, decoded);
        QByteArray data = threeSizes();
        QBuffer file(&data);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QImage image = AppIcons::icnsImage(&file, wanted);
        QCOMPARE(image.width(), decoded);
        QCOMPARE(image.pixelColor(decoded / 2, decoded / 2), colorOf(decoded));
    }

    void damagedFilesGiveNoImage_data()
    {
        QTest::addColumn<QByteArray>("data");
        QByteArray overlong = threeSizes();
        qToBigEndian<quint32>(quint32(1 << 30), overlong.data() + 12);
        QByteArray tooShort = entry("ic08", png(32, Qt::red));
        tooShort[7] = 3;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not an icns file") << png(32, Qt::red);
        QTest::newRow("entry longer than the file") << overlong;
        QTest::newRow("entry shorter than its header") << icns({tooShort});
        QTest::newRow("only old entries") << icns({entry("is32", QByteArray(100, 'x'))});
        QTest::newRow("PNG header without an image") << icns({entry("ic07", png(128, Qt::red).left(40))});
    }

    void damagedFilesGiveNoImage()
    {
        QFETCH(QByteArray, data);
        QBuffer file(&data);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(AppIcons::icnsImage(&file, 64).isNull());
    }

    // The bundle's own icon arrives after the file icon, at the size asked for, and is then served
    // from the cache; a bundle whose icon name leads out of Resources keeps its file icon.
    void ownIconArrivesLater()
    {
        TestDir t;
        InstalledApp app;
        app.url =
            t.makeBundle(QStringLiteral("Applications/Painter.app"), QStringLiteral("com.example.painter"),
                         {{QStringLiteral("CFBundleIconFile"), QStringLiteral("Painter")}});
        t.makeFile(QStringLiteral("Applications/Painter.app/Contents/Resources/Painter.icns"), threeSizes());
        InstalledApp escaping;
        escaping.url =
            t.makeBundle(QStringLiteral("Applications/Escape.app"), QStringLiteral("com.example.escape"),
                         {{QStringLiteral("CFBundleIconFile"),
                           QStringLiteral("../../../Painter.app/Contents/Resources/Painter.icns")}});

        QCOMPARE(AppIcons::readOwnIcon(app, 56).size(), QSize(56, 56));
        QCOMPARE(AppIcons::readOwnIcon(app, 56).pixelColor(28, 28), colorOf(64));
        QVERIFY(AppIcons::readOwnIcon(escaping, 56).isNull());

        AppIcons &icons = AppIcons::instance();
        QSignalSpy ready(&icons, &AppIcons::iconReady);
        const QPixmap placeholder = icons.icon(app, 56);
        QVERIFY(!placeholder.isNull());
        QTRY_COMPARE(ready.size(), 1);
        QCOMPARE(ready.first().first().value<Location>(), app.url);
        const QPixmap own = icons.icon(app, 56);
        QCOMPARE(own.size(), QSize(56, 56));
        QCOMPARE(own.toImage().pixelColor(28, 28), colorOf(64));
        QCOMPARE(icons.icon(app, 56).cacheKey(), own.cacheKey());

        icons.icon(escaping, 28);
        QTRY_COMPARE(ready.size(), 2);
        QVERIFY(!icons.icon(escaping, 28).isNull());
        QCOMPARE(ready.size(), 2);
    }

    // A Flatpak's or AppImage's icon is the image file it names, read at the size asked for; one that
    // names none, or an unreadable one, gets the generic application icon.
    void linuxAppIcons()
    {
        TestDir t;
        InstalledApp flatpak;
        flatpak.kind = AppKind::Flatpak;
        flatpak.url = t.makeDir(QStringLiteral(".local/share/flatpak/app/org.example.Painter"));
        flatpak.icon = t.makeFile(QStringLiteral("icons/org.example.Painter.png"), png(256, colorOf(256)));
        const QImage own = AppIcons::readOwnIcon(flatpak, 48);
        QCOMPARE(own.size(), QSize(48, 48));
        QCOMPARE(own.pixelColor(24, 24), colorOf(256));

        InstalledApp appImage;
        appImage.kind = AppKind::AppImage;
        appImage.url = t.makeFile(QStringLiteral("Applications/Tool.AppImage"), "ELF");
        QVERIFY(AppIcons::readOwnIcon(appImage, 48).isNull());
        appImage.icon = t.makeFile(QStringLiteral("icons/broken.png"), "not an image");
        QVERIFY(AppIcons::readOwnIcon(appImage, 48).isNull());

        AppIcons &icons = AppIcons::instance();
        QSignalSpy ready(&icons, &AppIcons::iconReady);
        QVERIFY(!icons.icon(appImage, 48).isNull());
        QTRY_COMPARE(ready.size(), 1);
        QVERIFY(!icons.icon(appImage, 48).isNull());
    }

    // On a screen at twice the scale, an icon asked for in device pixels comes in device pixels, and
    // is drawn inside its row's square, never over the rows around it.
    void iconsKeepTheirSizeAtEveryScale()
    {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        TestDir t;
        InstalledApp bundle;
        bundle.url =
            t.makeBundle(QStringLiteral("Applications/Plain.app"), QStringLiteral("com.example.plain"));
        InstalledApp appImage;
        appImage.kind = AppKind::AppImage;
        appImage.url = t.makeFile(QStringLiteral("Applications/Tool.AppImage"), "ELF");
        AppIcons &icons = AppIcons::instance();
        for (const InstalledApp &app : {bundle, appImage}) {
            QCOMPARE(icons.icon(app, 48).size(), QSize(48, 48));
            QImage target(64, 64, QImage::Format_ARGB32_Premultiplied);
            target.setDevicePixelRatio(2);
            target.fill(Qt::transparent);
            QPainter painter(&target);
            const QRect square(8, 8, 16, 16);
            icons.paint(&painter, square, app, true);
            painter.end();
            int inside = 0;
            for (int y = 0; y < target.height(); ++y)
                for (int x = 0; x < target.width(); ++x) {
                    if (qAlpha(target.pixel(x, y)) == 0)
                        continue;
                    QVERIFY2(QRect(16, 16, 32, 32).contains(x, y), qPrintable(app.url.fileName()));
                    ++inside;
                }
            QVERIFY(inside > 0);
        }
    }

    // An icon file named by an app may be anything its author's processes left there.
    void plantedIconsGiveNoImage_data()
    {
        QTest::addColumn<int>("kind");
        for (const Planted kind : {Planted::Fifo, Planted::LinkToDevice, Planted::Huge})
            QTest::newRow(plantedName(kind)) << int(kind);
    }
    void plantedIconsGiveNoImage()
    {
        QFETCH(int, kind);
        TestDir t;
        InstalledApp flatpak;
        flatpak.kind = AppKind::Flatpak;
        flatpak.url = t.makeDir(QStringLiteral(".local/share/flatpak/app/org.example.Planted"));
        flatpak.icon = t.path(QStringLiteral("icons/org.example.Planted.png"));
        QVERIFY(plant(Planted(kind), flatpak.icon.path()));
        const auto image = std::make_shared<QImage>();
        QVERIFY2(returnsWithin([flatpak, image] { *image = AppIcons::readOwnIcon(flatpak, 48); }),
                 "the reader hangs");
        QVERIFY(image->isNull());
    }
};

// At twice the scale, as on a HiDPI screen.
int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestAppIcons test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_appicons.moc"
