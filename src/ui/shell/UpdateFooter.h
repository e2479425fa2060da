#pragma once

#include <QWidget>

class QBoxLayout;
class QLabel;
class QPushButton;
class Updater;

// The version line pinned under the sidebar: "Version " and the program's version, and a
// "Check for Updates" link that is enabled only while the updater can start a check. The link goes
// under the version when both don't fit side by side (longer languages), so neither is clipped.
class UpdateFooter : public QWidget
{
    Q_OBJECT
public:
    UpdateFooter(Updater *updater, const QString &version, QWidget *parent = nullptr);

    QLabel *versionLabel() const { return m_version; }
    QPushButton *checkButton() const { return m_check; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyColors();
    void placeLink();

    QBoxLayout *m_layout;
    QLabel *m_version;
    QPushButton *m_check;
};
