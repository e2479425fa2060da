/*
 * Checks that text, dividers, check boxes and buttons stay readable in a light and a dark palette.
 * It works in two ways: contrast is computed directly on the colours derived from a palette, and
 * real windows are grabbed as images and their pixels measured. The window checks gather every
 * shortfall into a list of strings, so a single run names each unreadable spot instead of stopping
 * at the first. The tests share the application palette, which is captured once at the start and
 * restored after each test. The dark palettes are built on top of whatever palette is current, so
 * they rely on that restore.
 */
#include "core/CleanerStore.h"
#include "support/TestDir.h"
#include "ui/category/ItemDelegate.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SidebarModel.h"
#include "ui/shell/SidebarView.h"
#include "ui/shell/Updater.h"
#include "ui/uninstaller/FootprintDelegate.h"
#include "ui/widgets/Appearance.h"
#include "ui/widgets/Divider.h"
#include "ui/widgets/ItemRow.h"
#include "ui/widgets/ProminentButton.h"
#include "ui/widgets/Tints.h"
#include "uninstaller/UninstallerStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

// The dark palette people build by hand for Fusion: the roles they think of, on top of the
// application's light palette, whose placeholder colour stays behind.
QPalette handMadeDark()
{
    // Only the active and inactive groups are recoloured below, so disabled colours stay those of
    // the application palette at the time of the call. Call it while the light palette is set.
    QPalette p = QApplication::palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, QColor(53, 53, 53));
        p.setColor(group, QPalette::WindowText, Qt::white);
        p.setColor(group, QPalette::Base, QColor(35, 35, 35));
        p.setColor(group, QPalette::AlternateBase, QColor(53, 53, 53));
        p.setColor(group, QPalette::Text, Qt::white);
        p.setColor(group, QPalette::Button, QColor(53, 53, 53));
        p.setColor(group, QPalette::ButtonText, Qt::white);
        p.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    return p;
}

// A dark theme with a placeholder colour of its own that reads well, which is kept.
QPalette themedDark()
{
    QPalette p = handMadeDark();
    // Without a group argument the colour is set for the active, inactive and disabled groups
    // alike.
    p.setColor(QPalette::PlaceholderText, QColor(190, 190, 190));
    return p;
}

// What a rectangle of a rendered window shows: its most frequent colour, taken as the background,
// and the strongest contrast any pixel in it has against that.
struct Ink
{
    QColor background;
    double contrast = 1;
};

// Counts each colour, then compares every colour found with the most frequent one. With 90 white
// pixels and 10 of grey 118, the background is white and the contrast about 4.54. A single strong
// pixel is enough, so the softened edges of glyphs do not lower the result. An area outside the
// image leaves the contrast at 1, which the callers' thresholds treat as nothing readable.
Ink measure(const QImage &image, const QRect &rect)
{
    QHash<QRgb, int> counts;
    const QRect area = rect.intersected(image.rect());
    // QRect's bottom and right are the last pixels inside it, hence the inclusive bounds. Alpha is
    // forced to opaque so that pixels differing only in alpha count as one colour.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    Ink ink;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            ink.background = QColor::fromRgb(it.key());
        }
    // This needs a second pass, because the background is settled only once all counts have been
    // compared.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        ink.contrast = std::max(ink.contrast, Tints::contrast(QColor::fromRgb(it.key()), ink.background));
    return ink;
}

// Moves a rectangle from the widget's coordinates to those of the grabbed image. The window must
// be an ancestor of the widget, as mapTo requires. For list rows the widget is the viewport, since
// visualRect is relative to that.
QRect inWindow(const QWidget *widget, const QRect &rect, const QWidget *window)
{
    return rect.translated(widget->mapTo(window, QPoint(0, 0)));
}

QString describe(const QString &what, const Ink &ink)
{
    return QStringLiteral("%1: contrast %2 on %3")
        .arg(what)
        .arg(ink.contrast, 0, 'f', 2)
        .arg(ink.background.name());
}

} // namespace

