/*
 * Starts the built GUI as a process of its own under a virtual X server, with a fixture home
 * passed in its environment. It passes when the program exits by itself with code 0 and has
 * reported the Overview on standard error.
 */
#include "support/TestDir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// The real program on a real X server: it opens its window on the Overview and leaves cleanly.
class TestSmoke : public QObject
{
    Q_OBJECT

private:
    static QString guiExecutable()
    {
        // The GUI is built beside the command line: build/src/cli/revav and build/src/app/quelm-revav.
        return QFileInfo(revavExecutable()).dir().filePath(QStringLiteral("../app/quelm-revav"));
    }

private Q_SLOTS:
    void opensItsWindowAndQuits()
    {
        const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (xvfbRun.isEmpty())
            QSKIP("xvfb-run is not installed (scripts/setup installs the xvfb package)");
        QVERIFY2(QFileInfo(guiExecutable()).isExecutable(), qPrintable(guiExecutable()));
        TestDir dir;
        dir.makeSizedFile("Library/Caches/com.example.Editor/cache.db", 100000, 1);

        QProcess process;
        QProcessEnvironment env = dir.environment();
        // The window reaches the virtual server only through the xcb platform, whatever the
        // fixture's environment asks for.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Nobody is there to close the window; without an exit of its own the program would run
        // into the 60 second limit below.
        env.insert(QStringLiteral("REVAV_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        // "-a" picks a free display number, so runs side by side don't collide.
        process.start(xvfbRun,
                      {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
                       QFileInfo(guiExecutable()).canonicalFilePath()});
        QVERIFY(process.waitForStarted());
        QVERIFY2(process.waitForFinished(60000), "the program did not quit");
        const QByteArray errors = process.readAllStandardError();
        // exitCode() means something only after a normal exit, so a crash is ruled out first.
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, errors.constData());
        QVERIFY2(errors.contains("shown: Overview"), errors.constData());
    }
};

QTEST_MAIN(TestSmoke)
#include "tst_smoke.moc"
