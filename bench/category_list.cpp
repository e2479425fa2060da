// The category screen on a long list: a Downloads folder of N installers and archives (200,000 by
// default) in a temporary home, scanned through the store and shown in a CategoryView offscreen.
// Prints the time to form the rows, to lay the list out, to paint it page by page from top to
// bottom, to apply a filter, and to repaint after "Select All".
//   bench_category_list [N]
#include "core/CleanerStore.h"
#include "ui/category/CategoryModel.h"
#include "ui/category/CategoryView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void settle(const CleanerStore &store, Category category)
{
    while (store.phase(category) != CleanerStore::Phase::Done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Paints the viewport at every page from the top to the bottom; returns the number of pages.
int paintThrough(QListView *list, qint64 *worstMs)
{
    QScrollBar *bar = list->verticalScrollBar();
    int pages = 0;
    *worstMs = 0;
    for (int value = 0;; value += bar->pageStep()) {
        bar->setValue(std::min(value, bar->maximum()));
        QElapsedTimer frame;
        frame.start();
        list->viewport()->grab();
        *worstMs = std::max(*worstMs, frame.elapsed());
        ++pages;
        if (value >= bar->maximum())
            break;
    }
    return pages;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 200000;
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("REVAV_SYSTEM_ROOT", QFile::encodeName(home.path() + QStringLiteral("/system")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/.local/share")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    QApplication app(argc, argv);

    QDir().mkpath(home.path() + QStringLiteral("/Downloads"));
    for (int i = 0; i < count; ++i) {
        QFile file(home.path() + QStringLiteral("/Downloads/file %1 with a fairly long name.%2")
                                     .arg(i)
                                     .arg(i % 2 ? QStringLiteral("zip") : QStringLiteral("dmg")));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(QByteArray(i % 7, 'x'));
    }

    CleanerStore store;
    QElapsedTimer timer;
    timer.start();
    store.scan(Category::Downloads);
    settle(store, Category::Downloads);
    std::printf("scan of %d downloads: %lld ms\n", count, static_cast<long long>(timer.elapsed()));

    CategoryView view(&store, Category::Downloads);
    view.resize(760, 640);
    timer.restart();
    view.show();
    view.list()->doItemsLayout();
    view.list()->visualRect(view.model()->index(view.model()->rowCount() - 1));
    std::printf("rows formed and laid out: %d rows, %lld ms\n", view.model()->rowCount(),
                static_cast<long long>(timer.elapsed()));

    qint64 worst = 0;
    timer.restart();
    const int pages = paintThrough(view.list(), &worst);
    std::printf("painted %d pages top to bottom: %lld ms in all, %.2f ms a page, worst %lld ms\n", pages,
                static_cast<long long>(timer.elapsed()), double(timer.elapsed()) / pages,
                static_cast<long long>(worst));

    timer.restart();
    paintThrough(view.list(), &worst);
    std::printf("second pass (icons cached): %lld ms, worst page %lld ms\n",
                static_cast<long long>(timer.elapsed()), static_cast<long long>(worst));

    timer.restart();
    view.searchField()->setText(QStringLiteral("4 with"));
    view.list()->doItemsLayout();
    view.list()->viewport()->grab();
    std::printf("filter to %d rows: %lld ms\n", view.model()->rowCount(),
                static_cast<long long>(timer.elapsed()));
    view.searchField()->clear();
    view.list()->doItemsLayout();

    view.selectNoneAction()->trigger();
    view.list()->viewport()->grab();
    timer.restart();
    view.selectAllAction()->trigger();
    view.list()->viewport()->grab();
    std::printf("select all on %d rows and repaint: %lld ms\n", view.model()->rowCount(),
                static_cast<long long>(timer.elapsed()));
    return 0;
}
