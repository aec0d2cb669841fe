/*
 * Paints one caption in two passes of drawText, the first shifted by what highlightOffset returns
 * for the style; the setters store their value and schedule the repaint that shows it.
 */
#include "controls/Label3D.h"

#include "controls/CaptionAccessible.h"

#include <QPainter>

namespace kassando::controls {

namespace {
// Without Qt::TextShowMnemonic, an ampersand in the caption is drawn as typed.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
} // namespace

TLabel3D::TLabel3D(QWidget *parent) : QWidget(parent)
{
    installCaptionAccessible();
}

void TLabel3D::setCaption(const QString &caption)
{
    m_caption = caption;
    setAccessibleName(caption);
    update();
}

void TLabel3D::setCaptionStyle(TCaptionStyle style)
{
    m_style = style;
    update();
}

QPoint TLabel3D::highlightOffset(TCaptionStyle style)
{
    return style == csRecessed ? QPoint(kDepth, kDepth) : QPoint(-kDepth, -kDepth);
}

void TLabel3D::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The highlight goes first so that the text covers it where they overlap.
    drawText(painter, palette().color(QPalette::Light), highlightOffset(m_style));
    drawText(painter, palette().color(QPalette::WindowText), QPoint(0, 0));
}

void TLabel3D::drawText(QPainter &painter, const QColor &colour, QPoint offset)
{
    painter.setPen(colour);
    painter.drawText(rect().translated(offset), kTextFlags, m_caption);
}

} // namespace kassando::controls
