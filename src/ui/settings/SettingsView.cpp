/*
 * Builds the three settings tabs and keeps their controls in step with what they show. Pickers and
 * folder lists are bound to preference keys, writing on a user's action and rereading when that
 * key changes. The access and update rows instead mirror the store and the updater through two
 * refresh methods, run once after the tabs are built and again on each object's signals. Store and
 * updater are optional and held by guarded pointers, so each use checks for null first.
 */
#include "SettingsView.h"

#include "core/CleanerStore.h"
#include "core/ScanSettings.h"
#include "fs/Status.h"
#include "platform/Preferences.h"
#include "ui/settings/FolderList.h"
#include "ui/settings/KeptList.h"
#include "ui/shell/Updater.h"
#include "ui/widgets/CardFrame.h"
#include "ui/widgets/Divider.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/SymbolView.h"
#include "ui/widgets/Symbols.h"
#include "ui/widgets/Tints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One row of a grouped form: the label on the left, the control on the right.
QWidget *formRow(QWidget *label, QWidget *control, QWidget *parent)
{
    // `control` may be null; the row then holds just the label, pushed left by the stretch.
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(12);
    layout->addWidget(label);
    layout->addStretch(1);
    if (control)
        layout->addWidget(control);
    row->setMinimumHeight(38);
    return row;
}

// A section of the grouped form: its rows in a card, hairlines between them, an optional footer.
QWidget *formSection(const QList<QWidget *> &rows, const QString &footer, StyledLabel **footerLabel,
                     QWidget *parent)
{
    // Two rows come out as row, divider, row. `footerLabel` is written only when there is a footer
    // text and the pointer is not null; otherwise the caller's variable stays as it was.
    auto *section = new QWidget(parent);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *card = new CardFrame(section);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 2, 0, 2);
    cardLayout->setSpacing(0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0)
            cardLayout->addWidget(new Divider(Qt::Horizontal, card));
        // The rows were created under the page's content widget; from here on the card owns them.
        rows.at(i)->setParent(card);
        cardLayout->addWidget(rows.at(i));
    }
    layout->addWidget(card);
    if (!footer.isEmpty()) {
        auto *label =
            new StyledLabel(footer, Fonts::TextStyle::Callout, StyledLabel::Tone::Secondary, section);
        label->setWordWrap(true);
        label->setContentsMargins(4, 0, 4, 0);
        layout->addWidget(label);
        if (footerLabel)
            *footerLabel = label;
    }
    return section;
}

QWidget *scrollingPage(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport, so wrapped footers break to fit it. That
    // matters because the horizontal scroll bar is turned off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership here, which is why the tab builders create their content
    // without a parent.
    scroll->setWidget(content);
    return scroll;
}

StyledLabel *rowLabel(const QString &text, QWidget *parent)
{
    return new StyledLabel(text, Fonts::TextStyle::Body, StyledLabel::Tone::Primary, parent);
}

} // namespace

SettingsView::SettingsView(CleanerStore *store, Updater *updater, const QString &version, QWidget *parent)
    : QTabWidget(parent), m_store(store), m_updater(updater)
{
    setObjectName(QStringLiteral("settingsView"));
    setAccessibleName(tr("Settings"));
    setDocumentMode(true);
    setFixedWidth(width);
    // The tabs come before the signal connections and the refreshes below, because the refresh
    // methods use widgets that makeGeneralTab creates and do not check them for null.
    addTab(makeGeneralTab(version), Symbols::icon(QStringLiteral("gearshape")), tr("General"));
    addTab(makeFoldersTab(), Symbols::icon(QStringLiteral("folder")), tr("Folders"));
    addTab(makeKeepTab(), Symbols::icon(QStringLiteral("lock.shield.fill")), tr("Keep"));

    if (m_store)
        connect(m_store, &CleanerStore::hasFullDiskAccessChanged, this, &SettingsView::refreshAccess);
    if (m_updater) {
        connect(m_updater, &Updater::canCheckChanged, this, &SettingsView::refreshUpdater);
        connect(m_updater, &Updater::checksAutomaticallyChanged, this, &SettingsView::refreshUpdater);
    }
    // Signals report only later changes, so the starting state is fetched here, also when there is
    // no store or updater.
    refreshAccess();
    refreshUpdater();
}

