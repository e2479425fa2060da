#pragma once

#include <QPushButton>

// A link-style button: accent-coloured text without a bezel, underlined under the pointer. Colours
// follow the palette so a dark palette stays readable.
class LinkButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LinkButton(const QString &text, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyStyle();
    bool m_applying = false;
};
