/*
 * Shows one application's icon, name and subtitle with a button that reveals it in the file
 * manager. The full texts stay in members while the labels hold shortened copies. set() stores the
 * app and its texts, then places the button and elides. A resize of the header only decides again
 * where the button goes; the labels' own resize events, caught by the event filter, shorten the
 * texts to their new widths. The icon comes from the shared AppIcons and is fetched again when
 * iconReady names this app's location.
 */
#include "AppHeader.h"

#include "fs/FileSystem.h"
#include "platform/Bundle.h"
#include "platform/Formatters.h"
#include "platform/Wording.h"
#include "platform/Workspace.h"
#include "ui/uninstaller/AppIcons.h"
#include "ui/widgets/StyledLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

AppHeader::AppHeader(QWidget *parent) : QWidget(parent)
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(16, 16, 16, 16);
    m_row->setSpacing(14);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(iconSize, iconSize);
    m_row->addWidget(m_icon);

    auto *texts = new QVBoxLayout;
    m_texts = texts;
    texts->setSpacing(3);
    // This stretch and the one after the subtitle share the spare height. placeRevealButton()
    // counts on the second staying the last item of the column.
    texts->addStretch(1);
    m_name = new StyledLabel(QString(), Fonts::font(Fonts::TextStyle::Title2, QFont::DemiBold),
                             StyledLabel::Tone::Primary, this);
    // Left to detect the format itself, QLabel would render a name containing markup instead of
    // showing it literally.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_name->installEventFilter(this);
    texts->addWidget(m_name);
    m_subtitle = new StyledLabel(QString(), Fonts::TextStyle::Body, StyledLabel::Tone::Secondary, this);
    m_subtitle->setTextFormat(Qt::PlainText);
    // Both lines are shortened to the space they get and never widen the pane.
    m_subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_subtitle->installEventFilter(this);
    texts->addWidget(m_subtitle);
    texts->addStretch(1);
    m_row->addLayout(texts, 1);

    m_reveal = new QPushButton(Wording::text(Wording::Text::ShowInFileManager), this);
    m_reveal->setAutoDefault(false);
    m_row->addWidget(m_reveal);
    connect(m_reveal, &QPushButton::clicked, this, [this] {
        if (!m_app.url.isEmpty())
            Workspace::revealInFileManager(m_app.url);
    });
    // The signal is emitted for other applications too, so the location is compared first.
    connect(&AppIcons::instance(), &AppIcons::iconReady, this, [this](const Location &bundle) {
        if (bundle == m_app.url)
            showIcon();
    });
}

void AppHeader::showIcon()
{
    const qreal ratio = devicePixelRatioF();
    // Rounded up to whole device pixels: 56 at a ratio of 1.5 asks for 84. Setting that ratio on
    // the pixmap brings it back to 56 points.
    QPixmap pixmap = AppIcons::instance().icon(m_app, int(std::ceil(iconSize * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    m_icon->setPixmap(pixmap);
}

QString AppHeader::subtitle(const QString &version, const InstalledApp &app, std::optional<qint64> size)
{
    QStringList parts;
    if (!version.isEmpty())
        parts.append(tr("Version %1").arg(version));
    if (app.kind == AppKind::Flatpak)
        parts.append(app.flatpakInstallation == FlatpakInstallation::System ? tr("Flatpak (all users)")
                                                                            : tr("Flatpak"));
    else if (app.kind == AppKind::AppImage)
        parts.append(tr("AppImage"));
    else if (app.kind == AppKind::Package && app.package)
        parts.append(packageKindName(app.package->manager));
    // Tests whether a size is known, so a size of 0 is still shown.
    if (size)
        parts.append(Format::byteCount(*size));
    parts.append(FileSystem::displayPath(app.url.parent()));
    return parts.join(QStringLiteral(" · "));
}

void AppHeader::set(const InstalledApp &app, std::optional<qint64> size)
{
    if (!(app == m_app)) {
        // Replaced before showIcon(), which asks for the icon of m_app.
        m_app = app;
        const std::optional<Bundle> bundle = Bundle::open(app.url);
        m_version = bundle ? bundle->shortVersion() : QString();
        showIcon();
    }
    m_nameText = app.name;
    m_subtitleText = subtitle(m_version, app, size);
    m_reveal->setAccessibleName(Wording::text(Wording::Text::ShowNameInFileManager).arg(app.name));
    setAccessibleName(app.name);
    // Measures the full texts, so it comes after both are assigned. Eliding is then called
    // directly, since new text in labels of unchanged width brings no resize event.
    placeRevealButton();
    elideTexts();
}

void AppHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeRevealButton();
}

void AppHeader::placeRevealButton()
{
    const QMargins margins = m_row->contentsMargins();
    const int texts = std::max(m_name->fontMetrics().horizontalAdvance(m_nameText),
                               m_subtitle->fontMetrics().horizontalAdvance(m_subtitleText));
    // With texts 200 wide and a button of 120, this is 16 + 56 + 14 + 200 + 14 + 120 + 16 = 436; a
    // narrower header puts the button under the subtitle.
    const int beside = margins.left() + iconSize + m_row->spacing() + texts + m_row->spacing() +
                       m_reveal->sizeHint().width() + margins.right();
    QBoxLayout *wanted = width() >= beside ? m_row : m_texts;
    // A button already in the wanted layout is left alone.
    if (m_texts->indexOf(m_reveal) >= 0 ? wanted == m_texts : wanted == m_row)
        return;
    (wanted == m_row ? m_texts : m_row)->removeWidget(m_reveal);
    if (wanted == m_row) {
        m_row->addWidget(m_reveal);
    } else {
        // Under the subtitle, before the stretch that keeps the column centred.
        m_texts->insertWidget(m_texts->count() - 1, m_reveal, 0, Qt::AlignLeft);
    }
}

bool AppHeader::eventFilter(QObject *watched, QEvent *event)
{
    // Setting the shortened text can't change the label's width in turn, because its horizontal
    // size policy ignores the text.
    if ((watched == m_name || watched == m_subtitle) && event->type() == QEvent::Resize)
        elideTexts();
    return QWidget::eventFilter(watched, event);
}

void AppHeader::elideTexts()
{
    // Starts from the full text each time, so a widened label regains what was cut.
    m_name->setText(m_name->fontMetrics().elidedText(m_nameText, Qt::ElideRight, m_name->width()));
    m_name->setAccessibleName(m_nameText);
    m_subtitle->setText(
        m_subtitle->fontMetrics().elidedText(m_subtitleText, Qt::ElideMiddle, m_subtitle->width()));
    m_subtitle->setToolTip(m_subtitleText);
    m_subtitle->setAccessibleName(m_subtitleText);
}