// Binds a combo box to an integer preference in both directions. Each item carries its value as
// item data, so titles can be translated and reordered without touching what is stored.
QComboBox *SettingsView::makePicker(const QString &key, const QList<std::pair<QString, int>> &choices,
                                    QWidget *parent)
{
    auto *picker = new QComboBox(parent);
    for (const auto &[title, value] : choices)
        picker->addItem(title, value);
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // With 300 stored and choices of 100, 250, 500 and 1000, findData returns -1 and the box shows
    // no selection. The stored 300 stays until the user picks something.
    const auto show = [picker, key] {
        // A value stored elsewhere that is none of the choices selects none of them.
        picker->setCurrentIndex(picker->findData(int(Preferences::instance().integer(key))));
    };
    show();
    // The picker is the context object, so the connection ends with it and the captured pointer is
    // not used after its destruction.
    connect(&Preferences::instance(), &Preferences::changed, picker, [show, key](const QString &changed) {
        if (changed == key)
            show();
    });
    // `activated` fires only for a user's choice, not for setCurrentIndex. Showing a value
    // therefore never writes it back, and the two directions cannot feed each other.
    connect(picker, &QComboBox::activated, picker, [picker, key](int index) {
        Preferences::instance().setValue(key, picker->itemData(index).toInt());
    });
    return picker;
}

QWidget *SettingsView::makeGeneralTab(const QString &version)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(18);

    const QString largeTitle = tr("Large files are bigger than");
    auto *largeLabel = rowLabel(largeTitle, content);
    // The number beside each title is what gets stored: choosing “1 GB” writes 1000, not 1024.
    m_largeFiles = makePicker(
        PreferenceKeys::largeFileMinMB,
        {{tr("100 MB"), 100}, {tr("250 MB"), 250}, {tr("500 MB"), 500}, {tr("1 GB"), 1000}}, content);
    m_largeFiles->setAccessibleName(largeTitle);
    largeLabel->setBuddy(m_largeFiles);

    const QString downloadsTitle = tr("Suggest downloads older than");
    auto *downloadsLabel = rowLabel(downloadsTitle, content);
    // These values count days, with a month taken as 30: “6 months” stores 180.
    m_downloads = makePicker(
        PreferenceKeys::downloadsMinAgeDays,
        {{tr("1 week"), 7}, {tr("1 month"), 30}, {tr("3 months"), 90}, {tr("6 months"), 180}}, content);
    m_downloads->setAccessibleName(downloadsTitle);
    downloadsLabel->setBuddy(m_downloads);

    layout->addWidget(formSection(
        {formRow(largeLabel, m_largeFiles, content), formRow(downloadsLabel, m_downloads, content)},
        QString(), nullptr, content));

    // One row slot holds both the “Allowed” mark and the button; refreshAccess shows exactly one
    // of them at a time.
    auto *access = new QWidget(content);
    auto *accessLayout = new QHBoxLayout(access);
    accessLayout->setContentsMargins(0, 0, 0, 0);
    accessLayout->setSpacing(6);
    m_accessGranted = new QWidget(access);
    auto *grantedLayout = new QHBoxLayout(m_accessGranted);
    grantedLayout->setContentsMargins(0, 0, 0, 0);
    grantedLayout->setSpacing(5);
    const QColor green = Tints::color(Tints::Named::Green);
    grantedLayout->addWidget(
        new SymbolView(QStringLiteral("checkmark.circle.fill"), 15, green, m_accessGranted));
    auto *allowed = new QLabel(tr("Allowed"), m_accessGranted);
    // Changes a copy of the label's palette, so the green text stays confined to this label.
    QPalette allowedPalette = allowed->palette();
    allowedPalette.setColor(QPalette::WindowText, green);
    allowed->setPalette(allowedPalette);
    grantedLayout->addWidget(allowed);
    m_accessGranted->setAccessibleName(tr("Full Disk Access: Allowed"));
    m_openAccessSettings = new QPushButton(tr("Open System Settings…"), access);
    m_openAccessSettings->setAccessibleName(tr("Open System Settings…"));
    accessLayout->addWidget(m_accessGranted);
    accessLayout->addWidget(m_openAccessSettings);
    connect(m_openAccessSettings, &QPushButton::clicked, this, [] { Status::openFullDiskAccessSettings(); });
    // The section is built even where it is then hidden, so that refreshAccess and the accessors
    // always find its widgets. This call also fills in m_accessFooter.
    QWidget *accessSection = formSection(
        {formRow(rowLabel(tr("Full Disk Access"), content), access, content)},
        tr("Lets the scan see caches and app files macOS keeps private. Nothing leaves your Mac either way."),
        &m_accessFooter, content);
    // Nothing but permission bits guards the user's files where the system has no such access.
    accessSection->setVisible(Status::fullDiskAccessExists());
    layout->addWidget(accessSection);

    const QString automaticTitle = tr("Check for updates automatically");
    auto *automaticLabel = rowLabel(automaticTitle, content);
    m_automaticChecks = new QCheckBox(content);
    m_automaticChecks->setAccessibleName(automaticTitle);
    automaticLabel->setBuddy(m_automaticChecks);
    // `clicked` is emitted for the user's clicks but not for setChecked, so refreshUpdater can set
    // the box without sending the value back to the updater. The pointer is tested at click time
    // because the updater may be gone by then.
    connect(m_automaticChecks, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_updater)
            m_updater->setChecksAutomatically(checked);
    });
    m_version = rowLabel(tr("Version %1").arg(version), content);
    m_checkNow = new QPushButton(tr("Check Now"), content);
    m_checkNow->setAccessibleName(tr("Check Now"));
    // Needs no state of its own: refreshUpdater enables the button only while the updater says it
    // can check.
    connect(m_checkNow, &QPushButton::clicked, this, [this] {
        if (m_updater)
            m_updater->checkForUpdates();
    });
    layout->addWidget(formSection(
        {formRow(automaticLabel, m_automaticChecks, content), formRow(m_version, m_checkNow, content)},
        QString(), nullptr, content));
    layout->addStretch(1);
    return scrollingPage(content, this);
}

