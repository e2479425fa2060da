/*
 * Checks what the Overview shows when its figures and its store are in known states. Some tests
 * feed disk figures straight to a StorageCard and its arithmetic; the others build an OverviewView
 * on a CleanerStore, act through buttons or the store, and read the widgets afterwards. Where
 * there is a store, a TestDir is made before it and the view after it, so the view is destroyed
 * first and the fixture last. Scans finish asynchronously, so their results are read after a
 * retrying check that the store is no longer busy. Checks on geometry show the widget first and
 * wait for the layout to settle.
 */
#include "core/CleanerStore.h"
#include "fs/Status.h"
#include "platform/Formatters.h"
#include "support/TestDir.h"
#include "ui/overview/AdaptiveGrid.h"
#include "ui/overview/CategoryCard.h"
#include "ui/overview/FullDiskAccessBanner.h"
#include "ui/overview/LegendDot.h"
#include "ui/overview/OverviewView.h"
#include "ui/overview/StorageBar.h"
#include "ui/overview/StorageCard.h"
#include "ui/widgets/ProgressSpinner.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/TabularLabel.h"
#include "ui/widgets/WrappedLabel.h"

#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

// QTest keeps the values of a data column as meta-types. The macro specialises a template, so it
// stands at global scope, ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(std::optional<DiskInfo>)

// The Overview on stores in known states: the storage card's figures, the category cards' states
// and buttons, and the Full Disk Access banner.
class TestOverview : public QObject
{
    Q_OBJECT

private:
    // Flattens the legend to "title=value" strings, so that one list comparison covers which
    // entries show, their order and their figures. An entry that is hidden is missing from the
    // list, not empty.
    static QStringList legend(const StorageCard &card)
    {
        QStringList entries;
        for (const LegendDot *dot : card.visibleLegend())
            entries.append(dot->title() + u'=' + dot->value());
        return entries;
    }

    // Returns null if the view has no card for the category. Callers use the result unchecked, so
    // ask just for categories that have a card.
    static CategoryCard *card(const OverviewView &view, Category c)
    {
        for (CategoryCard *card : view.cards())
            if (card->category() == c)
                return card;
        return nullptr;
    }

private Q_SLOTS:
    void storageCard_data()
    {
        // Decimal, as the formatter counts: 500 * GB must read "500 GB". A binary gigabyte would
        // give about 537 GB. The 64-bit type matters too, as these products don't fit in 32 bits.
        const qint64 GB = 1000000000;
        QTest::addColumn<std::optional<DiskInfo>>("disk");
        QTest::addColumn<qint64>("selected");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QStringList>("expectedLegend");
        // Three byte counts in the order storageCard() reads them from the bar: total, used
        // without the selection, cleanable.
        QTest::addColumn<QList<qint64>>("bar");

#ifdef Q_OS_MACOS
        // The name to expect when there is no DiskInfo to take one from; it depends on the
        // platform.
        const QString noName = QStringLiteral("Macintosh HD");
#else
        const QString noName = QStringLiteral("Computer");
#endif
        // The 5 GB selection must not reach the bar or the legend while there is no disk to
        // measure it against. The capacity text is not compared in this row, since its label is
        // hidden.
        QTest::newRow("no disk") << std::optional<DiskInfo>() << qint64(5 * GB) << noName << QString()
                                 << QStringList() << QList<qint64>{0, 0, 0};
        // A disk that is present but has no size keeps its capacity line and loses the bar and
        // legend, so the two conditions are separate.
        QTest::newRow("total 0") << std::optional(DiskInfo{"Data", 0, 0}) << qint64(0) << "Data"
                                 << "Zero KB available of Zero KB" << QStringList() << QList<qint64>{0, 0, 0};
        // Used is total minus available: 500 - 120 = 380 GB. With nothing selected there is no
        // "Ready to clean" entry.
        QTest::newRow("nothing selected")
            << std::optional(DiskInfo{"Macintosh HD", 500 * GB, 120 * GB}) << qint64(0) << "Macintosh HD"
            << "120 GB available of 500 GB" << QStringList{"Used=380 GB", "Available=120 GB"}
            << QList<qint64>{500 * GB, 380 * GB, 0};
        // The selection is taken out of the used space, not added to it: 380 - 30 = 350 GB, and
        // 350 + 30 + 120 gives the 500 GB total again.
        QTest::newRow("selection inside used space")
            << std::optional(DiskInfo{"Work", 500 * GB, 120 * GB}) << qint64(30 * GB) << "Work"
            << "120 GB available of 500 GB"
            << QStringList{"Used=350 GB", "Ready to clean=30 GB", "Available=120 GB"}
            << QList<qint64>{500 * GB, 350 * GB, 30 * GB};
        // Stale figures: the selection is bigger than what the disk says is used.
        QTest::newRow("selection larger than used")
            << std::optional(DiskInfo{"Work", 100 * GB, 90 * GB}) << qint64(40 * GB) << "Work"
            << "90 GB available of 100 GB"
            << QStringList{"Used=Zero KB", "Ready to clean=10 GB", "Available=90 GB"}
            << QList<qint64>{100 * GB, 0, 10 * GB};
        // 10 - 12 would make used space negative, so it counts as zero. The 1 GB selection is then
        // cut to zero as well and its legend entry goes, while the available figure is shown as
        // given.
        QTest::newRow("available above total")
            << std::optional(DiskInfo{"Odd", 10 * GB, 12 * GB}) << qint64(1 * GB) << "Odd"
            << "12 GB available of 10 GB" << QStringList{"Used=Zero KB", "Available=12 GB"}
            << QList<qint64>{10 * GB, 0, 0};
    }