// The colours the screens derive from the palette, and every screen of the window rendered in a
// light and a dark palette, switched while it runs.
class TestTints : public QObject
{
    Q_OBJECT

private:
    // The palette after the application's own appearance is applied: the starting point of the
    // data rows and the state each test returns to.
    QPalette m_light;

    // Every text, row, check box and divider of the window as it is drawn now.
    static QStringList faults(MainWindow &window)
    {
        QStringList found;
        // One grab serves all the checks below, so the window must already be laid out and painted
        // in the palette under test.
        const QImage image = window.grab().toImage();
        const auto expect = [&](bool ok, const QString &what, const Ink &ink) {
            if (!ok)
                found.append(describe(what, ink));
        };
        for (QLabel *label : window.findChildren<QLabel *>()) {
            if (!label->isVisibleTo(&window) || !label->isEnabled() || label->text().trimmed().isEmpty() ||
                label->textFormat() == Qt::RichText)
                continue;
            // Parts scrolled out of sight are not drawn.
            const QRect shown = label->contentsRect() & label->visibleRegion().boundingRect();
            // An empty area would measure as contrast 1 and be reported as unreadable.
            if (shown.isEmpty())
                continue;
            const Ink ink = measure(image, inWindow(label, shown, &window));
            expect(ink.contrast >= Tints::textContrast, label->text(), ink);
        }
        // A prominent button keeps its text readable when it is disabled too ("Scanning…").
        for (ProminentButton *button : window.findChildren<ProminentButton *>()) {
            if (!button->isVisibleTo(&window))
                continue;
            // Leaves out the outer 4 pixels, so that what is drawn at the button's edge cannot
            // pass for the contrast of its text.
            const Ink ink = measure(image, inWindow(button, button->rect().adjusted(4, 4, -4, -4), &window));
            expect(ink.contrast >= Tints::textContrast, button->text(), ink);
        }
        for (QLineEdit *field : window.findChildren<QLineEdit *>()) {
            if (!field->isVisibleTo(&window) || field->placeholderText().isEmpty())
                continue;
            // Taken from the palette rather than from pixels, because a line edit shows its
            // placeholder only while it is empty.
            const QPalette &p = field->palette();
            const Ink ink{p.color(QPalette::Base),
                          Tints::contrast(p.color(QPalette::PlaceholderText), p.color(QPalette::Base))};
            expect(ink.contrast >= Tints::textContrast, field->placeholderText(), ink);
        }
        for (Divider *divider : window.findChildren<Divider *>()) {
            if (!divider->isVisibleTo(&window))
                continue;
            // The line and the content beside it.
            const QRect line = inWindow(divider, divider->rect(), &window);
            const QRect beside = divider->orientation() == Qt::Vertical ? line.adjusted(0, 0, 2, 0)
                                                                        : line.adjusted(0, 0, 0, 2);
            const Ink ink = measure(image, beside);
            expect(ink.contrast >= Tints::lineContrast, QStringLiteral("divider"), ink);
        }
        for (QListView *list : window.findChildren<QListView *>()) {
            if (!list->isVisibleTo(&window) || !list->model())
                continue;
            // The lists of files draw item rows: a check box, an icon, the name over the path.
            // The sidebar's rows end in a size, or in a spinner, which is no text.
            const SidebarModel *sidebar =
                list == window.sidebar()->list() ? window.sidebar()->model() : nullptr;
            const bool itemRows = qobject_cast<ItemDelegate *>(list->itemDelegate()) ||
                                  qobject_cast<FootprintDelegate *>(list->itemDelegate());
            // Looks at no more than the first 12 rows, which bounds the work on long lists.
            for (int row = 0; row < std::min(list->model()->rowCount(), 12); ++row) {
                const QModelIndex index = list->model()->index(row, 0);
                const QRect rect = list->visualRect(index);
                // A row partly scrolled out would be measured over pixels that belong to something
                // else, and a selected row is left out of these checks.
                if (!list->viewport()->rect().contains(rect) || list->selectionModel()->isSelected(index))
                    continue;
                if (sidebar) {
                    const auto trailing = sidebar->row(row).trailing;
                    if (!trailing || trailing->kind != SidebarRow::Trailing::Kind::Text)
                        continue;
                }
                // The size at the row's end is secondary text on every list.
                const QRect end(rect.right() - 70, rect.top() + 4, 56, rect.height() - 8);
                const Ink size = measure(image, inWindow(list->viewport(), end, &window));
                // A contrast near 1 means the row's end is blank, which is allowed: not every row
                // has to show a size there.
                if (size.contrast > 1.05)
                    expect(size.contrast >= Tints::textContrast,
                           QStringLiteral("size in row %1 of %2").arg(row).arg(list->accessibleName()), size);
                if (itemRows && rect.height() == ItemRow::height(true)) {
                    // A two-line item row: its path under the name.
                    const QRect detail(rect.left() + 90, rect.bottom() - 18, 90, 14);
                    const Ink path = measure(image, inWindow(list->viewport(), detail, &window));
                    expect(path.contrast >= Tints::textContrast, QStringLiteral("detail in row %1").arg(row),
                           path);
                    // The box is located through ItemRow's own geometry and the list's style, not
                    // fixed offsets. The 2 extra pixels on each side bring in the row's surface,
                    // against which the border is judged.
                    const QRect box = ItemRow::checkboxRect(ItemRow::insetRect(rect), list->style());
                    const Ink edge =
                        measure(image, inWindow(list->viewport(), box.adjusted(-2, -2, 2, 2), &window));
                    expect(edge.contrast >= Tints::controlContrast,
                           QStringLiteral("check box in row %1").arg(row), edge);
                }
            }
        }
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Must come before the palette is read, so that m_light holds whatever this call sets up.
        // Qt Test runs this slot ahead of the data functions that use m_light.
        Appearance::apply(*qApp);
        m_light = QApplication::palette();
    }