QWidget *SettingsView::makeFoldersTab()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(18);
    // Each list gets its own preference key and handles its loading, editing and storing itself,
    // so this view connects nothing to it. A new list needs only a key, a title and a footer.
    m_projectFolders = new FolderList(tr("Project folders"),
                                      tr("Searched for node_modules and build folders in Developer Junk."),
                                      PreferenceKeys::projectFolders, content);
    m_duplicateFolders =
        new FolderList(tr("Duplicate search"), tr("Searched for identical files in Duplicates."),
                       PreferenceKeys::duplicateFolders, content);
    m_referenceFolders = new FolderList(
        tr("Reference folders"),
        tr("Compared with the duplicate search, never listed: a copy kept here is the one that stays."),
        PreferenceKeys::duplicateReferenceFolders, content);
    layout->addWidget(m_projectFolders);
    layout->addWidget(m_duplicateFolders);
    layout->addWidget(m_referenceFolders);
    // Takes up the spare height, keeping short lists at the top of the page instead of spread over
    // it.
    layout->addStretch(1);
    return scrollingPage(content, this);
}

QWidget *SettingsView::makeKeepTab()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(18);
    m_excludedFolders = new FolderList(tr("Never Scan"), tr("No scan looks inside these folders."),
                                       PreferenceKeys::excludedFolders, content);
    // Unlike the excluded folders above, kept items cannot be added here, only forgotten.
    m_keptItems = new KeptList(content);
    layout->addWidget(m_excludedFolders);
    layout->addWidget(m_keptItems);
    layout->addStretch(1);
    return scrollingPage(content, this);
}

void SettingsView::refreshAccess()
{
    // Without a store, access counts as not granted, so the row offers the button.
    const bool granted = m_store && m_store->hasFullDiskAccess();
    m_accessGranted->setVisible(granted);
    m_openAccessSettings->setVisible(!granted);
}

void SettingsView::refreshUpdater()
{
    // With no updater the box is unchecked and both controls are disabled. Otherwise the box stays
    // enabled even while a check cannot be started, since only the button depends on canCheck.
    m_automaticChecks->setChecked(m_updater && m_updater->checksAutomatically());
    m_checkNow->setEnabled(m_updater && m_updater->canCheck());
    m_automaticChecks->setEnabled(m_updater);
}
