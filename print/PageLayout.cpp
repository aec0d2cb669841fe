#include "print/PageLayout.h"

#include <QPainter>
#include <QPen>
#include <QStringList>

namespace kassando::print {

PageLayout::PageLayout(const QPaintDevice &device, const Palette &palette)
    : PaperUnits(device), m_palette(palette)
{}

void PageLayout::addText(Role role, const QString &text, const QFont &f, const QColor &color, QPointF origin)
{
    m_texts.append({role, text, f, color, origin, advance(f, text)});
}

void PageLayout::addRightAligned(Role role, const QString &text, const QFont &f, qreal right, qreal baseline)
{
    addText(role, text, f, m_palette.ink, {right - advance(f, text), baseline});
}

void PageLayout::addRule(qreal y, qreal left, qreal right, qreal points, const QColor &color)
{
    m_rules.append({QLineF(left, y, right, y), pt(points), color});
}

void PageLayout::addWrapped(Role role, const QString &text, const QFont &f, qreal left, qreal width,
                            int maxLines, qreal pitch, qreal baselineInRow)
{
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        QString line;
        for (const QString &word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && advance(f, longer) > width) {
                lines.append(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.append(line);
    }
    if (lines.size() > maxLines) {
        lines = lines.first(maxLines);
        QString &last = lines.last();
        while (!last.isEmpty() && advance(f, last + u'…') > width)
            last.chop(1);
        last += u'…';
    }
    for (const QString &line : lines) {
        addText(role, line, f, m_palette.ink, {left, m_y + pitch * baselineInRow});
        m_y += pitch;
    }
}

void PageLayout::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawRules(painter);
    drawTexts(painter);
    painter.restore();
}

void PageLayout::drawRules(QPainter &painter) const
{
    for (const Rule &rule : m_rules) {
        QPen pen(rule.color, rule.width);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(rule.line);
    }
}

void PageLayout::drawTexts(QPainter &painter) const
{
    for (const Text &text : m_texts) {
        painter.setFont(text.font);
        painter.setPen(text.color);
        painter.drawText(text.origin, text.text);
    }
}

} // namespace kassando::print
