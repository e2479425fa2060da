#pragma once

#include "applications/InstalledApp.h"

#include <QWidget>

#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;

// The chosen application above its files: the 56-point icon, the name, a subtitle of the version,
// the size and the folder it is in, and "Show in Finder" beside them, or under them when the pane
// is too narrow for both on one line.
class AppHeader : public QWidget
{
    Q_OBJECT
public:
    explicit AppHeader(QWidget *parent = nullptr);

    // Reads the bundle's Info.plist and asks for its icon only when the app changes.
    void set(const InstalledApp &app, std::optional<qint64> size);
    // The parts that exist, joined with " · ": "Version " and the bundle's short version string,
    // the size when known, and the path of the folder holding the bundle.
    static QString subtitle(const QString &version, const InstalledApp &app, std::optional<qint64> size);

    QLabel *nameLabel() const { return m_name; }
    QString subtitleText() const { return m_subtitleText; }
    QPushButton *showInFinderButton() const { return m_reveal; }

    static constexpr int iconSize = 56;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeRevealButton();
    void elideTexts();
    void showIcon();

    InstalledApp m_app;
    QString m_version;
    QLabel *m_icon;
    QLabel *m_name;
    QString m_nameText;
    QLabel *m_subtitle;
    QString m_subtitleText;
    QPushButton *m_reveal;
    QBoxLayout *m_row;
    QBoxLayout *m_texts;
};