    // Needs no store: showState() alone has to set every part of the card.
    void storageCard()
    {
        QFETCH(std::optional<DiskInfo>, disk);
        QFETCH(qint64, selected);
        QFETCH(QString, capacity);
        QFETCH(QList<qint64>, bar);
        StorageCard card(nullptr);
        card.showState(disk, selected, false);
        QFETCH(QString, name);
        QCOMPARE(card.nameLabel()->text(), name);
        // The card itself is never shown, so isVisible() would be false for all its children.
        // isHidden() reports whether the label was hidden on its own account.
        QCOMPARE(!card.capacityLabel()->isHidden(), disk.has_value());
        if (disk)
            QCOMPARE(card.capacityLabel()->text(), capacity);
        QCOMPARE(!card.usageGroup()->isHidden(), disk && disk->total > 0);
        QFETCH(QStringList, expectedLegend);
        QCOMPARE(legend(card), expectedLegend);
        // The inner parentheses keep the preprocessor from splitting the braced list at its commas
        // into extra macro arguments.
        QCOMPARE((QList<qint64>{card.bar()->total(), card.bar()->used(), card.bar()->cleanable()}), bar);
        QCOMPARE(card.scanButton()->text(), QStringLiteral("Scan Everything"));
    }

    void barSegmentsNeverPassTheUsedSpace()
    {
        // A total of zero or less yields empty segments instead of a division by it.
        QCOMPARE(StorageBar::segmentWidths(400, 0, 10, 10), std::make_pair(0.0, 0.0));
        QCOMPARE(StorageBar::segmentWidths(400, -5, 10, 10), std::make_pair(0.0, 0.0));
        // Each width is the bar's width times the share of the total: 400 * 50 / 100 = 200 and 400
        // * 25 / 100 = 100.
        QCOMPARE(StorageBar::segmentWidths(400, 100, 50, 25), std::make_pair(200.0, 100.0));
        // Used is 100 - 40 = 60, so a selection of 1000 is cut to 60 and 60 - 60 = 0 remains as
        // other used space.
        const StorageCard::Figures f = StorageCard::figures(DiskInfo{"D", 100, 40}, 1000);
        QCOMPARE(f.cleanable, qint64(60));
        QCOMPARE(f.usedRemaining, qint64(0));
    }

