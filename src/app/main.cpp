#include "app/Application.h"
#include "app/DesktopIntegration.h"
#include "app/Translations.h"
#include "platform/Identity.h"
#include "ui/shell/MainWindow.h"
#include "ui/widgets/Appearance.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

int s_signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT (a session ending, Ctrl-C in a terminal) end the event loop like Quit does, so
// the process leaves through the normal shutdown. A signal handler may only write to a pipe; the
// event loop reads it.
void quitOnTerminationSignals(QApplication &app)
{
    if (::pipe2(s_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(s_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char buffer[16];
        while (::read(s_signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        QApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(Identity::applicationName));
    QApplication::setApplicationDisplayName(QString::fromUtf8(Identity::displayName));
    QApplication::setApplicationVersion(QString::fromUtf8(Identity::version));
    QApplication::setDesktopFileName(QString::fromUtf8(Identity::bundleIdentifier));
    QApplication::setWindowIcon(QIcon::fromTheme(QString::fromUtf8(Identity::bundleIdentifier),
                                                 QIcon(QStringLiteral(":/quelm-revav.svg"))));
    Translations::install();
    Appearance::apply(app);
    DesktopIntegration::install();
    quitOnTerminationSignals(app);

    Application application;
    application.start();

    // For the smoke test: leave as soon as the main window is on screen.
    if (qEnvironmentVariableIsSet("REVAV_QUIT_WHEN_SHOWN")) {
        auto *poll = new QTimer(&app);
        QObject::connect(poll, &QTimer::timeout, &app, [started = &application] {
            MainWindow *window = started->mainWindow();
            if (window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed()) {
                std::fprintf(stderr, "shown: %s\n", qPrintable(window->windowTitle()));
                QApplication::quit();
            }
        });
        poll->start(50);
    }
    return app.exec();
}
