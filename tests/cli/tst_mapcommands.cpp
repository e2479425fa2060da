/*
 * Runs `revav map` on small fixture trees and checks its JSON tree, its text table and its
 * refusals. The JSON test hands the parsed root to checkEntry, which walks down the tree and
 * starts `revav size` for each entry, so both commands have to agree on the size of every entry
 * shown. The fixture for it has a hard link, a symbolic link and an empty folder, where sizes and
 * file counts are least obvious.
 */
#include "support/TestDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <unistd.h>

namespace {

// exitCode stays -1 and both outputs stay empty unless the process ended by itself within the time
// limit.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run revav(const TestDir &dir, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(dir.environment());
    process.setWorkingDirectory(dir.home());
    process.start(revavExecutable(), arguments);
    Run result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// Output that isn't a JSON object gives an empty object, so a bad run shows up as missing values
// in the comparisons that follow.
QJsonObject json(const Run &run)
{
    return QJsonDocument::fromJson(run.out).object();
}

// The tree the map printed, checked against `revav size` entry by entry, down to `depth` levels.
void checkEntry(const TestDir &dir, const QJsonObject &entry, int depth)
{
    const QStringList keys = entry.keys();
    // Compared as sets, so the order of keys is free but a missing or an additional key fails.
    // Plain files go through this check too and need `children` as well.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()),
             QSet<QString>({"name", "path", "size", "files", "children"}));
    const Run size = revav(dir, {"size", "--json", entry.value("path").toString()});
    // JSON numbers are read as doubles, which hold byte counts exactly up to 2^53, so comparing
    // for equality is fine here.
    QCOMPARE(entry.value("size").toDouble(),
             json(size).value("sizes").toArray().first().toObject().value("size").toDouble());
    const QJsonArray children = entry.value("children").toArray();
    // At the last level asked for, children has to be empty even for a folder that holds files.
    // With depth 0 this is the root itself.
    if (depth == 0) {
        QVERIFY(children.isEmpty());
        return;
    }
    double files = 0;
    // Starts at the largest double so that the first child passes. After that a size may equal the
    // one before but not exceed it: the largest child comes first.
    double previous = std::numeric_limits<double>::max();
    for (const QJsonValue &value : children) {
        const QJsonObject child = value.toObject();
        QVERIFY(child.value("size").toDouble() <= previous);
        previous = child.value("size").toDouble();
        QCOMPARE(child.value("path").toString(),
                 entry.value("path").toString() + '/' + child.value("name").toString());
        files += child.value("files").toDouble();
        // A failed check returns only from the call it is in, so the loop goes on with the next
        // sibling; the test still counts as failed.
        checkEntry(dir, child, depth - 1);
    }
    // A child's `files` covers its whole subtree and not just the levels shown, so the sum holds
    // at any depth. Without children there is nothing to add up: the entry may be a file or an
    // empty folder.
    if (!children.isEmpty())
        QCOMPARE(files, entry.value("files").toDouble());
}

} // namespace

class TestMapCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (revavExecutable().isEmpty())
            QFAIL(
                "the revav executable was not found (REVAV_CLI is unset and it is not in the build folder)");
    }

    void jsonTree_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("depth");

        QTest::newRow("default depth") << QStringList() << 1;
        QTest::newRow("depth 0") << QStringList{"--depth", "0"} << 0;
        // Three levels reach the deepest file: a is level 1, b level 2 and photo.jpg level 3.
        QTest::newRow("depth 3") << QStringList{"--depth", "3"} << 3;
    }
    void jsonTree()
    {
        QFETCH(QStringList, options);
        QFETCH(int, depth);
        TestDir dir;
        dir.makeSizedFile("m/big.bin", 200'000, 1);
        const Location linked = dir.makeSizedFile("m/a/b/photo.jpg", 60'000, 2);
        dir.makeSizedFile("m/a/notes.txt", 9000, 3);
        dir.makeDir("m/empty");
        // hard.jpg shares its content with a/b/photo.jpg. The test fixes no size for either name
        // and only demands the same answer from `map` and `size`.
        QVERIFY(::link(linked.c_str(), dir.path("m/hard.jpg").c_str()) == 0);
        dir.makeLink("m/to-a", dir.path("m/a").native());
        const Run run = revav(dir, QStringList{"map", "--json", dir.path("m").path()} + options);
        QCOMPARE(run.exitCode, 0);
        const QJsonObject root = json(run);
        QCOMPARE(root.value("name").toString(), QStringLiteral("m"));
        QCOMPARE(root.value("path").toString(), dir.path("m").path());
        // big.bin, photo.jpg, notes.txt, hard.jpg and the link to-a add up to five, and the
        // folders add none. Following to-a would count photo.jpg and notes.txt a second time.
        QCOMPARE(root.value("files").toDouble(), 5.0);
        checkEntry(dir, root, depth);
    }

    void table()
    {
        TestDir dir;
        dir.makeSizedFile("m/big.bin", 200'000, 1);
        dir.makeSizedFile("m/a/b/photo.jpg", 60'000, 2);
        const Run run = revav(dir, {"map", "m", "--depth", "2"});
        QCOMPARE(run.exitCode, 0);
        // trimmed() takes off the last line feed, which would otherwise add an empty fifth line to
        // the split.
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        // Depth 2 shows m, big.bin, a/ and b/. photo.jpg lies one level further down and gets no
        // line.
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].endsWith("  " + dir.path("m").native()));
        // big.bin comes before a/ because it is larger, 200,000 bytes against 60,000. Each level
        // is indented by two more spaces: two before the root, four here and six before b/.
        QVERIFY(lines[1].endsWith("    big.bin"));
        QVERIFY(lines[2].endsWith("    a/"));
        QVERIFY(lines[3].endsWith("      b/"));
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        // Exit code 1 is for a path that isn't there, 2 for arguments that can't be used.
        QTest::newRow("missing path") << QStringList{"map", "nowhere/at all"} << 1 << "nowhere/at all";
        QTest::newRow("no path") << QStringList{"map"} << 2 << "exactly one PATH";
        QTest::newRow("empty path") << QStringList{"map", ""} << 2 << "empty PATH";
        // This row expects the whole line: the line feed in the name has to come out as a
        // backslash and an n, so that the message stays on one line.
        QTest::newRow("missing path with a line feed")
            << QStringList{"map", "no\nwhere"} << 1 << "revav: no\\nwhere: no such file or folder\n";
        QTest::newRow("two paths") << QStringList{"map", ".", "."} << 2 << "exactly one PATH";
        // -1 and 65 are the nearest whole numbers outside the allowed range, one on each side.
        QTest::newRow("negative depth") << QStringList{"map", ".", "--depth", "-1"} << 2 << "from 0 to 64";
        QTest::newRow("depth too deep") << QStringList{"map", ".", "--depth", "65"} << 2 << "from 0 to 64";
        QTest::newRow("depth not a number")
            << QStringList{"map", ".", "--depth", "two"} << 2 << "from 0 to 64";
        QTest::newRow("depth without value") << QStringList{"map", ".", "--depth"} << 2 << "--depth";
    }
    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        TestDir dir;
        const Run run = revav(dir, arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMapCommands)
#include "tst_mapcommands.moc"