    // Runs after every data row, also when a check has returned early with the dark palette still
    // set.
    void cleanup() { QApplication::setPalette(m_light); }

    void derivedColours_data()
    {
        QTest::addColumn<QPalette>("palette");
        // Whether the secondary text colour should be the palette's own placeholder colour, or a
        // replacement because that one reads badly.
        QTest::addColumn<bool>("keepsPlaceholder");
        QTest::newRow("light") << m_light << true;
        QTest::newRow("hand-made dark") << handMadeDark() << false;
        QTest::newRow("themed dark") << themedDark() << true;
        QPalette faintLight = m_light;
        // Over white this makes grey 127, lighter than the grey 118 that reaches 4.54, so it is
        // expected to be replaced.
        faintLight.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
        QTest::newRow("light with a faint placeholder") << faintLight << false;
    }

    void derivedColours()
    {
        QFETCH(QPalette, palette);
        // Each derived colour has to hold on every background the palette offers, not just on its
        // base; the failure message names the background.
        for (const QColor &background : Tints::backgrounds(palette)) {
            const QString where = background.name();
            QVERIFY2(Tints::contrast(Tints::secondary(palette), background) >= Tints::textContrast,
                     qPrintable(where));
            QVERIFY2(Tints::contrast(Tints::separator(palette), background) >= Tints::lineContrast,
                     qPrintable(where));
            QVERIFY2(Tints::contrast(Tints::controlBorder(palette), background) >= Tints::controlContrast,
                     qPrintable(where));
        }
        QFETCH(bool, keepsPlaceholder);
        QCOMPARE(Tints::secondary(palette) == palette.color(QPalette::PlaceholderText), keepsPlaceholder);
        // The fill is flattened onto the base colour first, so the text is compared with the
        // colour that results there.
        const QColor fill(Tints::over(Tints::quaternary(palette), palette.color(QPalette::Base)));
        QVERIFY(Tints::contrast(Tints::secondaryOn(palette, fill), fill) >= Tints::textContrast);
    }

    void contrastFollowsTheGuidelines()
    {
        // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance: 1.05 / 0.05 = 21
        // for black and white, and 1 for equal colours.
        QCOMPARE(Tints::contrast(Qt::black, Qt::white), 21.0);
        QCOMPARE(Tints::contrast(Qt::white, Qt::white), 1.0);
        QVERIFY(qAbs(Tints::contrast(QColor(118, 118, 118), Qt::white) - 4.54) < 0.01);
        // Half-transparent black on white is the grey it makes.
        QCOMPARE(Tints::over(QColor(0, 0, 0, 128), Qt::white).red(), 127);
    }

