/*
 * Collects texts and rules, already measured and placed in device pixels, in two lists that
 * paint() draws without measuring again. The helpers that fit or wrap a text settle its font or
 * its lines first, then hand the result to addText(), which stores the advance with it. Of these
 * helpers only addWrapped() moves m_y down; the others take their position from the caller.
 */
#include "print/PageLayout.h"

#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace kassando::print {

namespace {

constexpr qreal kLeastPoints = 4.0; // the smallest a text is set to fit its column

} // namespace

PageLayout::PageLayout(const QPaintDevice &device, const Palette &palette)
    : PaperUnits(device), m_palette(palette)
{}

void PageLayout::clear()
{
    m_texts.clear();
    m_rules.clear();
    m_y = 0;
}

void PageLayout::addText(Role role, const QString &text, const QFont &f, const QColor &color, QPointF origin)
{
    m_texts.append({role, text, f, color, origin, advance(f, text)});
}

void PageLayout::addFitted(Role role, const QString &text, const QFont &f, const QColor &color, qreal left,
                           qreal right, qreal baseline)
{
    addText(role, text, fitted(f, text, right - left), color, {left, baseline});
}

void PageLayout::addRightAligned(Role role, const QString &text, const QFont &f, qreal left, qreal right,
                                 qreal baseline)
{
    const QFont shown = fitted(f, text, right - left);
    // The advance is taken in the font actually chosen; measured in the one asked for, a text set
    // smaller would end short of the right edge.
    addText(role, text, shown, m_palette.ink, {right - advance(shown, text), baseline});
}

QFont PageLayout::fitted(const QFont &f, const QString &text, qreal width) const
{
    QFont shown = f;
    qreal points = f.pointSizeF();
    // Each turn takes at least 2 % off, down to kLeastPoints, so the loop ends: 10 points taking
    // 120 pixels in a column of 100 become 8.33. At the least size the text is kept even if still
    // too wide. A font sized in pixels reports -1 points and comes back unchanged.
    for (qreal wide = advance(shown, text); wide > width && points > kLeastPoints;
         wide = advance(shown, text)) {
        // The advance goes with the size, near enough; a little under, so
        // that a size or two is enough.
        points = std::max(kLeastPoints, std::min(points * 0.98, points * width / wide));
        shown.setPointSizeF(points);
    }
    return shown;
}

QStringList PageLayout::wrapped(const QString &text, const QFont &f, qreal width) const
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        QString line;
        for (QString word : paragraph.split(blanks, Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (advance(f, longer) <= width) {
                line = longer;
                continue;
            }
            if (!line.isEmpty())
                lines.append(line);
            // A word longer than a line: as much of it as a line holds, then
            // the rest on the next.
            while (advance(f, word) > width && word.size() > 1) {
                // One character is taken even where none fits, so the word gets shorter at each
                // turn however narrow the column.
                qsizetype fits = 1;
                while (fits < word.size() && advance(f, word.first(fits + 1)) <= width)
                    ++fits;
                lines.append(word.first(fits));
                word = word.mid(fits);
            }
            line = word;
        }
        // Reached with an empty line too: a blank paragraph, or an empty text, still makes one
        // line.
        lines.append(line);
    }
    return lines;
}

void PageLayout::addRule(qreal y, qreal left, qreal right, qreal points, const QColor &color)
{
    m_rules.append({QLineF(left, y, right, y), pt(points), color});
}

void PageLayout::addWrapped(Role role, const QString &text, const QFont &f, qreal left, qreal width,
                            int maxLines, qreal pitch, qreal baselineInRow)
{
    QStringList lines = wrapped(text, f, width);
    // maxLines must be at least 1, since last() needs a line to work on.
    if (lines.size() > maxLines) {
        lines = lines.first(maxLines);
        QString &last = lines.last();
        // The "…" has to fit as well, so characters go from the end until it does; if it is too
        // wide even alone, the line is just "…".
        while (!last.isEmpty() && advance(f, last + u'…') > width)
            last.chop(1);
        last += u'…';
    }
    for (const QString &line : lines) {
        // With m_y at 100, a pitch of 20 and baselineInRow 0.75, the baseline is at 115 and the
        // next line starts from 120.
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
        // Qt's default square cap would lengthen the rule by half its width at both ends.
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
