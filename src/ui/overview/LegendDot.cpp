/*
 * Puts a small painted dot, a title and a value side by side. The dot's colour role and the title
 * are fixed at construction, while setValue() can replace the value at any time; StorageCard does
 * so when it shows new figures. The strings live in the labels alone, and title() and value() read
 * them back from there.
 */
#include "LegendDot.h"

#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/TabularLabel.h"
#include "ui/widgets/Tints.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

class Dot : public QWidget
{
public:
    Dot(LegendDot::Swatch swatch, QWidget *parent) : QWidget(parent), m_swatch(swatch) { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The swatch is stored as a role and turned into a colour at each paint, so the dot
        // follows palette changes.
        const QPalette p = palette();
        switch (m_swatch) {
        case LegendDot::Swatch::Secondary:
            painter.setBrush(Tints::secondary(p));
            break;
        case LegendDot::Swatch::Accent:
            painter.setBrush(Tints::accent(p));
            break;
        case LegendDot::Swatch::Quaternary:
            painter.setBrush(Tints::quaternary(p));
            break;
        }
        painter.drawEllipse(QRectF(rect()));
    }

private:
    LegendDot::Swatch m_swatch;
};

} // namespace

LegendDot::LegendDot(Swatch swatch, const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new Dot(swatch, this), 0, Qt::AlignVCenter);
    m_title = new StyledLabel(title, Fonts::TextStyle::Callout, StyledLabel::Tone::Primary, this);
    layout->addWidget(m_title);
    m_value = new TabularLabel(Fonts::font(Fonts::TextStyle::Callout), TabularLabel::Tone::Secondary, this);
    m_value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_value);
}

QString LegendDot::title() const
{
    return m_title->text();
}

QString LegendDot::value() const
{
    return m_value->text();
}

void LegendDot::setValue(const QString &value)
{
    m_value->setText(value);
    m_value->updateGeometry();
    // For the title "Used" and the value "5 GB" the name becomes "Used: 5 GB". It is first set
    // here, not in the constructor.
    setAccessibleName(m_title->text() + QStringLiteral(": ") + value);
}