    void screensInBothPalettes_data()
    {
        QTest::addColumn<Destination>("destination");
        QTest::newRow("Overview") << Destination::overview();
        for (Category c : Categories::allCases())
            QTest::newRow(qPrintable(Categories::title(c))) << Destination::category(c);
        QTest::newRow("Uninstaller") << Destination::uninstaller();
    }

    void screensInBothPalettes()
    {
        QFETCH(Destination, destination);
        // Locals are destroyed in reverse order: the window goes before the stores and updater it
        // points to, and the directory goes last.
        TestDir dir;
        dir.makeSizedFile("Library/Caches/com.example.Editor/cache.db", 300000, 1);
        dir.makeSizedFile("Library/Caches/com.example.Editor/index/blob", 120000, 2);
        dir.makeSizedFile(".cache/thumbnails/large/a.png", 90000, 3);
        dir.makeSizedFile(".cache/fontconfig/b.cache", 40000, 4);
        dir.makeBundle(QStringLiteral("/Applications/Writer.app"), QStringLiteral("com.example.writer"));
        dir.makeSizedFile(QStringLiteral("Library/Application Support/com.example.writer/db"), 40000);
        CleanerStore store;
        UninstallerStore uninstaller;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        MainWindow window(&store, &uninstaller, &updater);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (destination.kind() == Destination::Kind::Category) {
            store.scan(destination.categoryValue());
            // Waits for the scan to finish before deselecting, so that the selection is cleared on
            // the final results.
            QTRY_VERIFY(store.phase(destination.categoryValue()) == CleanerStore::Phase::Done);
            // Unchecked boxes are the ones that fade; a checked one shows its tick anyway.
            store.selectNone(destination.categoryValue());
        }
        window.setDestination(destination);
        if (destination.kind() == Destination::Kind::Uninstaller) {
            // Waiting for a non-empty list as well covers the moment before loading has begun, and
            // constFirst below needs at least one app.
            QTRY_VERIFY(!uninstaller.isLoading() && !uninstaller.apps().isEmpty());
            uninstaller.setSelectedID(uninstaller.apps().constFirst().url);
            QTRY_VERIFY(!uninstaller.isLoadingFiles());
        }
        // Runs the event loop so that pending layout and paint work is done before the grab.
        QTest::qWait(50);

        QStringList found = faults(window);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("light: ") + found.join(u'\n')));
        // The same window stays open across the switch, so colours kept from the earlier palette
        // show up as faults. The short wait delivers the palette change to the widgets.
        QApplication::setPalette(handMadeDark());
        QTest::qWait(20);
        found = faults(window);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("dark: ") + found.join(u'\n')));
        // Going back to light catches colours that were picked up in the dark palette and not
        // refreshed.
        QApplication::setPalette(m_light);
        QTest::qWait(20);
        found = faults(window);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("light again: ") + found.join(u'\n')));
    }

    // While everything is scanned the prominent button says so, readable on either palette.
    void scanningButton()
    {
        TestDir dir;
        CleanerStore store;
        Updater updater(QUrl(), QStringLiteral("1.0.0"));
        MainWindow window(&store, nullptr, &updater);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both palettes are built before the first round, so the dark one starts from the light
        // palette even though the loop changes the application's.
        for (const QPalette &palette : {m_light, handMadeDark()}) {
            QApplication::setPalette(palette);
            // The previous round started a scan, which has to end before a new one is requested.
            QTRY_VERIFY(!store.isBusy());
            store.scanEverything();
            // Nothing waits between the request and these checks, so the button must change its
            // text and state within scanEverything itself.
            ProminentButton *button = window.findChild<ProminentButton *>();
            QVERIFY(button);
            QCOMPARE(button->text(), QStringLiteral("Scanning…"));
            QVERIFY(!button->isEnabled());
            const QStringList found = faults(window);
            QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        }
    }
};

// Supplies main with a QApplication and runs the slots. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTints)
#include "tst_tints.moc"
