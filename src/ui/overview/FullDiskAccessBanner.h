#pragma once

#include "ui/widgets/CardFrame.h"

class QPushButton;

// The Overview's prompt while the program lacks Full Disk Access, with the shortcut to the place
// where the user grants it.
class FullDiskAccessBanner : public CardFrame
{
    Q_OBJECT
public:
    explicit FullDiskAccessBanner(QWidget *parent = nullptr);

    QPushButton *openSettingsButton() const { return m_button; }

private:
    QPushButton *m_button;
};
