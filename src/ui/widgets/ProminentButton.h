#pragma once

#include <QPushButton>

// The prominent bordered push button at large control size: accent fill, white title. Used for the
// one main action of a card or a bar.
class ProminentButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ProminentButton(const QString &text, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyStyle();
    bool m_applying = false;
};
