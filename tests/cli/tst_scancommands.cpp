/*
 * Runs `revav scan`, and in the last test `revav clean` as well, on fixture homes and compares
 * what they print. The JSON tests read the groups in their order and the selection, the paths
 * suggested for cleaning. One test compares the text output byte by byte between locales. The
 * system test uses one fixture for both commands, so what the scan selected is what the clean then
 * has to move, while the journals stay.
 */
#include "support/TestDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

// `revav scan` end to end: the executable on a fixture home.
class TestScanCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (revavExecutable().isEmpty())
            QSKIP("REVAV_CLI is set by ctest");
    }

    // Every source of developer junk, Mac and Linux, in one home: the groups come in the scanner's
    // order whatever their sizes, and only the suggested ones are selected.
    void developerGroupsInOrder()
    {
        TestDir dir;
        const QString xcode = QStringLiteral("Library/Developer/Xcode/");
        // Makes one file inside the folder and returns the path of the folder, because the scan is
        // expected to list the folder and not its content.
        auto listed = [&](const QString &folder, qint64 bytes = 1'100'000) {
            dir.makeSizedFile(folder + QStringLiteral("/content.bin"), bytes);
            return dir.path(folder).path();
        };
        const QString derived =
            listed(xcode + QStringLiteral("DerivedData/App-abcdefghijklmnopqrstuvwxyzab"));
        const QString simulators = listed(QStringLiteral("Library/Developer/CoreSimulator/Caches"));
        const QString deviceSupport = listed(xcode + QStringLiteral("iOS DeviceSupport/17.2 (21C62)"));
        const QString archive = listed(xcode + QStringLiteral("Archives/2024-03-01/App.xcarchive"));
        const QString pip = listed(QStringLiteral(".cache/pip"));
        const QString nodeModules = listed(QStringLiteral("Code/web/node_modules"));
        dir.makeFile(QStringLiteral("Code/crawler/Cargo.toml"), "[package]\n");
        // By far the largest item, yet its group is expected seventh of eight. Sorted by size it
        // would come first.
        const QString target = listed(QStringLiteral("Code/crawler/target"), 9'000'000);
        // Names the stable toolchain as the default. Its folder is created below but appears in no
        // expected list, so only nightly may show up under "Old toolchains".
        dir.makeFile(QStringLiteral(".rustup/settings.toml"),
                     "default_toolchain = \"stable-x86_64-unknown-linux-gnu\"\n");
        listed(QStringLiteral(".rustup/toolchains/stable-x86_64-unknown-linux-gnu"));
        const QString nightly = listed(QStringLiteral(".rustup/toolchains/nightly-x86_64-unknown-linux-gnu"));

        QProcess process;
        process.setProcessEnvironment(dir.environment());
        process.start(revavExecutable(),
                      {QStringLiteral("scan"), QStringLiteral("developer"), QStringLiteral("--json")});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QJsonObject output = QJsonDocument::fromJson(process.readAllStandardOutput()).object();

        // Each group is expected to hold one item, so the flat list of items lines up with the
        // list of group IDs, entry by entry.
        QStringList groupIDs;
        QStringList groupItems;
        for (const QJsonValue &group : output.value(QStringLiteral("groups")).toArray()) {
            groupIDs.append(group[QStringLiteral("id")].toString());
            for (const QJsonValue &item : group[QStringLiteral("items")].toArray())
                groupItems.append(item.toString());
        }
        QCOMPARE(groupIDs,
                 (QStringList{"Xcode DerivedData", "Simulators", "Device support files", "Xcode archives",
                              "Package caches", "node_modules", "Build folders", "Old toolchains"}));
        QCOMPARE(groupItems, (QStringList{derived, simulators, deviceSupport, archive, pip, nodeModules,
                                          target, nightly}));

        QStringList names;
        QStringList details;
        for (const QJsonValue &item : output.value(QStringLiteral("items")).toArray()) {
            names.append(item[QStringLiteral("name")].toString());
            details.append(item[QStringLiteral("detail")].toString());
        }
        // The first four items are the Xcode and simulator ones, so the check starts at pip. A
        // node_modules folder goes by the name of its project, web, and a build folder by its
        // project and kind.
        QCOMPARE(names.mid(4), (QStringList{"pip", "web", "crawler · Rust target",
                                            "Rust nightly-x86_64-unknown-linux-gnu"}));
        // The home folder is shortened to ~. For node_modules and target the detail names the
        // project folder, not the folder that the item's path leads to.
        QCOMPARE(details.mid(4), (QStringList{"~/.cache/pip", "~/Code/web", "~/Code/crawler",
                                              "~/.rustup/toolchains/nightly-x86_64-unknown-linux-gnu"}));

        QStringList selection;
        for (const QJsonValue &location : output.value(QStringLiteral("selection")).toArray())
            selection.append(location.toString());
        selection.sort();
        // Three of the eight items are suggested; the others are listed but not selected. Both
        // lists are sorted before they are compared, so only membership counts here and not the
        // order of the selection.
        QStringList suggested = {derived, simulators, pip};
        suggested.sort();
        QCOMPARE(selection, suggested);
    }

    // Scripts read the text output: a German or French user gets the same English text and
    // numbers, whatever translations are installed.
    void textIsTheSameInEveryLocale()
    {
        TestDir dir;
        dir.makeSizedFile(QStringLiteral("Library/Caches/com.example.Editor/cache.db"), 1'500'000, 1);
        // Takes entries of the form NAME=value and sets them on top of the fixture's environment:
        // "LC_ALL=de_DE.UTF-8" is split at the first = into LC_ALL and de_DE.UTF-8.
        const auto scan = [&](const QStringList &locale) {
            QProcessEnvironment env = dir.environment();
            for (const QString &variable : locale)
                env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(revavExecutable(), {QStringLiteral("scan"), QStringLiteral("caches")});
            process.waitForFinished(60000);
            return process.readAllStandardOutput();
        };
        const QByteArray english = scan({QStringLiteral("LC_ALL=C")});
        // 1,500,000 bytes have to read 1.5 MB, so the unit is 1,000,000 bytes and the decimal sign
        // a point. The check also ensures that the comparisons below aren't made between empty
        // outputs.
        QVERIFY2(english.contains("1.5 MB"), english.constData());
        // LANGUAGE is set along with LC_ALL because gettext looks at it first when it chooses
        // translations.
        QCOMPARE(scan({QStringLiteral("LC_ALL=de_DE.UTF-8"), QStringLiteral("LANGUAGE=de")}), english);
        QCOMPARE(scan({QStringLiteral("LC_ALL=fr_FR.UTF-8"), QStringLiteral("LANGUAGE=fr")}), english);
    }

    // `scan system` reads a laid-out system root; `clean system` moves the suggested files and nothing
    // the package manager still needs.
    void systemScanAndClean()
    {
        TestDir dir;
        const Location deb =
            dir.makeSizedFile(QStringLiteral("/var/cache/apt/archives/tool_1.2_amd64.deb"), 20000);
        // journald writes to system.journal, while a name with an @ is a journal it has closed and
        // archived. The fixture has both, and neither may be moved.
        dir.makeFile(QStringLiteral("/var/log/journal/0a1b/system.journal"), "live");
        const Location archived =
            dir.makeFile(QStringLiteral("/var/log/journal/0a1b/system@0a1b-0001-0002.journal"), "old");
        const Location dump =
            dir.makeFile(QStringLiteral("/var/lib/systemd/coredump/core.app.1000.zst"), "dump");
        const auto run = [&](const QStringList &arguments) {
            QProcess process;
            process.setProcessEnvironment(dir.environment());
            process.start(revavExecutable(), arguments);
            process.waitForFinished(60000);
            return std::pair{process.exitCode(),
                             QJsonDocument::fromJson(process.readAllStandardOutput()).object()};
        };

        const auto [scanExit, scan] =
            run({QStringLiteral("scan"), QStringLiteral("system"), QStringLiteral("--json")});
        QCOMPARE(scanExit, 0);
        QCOMPARE(scan.value(QStringLiteral("category")).toString(), QStringLiteral("system"));
        QStringList titles;
        for (const QJsonValue &group : scan.value(QStringLiteral("groups")).toArray())
            titles.append(group[QStringLiteral("title")].toString());
        QCOMPARE(titles, (QStringList{"APT downloads", "System logs", "Crash dumps"}));
        const QJsonObject first = scan.value(QStringLiteral("items")).toArray().first().toObject();
        // QJsonObject returns its keys sorted, so the expected list is alphabetical whatever the
        // order in the output. An additional key fails the comparison just as a missing one does.
        QCOMPARE(first.keys(), (QStringList{"date", "detail", "group", "groupID", "id", "name",
                                            "selectedByDefault", "size"}));
        QCOMPARE(first.value(QStringLiteral("id")).toString(), deb.path());
        QStringList selection;
        for (const QJsonValue &location : scan.value(QStringLiteral("selection")).toArray())
            selection.append(location.toString());
        selection.sort();
        // "System logs" is among the groups above, but no journal is selected: logs are shown and
        // not suggested.
        QCOMPARE(selection, (QStringList{deb.path(), dump.path()}));

        const auto [cleanExit, clean] = run({QStringLiteral("clean"), QStringLiteral("system"),
                                             QStringLiteral("--yes"), QStringLiteral("--json")});
        QCOMPARE(cleanExit, 0);
        // Given no choice of its own, the clean moves what the scan selected: the package file and
        // the crash dump make two.
        QCOMPARE(clean.value(QStringLiteral("result"))[QStringLiteral("movedCount")].toInt(), 2);
        QVERIFY(!QFile::exists(deb.path()));
        QVERIFY(!QFile::exists(dump.path()));
        // Both journals have to survive, the archived one as well as the live one, since neither
        // was in the selection.
        QVERIFY(QFile::exists(archived.path()));
        QVERIFY(QFile::exists(dir.path(QStringLiteral("/var/log/journal/0a1b/system.journal")).path()));
    }
};

QTEST_GUILESS_MAIN(TestScanCommands)

#include "tst_scancommands.moc"
