/*
 * Puts a FIFO, a link to a device or a huge file where a reader expects an ordinary small file,
 * and checks that the reader answers in time and neutrally. The data function pairs each of five
 * readers with each of the three kinds. The test picks the path to plant and a closure that
 * returns true for the neutral answer, plants the file, and only then runs the closure under a
 * time limit.
 */
#include "applications/DesktopEntry.h"
#include "platform/Bundle.h"
#include "platform/Preferences.h"
#include "platform/PropertyList.h"
#include "platform/SmallFile.h"
#include "support/PlantedFiles.h"
#include "support/TestDir.h"

#include <QTest>

// Every reader of files a user's process can plant gives its neutral answer at once for a FIFO, an
// endless device or a huge file, instead of hanging or filling memory.
class TestSmallFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plantedFilesReadAsNothing_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<int>("kind");
        for (const char *reader : {"small file", "property list", "bundle", "desktop entry", "preferences"})
            for (const Planted kind : {Planted::Fifo, Planted::LinkToDevice, Planted::Huge})
                QTest::addRow("%s, %s", reader, plantedName(kind))
                    << QString::fromLatin1(reader) << int(kind);
    }
    void plantedFilesReadAsNothing()
    {
        QFETCH(QString, reader);
        QFETCH(int, kind);
        TestDir dir;
        // Each closure holds copies of what it needs and no references to locals, so a reader
        // still running after the time limit does not depend on variables of a test function that
        // has returned.
        std::function<bool()> neutral;
        QString planted = dir.home() + QStringLiteral("/planted");
        if (reader == QLatin1String("small file")) {
            neutral = [file = Location::fromPath(planted)] { return !readSmallFile(file, 1024 * 1024); };
        } else if (reader == QLatin1String("property list")) {
            neutral = [file = Location::fromPath(planted)] { return !PropertyList::read(file).isValid(); };
        } else if (reader == QLatin1String("bundle")) {
            const Location app = dir.makeDir(QStringLiteral("Applications/Planted.app"));
            // The bundle folder itself is ordinary and only its Info.plist is planted, so the
            // bundle has to open, but without an identifier.
            planted = app.path() + QStringLiteral("/Contents/Info.plist");
            neutral = [app] {
                const std::optional<Bundle> bundle = Bundle::open(app);
                return bundle && bundle->identifier().isEmpty();
            };
        } else if (reader == QLatin1String("desktop entry")) {
            planted += QStringLiteral(".desktop");
            neutral = [file = Location::fromPath(planted)] { return !DesktopEntry::read(file); };
        } else {
            // Covers writing as well as reading. Storing 9 must neither hang nor take effect, so
            // the value read afterwards is the registered default 7 and no user value is reported.
            planted = Preferences::storagePath();
            Preferences::instance().registerDefaults({{QStringLiteral("test.planted"), 7}});
            neutral = [] {
                Preferences &preferences = Preferences::instance();
                preferences.setValue(QStringLiteral("test.planted"), 9);
                return preferences.integer(QStringLiteral("test.planted")) == 7 &&
                       !preferences.hasUserValue(QStringLiteral("test.planted"));
            };
        }
        QVERIFY(plant(Planted(kind), planted));
        // The result is shared with the closure, so it outlives this function if the reader is
        // late. It starts as false, and only a neutral answer makes it true.
        const auto answer = std::make_shared<bool>(false);
        QVERIFY2(returnsWithin([neutral, answer] { *answer = neutral(); }), "the reader hangs");
        QVERIFY(*answer);
    }
};

QTEST_GUILESS_MAIN(TestSmallFile)
#include "tst_smallfile.moc"
