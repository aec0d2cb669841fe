/*
 * Splits the caption into lines the same way for the accessible name, the size and the painting,
 * so the three agree. A new caption or font resizes the widget to sizeHint. Each paint fills the
 * background before the two text passes.
 */
#include "controls/ShadowLabel.h"

#include "controls/CaptionAccessible.h"

#include <QEvent>
#include <QPainter>

namespace kassando::controls {

namespace {
constexpr int kShadowSize = 1;
const QPoint kShadowOffset(-kShadowSize, -kShadowSize); // to the upper left

QStringList linesOf(const QString &caption)
{
    // An empty caption still gives one empty line, so the label keeps the height of one line.
    QString text = caption;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.split(QLatin1Char('\n'));
}
} // namespace

ShadowLabel::ShadowLabel(QWidget *parent) : QWidget(parent)
{
    installCaptionAccessible();
}

void ShadowLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    setAccessibleName(linesOf(caption).join(QLatin1Char(' ')));
    resize(sizeHint());
    update();
}

QSize ShadowLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    int width = 0;
    const QStringList lines = linesOf(m_caption);
    for (const QString &line : lines)
        width = qMax(width, fm.horizontalAdvance(line));
    return {width, fm.height() * int(lines.size())};
}

void ShadowLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        resize(sizeHint());
    QWidget::changeEvent(event);
}

void ShadowLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawBackground(painter);
    drawLines(painter, palette().color(QPalette::Light), kShadowOffset);
    drawLines(painter, palette().color(QPalette::WindowText), QPoint(0, 0));
}

void ShadowLabel::drawBackground(QPainter &painter)
{
    painter.fillRect(rect(), palette().color(QPalette::Button));
}

void ShadowLabel::drawLines(QPainter &painter, const QColor &colour, QPoint offset)
{
    painter.setPen(colour);
    const int lineHeight = QFontMetrics(font()).height();
    const QStringList lines = linesOf(m_caption);
    for (int i = 0; i < lines.size(); ++i) {
        // Both passes centre in the same width, so the shadow is shifted by exactly the offset:
        // with a line height of 13, the second line (i = 1) has its shadow at y = 12 and its text
        // at y = 13.
        const QRect place(offset.x(), offset.y() + i * lineHeight, width(), lineHeight);
        painter.drawText(place, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, lines.at(i));
    }
}

} // namespace kassando::controls