    // Both "Scan Everything" buttons follow the store's busy state, whichever category is busy.
    // Scrolled to its end, the Overview shows its footer line above the bottom margin, never a blank
    // page below it.
    void scrollsOnlyAsFarAsItsContent_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("beside the sidebar of the smallest window") << QSize(590, 480);
        QTest::newRow("default window") << QSize(800, 620);
        QTest::newRow("large screen") << QSize(1700, 1000);
    }
    // Scrolls to the end, then holds the footer's lower edge between two bounds: not below the
    // viewport, and not more than the margin above its bottom.
    void scrollsOnlyAsFarAsItsContent()
    {
        QFETCH(QSize, size);
        TestDir dir;
        CleanerStore store;
        OverviewView view(&store);
        view.resize(size);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The maximum depends on the laid-out height of the content, which is why the window is
        // exposed before it is read.
        QScrollBar *bar = view.verticalScrollBar();
        bar->setValue(bar->maximum());
        // The footer has no accessor, so it is found by how its text starts. If that wording
        // changes, the pointer stays null and the test stops before using it.
        QWidget *footer = nullptr;
        for (StyledLabel *label : view.widget()->findChildren<StyledLabel *>())
            if (label->text().startsWith(QStringLiteral("Nothing is removed")))
                footer = label;
        QVERIFY(footer);
        // Mapping into the viewport takes the scroll position into account. In a viewport 480
        // high, a bottom of 465 leaves 15 px and passes, 440 leaves 40 px and fails, and 490 is
        // cut off.
        const int footerBottom = footer->mapTo(view.viewport(), QPoint(0, footer->height())).y();
        QVERIFY2(footerBottom <= view.viewport()->height(), "the footer is cut off");
        const int contentMargin = 20;
        // A maximum of 0 means that the whole page fits without scrolling; then any amount of room
        // below the footer is fine.
        QVERIFY2(bar->maximum() == 0 || view.viewport()->height() - footerBottom <= contentMargin,
                 qPrintable(QStringLiteral("%1 px blank").arg(view.viewport()->height() - footerBottom)));
    }

    void scanEverythingWhileBusy()
    {
        TestDir dir;
        dir.makeSizedFile("Library/Caches/com.example.Editor/cache.db", 200000, 1);
        CleanerStore store;
        OverviewView view(&store);
        QPushButton *button = view.storageCard()->scanButton();
        QVERIFY(button->isEnabled());
        QVERIFY(view.scanEverythingAction()->isEnabled());
        QCOMPARE(view.scanEverythingAction()->toolTip(), QStringLiteral("Scan every category again"));
        QCOMPARE(view.windowTitle(), QStringLiteral("Overview"));

        QTest::mouseClick(button, Qt::LeftButton);
        // Read straight after the click, with no wait: the categories must already be Scanning
        // when the click returns, since waiting could let a quick one finish.
        for (Category c : Categories::allCases())
            QCOMPARE(store.phase(c), CleanerStore::Phase::Scanning);
        QCOMPARE(button->text(), QStringLiteral("Scanning…"));
        QVERIFY(!button->isEnabled());
        QVERIFY(!view.scanEverythingAction()->isEnabled());

        // Runs the event loop between tries, so that results can arrive. All categories are being
        // scanned, hence more time than the macro's usual five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!store.isBusy(), 20000);
        QCOMPARE(button->text(), QStringLiteral("Scan Everything"));
        QVERIFY(button->isEnabled());
        QVERIFY(view.scanEverythingAction()->isEnabled());
    }

    void cardStatusLines()
    {
        TestDir dir;
        // Two caches for the Caches scan to find. They differ in size, so they can't be duplicates
        // of each other and the Duplicates card ends up empty.
        dir.makeSizedFile("Library/Caches/com.example.Editor/cache.db", 200000, 1);
        dir.makeSizedFile("Library/Caches/com.example.Viewer/thumbs", 100000, 2);
        CleanerStore store;
        OverviewView view(&store);
        CategoryCard *caches = card(view, Category::Caches);
        CategoryCard *duplicates = card(view, Category::Duplicates);
        QCOMPARE(caches->statusLabel()->text(), QStringLiteral("Not scanned yet"));
        QCOMPARE(caches->statusLabel()->tone(), StyledLabel::Tone::Secondary);
        QCOMPARE(caches->actionButton()->text(), QStringLiteral("Scan"));
        QVERIFY(caches->sizeLabel()->isHidden());
        QVERIFY(caches->spinner()->isHidden());

        // Both scans start before the event loop runs again, so the checks below see the cards in
        // mid-scan. The button already reads "Review" at that point, before there are results.
        store.scan(Category::Caches);
        store.scan(Category::Duplicates);
        QCOMPARE(caches->statusLabel()->text(), QStringLiteral("Scanning…"));
        QCOMPARE(caches->actionButton()->text(), QStringLiteral("Review"));
        QVERIFY(!caches->spinner()->isHidden());
        QTRY_VERIFY(!store.isBusy());

        // Found nothing: the formatter's zero at the top, "Nothing to clean" below.
        QCOMPARE(duplicates->sizeLabel()->text(), Format::byteCount(0));
        QVERIFY(!duplicates->sizeLabel()->isHidden());
        QCOMPARE(duplicates->statusLabel()->text(), QStringLiteral("Nothing to clean"));
        QCOMPARE(duplicates->statusLabel()->tone(), StyledLabel::Tone::Primary);

        const QList<CleanItem> items = store.items(Category::Caches);
        QCOMPARE(items.size(), 2);
        // The expected text comes from the store's own sum, so this tests that the card follows
        // the store, not how file sizes are measured.
        QCOMPARE(caches->sizeLabel()->text(), Format::byteCount(store.foundSize(Category::Caches)));
        // Selects explicitly instead of relying on what a scan preselects. The status line has to
        // follow each change at once.
        store.selectAll(Category::Caches);
        QCOMPARE(caches->statusLabel()->text(),
                 Format::byteCount(store.selectedSize(Category::Caches)) + " selected");
        store.selectNone(Category::Caches);
        QCOMPARE(caches->statusLabel()->text(), QStringLiteral("2 found, none selected"));
        // Nothing is selected now, so just the used and available entries remain. A store without
        // a usable disk figure shows no legend.
        QCOMPARE(view.storageCard()->visibleLegend().size(), store.disk() && store.disk()->total > 0 ? 2 : 0);
    }

    void cardClicksOpenTheCategory()
    {
        TestDir dir;
        CleanerStore store;
        OverviewView view(&store);
        QList<Destination> opened;
        connect(&view, &OverviewView::openDestination, this,
                [&opened](const Destination &d) { opened.append(d); });
        view.resize(900, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // The card itself opens without scanning; the category screen scans what was never scanned.
        CategoryCard *large = card(view, Category::LargeFiles);
        // Aims near the top edge so that the card takes the click; on the action button it would
        // start a scan, as below.
        QTest::mouseClick(large, Qt::LeftButton, {}, QPoint(large->width() / 2, 10));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first(), Destination::category(Category::LargeFiles));
        QCOMPARE(store.phase(Category::LargeFiles), CleanerStore::Phase::Idle);

        // "Scan" on an unscanned card scans it and opens it.
        CategoryCard *downloads = card(view, Category::Downloads);
        QTest::mouseClick(downloads->actionButton(), Qt::LeftButton);
        // Exactly one more entry: a click on the button must not count as a click on the card too.
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.last(), Destination::category(Category::Downloads));
        QCOMPARE(store.phase(Category::Downloads), CleanerStore::Phase::Scanning);
        // Waits for the scan the button started, so that it is not still running when the store
        // and its fixture folder are destroyed.
        QTRY_VERIFY(!store.isBusy());
    }

    void gridColumnsAdapt()
    {
        TestDir dir;
        CleanerStore store;
        OverviewView view(&store);
        view.resize(600, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Retried because the new layout arrives through events. Two cards of 250 fit in 600,
        // while three would need 750.
        QTRY_COMPARE(view.grid()->columnCount(), 2);
        view.resize(1000, 700);
        // Four cards would take up the full 1000 before any gaps or margins, so three is the most
        // that fit.
        QTRY_COMPARE(view.grid()->columnCount(), 3);
        for (CategoryCard *c : view.cards())
            QVERIFY(c->width() >= 250);

        // The window never lets the overview get this narrow; the grid itself still falls back to
        // one column rather than squeezing cards under their minimum width.
        AdaptiveGrid narrow(250, 12);
        // Three children, so that a single column results from the width and not from a lack of
        // cards: two of 250 need at least 500, and there are 400.
        for (int i = 0; i < 3; ++i)
            narrow.addWidget(new QWidget);
        narrow.resize(400, 300);
        narrow.show();
        QTRY_COMPARE(narrow.columnCount(), 1);
    }

    // At the detail pane's width in a default-sized window every summary shows whole; narrower
    // cards end a summary they cannot hold in "…" on its last line, never cut it silently.
    void summariesShowWholeOrEndInAnEllipsis()
    {
        TestDir dir;
        CleanerStore store;
        OverviewView view(&store);
        view.resize(820, 680);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (CategoryCard *c : view.cards()) {
            // Finds the first WrappedLabel in the card, so the summary has to stay the first one
            // there.
            const auto *summary = c->findChild<WrappedLabel *>();
            QVERIFY(summary);
            QVERIFY2(!summary->isElided(), qPrintable(summary->text()));
            // Joining the lines with spaces gives back the text just when wrapping lost no word
            // and broke at spaces.
            QCOMPARE(summary->shownLines().join(u' '), summary->text());
            QVERIFY(summary->shownLines().size() <= CategoryCard::summaryLines);
        }
        // Sixty words come to 299 characters, too many for the allowed lines at a width of 150.
        WrappedLabel longer(QStringLiteral("word ").repeated(60).trimmed(), Fonts::TextStyle::Callout,
                            StyledLabel::Tone::Secondary, CategoryCard::summaryLines);
        longer.resize(150, longer.sizeHint().height());
        longer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&longer));
        QVERIFY(longer.isElided());
        QCOMPARE(longer.shownLines().size(), CategoryCard::summaryLines);
        QVERIFY(longer.shownLines().last().endsWith(u'…'));
        QCOMPARE(longer.toolTip(), longer.text());
        // The height is that of the allowed lines exactly, however much text was left out.
        QCOMPARE(longer.height(), longer.fontMetrics().lineSpacing() * CategoryCard::summaryLines);
    }

    void bannerFollowsFullDiskAccess()
    {
        TestDir dir;
        CleanerStore store;
        OverviewView view(&store);
        if (!Status::fullDiskAccessExists()) {
            // Nothing to grant: access is always there and the banner never shows.
            QVERIFY(store.hasFullDiskAccess());
            QVERIFY(view.banner()->isHidden());
            return;
        }
        // A fresh fixture home has no Library/Safari folder, which here counts as no access.
        // Making that folder below plays the part of granting it.
        QVERIFY(!store.hasFullDiskAccess());
        QVERIFY(!view.banner()->isHidden());
        QCOMPARE(view.banner()->openSettingsButton()->text(), QStringLiteral("Open System Settings…"));
        // Access granted while away; coming back refreshes the status.
        dir.makeDir("Library/Safari");
        store.refreshStatus();
        QVERIFY(store.hasFullDiskAccess());
        QVERIFY(view.banner()->isHidden());
    }
};

// Creates the QApplication the widgets need and runs the slots. The moc include that follows is
// required because a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestOverview)
#include "tst_overview.moc"
